// Timed actions: their values part-way and at the end, and the start values
// they capture on their first step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/Action.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using namespace eng::act;

// Gives each test one plain node in the running layer; tests that need a sprite or a progress bar
// add their own.
class Timed : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = eng::Node::create();
        layer()->addChild(node);
    }
    eng::Node* node = nullptr;
};

// The angles are not wrapped into 0 to 360: midway is the raw value the node reports, so it may be
// 360 or more.
struct RotateCase {
    const char* name;
    float from, to;
    float midway;  // after half the time
};

// EngineTest is already a gtest fixture, so the parameter comes in through WithParamInterface
// instead of TestWithParam, which would bring a second Test base.
class RotateTo : public EngineTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTo, TakesTheShortestWay) {
    const auto& c = GetParam();
    auto* n = eng::Node::create();
    layer()->addChild(n);
    n->setRotation(c.from);
    n->runAction(rotateTo(1.0f, c.to));
    tick(30);
    EXPECT_NEAR(n->getRotation(), c.midway, 1e-3f);
    tick(30);
    // It ends on the asked angle (the same direction as the target).
    EXPECT_NEAR(std::remainder(n->getRotation() - c.to, 360.0f), 0, 1e-3f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

// The turn is the difference brought within half a circle. From 170 to -170 the difference of -340
// becomes +20, so midway is 180. From 720 to 30 it is -690, which becomes +30, so the node passes
// 735 and ends on 750. From 45 to 405 it is a full circle, so nothing moves.
INSTANTIATE_TEST_SUITE_P(Cases, RotateTo,
                         ::testing::Values(RotateCase{"across0Up", 350, 10, 360},
                                           RotateCase{"across0Down", 10, 350, 0},
                                           RotateCase{"quarterBack", 90, 0, 45},
                                           RotateCase{"negativeToPositive", -30, 30, 0},
                                           RotateCase{"halfTurn", 0, 180, 90},
                                           RotateCase{"manyTurnsWound", 720, 30, 735},
                                           RotateCase{"acrossTheBack", 170, -170, 180},
                                           RotateCase{"alreadyThere", 45, 405, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike rotateTo, the amount is taken as given: 450 is not cut to 90, so half the time gives 225.
TEST_F(Timed, RotateByTurnsTheWholeAmount) {
    node->runAction(rotateBy(1.0f, 450));
    tick(30);
    EXPECT_NEAR(node->getRotation(), 225, 1e-3f);
    tick(30);
    EXPECT_NEAR(node->getRotation(), 450, 1e-3f);
}

TEST_F(Timed, RotateToUnderAnElasticEaseOvershoots) {
    node->runAction(easeElasticOut(rotateTo(1.0f, 100), 0.4f));
    tick(15);  // t = 1/4: out = 1.125
    EXPECT_NEAR(node->getRotation(), 112.5f, 1e-2f);
    tick(45);
    EXPECT_FLOAT_EQ(node->getRotation(), 100);
}

// The move reads its start position when its own turn comes at frame 30, not when the sequence is
// started. At frame 45 it is half done, at 50 + 50 = 100, and it ends on 150.
TEST_F(Timed, MoveByAfterADelayStartsFromWhereTheNodeIsThen) {
    node->runAction(sequence(delay(0.5f), moveBy(0.5f, {100, 0})));
    tick(15);
    node->setPosition(50, 50);  // moved by something else during the delay
    tick(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    tick(15);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);
}

// The path starts from (50, 50), where the node stands when the delay ends, so halfway is (75,
// 25). The end is compared exactly because a moveTo must land on its target whatever its start.
TEST_F(Timed, MoveToAfterADelayEndsOnItsTarget) {
    node->runAction(sequence(delay(0.5f), moveTo(0.5f, {100, 0})));
    tick(15);
    node->setPosition(50, 50);
    tick(30);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 25, 1e-3f);
    tick(15);
    EXPECT_EQ(node->getPosition(), (eng::Vec2{100, 0}));
}

TEST_F(Timed, JumpToHopsAndLands) {
    node->setPosition(0, 10);
    node->runAction(jumpTo(2.0f, {100, 10}, 40, 2));
    // Frames are counted from the start of the jump, so the loop ticks only the difference from
    // the last point. Frame 15 is a quarter of the first hop: 4 * 40 * 0.25 * 0.75 = 30 above the
    // base of 10 gives y = 40. Frame 60 is the landing between the hops, and frame 75 repeats the
    // height of frame 15.
    struct Point {
        int frames;  // since the start
        float x, y;
    };
    int at = 0;
    // Two hops of 1 s: the height is 4h f(1-f) with f the part of the hop done.
    for (Point p : {Point{15, 12.5f, 40}, Point{30, 25, 50}, Point{60, 50, 10},
                    Point{75, 62.5f, 40}, Point{120, 100, 10}}) {
        tick(p.frames - at);
        at = p.frames;
        EXPECT_NEAR(node->getPositionX(), p.x, 1e-2f) << p.frames;
        EXPECT_NEAR(node->getPositionY(), p.y, 1e-2f) << p.frames;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Timed, Fades) {
    struct Case {
        const char* name;
        int start;
        // A plain function pointer is enough, as the lambdas capture nothing, and every case gets
        // a newly made action.
        eng::ActionPtr (*make)();
        int midway, end;
    };
    // fadeIn starts from the present opacity: from 200 the midpoint is 200 + 55 / 2 = 227.5. For
    // fadeToClamped the target itself is limited to 255 before the fade, so halfway is 127;
    // limiting only the result would already show 255 there.
    const Case cases[] = {
        {"fadeIn", 0, [] { return fadeIn(1.0f); }, 127, 255},
        {"fadeInFromPart", 200, [] { return fadeIn(1.0f); }, 227, 255},
        {"fadeOut", 255, [] { return fadeOut(1.0f); }, 127, 0},
        {"fadeToUp", 50, [] { return fadeTo(1.0f, 150); }, 100, 150},
        {"fadeToDown", 200, [] { return fadeTo(1.0f, 100); }, 150, 100},
        {"fadeToClamped", 0, [] { return fadeTo(1.0f, 999); }, 127, 255},
    };
    for (const auto& c : cases) {
        node->setOpacity(c.start);
        node->runAction(c.make());
        tick(30);
        EXPECT_NEAR(node->getOpacity(), c.midway, 1) << c.name;
        tick(30);
        EXPECT_EQ(node->getOpacity(), c.end) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0) << c.name;
    }
}

TEST_F(Timed, ScaleToPerAxis) {
    node->setScale(1, 2);
    // The axes run independently: x goes from 1 to 3 through 2, y from 2 to 0.5 through 1.25.
    node->runAction(scaleTo(1.0f, 3, 0.5f));
    tick(30);
    EXPECT_NEAR(node->getScaleX(), 2, 1e-4f);
    EXPECT_NEAR(node->getScaleY(), 1.25f, 1e-4f);
    tick(30);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    node->runAction(scaleTo(0.5f, 0));
    tick(30);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0);
    node->setScale(2);
    // scaleBy multiplies the scale it finds: 2 * 1.5 = 3.
    node->runAction(scaleBy(0.5f, 1.5f));
    tick(30);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
}

TEST_F(Timed, TintTo) {
    node->setColor({255, 255, 255});
    node->runAction(tintTo(1.0f, {0, 100, 200}));
    // The exact halves are 127.5, 177.5 and 227.5, so the tolerance of 1 accepts rounding either
    // way.
    tick(30);
    EXPECT_NEAR(node->getColor().r, 127, 1);
    EXPECT_NEAR(node->getColor().g, 177, 1);
    EXPECT_NEAR(node->getColor().b, 227, 1);
    tick(30);
    EXPECT_EQ(node->getColor(), (eng::Color3B{0, 100, 200}));
}

TEST_F(Timed, AnElasticTintPinsAtTheEndsOfTheColourRange) {
    // The overshoot of the curve would take red below 0 and green above 255.
    node->setColor({250, 5, 128});
    // The curve peaks near t = 0.15 at about 1.35. Red would be 250 - 245 * 1.35, about -81, and
    // green about 336, so without pinning they would wrap in a byte. Blue starts on its target, so
    // the overshoot has nothing to scale and it must stay 128 on every frame.
    node->runAction(easeElasticOut(tintTo(1.0f, {5, 250, 128}), 0.3f));
    bool pinned = false;
    for (int i = 0; i < 60; ++i) {
        tick();
        auto c = node->getColor();
        EXPECT_EQ(c.b, 128);
        pinned = pinned || (c.r == 0 && c.g == 255);
    }
    EXPECT_TRUE(pinned);
    EXPECT_EQ(node->getColor(), (eng::Color3B{5, 250, 128}));
}

TEST_F(Timed, AnimateShowsEachFrameInTurn) {
    enginetest::writeTestPng(assets_, "rest.png", 5, 5);
    enginetest::writeTestPng(assets_, "f1.png", 10, 10);
    enginetest::writeTestPng(assets_, "f2.png", 20, 20);
    enginetest::writeTestPng(assets_, "f3.png", 30, 30);
    struct Case {
        int loops;
        bool restore;
        std::vector<std::pair<int, const char*>> seen;  // frame count -> image
    };
    // Each image is held for 0.1 s, or 6 frames, so one loop takes 18. The second image shows from
    // frame 7 and the third from 13; in a second loop the first is back at 19 and the third at 31.
    // Checks sit one frame past a change, away from rounding at the boundary. With restore, the
    // image from before the action returns at the end.
    const Case cases[] = {
        {1, false, {{1, "f1.png"}, {7, "f2.png"}, {13, "f3.png"}, {18, "f3.png"}}},
        {1, true, {{1, "f1.png"}, {13, "f3.png"}, {18, "rest.png"}}},
        {2, false, {{7, "f2.png"}, {19, "f1.png"}, {31, "f3.png"}, {36, "f3.png"}}},
    };
    for (const auto& c : cases) {
        auto* s = eng::Sprite::create("rest.png");
        layer()->addChild(s);
        s->runAction(animate({"f1.png", "f2.png", "f3.png"}, 0.1f, c.loops, c.restore));
        int at = 0;
        for (auto [frames, image] : c.seen) {
            tick(frames - at);
            at = frames;
            EXPECT_EQ(s->getTexture(), image) << c.loops << c.restore << " at " << frames;
        }
        EXPECT_EQ(s->getNumberOfRunningActions(), 0);
        // The content size follows the picture.
        EXPECT_EQ(s->getContentSize().width, c.restore ? 5 : 30);
    }
}

TEST_F(Timed, ProgressFromToOnAProgressTimer) {
    enginetest::writeTestPng(assets_, "bar.png", 100, 10);
    auto* bar = eng::ProgressTimer::create(eng::Sprite::create("bar.png"));
    bar->setType(eng::ProgressTimer::Type::Bar);
    // The bar grows from its left edge (midpoint x = 0) and only in width (rate 1, 0), so its
    // height stays 10 at any percentage.
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    layer()->addChild(bar);
    bar->runAction(progressFromTo(1.0f, 20, 80));
    tick(30);
    EXPECT_NEAR(bar->getPercentage(), 50, 1e-3f);
    // A horizontal bar from the left edge shows that part of the picture.
    EXPECT_NEAR(bar->visibleRect().size.width, 50, 1e-3f);
    EXPECT_NEAR(bar->visibleRect().origin.x, 0, 1e-3f);
    EXPECT_NEAR(bar->visibleRect().size.height, 10, 1e-3f);
    tick(30);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);

    // progressTo starts from the current value, 80, so halfway to 100 is 90.
    bar->runAction(progressTo(1.0f, 100));
    tick(30);
    EXPECT_NEAR(bar->getPercentage(), 90, 1e-3f);
    tick(30);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);

    // Percentages set directly are limited to 0 to 100.
    bar->setPercentage(150);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    // On a node that is not a progress timer it does nothing.
    node->runAction(progressFromTo(0.5f, 0, 100));
    // The action still takes its 0.5 s, 30 frames, and then finishes normally.
    tick(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

}  // namespace
