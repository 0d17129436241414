#include "engine/render/gl/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"

namespace eng::text {

namespace {

// Fonts stay open for the life of the process: a handful of (file, size)
// pairs per game.
struct Fonts {
    bool ttfReady = false;
    std::map<std::string, std::string> files;  // family -> file
    // Keyed by file and point size, so families that resolve to one file share a handle. A null
    // value records a failed open, which is then not tried again.
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    bool warnedNone = false;
};

Fonts& fonts() {
    // Never destroyed: open fonts stay reachable until the process ends.
    static Fonts* f = [] {
        std::atexit([] { FcFini(); });
        return new Fonts;
    }();
    return *f;
}

std::string matchFamily(const std::string& family) {
    if (!FcInit()) return "";
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pat) return "";
    // Both substitutions have to run before FcFontMatch: they add the configured aliases and fill
    // in the properties the name left out.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The string belongs to the matched pattern, so it is copied before that pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return file;
}

TTF_Font* openFont(const std::string& family, float size) {
    auto& f = fonts();
    if (!f.ttfReady) {
        // A failed init leaves ttfReady false, so the next call tries again.
        if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
        f.ttfReady = true;
    }
    // SDL_ttf takes whole point sizes: 22.5 opens as 23, and anything below 1 opens as 1.
    int pt = std::clamp(static_cast<int>(std::lround(size)), 1, 1000);
    std::string file = fontFile(family);
    if (file.empty()) return nullptr;
    auto key = std::make_pair(file, pt);
    auto it = f.open.find(key);
    if (it != f.open.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pt);
    if (!font && !f.warnedNone) {
        f.warnedNone = true;
        log("font: cannot open %s: %s", file.c_str(), TTF_GetError());
    }
    f.open[key] = font;
    return font;
}

int lineWidth(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

bool available() {
    return openFont("sans-serif", 12) != nullptr;
}

std::string fontFile(const std::string& family) {
    auto& f = fonts();
    auto it = f.files.find(family);
    if (it != f.files.end()) return it->second;
    // fontconfig falls back to its default sans for unknown names; the
    // explicit fallbacks cover a configuration that matches nothing.
    std::string file = matchFamily(family);
    for (const char* alt : {"Liberation Sans", "DejaVu Sans", "sans-serif"}) {
        if (!file.empty()) break;
        file = matchFamily(alt);
    }
    // An empty result is stored too, so a family without any match is searched for only once.
    f.files[family] = file;
    return file;
}

Layout layout(const std::string& text, const std::string& family, float size, float wrapWidth) {
    Layout out;
    out.fontSize = size;
    TTF_Font* font = openFont(family, size);
    if (!font) return out;
    out.lineSkip = TTF_FontLineSkip(font);
    wrapLines(out, text, wrapWidth,
              [font](const std::string& line) { return lineWidth(font, line); });
    return out;
}

bool rasterize(const LabelDef& def, Size box, Image& out, float scale) {
    scale = clearCanvas(box, scale, out);
    const int w = out.width, h = out.height;
    // Size and line breaks are decided in design units, so the text reads
    // the same at every scale; only the glyphs are drawn finer.
    Layout l = labelLayout(def, box);
    TTF_Font* font = openFont(def.font, l.fontSize * scale);
    if (!font || l.lines.empty()) return font != nullptr;
    if (scale != 1.0f) l.lineSkip = TTF_FontLineSkip(font);
    int total = static_cast<int>(l.height());
    int y0 = 0;
    if (def.vAlign == TextVAlign::Center) y0 = (h - total) / 2;
    if (def.vAlign == TextVAlign::Bottom) y0 = h - total;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        if (l.lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, l.lines[i].c_str(), {255, 255, 255, 255});
        if (!s) continue;
        // SDL_ttf hands out ARGB; ABGR8888 is R,G,B,A in memory on little
        // and big endian alike once SDL converts it.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!c) continue;
        int lw = c->w;
        int x0 = 0;
        if (def.hAlign == TextHAlign::Center) x0 = (w - lw) / 2;
        if (def.hAlign == TextHAlign::Right) x0 = w - lw;
        int ly = y0 + static_cast<int>(i) * l.lineSkip;
        SDL_LockSurface(c);
        for (int y = 0; y < c->h; ++y) {
            int dy = ly + y;
            if (dy < 0 || dy >= h) continue;
            const auto* src = static_cast<const uint8_t*>(c->pixels) + size_t(y) * size_t(c->pitch);
            for (int x = 0; x < c->w; ++x) {
                int dx = x0 + x;
                if (dx < 0 || dx >= w) continue;
                uint8_t a = src[size_t(x) * 4 + 3];
                uint8_t* d = &out.rgba[(size_t(dy) * size_t(w) + size_t(dx)) * 4];
                // White text: premultiplied, every channel is the coverage.
                uint8_t v = std::max(d[3], a);
                d[0] = d[1] = d[2] = d[3] = v;
            }
        }
        SDL_UnlockSurface(c);
        SDL_FreeSurface(c);
    }
    return true;
}

void installMeasurer() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Label::setMeasurer(
        [](const std::string& text, const std::string& font, float size, float wrapWidth) -> Size {
            Layout l = layout(text, font, size, wrapWidth);
            // The estimate for five bytes at size 20 is 50 by 24.
            if (l.lineSkip == 0) {
                // No font engine after all: the core's estimate.
                return {0.5f * size * static_cast<float>(text.size()), size * 1.2f};
            }
            return {l.width(), l.height()};
        });
}

}  // namespace eng::text
