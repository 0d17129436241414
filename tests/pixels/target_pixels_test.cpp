// Render targets and the fade on the offscreen renderer: what is drawn into a
// target shows the right way up where the target is placed, the eraser brush
// opens a hole through which the layer below shows, a clear to transparent
// shows all of it, a stroke of stamps goes out as one draw call, and the fade
// darkens the frame by its level.
#include "engine/core/Layer.h"
#include "engine/core/RenderTarget.h"
#include "engine/core/Sprite.h"
#include "engine/run/Director.h"
#include "tests/pixels/PixelFixture.h"

class TargetPixels : public PixelTest {
  protected:
    void SetUp() override {
        PixelTest::SetUp();
        if (IsSkipped()) return;
        solid("brush.png", 40, 40, kWhite);
        solid("dot.png", 20, 20, kBlue);
        // Green below, a red target over the whole frame above it.
        scene_->addChild(eng::LayerColor::create({0, 255, 0, 255}), -1);
        target_ = eng::RenderTarget::create(768, 1024);
        target_->setPosition(384, 512);
        scene_->addChild(target_, 1);
        target_->clear({1, 0, 0, 1});
    }
    void stamp(eng::Node* brush) {
        target_->begin();
        target_->drawNode(brush);
        target_->end();
    }
    eng::RenderTarget* target_ = nullptr;
};

TEST_F(TargetPixels, DrawnContentKeepsItsPlaceAndWayUp) {
    // A dot near the top-left corner, one near the bottom-right: a target
    // shown upside down or mirrored would swap them.
    auto* top = eng::Sprite::create("dot.png");
    top->setPosition(100, 900);
    auto* bottom = eng::Sprite::create("dot.png");
    bottom->setPosition(600, 150);
    bottom->setColor({255, 255, 0});  // yellow-tinted blue = black
    target_->begin();
    target_->drawNode(top);
    target_->drawNode(bottom);
    target_->end();
    draw();
    EXPECT_TRUE(near(at(100, 900), kBlue));
    EXPECT_TRUE(near(at(600, 150), kBlack));
    EXPECT_TRUE(near(at(100, 124), kRed));  // mirrored vertically
    EXPECT_TRUE(near(at(668, 900), kRed));  // mirrored horizontally
    EXPECT_TRUE(near(at(111, 900), kRed));  // the dot is 20 wide
}

TEST_F(TargetPixels, EraserMakesAHoleAndClearShowsEverything) {
    auto* brush = eng::Sprite::create("brush.png");
    brush->retain();
    brush->setBlendFunc(eng::kBlendEraser);
    brush->setPosition(300, 700);
    stamp(brush);
    draw();
    EXPECT_TRUE(near(at(300, 700), kGreen));  // through the hole
    EXPECT_TRUE(near(at(285, 715), kGreen));
    EXPECT_TRUE(near(at(300, 740), kRed));  // beside it the target stays
    EXPECT_TRUE(near(at(300, 324), kRed));  // and not mirrored

    // A brush at half opacity removes half of the colour and of the alpha.
    brush->setOpacity(128);
    brush->setPosition(500, 500);
    stamp(brush);
    draw();
    EXPECT_TRUE(near(at(500, 500), {127, 128, 0}, 3));

    target_->clear({0, 0, 0, 0});
    draw();
    for (eng::Vec2 p : {eng::Vec2{300, 700}, {500, 500}, {10, 10}, {760, 1010}})
        EXPECT_TRUE(near(at(p.x, p.y), kGreen)) << p.x << "," << p.y;
    brush->release();
}

TEST_F(TargetPixels, AStrokeOfStampsIsOneDrawCall) {
    auto* brush = eng::Sprite::create("brush.png");
    brush->retain();
    brush->setBlendFunc(eng::kBlendEraser);
    draw();
    long before = gl_->stats().targetDrawCalls;
    target_->begin();
    for (int i = 0; i < 50; ++i) {
        brush->setPosition(100.0f + 10.0f * float(i), 200);
        target_->drawNode(brush);
    }
    target_->end();
    EXPECT_EQ(gl_->stats().targetDrawCalls - before, 1);
    draw();
    EXPECT_TRUE(near(at(100, 200), kGreen));
    EXPECT_TRUE(near(at(590, 200), kGreen));
    EXPECT_TRUE(near(at(100, 230), kRed));
    brush->release();
}

