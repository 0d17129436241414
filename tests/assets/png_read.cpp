/*
 * Decodes a PNG into 8-bit RGBA through libpng's simplified API, beginning the read twice on one
 * open stream. The first read makes libpng vet the header, so the stored colour type byte can then
 * be picked out directly; the second does the decoding.
 */
#include "png_read.h"

#include <png.h>

#include <cstdio>

bool readPng(const std::string& path, Png* out, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = "cannot open";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, f)) {
        *error = image.message;
        std::fclose(f);
        return false;
    }
    // the stored colour type, before libpng converts it for us
    std::fseek(f, 25, SEEK_SET);
    // Offset 25 is 8 signature bytes, 8 of chunk length and type, then IHDR's width, height and
    // bit depth (4 + 4 + 1).
    out->colourType = std::fgetc(f);
    std::fseek(f, 0, SEEK_SET);
    png_image_free(&image);
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, f)) {
        *error = image.message;
        std::fclose(f);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgba.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr) != 0;
    if (!ok) *error = image.message;
    png_image_free(&image);
    std::fclose(f);
    return ok;
}
