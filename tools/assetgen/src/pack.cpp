/*
 * Turns catalogue entries into files on disk and draws check images from the finished pictures.
 * writePack expands the catalogue into one list that its worker threads share, and each worker
 * sends an entry by kind to writePicture, writePlist or writeSound before the TSV listing is
 * written at the end. writeContactSheet and writeComposite read the PNGs back from the assets
 * folder, so the pictures must have been made first. The contact sheet marks an unreadable picture
 * and carries on, while the composite is not saved if one of its sprites cannot be read.
 */
#include "pack.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "art.h"
#include "paint.h"

namespace assetgen {

// The surface, context and pixel buffer are local to the call, so the threads of writePack share
// none of them. The result is true only if libpng managed to write the file.
bool writePicture(const Entry& e, const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.row->w, e.row->h);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    drawPicture(cr, e);
    cairo_destroy(cr);
    // Drawing still pending must reach the image memory before the pixels are read directly below.
    cairo_surface_flush(s);
    // Always RGBA with straight alpha, even for opaque pictures (cairo's own
    // writer would drop the alpha channel of those).
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Cairo may pad its rows, so source rows are found by stride, while the output buffer is
    // packed at exactly w * 4 bytes a row.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* src = cairo_image_surface_get_data(s);
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            // An ARGB32 pixel is one 32-bit word in the machine's own byte order with alpha on
            // top, so shifting the word gives the right channels on either endianness.
            const unsigned a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            unsigned char* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            // A fully transparent pixel has no colour to recover, and dividing by its alpha would
            // be a division by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
            } else {
                // Cairo stores colour already multiplied by alpha, so it is divided out again,
                // with a / 2 added to round to nearest. For a = 128 and r = 64 this is (16320 +
                // 64) / 128 = 128. A channel never exceeds its alpha in valid data, so the result
                // stays within 255.
                o[0] = static_cast<unsigned char>((r * 255 + a / 2) / a);
                o[1] = static_cast<unsigned char>((g * 255 + a / 2) / a);
                o[2] = static_cast<unsigned char>((b * 255 + a / 2) / a);
                o[3] = static_cast<unsigned char>(a);
            }
        }
    }
    cairo_surface_destroy(s);
    // The simplified libpng API needs the struct zeroed, its internal pointer included, before the
    // version is set.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are tightly packed, as rgba is. The null colour
    // map fits because the format is not palette based.
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

// ------------------------------------------------------------ particle files

