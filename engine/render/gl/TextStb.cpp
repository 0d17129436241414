// Text layout and rasterising with stb_truetype from one font file shipped
// with the game, for builds without SDL2_ttf and fontconfig (the web page).
// Every family name resolves to that file. Same interface and layout rules
// as the desktop's Text.cpp: sizes in points = pixels per em, whole-pixel
// line widths and line skip, greedy wrapping on spaces.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/gl/Text.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wimplicit-int-conversion"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_truetype.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#ifndef SHAADI_FONT_FILE
#define SHAADI_FONT_FILE "/fonts/LiberationSans-Regular.ttf"
#endif

namespace eng::text {

namespace {

// `info` keeps a pointer into `data`, so the bytes must neither move nor be freed while the font
// is in use. The three metrics are in unscaled font units.
struct Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, gap = 0;
};

std::string& fontPath() {
    static std::string path = SHAADI_FONT_FILE;
    return path;
}

// Loaded once and kept for the life of the process; nullptr if unreadable.
const Font* font() {
    static std::unique_ptr<Font> f;
    static bool tried = false;
    if (tried) return f.get();
    // Set before loading, so a failure is remembered too and the file is not opened again on each
    // call.
    tried = true;
    auto loaded = std::make_unique<Font>();
    if (FILE* in = std::fopen(fontPath().c_str(), "rb")) {
        unsigned char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
            loaded->data.insert(loaded->data.end(), buf, buf + n);
        std::fclose(in);
    }
    // A file that could not be opened leaves `data` empty, so this one test covers both a missing
    // and an unparsable font.
    if (loaded->data.empty() ||
        stbtt_InitFont(&loaded->info, loaded->data.data(),
                       stbtt_GetFontOffsetForIndex(loaded->data.data(), 0)) == 0) {
        log("font: cannot open %s", fontPath().c_str());
        return nullptr;
    }
    stbtt_GetFontVMetrics(&loaded->info, &loaded->ascent, &loaded->descent, &loaded->gap);
    // Only the pointer moves; the Font stays at its heap address, which keeps `info` valid.
    f = std::move(loaded);
    return f.get();
}

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::vector<int> codepoints(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits. In hex, for C3 A9: C3 & 1F is 3, and (3 << 6) | 29
        // gives E9.
        int cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only the lead byte is skipped, so the bytes E2 41 42 read as
        // U+FFFD, A, B.
        i += ok ? static_cast<size_t>(len) : 1;
    }
    return out;
}

// Sizes snap to whole pixels from 1 to 1000, so 17.6 measures and draws as 18. The result is the
// factor from font units to pixels.
float scaleFor(const Font& f, float size) {
    float px = std::clamp(std::round(size), 1.0f, 1000.0f);
    return stbtt_ScaleForMappingEmToPixels(&f.info, px);
}

// `descent` is negative below the baseline, so subtracting it adds to the height: 800, -200 and
// 100 at scale 0.02 give 22.
int lineSkipOf(const Font& f, float scale) {
    return static_cast<int>(std::lround(static_cast<float>(f.ascent - f.descent + f.gap) * scale));
}

// Pen positions in pixels: one per code point, and the end.
std::vector<float> penPositions(const Font& f, const std::vector<int>& cps, float scale) {
    std::vector<float> pen;
    pen.reserve(cps.size() + 1);
    float x = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        pen.push_back(x);
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f.info, cps[i], &adv, &lsb);
        x += static_cast<float>(adv) * scale;
        if (i + 1 < cps.size())
            x += static_cast<float>(stbtt_GetCodepointKernAdvance(&f.info, cps[i], cps[i + 1])) *
                 scale;
    }
    pen.push_back(x);
    return pen;
}

int lineWidth(const Font& f, float scale, const std::string& s) {
    if (s.empty()) return 0;
    auto pen = penPositions(f, codepoints(s), scale);
    // The slack keeps float noise from adding a pixel: 40.0004 gives 40, not 41.
    return static_cast<int>(std::ceil(pen.back() - 0.001f));
}

}  // namespace

bool available() {
    return font() != nullptr;
}

std::string fontFile(const std::string&) {
    return font() ? fontPath() : "";
}

Layout layout(const std::string& text, const std::string&, float size, float wrapWidth) {
    Layout out;
    out.fontSize = size;
    const Font* f = font();
    if (!f) return out;
    float scale = scaleFor(*f, size);
    out.lineSkip = lineSkipOf(*f, scale);
    wrapLines(out, text, wrapWidth,
              [f, scale](const std::string& line) { return lineWidth(*f, scale, line); });
    return out;
}

