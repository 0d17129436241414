// Labels, progress bars, particles and batching on the offscreen renderer.
#include <algorithm>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"
#include "engine/render/gl/Text.h"
#include "tests/pixels/PixelFixture.h"

namespace {

// Starts inverted, so the first lit pixel sets both ends of each range. All four bounds are
// inclusive. While count is 0 they are not a real box, so look at count first.
struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    long count = 0;
};

}  // namespace

class ContentPixels : public PixelTest {
  protected:
    // Design-space box of the pixels brighter than `threshold` in red.
    Box litBox(int threshold = 40) const {
        Box b;
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                // Four bytes a pixel, red first. Only red is tested, so pure green or blue drawing
                // does not count as lit.
                if (pixels_[(size_t(y) * size_t(w_) + size_t(x)) * 4] <= threshold) continue;
                // Rows are stored from the top while design y grows upwards: with 1024 rows, row 0
                // becomes y 1023. Pixels are taken as design units, with no scaling.
                int dy = h_ - 1 - y;
                b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, dy), b.maxY = std::max(b.maxY, dy);
                ++b.count;
            }
        }
        return b;
    }
};

TEST_F(ContentPixels, ShrunkLabelStaysInsideItsDimensions) {
    const std::string text = "The quick brown fox jumps over the lazy dog, again and again";
    eng::LabelDef def;
    def.text = text;
    def.fontSize = 60;
    def.dimensions = {300, 80};
    def.hAlign = eng::TextHAlign::Center;
    def.vAlign = eng::TextVAlign::Center;
    def.overflow = eng::Overflow::Shrink;
    auto* label = eng::Label::create(def);
    label->setPosition(384, 512);  // box 234..534 x 472..552
    scene_->addChild(label);
    draw();
    Box b = litBox();
    // This has to stop the test. An empty box has minX at 1 << 30 and maxX at -1, which would pass
    // all four bounds below.
    ASSERT_GT(b.count, 200) << "the label drew nothing";
    EXPECT_GE(b.minX, 234);
    EXPECT_LE(b.maxX, 534);
    EXPECT_GE(b.minY, 472);
    EXPECT_LE(b.maxY, 552);
    // It fits because the size came down, and the text wraps to the width.
    eng::text::Layout l = eng::text::labelLayout(def, def.dimensions);
    EXPECT_LT(l.fontSize, 60);
    EXPECT_GT(l.lines.size(), 1u);
    EXPECT_LE(l.width(), 300);
    EXPECT_LE(l.height(), 80);
    // Centred: about as much room on the left as on the right.
    EXPECT_NEAR(b.minX - 234, 534 - b.maxX, 12);
}

TEST_F(ContentPixels, LabelColourAndAlignment) {
    struct Case {
        eng::TextHAlign h;
        int expectMinX, expectMaxX;  // bounds the lit pixels must keep to
    };
    // The label's box is 100..600 x 300..360. The text must keep to its first 160 units when
    // aligned left and to its last 160 when aligned right, so an ignored alignment fails one of
    // the two cases.
    for (Case c : {Case{eng::TextHAlign::Left, 100, 260}, Case{eng::TextHAlign::Right, 440, 600}}) {
        scene_->removeAllChildren();
        auto* label = eng::Label::createWithSystemFont("Mehndi", "Arial", 40, {500, 60}, c.h);
        // Makes the position the box's lower left corner instead of its centre.
        label->setAnchorPoint({0, 0});
        label->setPosition(100, 300);
        label->setTextColor({255, 0, 0});
        scene_->addChild(label);
        draw();
        Box b = litBox();
        ASSERT_GT(b.count, 50);
        EXPECT_GE(b.minX, c.expectMinX);
        EXPECT_LE(b.maxX, c.expectMaxX);
        EXPECT_GE(b.minY, 300);
        EXPECT_LE(b.maxY, 360);
        // Red text: no green anywhere.
        long green = 0;
        // Steps a whole pixel at a time, and i + 1 is the green byte. Values up to 8 are let
        // through as rounding.
        for (size_t i = 0; i < pixels_.size(); i += 4)
            green += pixels_[i + 1] > 8;
        EXPECT_EQ(green, 0);
    }
}

TEST_F(ContentPixels, ArialResolvesThroughFontconfigWithAFallback) {
    std::string arial = eng::text::fontFile("Arial");
    // Depends on the machine: fontconfig there has to offer a Liberation font for Arial.
    EXPECT_NE(arial.find("Liberation"), std::string::npos) << arial;
    // An unknown family must still give some file, so a label with a bad font name has a font to
    // draw with.
    EXPECT_FALSE(eng::text::fontFile("No Such Font Family 123").empty());
    // The real measurer is installed: a wider text is wider.
    EXPECT_GT(eng::Label::measure("WWWW", "Arial", 30, 0).width,
              eng::Label::measure("iiii", "Arial", 30, 0).width);
}

