// What every text backend lays out the same way: line breaking and the
// shrink-to-fit search. The backends only measure and draw.
#include <algorithm>
#include <cmath>

#include "engine/render/gl/Text.h"

namespace eng::text {

// An empty layout has width 0, as the maximum starts from there.
float Layout::width() const {
    int w = 0;
    for (int x : widths)
        w = std::max(w, x);
    return static_cast<float>(w);
}

// Splits at newlines first, then wraps each paragraph on its own, appending to `out` without
// clearing it. Empty text still gives one empty line, and a trailing newline adds an empty last
// one.
void wrapLines(Layout& out, const std::string& text, float wrapWidth,
               const std::function<int(const std::string&)>& width) {
    // The small slack lets a width such as 99.9995 count as 100; 0 turns wrapping off.
    const int wrap = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth + 0.001f)) : 0;
    auto push = [&](std::string line) {
        out.widths.push_back(width(line));
        out.lines.push_back(std::move(line));
    };
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (wrap <= 0 || width(para) <= wrap) {
            push(para);
        } else {
            // Greedy word wrap on spaces.
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string word =
                    para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                // A word goes on an empty line without being measured, so one wider than the limit
                // is kept whole and never split.
                if (line.empty() || width(candidate) <= wrap) {
                    line = std::move(candidate);
                } else {
                    push(line);
                    line = word;
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            push(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}

float clearCanvas(Size box, float scale, Image& out) {
    // Callers must draw with the returned scale, as it may differ from the one passed in.
    scale = std::clamp(scale, 0.25f, 4.0f);
    out.width = std::clamp(static_cast<int>(std::ceil(box.width * scale - 0.001f)), 1, 4096);
    out.height = std::clamp(static_cast<int>(std::ceil(box.height * scale - 0.001f)), 1, 4096);
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    return scale;
}

Layout labelLayout(const LabelDef& def, Size box) {
    // A width alone is enough to wrap, but shrinking needs both dimensions.
    bool boxed = def.dimensions.width > 0 && def.dimensions.height > 0;
    float wrap = def.dimensions.width > 0 ? def.dimensions.width : 0;
    Layout l = layout(def.text, def.font, def.fontSize, wrap);
    if (!boxed || def.overflow != Overflow::Shrink) return l;
    auto fits = [&](const Layout& x) {
        return x.width() <= box.width + 0.5f && x.height() <= box.height + 0.5f;
    };
    // From size 24 this tries 23, 22 and so on, breaking lines afresh each time, and stops at the
    // first that fits. Size 1 is kept even if it still overflows.
    for (float s = std::floor(def.fontSize) - 1; s >= 1 && !fits(l); s -= 1)
        l = layout(def.text, def.font, s, wrap);
    return l;
}

}  // namespace eng::text
