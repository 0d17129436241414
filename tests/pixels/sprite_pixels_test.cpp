// Sprites and layers on the offscreen renderer: transforms put the picture's
// quadrants where they belong, opacity and tint blend premultiplied, and
// z-order then order of adding decides what lies on top, batched or not.
#include <algorithm>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "tests/pixels/PixelFixture.h"

namespace {

// One placement of quad.png and the points to sample. The cases fill it by position, so the order
// of the fields matters.
struct TransformCase {
    const char* name;
    eng::Vec2 pos, anchor;
    float rotation, scaleX, scaleY;
    bool flipX, flipY;
    // Design points and the colour each must show.
    std::vector<std::pair<eng::Vec2, Rgba>> expect;
};

}  // namespace

class SpritePixels : public PixelTest {
  protected:
    void SetUp() override {
        PixelTest::SetUp();
        // A skip in the base set-up returns only from that function, so this one has to stop by
        // itself before it makes any picture.
        if (IsSkipped()) return;
        // y counts down from the top row, so red and green form the upper half. Four colours and
        // unequal sides make every flip or quarter turn tell itself apart.
        image("quad.png", 64, 32, [](int x, int y) {
            if (y < 16) return x < 32 ? kRed : kGreen;
            return x < 32 ? kBlue : kWhite;
        });
    }
};

