// Elastic easing curves with a period, at their ends and at points worked
// out by hand from the Penner formulas (s = period / 4):
//   in(t)    = -2^(10(t-1)) sin((t-1-s) 2pi/p)
//   out(t)   =  2^(-10t) sin((t-s) 2pi/p) + 1
//   inOut(t) with u = 2t-1: u < 0: -1/2 2^(10u) sin((u-s) 2pi/p)
//                           else:   1/2 2^(-10u) sin((u-s) 2pi/p) + 1
#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;

enum class Curve { In, Out, InOut };

struct EaseCase {
    const char* name;
    Curve curve;
    float period, t, value;
};

float ease(Curve c, float t, float p) {
    switch (c) {
        case Curve::In:
            return eng::ease::elasticIn(t, p);
        case Curve::Out:
            return eng::ease::elasticOut(t, p);
        case Curve::InOut:
            return eng::ease::elasticInOut(t, p);
    }
    return 0;
}

class Elastic : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Elastic, Value) {
    const auto& c = GetParam();
    EXPECT_NEAR(ease(c.curve, c.t, c.period), c.value, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, Elastic,
    ::testing::Values(
        // The ends, for each curve and a few periods.
        EaseCase{"inStart", Curve::In, 0.3f, 0, 0}, EaseCase{"inEnd", Curve::In, 0.3f, 1, 1},
        EaseCase{"outStart", Curve::Out, 0.8f, 0, 0}, EaseCase{"outEnd", Curve::Out, 0.8f, 1, 1},
        EaseCase{"inOutStart", Curve::InOut, 1.0f, 0, 0},
        EaseCase{"inOutEnd", Curve::InOut, 1.0f, 1, 1},
        // out: 2^-5 sin(5pi/6) + 1
        EaseCase{"outHalfP03", Curve::Out, 0.3f, 0.5f, 1.015625f},
        // out: 2^-2.5 sin(3pi/4) + 1 = 1 + 1/8
        EaseCase{"outQuarterP04", Curve::Out, 0.4f, 0.25f, 1.125f},
        // out: t = s, the sine is 0
        EaseCase{"outAtSP04", Curve::Out, 0.4f, 0.1f, 1.0f},
        // out: 2^-4 sin(pi/2) + 1
        EaseCase{"outP08", Curve::Out, 0.8f, 0.4f, 1.0625f},
        // in: -2^-5 sin(-23pi/6) = -2^-5 / 2
        EaseCase{"inHalfP03", Curve::In, 0.3f, 0.5f, -0.015625f},
        // in: -2^-2.5 sin(-7pi/4) = -1/8
        EaseCase{"inP04", Curve::In, 0.4f, 0.75f, -0.125f},
        // in: -2^-1 sin(-3pi/2) = -1/2
        EaseCase{"inP02", Curve::In, 0.2f, 0.9f, -0.5f},
        // inOut: u = 0 gives 1/2 sin(-pi/2) + 1 for any period
        EaseCase{"inOutMiddleP1", Curve::InOut, 1.0f, 0.5f, 0.5f},
        EaseCase{"inOutMiddleP03", Curve::InOut, 0.3f, 0.5f, 0.5f},
        // inOut: u = -1/2: -1/2 2^-5 sin(-23pi/6)
        EaseCase{"inOutQuarterP03", Curve::InOut, 0.3f, 0.25f, -0.0078125f},
        // inOut: u = 1/2: 1/2 2^-5 sin(17pi/6) + 1
        EaseCase{"inOutThreeQuartersP03", Curve::InOut, 0.3f, 0.75f, 1.0078125f},
        // inOut: u = 1/2, s = 1/4: 1/2 2^-5 sin(pi/2) + 1
        EaseCase{"inOutThreeQuartersP1", Curve::InOut, 1.0f, 0.75f, 1.015625f},
        // inOut: u = -1/2, s = 1/8: -1/2 2^-5 sin(-5pi/2)
        EaseCase{"inOutQuarterP05", Curve::InOut, 0.5f, 0.25f, 0.015625f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, AnEasedMoveFollowsTheCurve) {
    auto* n = eng::Node::create();
    layer()->addChild(n);
    n->runAction(eng::act::easeElasticOut(eng::act::moveTo(1.0f, {100, 0}), 0.4f));
    tick(15);  // t = 1/4: out = 1.125, past the target
    EXPECT_NEAR(n->getPositionX(), 112.5f, 1e-2f);
    tick(45);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(EngineTest, AnEasedScaleStartsBelowZero) {
    auto* n = eng::Node::create();
    layer()->addChild(n);
    n->setScale(0);
    n->runAction(eng::act::easeElasticIn(eng::act::scaleTo(1.0f, 1.0f), 0.2f));
    tick(54);  // t = 0.9: in = -1/2
    EXPECT_NEAR(n->getScale(), -0.5f, 1e-3f);
    tick(6);
    EXPECT_FLOAT_EQ(n->getScale(), 1);
}

TEST_F(EngineTest, EasingSomethingWithoutADurationLeavesItAsItIs) {
    auto* n = eng::Node::create();
    layer()->addChild(n);
    bool called = false;
    n->runAction(eng::act::easeElasticOut(eng::act::callFunc([&] { called = true; })));
    tick();
    EXPECT_TRUE(called);
}

}  // namespace
