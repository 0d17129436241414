// The web build's text backend (stb_truetype on the shipped font), built
// natively so it runs under the sanitizers like the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/render/gl/Text.h"

namespace {

using eng::LabelDef;
using eng::Size;
using eng::TextHAlign;
using namespace eng::text;

// Undoes the wrapping for texts with single spaces: one space goes between lines, and an empty
// line adds nothing, so "a", "", "b" gives "a b".
std::string joinWords(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines)
        all += (all.empty() || l.empty() ? "" : " ") + l;
    return all;
}

TEST(WebText, TheShippedFontOpens) {
    ASSERT_TRUE(available());
    EXPECT_FALSE(fontFile("Arial").empty());
    // The name asked for makes no difference, so the "Arial" in the tests below measures the
    // shipped font.
    EXPECT_EQ(fontFile("Arial"), fontFile("anything at all"));
}

TEST(WebText, WrapsOnSpacesWithinTheWidth) {
    const struct {
        const char* text;
        float size, wrap;
        size_t lines;
    } rows[] = {
        {"Hi..", 48, 500, 1},
        {"one two three four five six seven eight nine ten", 24, 150, 4},
        {"one two three four five six seven eight nine ten", 24, 0, 1},
        {"Would you like to marry me and be my wife forever", 48, 500, 3},
    };
    for (const auto& r : rows) {
        Layout l = layout(r.text, "Arial", r.size, r.wrap);
        // The exact break depends on glyph widths, so one line more than the row says is accepted:
        // 4 or 5 for the second row. The joined text then proves that no word was lost or doubled.
        EXPECT_GE(l.lines.size(), r.lines) << r.text;
        EXPECT_LE(l.lines.size(), r.lines + 1) << r.text;
        EXPECT_EQ(joinWords(l.lines), r.text);
        EXPECT_GT(l.lineSkip, static_cast<int>(r.size)) << r.text;
        for (int w : l.widths) {
            EXPECT_GT(w, 0) << r.text;
            // A wrap of 0 means no width limit, so there is nothing to compare with.
            if (r.wrap > 0) {
                EXPECT_LE(w, r.wrap) << r.text;
            }
        }
    }
}

TEST(WebText, AWordWiderThanTheWrapStaysWholeAndNewlinesBreak) {
    Layout l = layout("Congratulations!", "Arial", 40, 50);
    // With no space to break at, the word overhangs the wrap, so a layout's width can exceed the
    // limit it was given. The assert also guards the indexing after it.
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_GT(l.widths[0], 50);
    Layout n = layout("a\n\nb", "Arial", 20, 0);
    ASSERT_EQ(n.lines.size(), 3u);
    EXPECT_EQ(n.lines[1], "");
    EXPECT_EQ(n.widths[1], 0);
    // The empty middle line has no width but still takes a full line skip in the height.
    EXPECT_FLOAT_EQ(n.height(), 3.0f * static_cast<float>(n.lineSkip));
}

TEST(WebText, WidthsGrowWithTheTextAndTheSize) {
    EXPECT_LT(layout("ab", "Arial", 30, 0).width(), layout("abc", "Arial", 30, 0).width());
    EXPECT_LT(layout("abc", "Arial", 20, 0).width(), layout("abc", "Arial", 40, 0).width());
    EXPECT_EQ(layout("", "Arial", 30, 0).width(), 0);
}

TEST(WebText, ShrinkToFitFindsASizeThatFits) {
    LabelDef d;
    d.text = "A very long line of dialogue that cannot fit at this size in the bubble";
    d.fontSize = 48;
    d.dimensions = {500, 195};
    d.overflow = eng::Overflow::Shrink;
    Layout l = labelLayout(d, d.dimensions);
    EXPECT_LT(l.fontSize, 48);
    EXPECT_LE(l.width(), 500.5f);
    EXPECT_LE(l.height(), 195.5f);
    // One size up would not have fitted.
    Layout bigger = layout(d.text, d.font, l.fontSize + 1, 500);
    // Guards against shrinking too far: a size that is merely small enough would pass the checks
    // above but fail here. Either dimension overflowing is enough.
    EXPECT_TRUE(bigger.width() > 500.5f || bigger.height() > 195.5f);
}

// The columns of `img` that hold any ink.
std::pair<int, int> inkColumns(const eng::Image& img) {
    // These starting values leave lo > hi when no pixel has alpha, which is how the caller
    // recognises an empty picture. Both ends are inclusive.
    int lo = img.width, hi = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4 + 3]) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

TEST(WebText, RasterisesWhiteCoverageAlignedInTheBox) {
    const struct {
        TextHAlign align;
        float scale;
    } rows[] = {{TextHAlign::Left, 1},
                {TextHAlign::Center, 1},
                {TextHAlign::Right, 1},
                {TextHAlign::Left, 2},
                {TextHAlign::Right, 0.5f}};
    for (const auto& r : rows) {
        LabelDef d;
        d.text = "Shaadi";
        d.fontSize = 40;
        d.hAlign = r.align;
        Size box{300, 60};
        eng::Image img;
        ASSERT_TRUE(rasterize(d, box, img, r.scale));
        // The box is in layout units and the scale turns it into pixels: 300 x 60 at 0.5 gives 150
        // x 30.
        EXPECT_EQ(img.width, static_cast<int>(300 * r.scale));
        EXPECT_EQ(img.height, static_cast<int>(60 * r.scale));
        auto [lo, hi] = inkColumns(img);
        // Must come before the alignment checks: a blank picture 300 wide gives lo 300 and hi -1,
        // whose middle, 149.5, would pass as centred.
        ASSERT_LE(lo, hi) << "no ink";
        // Ten layout units of slack in pixels, so 20 at scale 2 and 5 at scale 0.5.
        int margin = static_cast<int>(10 * r.scale);
        if (r.align == TextHAlign::Left) {
            EXPECT_LE(lo, margin);
        }
        if (r.align == TextHAlign::Right) {
            EXPECT_GE(hi, img.width - 1 - margin);
        }
        if (r.align == TextHAlign::Center) {
            EXPECT_NEAR((lo + hi) / 2.0, img.width / 2.0, margin);
        }
        // Premultiplied white: every channel is the coverage.
        for (size_t i = 0; i < img.rgba.size(); i += 4)
            ASSERT_TRUE(img.rgba[i] == img.rgba[i + 3] && img.rgba[i + 1] == img.rgba[i + 3] &&
                        img.rgba[i + 2] == img.rgba[i + 3]);
    }
}

TEST(WebText, BrokenUtf8AndTextOutsideTheBoxAreSafe) {
    LabelDef d;
    // A lead byte without its continuation, a three-byte sequence cut after two, and two bytes
    // that never occur in UTF-8. The 200 letters form one unbreakable word, far wider than the
    // box.
    d.text = std::string("ok \xC3 \xE2\x82 \xFF\xFE end\n") + std::string(200, 'W');
    d.fontSize = 64;
    eng::Image img;
    EXPECT_TRUE(rasterize(d, {40, 20}, img, 4.0f));
    // The overhanging text must not widen the picture: 40 units at scale 4 stay 160 pixels.
    EXPECT_EQ(img.width, 160);
    Layout l = layout(d.text, "Arial", 12, 30);
    EXPECT_FALSE(l.lines.empty());
}

}  // namespace