TEST_F(SpritePixels, TransformPutsQuadrantsInPlace) {
    // The points are mostly quadrant centres, worked out by hand. Red's centre lies at -16, +8
    // from the middle of the 64 x 32 picture; a clockwise quarter turn takes that to +8, +16,
    // hence 308, 316 around 300, 300. At scale 2 with the top-right anchor on 400, 500 the picture
    // covers 272..400 x 436..500, which puts red's centre at 304, 484. Black points lie just
    // outside and catch a picture that is too large or shifted.
    const std::vector<TransformCase> cases = {
        {"anchor bottom-left",
         {200, 300},
         {0, 0},
         0,
         1,
         1,
         false,
         false,
         {{{216, 324}, kRed},
          {{248, 324}, kGreen},
          {{216, 308}, kBlue},
          {{248, 308}, kWhite},
          {{195, 310}, kBlack},
          {{270, 310}, kBlack},
          {{230, 336}, kBlack}}},
        {"anchor centre",
         {300, 300},
         {0.5f, 0.5f},
         0,
         1,
         1,
         false,
         false,
         {{{284, 308}, kRed}, {{316, 308}, kGreen}, {{284, 292}, kBlue}, {{316, 292}, kWhite}}},
        {"flip x",
         {300, 300},
         {0.5f, 0.5f},
         0,
         1,
         1,
         true,
         false,
         {{{284, 308}, kGreen}, {{316, 308}, kRed}, {{284, 292}, kWhite}, {{316, 292}, kBlue}}},
        {"flip y",
         {300, 300},
         {0.5f, 0.5f},
         0,
         1,
         1,
         false,
         true,
         {{{284, 308}, kBlue}, {{316, 308}, kWhite}, {{284, 292}, kRed}, {{316, 292}, kGreen}}},
        {"negative x scale mirrors like flip x",
         {300, 300},
         {0.5f, 0.5f},
         0,
         -1,
         1,
         false,
         false,
         {{{284, 308}, kGreen}, {{316, 308}, kRed}, {{284, 292}, kWhite}, {{316, 292}, kBlue}}},
        {"rotation 90 is clockwise",
         {300, 300},
         {0.5f, 0.5f},
         90,
         1,
         1,
         false,
         false,
         {{{308, 316}, kRed},
          {{308, 284}, kGreen},
          {{292, 316}, kBlue},
          {{292, 284}, kWhite},
          {{300, 328}, kRed},
          {{326, 300}, kBlack}}},
        {"scale 2 about the top-right anchor",
         {400, 500},
         {1, 1},
         0,
         2,
         2,
         false,
         false,
         {{{304, 484}, kRed},
          {{368, 484}, kGreen},
          {{304, 452}, kBlue},
          {{368, 452}, kWhite},
          {{266, 480}, kBlack},
          {{380, 430}, kBlack},
          {{405, 480}, kBlack}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        auto* s = eng::Sprite::create("quad.png");
        s->setPosition(c.pos);
        s->setAnchorPoint(c.anchor);
        s->setRotation(c.rotation);
        s->setScale(c.scaleX, c.scaleY);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        scene_->addChild(s);
        draw();
        for (const auto& [p, want] : c.expect)
            EXPECT_TRUE(near(at(p.x, p.y), want)) << "at " << p.x << "," << p.y;
    }
}

TEST_F(SpritePixels, OpacityAndTintBlendPremultiplied) {
    solid("halfred.png", 32, 32, {255, 0, 0, 128});
    solid("white.png", 32, 32, kWhite);
    struct Case {
        const char* name;
        const char* image;  // nullptr: a coloured layer of 32 x 32
        eng::Color3B color;
        int opacity;
        Rgba want;  // over white
    };
    // Each result is source times its alpha plus white times the rest. Alpha 128 leaves 127 of the
    // white, so half red gives 255, 127, 127; applying alpha twice to the red would give about 191
    // there. Image alpha and opacity multiply: 128 * 128 / 255 is about 64, which leaves 191 in
    // green and blue.
    const Case cases[] = {
        {"half-transparent image, full opacity",
         "halfred.png",
         eng::colors::White,
         255,
         {255, 127, 127}},
        {"half-transparent image at half opacity",
         "halfred.png",
         eng::colors::White,
         128,
         {255, 191, 191}},
        {"opaque image tinted black at quarter opacity",
         "white.png",
         eng::colors::Black,
         64,
         {191, 191, 191}},
        {"opaque image tinted green", "white.png", {0, 255, 0}, 255, {0, 255, 0}},
        {"coloured layer", nullptr, {50, 100, 150}, 255, {50, 100, 150}},
        {"coloured layer at half opacity", nullptr, eng::colors::Black, 128, {127, 127, 127}},
        {"opacity 0 draws nothing", "white.png", eng::colors::Black, 0, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        // A white ground shows both what the source adds and how much of the background it lets
        // through; over black the second part would be lost.
        scene_->addChild(eng::LayerColor::create({255, 255, 255, 255}), -1);
        eng::Node* n = nullptr;
        if (c.image) {
            n = eng::Sprite::create(c.image);
            n->setPosition(100, 100);
        } else {
            n = eng::LayerColor::create({c.color.r, c.color.g, c.color.b, 255}, 32, 32);
            // A layer is placed by its lower left corner and a sprite by its centre, so 84 and 100
            // both cover 84..116 and the same sample points serve both.
            n->setPosition(84, 84);
        }
        n->setColor(c.color);
        // Set last for both kinds of node, so it also replaces the alpha of 255 the layer was
        // created with.
        n->setOpacity(c.opacity);
        scene_->addChild(n);
        draw();
        // A tolerance of 2 allows for rounding when alpha and colour are multiplied in 8 bits.
        EXPECT_TRUE(near(at(100, 100), c.want, 2));
        EXPECT_TRUE(near(at(100, 130), kWhite));  // outside
    }
}

TEST_F(SpritePixels, ZOrderThenOrderOfAddingDecidesWhatIsOnTop) {
    solid("white.png", 100, 100, kWhite);
    solid("red.png", 100, 100, kRed);
    solid("green.png", 100, 100, kGreen);
    solid("blue.png", 100, 100, kBlue);
    // a (z 1, first), b (z 0, second), c (z 1, third), d (z -1 under the
    // parent's own drawing), each shifted right: drawn d, b, a, c.
    struct Variant {
        const char* name;
        bool sameImage;  // one image tinted (one batch) or four images
        bool batching;
    };
    // The tinted variants draw the same scene with and without batching, so a batch that lost the
    // drawing order would show as a wrong colour in the first only.
    for (Variant v :
         {Variant{"one image, batched", true, true}, Variant{"one image, unbatched", true, false},
          Variant{"four images", false, true}}) {
        SCOPED_TRACE(v.name);
        gl_->setBatching(v.batching);
        scene_->removeAllChildren();
        auto make = [&](const char* img, Rgba c, float x) {
            auto* s = eng::Sprite::create(v.sameImage ? "white.png" : img);
            // Tinting multiplies the picture, so white takes on exactly the wanted colour and all
            // four sprites can share one texture.
            if (v.sameImage) s->setColor({uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)});
            s->setAnchorPoint({0, 0});
            s->setPosition(x, 400);
            return s;
        };
        // The four are siblings under one node, so their z values are compared with each other.
        auto* parent = eng::Node::create();
        scene_->addChild(parent);
        parent->addChild(make("red.png", kRed, 200), 1);       // a
        parent->addChild(make("green.png", kGreen, 150), 0);   // b
        parent->addChild(make("blue.png", kBlue, 250), 1);     // c
        parent->addChild(make("white.png", kWhite, 100), -1);  // d
        draw();
        EXPECT_TRUE(near(at(120, 450), kWhite));  // d alone
        EXPECT_TRUE(near(at(170, 450), kGreen));  // b over d
        // Here a and b overlap. a was added first but has the higher z, so z must win over order
        // of adding.
        EXPECT_TRUE(near(at(240, 450), kRed));    // a over b and d
        // a and c share z 1, so the later one must win.
        EXPECT_TRUE(near(at(290, 450), kBlue));   // c over a and b
        EXPECT_TRUE(near(at(340, 450), kBlue));   // c alone
        // One call is possible only with a shared image and batching on. Four images, or batching
        // off, cost a call for each sprite.
        EXPECT_EQ(gl_->drawCallsLastFrame(), v.sameImage && v.batching ? 1 : 4);
    }
}

TEST_F(SpritePixels, TrimmingTransparentMarginsDrawsTheSamePixels) {
    // A small opaque patch off-centre in a mostly transparent picture, with
    // a soft edge so filtering at the border matters.
    image("margin.png", 64, 48, [](int x, int y) {
        // The visible patch is columns 20 to 40 and rows 6 to 18, 21 x 13 pixels. Its margins
        // differ on every side, so a trimmed quad that ignored a flip would land in the wrong
        // place.
        if (x < 20 || x >= 41 || y < 6 || y >= 19) return Rgba{0, 0, 0, 0};
        // The rim differs from the inside in both colour and alpha, so a slight shift in texture
        // coordinates changes the blended border.
        bool edge = x == 20 || x == 40 || y == 6 || y == 18;
        return edge ? Rgba{255, 255, 0, 100} : Rgba{255, 0, 255, 255};
    });
    solid("empty.png", 16, 16, {0, 0, 0, 0});
    scene_->addChild(eng::LayerColor::create({20, 60, 90, 255}), -1);
    auto add = [&](float x, float y, float rot, float scale, bool flip) {
        auto* s = eng::Sprite::create("margin.png");
        s->setPosition(x, y);
        s->setRotation(rot);
        // Unequal scales make the order of scaling and rotating matter.
        s->setScale(scale, scale * 0.8f);
        s->setFlippedX(flip);
        // Each sprite is flipped along exactly one axis, so both flips are covered across the
        // three.
        s->setFlippedY(!flip);
        scene_->addChild(s);
    };
    add(200, 200, 0, 1, false);
    add(400, 300, 30, 1.7f, true);
    add(300, 600, -75, 3.3f, false);
    scene_->addChild(eng::Sprite::create("empty.png"));
    std::vector<uint8_t> trimmed, whole;
    // The counter keeps running from frame to frame, so only its growth over this one draw is
    // compared.
    long skipped = gl_->stats().skippedQuads;
    draw();
    // Copied because the next draw fills pixels_ again.
    trimmed = pixels_;
    EXPECT_EQ(gl_->stats().skippedQuads - skipped, 1);  // the empty picture
    // The scene stays untouched between the two draws, so any difference in pixels comes from
    // trimming alone.
    gl_->setTrimming(false);
    draw();
    whole = pixels_;
    ASSERT_EQ(trimmed.size(), whole.size());
    int worst = 0;
    for (size_t i = 0; i < whole.size(); ++i)
        worst = std::max(worst, std::abs(int(trimmed[i]) - int(whole[i])));
    // Cut quads interpolate from other corners, so a byte may round differently by one step.
    EXPECT_LE(worst, 1);
    // Two equal but blank frames would pass the comparison, so one point is checked by hand. 198,
    // 191 is 9 units below the first sprite's centre, or 11.25 picture rows at scale 0.8. Flipped,
    // that is row 12 of the picture, inside the patch; unflipped it would be row 35, which is
    // transparent.
    EXPECT_TRUE(near(at(198, 191), {255, 0, 255}));  // the patch, flipped to the bottom
}
