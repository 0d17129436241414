// Text in a named system font (resolved by the renderer through fontconfig,
// with a fallback when the name is unknown). With dimensions set the text is
// laid out inside that box; shrink-to-fit lowers the font size until it fits.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"

namespace eng {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };
enum class Overflow { None, Clamp, Shrink };

struct LabelDef {
    std::string text;
    std::string font = "Arial";
    float fontSize = 24;  // points = design units
    Color3B color = colors::White;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    Size dimensions;  // 0 x 0 = fit the text
    Overflow overflow = Overflow::None;
};

class Label : public Node {
  public:
    static Label* create(const LabelDef& def);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       Size dimensions = {}, TextHAlign h = TextHAlign::Left,
                                       TextVAlign v = TextVAlign::Top);
    Label();

    void setString(const std::string& s);
    const std::string& getString() const { return def_.text; }
    // The text's colour is the node's colour (what draw() uses).
    void setTextColor(Color3B c) {
        def_.color = c;
        color_ = c;
    }
    void setDimensions(float w, float h);
    void setOverflow(Overflow o) { def_.overflow = o; }
    void setAlignment(TextHAlign h, TextVAlign v) {
        def_.hAlign = h;
        def_.vAlign = v;
    }
    const LabelDef& def() const { return def_; }

    // Measures text in a font (the renderer installs a real one; the default
    // estimates from the character count).
    using Measurer = std::function<Size(const std::string& text, const std::string& font,
                                        float size, float wrapWidth)>;
    static void setMeasurer(Measurer m);
    static Size measure(const std::string& text, const std::string& font, float size,
                        float wrapWidth);

    void draw(RenderContext& ctx, const Affine& world) override;
    const char* typeName() const override { return "Label"; }
    void dumpFields(nlohmann::json& out) const override;

  private:
    void updateSize();
    LabelDef def_;
};

}  // namespace eng