namespace {

// particleOf fills this by position, so adding or moving a field means changing every initialiser
// there in step. The colour arrays hold red, green, blue and alpha from 0 to 1, and the Var
// members give the spread around the value they follow.
struct Particle {
    double maxParticles, duration, angle, angleVariance, speed, speedVariance, gravityx, gravityy;
    double posVarX, posVarY, life, lifeVar, startSize, startSizeVar, finishSize, finishSizeVar;
    double rotStart, rotStartVar, rotEnd, rotEndVar;
    double start[4], startVar[4], finish[4], finishVar[4];
    int blendSrc, blendDst;
    double emissionRate;
    const char* texture;
};

// Emission rate, lifespan and maxParticles have to be tuned together, since the cap limits how
// many particles can be alive at once. The default case has a null texture, so a new effect needs
// its own case before writePlist can describe it.
Particle particleOf(int effect) {
    switch (effect) {
        // Both petal falls are mirrored top to bottom by the game, so "up" here
        // is down on screen; the petals start above the frame and cross all of it.
        case FxFlowerFallLoop:
            // At 22 petals a second living 7 s on average, about 154 are alive at once, just under
            // the cap of 160. The horizontal spread of 420 to either side covers 840 units, wider
            // than the 768 of the frame in writeComposite.
            return {160,
                    -1,
                    90,
                    25,
                    120,
                    40,
                    0,
                    40,
                    420,
                    10,
                    7.0,
                    1.0,
                    30,
                    10,
                    24,
                    8,
                    0,
                    180,
                    360,
                    180,
                    {1, 0.55, 0.70, 1},
                    {0, 0.3, 0.3, 0},
                    {1, 0.80, 0.40, 0.9},
                    {0, 0.2, 0.2, 0.1},
                    770,
                    771,
                    22,
                    "particle_petal.png"};
        case FxFlowerFallOnce:
            // Emission stops after 3 s, so 60 a second gives about 180 petals, within the cap of
            // 200. Petals born last live up to 8 s more, so the effect is visible well after its
            // duration ends.
            return {200,
                    3.0,
                    90,
                    25,
                    130,
                    40,
                    0,
                    40,
                    420,
                    10,
                    7.0,
                    1.0,
                    30,
                    10,
                    24,
                    8,
                    0,
                    180,
                    360,
                    180,
                    {1, 0.45, 0.55, 1},
                    {0, 0.35, 0.35, 0},
                    {1, 0.85, 0.30, 0.9},
                    {0, 0.15, 0.2, 0.1},
                    770,
                    771,
                    60,
                    "particle_petal.png"};
        case FxToolComplete:
            // A short burst: 0.3 s at 200 a second gives 60 stars, exactly the cap. A variance of
            // 180 around the angle sends them in all directions, and the final alpha of 0 fades
            // them out instead of letting them pop.
            return {60,
                    0.3,
                    90,
                    180,
                    260,
                    90,
                    0,
                    -180,
                    10,
                    10,
                    0.8,
                    0.3,
                    30,
                    10,
                    4,
                    2,
                    0,
                    90,
                    180,
                    90,
                    {1, 0.9, 0.4, 1},
                    {0, 0.1, 0.3, 0},
                    {1, 1, 1, 0},
                    {0, 0, 0, 0},
                    770,
                    1,
                    200,
                    "particle_star.png"};
        case FxSteam:
            // Puffs grow from 40 to 90 while their alpha falls from 0.5 to 0, so they thin out as
            // they spread. With the longest life of 2.0 s, 30 a second fills the cap of 60
            // exactly.
            return {60,
                    -1,
                    90,
                    20,
                    60,
                    20,
                    0,
                    25,
                    25,
                    5,
                    1.6,
                    0.4,
                    40,
                    10,
                    90,
                    20,
                    0,
                    0,
                    0,
                    0,
                    {1, 1, 1, 0.5},
                    {0, 0, 0, 0.1},
                    {1, 1, 1, 0},
                    {0, 0, 0, 0},
                    770,
                    771,
                    30,
                    "particle_soft.png"};
        case FxWater:
            // Drops live at most 0.8 s, so 120 a second keeps no more than 96 alive, under the cap
            // of 120.
            return {120,
                    -1,
                    210,
                    20,
                    300,
                    60,
                    0,
                    -300,
                    10,
                    10,
                    0.6,
                    0.2,
                    14,
                    4,
                    8,
                    3,
                    0,
                    0,
                    0,
                    0,
                    {0.6, 0.85, 1, 0.9},
                    {0.1, 0.1, 0, 0.1},
                    {0.7, 0.9, 1, 0.2},
                    {0, 0, 0, 0},
                    770,
                    771,
                    120,
                    "particle_drop.png"};
        case FxDryer:
            // With no gravity and only 12 degrees of variance the puffs keep to a narrow, straight
            // stream. At most 80 * 0.6 = 48 are alive at once.
            return {80,
                    -1,
                    0,
                    12,
                    320,
                    60,
                    0,
                    0,
                    10,
                    10,
                    0.45,
                    0.15,
                    20,
                    6,
                    50,
                    10,
                    0,
                    0,
                    0,
                    0,
                    {1, 1, 1, 0.45},
                    {0, 0, 0, 0.1},
                    {1, 1, 1, 0},
                    {0, 0, 0, 0},
                    770,
                    771,
                    80,
                    "particle_soft.png"};
        case FxYellowLight:
        case FxPinkLight: {
            // Both lights share all motion and size values, and only the green and blue channels
            // differ: yellow starts at (1, 0.9, 0.3), pink at (1, 0.45, 0.75).
            const bool yellow = effect == FxYellowLight;
            return {70,
                    -1,
                    90,
                    180,
                    40,
                    20,
                    0,
                    0,
                    18,
                    18,
                    1.0,
                    0.3,
                    34,
                    10,
                    6,
                    4,
                    0,
                    0,
                    0,
                    0,
                    {1, yellow ? 0.9 : 0.45, yellow ? 0.3 : 0.75, 1},
                    {0, 0.1, 0.1, 0},
                    {1, yellow ? 0.8 : 0.3, yellow ? 0.1 : 0.6, 0},
                    {0, 0, 0, 0},
                    770,
                    1,
                    50,
                    "particle_soft.png"};
        }
        default:
            return {};
    }
}

}  // namespace