TEST(FadePixels, TheFadeDarkensByItsLevelAndShowsEachSceneInItsHalf) {
    // Own set-up: two scenes of their own colour.
    char tmpl[] = "/tmp/shaadi-pixels-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    HarnessOptions o;
    o.launch = false;
    o.offscreen = true;
    o.assets = tmpl;
    Harness h(o);
    auto* gl = dynamic_cast<eng::GlRenderer*>(&h.renderer());
    if (!gl) GTEST_SKIP() << "no EGL context could be made: no pixel tests";
    auto& d = eng::Director::instance();
    auto scene = [](eng::Color4B c) {
        auto* s = eng::Scene::create();
        s->addChild(eng::LayerColor::create(c));
        return s;
    };
    d.runWithScene(scene({255, 255, 255, 255}));
    h.frame();
    d.replaceScene(scene({0, 200, 0, 255}), 1.0f);
    struct Seen {
        float level;
        Rgba pixel;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 62; ++i) {
        h.frame();
        int w = 0, hh = 0;
        std::vector<uint8_t> px;
        ASSERT_TRUE(gl->readFrame(w, hh, px));
        const uint8_t* p = &px[(size_t(hh / 2) * size_t(w) + size_t(w / 2)) * 4];
        seen.push_back({d.fadeLevel(), {p[0], p[1], p[2], 255}});
    }
    bool sawHalfOut = false, sawHalfIn = false, sawBlack = false;
    for (size_t i = 0; i < seen.size(); ++i) {
        const auto& s = seen[i];
        float keep = 1.0f - s.level;
        bool secondHalf = i >= 30;  // the incoming scene shows from the midpoint
        Rgba base = secondHalf ? Rgba{0, 200, 0} : Rgba{255, 255, 255};
        Rgba want{int(base.r * keep + 0.5f), int(base.g * keep + 0.5f), int(base.b * keep + 0.5f)};
        EXPECT_TRUE(near(s.pixel, want, 2)) << "frame " << i << " level " << s.level;
        if (std::abs(s.level - 0.5f) < 0.02f) (secondHalf ? sawHalfIn : sawHalfOut) = true;
        if (s.level > 0.99f) sawBlack = true;
    }
    EXPECT_TRUE(sawHalfOut);
    EXPECT_TRUE(sawHalfIn);
    EXPECT_TRUE(sawBlack);
    // Half way into the fade-out (the fade starts on the frame of the
    // request): about half as bright.
    EXPECT_TRUE(near(seen[15].pixel, {128, 128, 128}, 4));
    EXPECT_FALSE(d.isInTransition());
    EXPECT_TRUE(near(seen.back().pixel, {0, 200, 0}, 1));
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}

TEST(ScreenshotPixels, AShotShowsTheSceneAsItStandsNotAsTheLastFrameLeftIt) {
    // A change made between frames (as a touch handler would make it) must
    // be in the picture taken right after it.
    char tmpl[] = "/tmp/shaadi-pixels-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    HarnessOptions o;
    o.launch = false;
    o.offscreen = true;
    o.assets = tmpl;
    Harness h(o);
    if (!dynamic_cast<eng::GlRenderer*>(&h.renderer()))
        GTEST_SKIP() << "no EGL context could be made: no pixel tests";
    auto& d = eng::Director::instance();
    auto* s = eng::Scene::create();
    auto* white = eng::LayerColor::create({255, 255, 255, 255});
    auto* green = eng::LayerColor::create({0, 200, 0, 255});
    s->addChild(white);
    s->addChild(green);
    green->setVisible(false);
    d.runWithScene(s);
    h.frame();
    green->setVisible(true);  // no frame in between

    const std::string shot = std::string(tmpl) + "/shot.png";
    std::string error;
    ASSERT_TRUE(h.screenshot(shot, error)) << error;
    eng::Image img;
    ASSERT_TRUE(eng::decodePng(shot, img, error)) << error;
    const uint8_t* p =
        &img.rgba[(size_t(img.height / 2) * size_t(img.width) + size_t(img.width / 2)) * 4];
    EXPECT_TRUE(near({p[0], p[1], p[2], 255}, {0, 200, 0}, 1));
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
