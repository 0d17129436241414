// Text layout and rasterising on SDL2_ttf, with fonts found through
// fontconfig by family name ("Arial" resolves to Liberation Sans where
// fonts-liberation2 is installed; an unknown name gets fontconfig's default
// sans). Sizes are in points = design units; a label is rasterised at one
// pixel per design unit, or finer where the frame has more pixels. Main thread only. Needs no GL
// context, so headless runs can measure text exactly as the window does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "engine/media/Assets.h"

namespace eng::text {

struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;  // pixels, one per line
    int lineSkip = 0;         // pixels between baselines
    float fontSize = 0;       // the size laid out (after shrink-to-fit)
    float width() const;
    float height() const { return static_cast<float>(lineSkip) * static_cast<float>(lines.size()); }
};

// False when no font at all can be opened (then nothing is drawn).
bool available();
// The font file a family name resolves to ("" if none).
std::string fontFile(const std::string& family);
// Lays out `text` at `size`, wrapping words at `wrapWidth` (0 = only at
// newlines). A word wider than the wrap width stays whole on its own line.
Layout layout(const std::string& text, const std::string& family, float size, float wrapWidth);
// The layout a label shows in `box`: wrapped at the box width when the label
// has dimensions, and for shrink-to-fit at the largest whole size (down
// from the label's size) at which every line and the height fit the box.
Layout labelLayout(const LabelDef& def, Size box);
// White text on transparent, premultiplied, `box` times `scale` (pixels per
// design unit) rounded up to whole pixels, aligned and clipped to the box.
bool rasterize(const LabelDef& def, Size box, Image& out, float scale = 1.0f);
// For the font backends: fills `out`'s lines and widths from `text`, broken
// at newlines and, greedily on spaces, at `wrapWidth` (0 = only at newlines),
// measuring a line with `width` (pixels). One rule for every backend, so that
// a label breaks the same on the desktop and on the web.
void wrapLines(Layout& out, const std::string& text, float wrapWidth,
               const std::function<int(const std::string&)>& width);
// For the font backends: sizes `out` to `box` at `scale` pixels a design unit
// (kept within 0.25..4, the picture within 4096 pixels a side), clear, and
// returns the scale used.
float clearCanvas(Size box, float scale, Image& out);
// Installs the font measurer into Label (idempotent).
void installMeasurer();

}  // namespace eng::text