bool writePlist(const Entry& e, const std::string& path) {
    // For particle entries the row's style number selects the effect.
    const Particle p = particleOf(e.row->style);
    std::ostringstream o;
    auto real = [&](const char* key, double v) {
        // %g drops trailing zeros, so 7.0 is written as 7 and 0.55 as 0.55, and its six
        // significant digits fit easily in the buffer.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", v);
        o << "    <key>" << key << "</key>\n    <real>" << buf << "</real>\n";
    };
    auto integer = [&](const char* key, int v) {
        o << "    <key>" << key << "</key>\n    <integer>" << v << "</integer>\n";
    };
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    integer("maxParticles", static_cast<int>(p.maxParticles));
    real("duration", p.duration);
    integer("emitterType", 0);
    real("angle", p.angle);
    real("angleVariance", p.angleVariance);
    real("speed", p.speed);
    real("speedVariance", p.speedVariance);
    real("gravityx", p.gravityx);
    real("gravityy", p.gravityy);
    // Values that are the same for every effect, such as this position and the radial and
    // tangential terms below, are written as constants and have no field in Particle.
    real("sourcePositionx", 0);
    real("sourcePositiony", 0);
    real("sourcePositionVariancex", p.posVarX);
    real("sourcePositionVariancey", p.posVarY);
    real("particleLifespan", p.life);
    real("particleLifespanVariance", p.lifeVar);
    real("startParticleSize", p.startSize);
    real("startParticleSizeVariance", p.startSizeVar);
    real("finishParticleSize", p.finishSize);
    real("finishParticleSizeVariance", p.finishSizeVar);
    real("rotationStart", p.rotStart);
    real("rotationStartVariance", p.rotStartVar);
    real("rotationEnd", p.rotEnd);
    real("rotationEndVariance", p.rotEndVar);
    real("radialAcceleration", 0);
    real("radialAccelVariance", 0);
    real("tangentialAcceleration", 0);
    real("tangentialAccelVariance", 0);
    // The order must match the colour arrays, as index k picks both the name and the value: k = 0
    // pairs startColorRed with start[0].
    const char* ch[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int k = 0; k < 4; ++k)
        real(("startColor" + std::string(ch[k])).c_str(), p.start[k]);
    for (int k = 0; k < 4; ++k)
        real(("startColorVariance" + std::string(ch[k])).c_str(), p.startVar[k]);
    for (int k = 0; k < 4; ++k)
        real(("finishColor" + std::string(ch[k])).c_str(), p.finish[k]);
    for (int k = 0; k < 4; ++k)
        real(("finishColorVariance" + std::string(ch[k])).c_str(), p.finishVar[k]);
    integer("blendFuncSource", p.blendSrc);
    integer("blendFuncDestination", p.blendDst);
    real("emissionRate", p.emissionRate);
    o << "    <key>textureFileName</key>\n    <string>" << p.texture << "</string>\n";
    o << "</dict>\n</plist>\n";
    // Binary mode keeps the line ends as plain \n on every platform, so the bytes do not depend on
    // where the tool runs.
    std::ofstream f(path, std::ios::binary);
    f << o.str();
    return static_cast<bool>(f);
}

