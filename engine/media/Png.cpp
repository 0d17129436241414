// PNG reading and writing with libpng. libpng reports errors by longjmp;
// everything between setjmp and the end of each function is kept free of
// C++ objects with destructors so that a jump never skips one.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/media/Assets.h"

namespace eng {

namespace {

// Carries libpng's message across the jump. It is a plain array, so it needs no destructor, and an
// empty string means that no message was given.
struct ErrorSink {
    char message[256] = "";
};

// libpng requires that an error handler does not return, so this one saves the text, cut to fit
// the buffer, and jumps back to the caller's setjmp.
void onError(png_structp png, png_const_charp msg) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    if (sink) std::snprintf(sink->message, sizeof sink->message, "%s", msg);
    png_longjmp(png, 1);
}

// Passed in place of a null handler, with which libpng would print warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

// On success the caller owns the open file, which is already 8 bytes in, past the signature.
FILE* openPng(const std::string& path, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "missing file";
        return nullptr;
    }
    unsigned char sig[8];
    if (std::fread(sig, 1, 8, f) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        std::fclose(f);
        error = "not a PNG file";
        return nullptr;
    }
    return f;
}

// Opens `path`, checks its signature, reads its header and hands libpng's
// reader to `body`, which may stop the read with png_error(). Whatever the
// body allocates goes in `scratch` (malloc'd, freed by the caller), because a
// png_error() jumps straight back here past the body's own frame.
template <class Body>
bool readWith(const std::string& path, std::string& error, Body&& body) {
    FILE* f = openPng(path, error);
    if (!f) return false;
    ErrorSink sink;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;
    if (png && info) {
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, f);
            png_set_sig_bytes(png, 8);
            png_read_info(png, info);
            ok = body(png, info);
        }
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(f);
    if (!ok) error = sink.message[0] ? std::string("corrupt PNG: ") + sink.message : "corrupt PNG";
    return ok;
}

// The picture's size, refused past what any texture could hold.
void readSize(png_structp png, png_infop info, png_uint_32& w, png_uint_32& h) {
    w = png_get_image_width(png, info);
    h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) png_error(png, "bad image size");
}

}  // namespace

bool readPngSize(const std::string& path, int& width, int& height, std::string& error) {
    return readWith(path, error, [&](png_structp png, png_infop info) {
        width = static_cast<int>(png_get_image_width(png, info));
        height = static_cast<int>(png_get_image_height(png, info));
        return width > 0 && height > 0;
    });
}

bool checkPng(const std::string& path, int& width, int& height, std::string& error) {
    unsigned char* volatile row = nullptr;
    const bool ok = readWith(path, error, [&](png_structp png, png_infop info) {
        png_uint_32 w = 0, h = 0;
        readSize(png, info, w, h);
        // Every row of every pass is inflated and unfiltered into one
        // buffer: the whole stream is read, the picture never held.
        int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        row = static_cast<unsigned char*>(std::malloc(png_get_rowbytes(png, info)));
        if (!row) png_error(png, "out of memory");
        for (int p = 0; p < passes; ++p)
            for (png_uint_32 y = 0; y < h; ++y)
                png_read_row(png, row, nullptr);
        png_read_end(png, nullptr);
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    });
    std::free(row);
    return ok;
}

bool decodePng(const std::string& path, Image& out, std::string& error) {
    png_bytep* volatile rows = nullptr;
    unsigned char* volatile pixels = nullptr;
    png_uint_32 w = 0, h = 0;
    const bool ok = readWith(path, error, [&](png_structp png, png_infop info) {
        readSize(png, info, w, h);
        // Everything becomes 8-bit RGBA.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        pixels = static_cast<unsigned char*>(std::malloc(size_t{w} * h * 4));
        rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
        if (!pixels || !rows) png_error(png, "out of memory");
        for (png_uint_32 y = 0; y < h; ++y)
            rows[y] = pixels + size_t{y} * w * 4;
        png_read_image(png, rows);
        png_read_end(png, nullptr);
        return true;
    });
    if (ok) {
        out.width = static_cast<int>(w);
        out.height = static_cast<int>(h);
        out.rgba.assign(pixels, pixels + size_t{w} * h * 4);
    }
    std::free(rows);
    std::free(pixels);
    return ok;
}

bool writePng(const std::string& path, const Image& img, std::string& error) {
    if (img.width <= 0 || img.height <= 0 ||
        img.rgba.size() != size_t(img.width) * size_t(img.height) * 4) {
        error = "bad image";
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    ErrorSink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;
    if (png && info) {
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, f);
            png_set_IHDR(png, info, static_cast<png_uint_32>(img.width),
                         static_cast<png_uint_32>(img.height), 8, PNG_COLOR_TYPE_RGBA,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            for (int y = 0; y < img.height; ++y) {
                png_write_row(png, const_cast<png_bytep>(img.rgba.data() +
                                                         size_t(y) * size_t(img.width) * 4));
            }
            png_write_end(png, nullptr);
            ok = true;
        }
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // The last rows sit in stdio's buffer until the close: a full disk shows there.
    const bool written = ok && std::fflush(f) == 0 && std::ferror(f) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!ok) {
        error = sink.message[0] ? sink.message : "PNG write failed";
    } else if (!written || !closed) {
        error = "cannot write " + path + " completely";
        ok = false;
    }
    return ok;
}

}  // namespace eng