TEST_F(ContentPixels, ProgressBarAt30PercentCovers30PercentOfItsWidth) {
    solid("bar.png", 200, 20, kWhite);
    auto* bar = eng::ProgressTimer::create(eng::Sprite::create("bar.png"));
    bar->setType(eng::ProgressTimer::Type::Bar);
    // Midpoint x 0 pins the left edge, and the change rate below lets only the width vary. The bar
    // thus grows rightwards at full height: 30% of 200 is 60, pixels 284 to 343.
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    bar->setPosition(384, 500);  // 284..484 x 490..510
    scene_->addChild(bar);
    draw();
    Box b = litBox();
    EXPECT_EQ(b.minX, 284);
    // Both ends are inclusive, hence the + 1. The cut edge may fall one pixel either way.
    EXPECT_NEAR(b.maxX - b.minX + 1, 60, 1);
    EXPECT_EQ(b.minY, 490);
    EXPECT_EQ(b.maxY, 509);
}

TEST_F(ContentPixels, ParticlesTakeTextureColourAndAdditiveBlend) {
    solid("spark.png", 8, 8, kWhite);
    scene_->addChild(eng::LayerColor::create({0, 0, 100, 255}), -1);
    eng::ParticleSettings s;
    // The rate asks for far more than one particle, so this cap decides the count. Long life and
    // zero speed then keep that one on the emitter, and equal start and end values make its age
    // irrelevant.
    s.maxParticles = 1;
    s.emissionRate = 1000;
    s.life = 10;
    s.speed = 0;
    s.startSize = s.endSize = 40;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {1, 0, 0, 1};
    s.texture = "spark.png";
    s.blend = {eng::blend::SrcAlpha, eng::blend::One};  // additive, as particle files say
    auto* p = eng::ParticleSystem::createWithSettings(s);
    p->setPosition(300, 300);
    scene_->addChild(p);
    // Gives the emitter time to put out its particle before the picture is taken.
    harness_->frame();
    draw();
    ASSERT_EQ(p->particleCount(), 1);
    EXPECT_TRUE(near(at(300, 300), {255, 0, 100}));  // red added onto the blue
    // The particle reaches 20 units from its centre, so 30 units away only the blue layer shows.
    EXPECT_TRUE(near(at(330, 300), {0, 0, 100}));
}

TEST_F(ContentPixels, BatchingIsPinnedByDrawCalls) {
    solid("a.png", 8, 8, kWhite);
    solid("b.png", 8, 8, kRed);
    struct Case {
        const char* name;
        bool alternateImage, alternateBlend, batching;
        int calls;
    };
    // A batch lasts only while neighbouring sprites share image and blend function. Two images
    // taking turns therefore cost 100 calls, not 2: draws are not regrouped, since that could
    // change what lies on top.
    const Case cases[] = {
        {"100 sprites of one image", false, false, true, 1},
        {"alternating images", true, false, true, 100},
        {"alternating blend functions", false, true, true, 100},
        {"batching off", false, false, false, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gl_->setBatching(c.batching);
        scene_->removeAllChildren();
        for (int i = 0; i < 100; ++i) {
            auto* s = eng::Sprite::create(c.alternateImage && i % 2 ? "b.png" : "a.png");
            // A ten by ten grid with 20 units between centres, so the 8 unit sprites never
            // overlap. Sprite 37 sits at 150, 70.
            s->setPosition(float(10 + (i % 10) * 20), float(10 + (i / 10) * 20));
            if (c.alternateBlend && i % 2) s->setBlendFunc({eng::blend::One, eng::blend::One});
            scene_->addChild(s);
        }
        draw();
        EXPECT_EQ(gl_->drawCallsLastFrame(), c.calls);
    }
}

TEST(TextRaster, AFinerFrameGetsFinerGlyphsWithTheSameLayout) {
    eng::LabelDef def;
    def.text = "Mehndi night, dholki and songs";
    def.fontSize = 40;
    def.dimensions = {300, 100};
    def.overflow = eng::Overflow::Shrink;
    def.hAlign = eng::TextHAlign::Center;
    eng::Image one, two;
    ASSERT_TRUE(eng::text::rasterize(def, def.dimensions, one, 1));
    ASSERT_TRUE(eng::text::rasterize(def, def.dimensions, two, 2));
    EXPECT_EQ(one.width, 300);
    EXPECT_EQ(one.height, 100);
    EXPECT_EQ(two.width, 600);
    EXPECT_EQ(two.height, 200);
    auto ink = [](const eng::Image& img) {
        long sum = 0;
        // Sums the alpha bytes, which start at index 3, so the measure is coverage whatever the
        // text colour.
        for (size_t i = 3; i < img.rgba.size(); i += 4)
            sum += img.rgba[i];
        return sum;
    };
    // Four times the pixels, four times the ink (give or take hinting).
    double ratio = double(ink(two)) / double(ink(one));
    // The sizes above would also pass if small glyphs were put in a large image, but the ratio
    // would then be near 1. An empty first raster fails too, as dividing by zero ink cannot give a
    // value below the upper bound.
    EXPECT_GT(ratio, 3.3);
    EXPECT_LT(ratio, 4.7);
}