// Lists every expanded entry, including sounds that writePack was told to skip. Fields are not
// escaped, so a name or note must not contain a tab or a line break.
std::string catalogueTsv() {
    std::ostringstream o;
    o << "name\twidth\theight\tnote\n";
    for (const Entry& e : expand()) {
        o << e.name << '\t' << e.row->w << '\t' << e.row->h << '\t' << e.row->note << '\n';
    }
    return o.str();
}

// ---------------------------------------------------------------------- pack

bool writePack(const std::string& dir, bool sounds) {
    // The result is ignored because the folder may already exist. Only the last path component is
    // created, so its parent must be there; otherwise the file writes below fail and are reported
    // through the result.
    mkdir(dir.c_str(), 0755);
    const std::vector<Entry> all = expand();
    // Shared work counter: each k = next++ is atomic, so no index is handed out twice and faster
    // threads simply take more entries.
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex logMutex;
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/assetgen-XXXXXX";
    const char* scratchRoot = mkdtemp(tmpl);
    if (!scratchRoot) return false;
    const std::string scratch = scratchRoot;
    auto worker = [&](int id) {
        // Each worker gets its own subfolder because the sound code uses fixed file names such as
        // out.wav and raw.wav, which parallel workers would otherwise overwrite for each other.
        const std::string mine = scratch + "/" + std::to_string(id);
        mkdir(mine.c_str(), 0755);
        for (size_t k = next++; k < all.size(); k = next++) {
            const Entry& e = all[k];
            const std::string path = dir + "/" + e.name;
            // Starts as true so that an entry no branch handles, such as a sound when sounds is
            // false, does not count as a failure.
            bool done = true;
            if (isImage(e)) {
                done = writePicture(e, path);
            } else if (isPlist(e)) {
                done = writePlist(e, path);
            } else if (isSound(e) && sounds) {
                done = writeSound(e, path, mine);
            }
            if (!done) {
                // The lock keeps messages from mixing; ok is atomic and would not need it. The
                // worker then goes on, so one run reports every entry that failed.
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "assetgen: could not make %s\n", e.name.c_str());
                ok = false;
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, and the minimum of 2 covers
    // that case.
    const unsigned n = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t)
        threads.emplace_back(worker, static_cast<int>(t));
    // The workers hold references to locals of this function and write into scratch, so all must
    // have finished before the folder is removed, ok is read or the function returns.
    for (std::thread& t : threads)
        t.join();
    run({"rm", "-rf", scratch});
    std::ofstream tsv(dir + "/CATALOGUE.tsv", std::ios::binary);
    tsv << catalogueTsv();
    return ok && static_cast<bool>(tsv);
}

// ------------------------------------------------------------- contact sheet

bool writeContactSheet(const std::string& out, const std::string& assetsDir, size_t first,
                       size_t count, bool wholeFolder, int cell) {
    std::vector<std::string> pics;
    if (wholeFolder) {
        // With the error_code overload, a folder that cannot be opened gives an empty list instead
        // of an exception.
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(assetsDir, ec))
            if (f.path().extension() == ".png") pics.push_back(f.path().filename().string());
        // Directory order is unspecified, so sorting makes first and count pick the same slice
        // each time.
        std::sort(pics.begin(), pics.end());
    } else {
        for (const Entry& e : expand())
            if (isImage(e)) pics.push_back(e.name);
    }
    // Clamping first to the list size makes a start past the end give an empty list. The skip
    // comes before the limit: first = 10 and count = 5 on 12 pictures leaves 2.
    pics.erase(pics.begin(), pics.begin() + static_cast<long>(std::min(first, pics.size())));
    if (pics.size() > count) pics.resize(count);
    // The default cell of 170 gives 2380 / 170 = 14 columns, and a cell wider than 2380 still gets
    // one. cell must be positive, as it is a divisor here.
    const int label = 30, cols = std::max(1, 2380 / cell);
    // Rounds up so that a partly filled last row gets its space: 15 pictures in 14 columns need
    // (15 + 13) / 14 = 2 rows.
    const int rowsN = static_cast<int>((pics.size() + cols - 1) / cols);
    const int W = cols * cell, H = rowsN * (cell + label);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(sheet);
    setColour(cr, RGB{0.92, 0.92, 0.92});
    cairo_paint(cr);
    for (size_t k = 0; k < pics.size(); ++k) {
        const int cx = static_cast<int>(k % cols) * cell,
                  cy = static_cast<int>(k / cols) * (cell + label);
        // checkerboard shows what is transparent
        for (int y = 0; y < cell; y += 10)
            for (int x = 0; x < cell; x += 10) {
                cairo_rectangle(cr, cx + x, cy + y, 10, 10);
                setColour(cr, ((x + y) / 10) % 2 ? RGB{0.80, 0.80, 0.80} : RGB{1, 1, 1});
                cairo_fill(cr);
            }
        const std::string path = assetsDir + "/" + pics[k];
        cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
        // Cairo returns an error surface, not null, when loading fails, so the status is what
        // tells a missing picture. It is drawn as a label and does not make the function return
        // false.
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            const double iw = cairo_image_surface_get_width(img),
                         ih = cairo_image_surface_get_height(img);
            // Fits the picture with a margin of 4 on the tighter axis, keeping its proportions and
            // enlarging small ones. A 340 x 170 picture in a 170 cell becomes 162 x 81, offset by
            // 4 and 44.5.
            const double s = std::min((cell - 8) / iw, (cell - 8) / ih);
            cairo_save(cr);
            cairo_translate(cr, cx + (cell - iw * s) / 2, cy + (cell - ih * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            text(cr, "missing", cx + cell / 2.0, cy + cell / 2.0, 20, pal::red);
        }
        cairo_surface_destroy(img);
        text(cr, pics[k], cx + cell / 2.0, cy + cell + label / 2.0, 11, pal::ink, false, cell - 4);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

// Sprites are painted in list order, so later ones cover earlier ones.
bool writeComposite(const std::string& out, const std::string& assetsDir,
                    const std::vector<Placement>& sprites, bool squeeze) {
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 768, 1024);
    cairo_t* cr = cairo_create(frame);
    setColour(cr, RGB{0, 0, 0});
    cairo_paint(cr);
    // layer space (y up) -> frame pixels (y down)
    cairo_translate(cr, 0, 1024);
    // Together with the translate above, this maps layer y to 1024 - y, so layer 0 is the bottom
    // edge of the frame.
    cairo_scale(cr, 1, -1);
    if (squeeze) {
        // Shifting by 512 before and after the scale keeps the middle of the frame fixed: y = 1012
        // goes to 512 + 0.8 * 500 = 912, and y = 0 goes to 102.4.
        cairo_translate(cr, 0, 512);
        cairo_scale(cr, 1, 0.8);
        cairo_translate(cr, 0, -512);
    }
    bool ok = true;
    for (const Placement& p : sprites) {
        cairo_surface_t* img =
            cairo_image_surface_create_from_png((assetsDir + "/" + p.name).c_str());
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "assetgen: cannot read %s\n", p.name.c_str());
            // The loop continues so that every unreadable sprite is reported in one run, although
            // the frame will no longer be saved.
            ok = false;
            cairo_surface_destroy(img);
            continue;
        }
        const double w = cairo_image_surface_get_width(img),
                     h = cairo_image_surface_get_height(img);
        cairo_save(cr);
        // Cairo applies the last transform to the picture first, so it is flipped, moved by its
        // anchor, scaled, then placed. A 100 x 50 picture at (384, 512) with default scale and
        // anchor covers x 334 to 434 and y 487 to 537.
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, p.sx, p.sy);
        cairo_translate(cr, -p.ax * w, -p.ay * h);
        // pictures are stored top row first
        cairo_translate(cr, 0, h);
        // Flips the picture within its own height, which cancels the flip of the whole frame and
        // keeps it upright.
        cairo_scale(cr, 1, -1);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    }
    cairo_destroy(cr);
    // The && stops at a false ok, so after a failed sprite nothing is written to out.
    ok = ok && cairo_surface_write_to_png(frame, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(frame);
    return ok;
}

}  // namespace assetgen