// Returns false only when there is no font, and even then `out` is already a cleared canvas. A
// layout without lines counts as success.
bool rasterize(const LabelDef& def, Size box, Image& out, float scale) {
    scale = clearCanvas(box, scale, out);
    const int w = out.width, h = out.height;
    const Font* f = font();
    if (!f) return false;
    // Size and line breaks are decided in design units; only the glyphs
    // are drawn finer.
    Layout l = labelLayout(def, box);
    if (l.lines.empty()) return true;
    // `px` is a font-unit factor, not a pixel size. It is rounded afresh at the drawn size: 17 at
    // scale 1.5 is 25.5, drawn as 26, so line skip and widths are measured again below instead of
    // multiplied.
    float px = scaleFor(*f, l.fontSize * scale);
    int skip = scale != 1.0f ? lineSkipOf(*f, px) : l.lineSkip;
    int total = skip * static_cast<int>(l.lines.size());
    int y0 = 0;
    // Text taller than the canvas starts above it: height 40 and total 60 give -10 here, and the
    // rows outside are clipped below.
    if (def.vAlign == TextVAlign::Center) y0 = (h - total) / 2;
    if (def.vAlign == TextVAlign::Bottom) y0 = h - total;
    int ascent = static_cast<int>(std::lround(static_cast<float>(f->ascent) * px));
    std::vector<unsigned char> glyph;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        // An empty line draws nothing but still takes its row, as the baseline counts from `i`.
        if (l.lines[i].empty()) continue;
        auto cps = codepoints(l.lines[i]);
        auto pen = penPositions(*f, cps, px);
        int lw = static_cast<int>(std::ceil(pen.back() - 0.001f));
        int x0 = 0;
        if (def.hAlign == TextHAlign::Center) x0 = (w - lw) / 2;
        if (def.hAlign == TextHAlign::Right) x0 = w - lw;
        int baseline = y0 + static_cast<int>(i) * skip + ascent;
        for (size_t k = 0; k < cps.size(); ++k) {
            // The glyph is rendered with the fraction of its pen position and placed by the whole
            // part: pen 12.4 gives 0.4 here and 12 in `gx`.
            float fx = pen[k] - std::floor(pen[k]);
            int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
            stbtt_GetCodepointBitmapBoxSubpixel(&f->info, cps[k], px, px, fx, 0, &ix0, &iy0, &ix1,
                                                &iy1);
            int gw = ix1 - ix0, gh = iy1 - iy0;
            // A space has no bitmap; its advance is already in `pen`.
            if (gw <= 0 || gh <= 0) continue;
            glyph.assign(size_t(gw) * size_t(gh), 0);
            stbtt_MakeCodepointBitmapSubpixel(&f->info, glyph.data(), gw, gh, gw, px, px, fx, 0,
                                              cps[k]);
            int gx = x0 + static_cast<int>(std::floor(pen[k])) + ix0;
            int gy = baseline + iy0;
            for (int y = 0; y < gh; ++y) {
                int dy = gy + y;
                if (dy < 0 || dy >= h) continue;
                for (int x = 0; x < gw; ++x) {
                    int dx = gx + x;
                    if (dx < 0 || dx >= w) continue;
                    uint8_t a = glyph[size_t(y) * size_t(gw) + size_t(x)];
                    uint8_t* d = &out.rgba[(size_t(dy) * size_t(w) + size_t(dx)) * 4];
                    // White text: premultiplied, every channel is the coverage.
                    uint8_t v = std::max(d[3], a);
                    // Taking the maximum rather than a sum keeps overlapping neighbours within 255
                    // and lets neither erase the other.
                    d[0] = d[1] = d[2] = d[3] = v;
                }
            }
        }
    }
    return true;
}

void installMeasurer() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Label::setMeasurer([](const std::string& text, const std::string& family, float size,
                          float wrapWidth) -> Size {
        Layout l = layout(text, family, size, wrapWidth);
        // A zero line skip is taken as having no font, so the size is estimated: 5 bytes at size
        // 20 give 50 by 24, as a single line.
        if (l.lineSkip == 0) return {0.5f * size * static_cast<float>(text.size()), size * 1.2f};
        return {l.width(), l.height()};
    });
}

}  // namespace eng::text
