/*
 * Keeps a text node's content size in step with its text, font and box, and hands the text to the
 * renderer. Factories and setters change def_ and then call updateSize, which uses the fixed box
 * or asks measure. Drawing and dumping take the colour from the node's color_, not from def_.
 */
#include "engine/core/Label.h"

#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"
#include "engine/run/Dump.h"

namespace eng {

namespace {
Label::Measurer& measurer() {
    // Built on first use, so it can be set during static initialisation. All labels share it.
    static Label::Measurer m;
    return m;
}
}  // namespace

// Labels that already exist are not measured again here; their next setString or setDimensions
// does that.
void Label::setMeasurer(Measurer m) {
    measurer() = std::move(m);
}

Size Label::measure(const std::string& text, const std::string& font, float size, float wrapWidth) {
    if (measurer()) return measurer()(text, font, size, wrapWidth);
    // Without a font engine: an average glyph is about half the size wide.
    float w = 0.5f * size * static_cast<float>(text.size());
    // Ten bytes at size 20 are 100 wide; wrapped at 40 that gives 3 lines and a size of 40 by 72.
    if (wrapWidth > 0 && w > wrapWidth) {
        int lines = static_cast<int>(w / wrapWidth) + 1;
        return {wrapWidth, size * 1.2f * static_cast<float>(lines)};
    }
    return {w, size * 1.2f};
}

Label::Label() {
    anchor_ = {0.5f, 0.5f};
}

Label* Label::create(const LabelDef& def) {
    auto* l = make<Label>();
    l->def_ = def;
    l->setColor(def.color);
    l->updateSize();
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                   Size dimensions, TextHAlign h, TextVAlign v) {
    LabelDef d;
    d.text = text;
    d.font = font;
    d.fontSize = size;
    d.dimensions = dimensions;
    d.hAlign = h;
    d.vAlign = v;
    return create(d);
}

void Label::setString(const std::string& s) {
    def_.text = s;
    updateSize();
}

void Label::setDimensions(float w, float h) {
    def_.dimensions = {w, h};
    updateSize();
}

// Both dimensions must be positive for a fixed box. Otherwise the width alone serves as the wrap
// width and the height follows from the text.
void Label::updateSize() {
    if (def_.dimensions.width > 0 && def_.dimensions.height > 0) {
        setContentSize(def_.dimensions);
    } else {
        setContentSize(measure(def_.text, def_.font, def_.fontSize, def_.dimensions.width));
    }
}

void Label::draw(RenderContext& ctx, const Affine& world) {
    if (def_.text.empty() || opacity_ == 0) return;
    // A copy, so the node's current colour can go to the renderer without changing def_.
    LabelDef d = def_;
    d.color = color_;
    ctx.renderer.drawLabel(d, world, contentSize_, opacity_);
}

void Label::dumpFields(nlohmann::json& out) const {
    out["text"] = def_.text;
    out["font"] = def_.font;
    out["fontSize"] = dumpFloat(def_.fontSize);
    // What the text looks like, not only what it says.
    out["color"] = {color_.r, color_.g, color_.b};
    // Indexed by enum value, so the order must match the enumerators and a new one needs an entry
    // here.
    static const char* const kH[] = {"left", "center", "right"};
    static const char* const kV[] = {"top", "center", "bottom"};
    static const char* const kOverflow[] = {"none", "clamp", "shrink"};
    out["hAlign"] = kH[static_cast<int>(def_.hAlign)];
    out["vAlign"] = kV[static_cast<int>(def_.vAlign)];
    out["overflow"] = kOverflow[static_cast<int>(def_.overflow)];
}

}  // namespace eng
