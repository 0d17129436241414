// Repeat and repeat-forever restart their body, also several times in one
// long tick; a body of no length repeated for ever runs once per tick.
#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using namespace eng::act;

class Repeats : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = eng::Node::create();
        layer()->addChild(node);
    }
    eng::ActionPtr count() {
        return callFunc([this] { ++loops; });
    }
    eng::Node* node = nullptr;
    int loops = 0;
};

TEST_F(Repeats, RepeatRunsTheSequenceNTimes) {
    node->runAction(repeat(sequence(moveBy(0.1f, {10, 0}), count()), 3));
    tick(6);
    EXPECT_EQ(loops, 1);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    tick(12);
    EXPECT_EQ(loops, 3);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    tick(12);
    EXPECT_EQ(loops, 3);
}

TEST_F(Repeats, OneLongTickRunsSeveralRounds) {
    struct Case {
        float tick;
        int loops;
        float x;
        int running;
    };
    for (Case c : {Case{0.25f, 2, 25, 1}, Case{0.3f, 3, 30, 0}, Case{5.0f, 3, 30, 0}}) {
        loops = 0;
        node->setPosition(0, 0);
        node->runAction(repeat(sequence(moveBy(0.1f, {10, 0}), count()), 3));
        director().tick(c.tick);
        EXPECT_EQ(loops, c.loops) << c.tick;
        EXPECT_NEAR(node->getPositionX(), c.x, 1e-3f) << c.tick;
        EXPECT_EQ(node->getNumberOfRunningActions(), c.running) << c.tick;
        node->stopAllActions();
    }
}

TEST_F(Repeats, RepeatForeverOfASequence) {
    node->runAction(
        repeatForever(sequence(moveBy(0.1f, {10, 0}), moveBy(0.1f, {-10, 0}), count())));
    tick(60);
    EXPECT_EQ(loops, 5);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    director().tick(1.05f);  // five rounds and a half
    EXPECT_EQ(loops, 10);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(Repeats, ABodyOfNoLengthRunsOncePerTick) {
    node->runAction(repeatForever(count()));
    node->runAction(repeatForever(sequence(delay(0), count())));
    tick(10);
    EXPECT_EQ(loops, 20);
}

TEST_F(Repeats, ZeroLengthBodiesRepeatedNTimesFinishInOneTick) {
    node->runAction(repeat(count(), 4));
    node->runAction(repeat(count(), 0));
    tick();
    EXPECT_EQ(loops, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Repeats, TheBlinkLoopKeepsItsRhythm) {
    // Fade in at once, hold 0.2 s, fade out at once, wait 0.3 s: 0.5 s a round.
    node->setOpacity(0);
    node->runAction(
        repeatForever(sequence(fadeTo(0, 255), delay(0.2f), fadeTo(0, 0), delay(0.3f))));
    tick();
    EXPECT_EQ(node->getOpacity(), 255);
    tick(12);  // 0.2167 s
    EXPECT_EQ(node->getOpacity(), 0);
    tick(17);  // 0.5 s: the second round starts at once
    EXPECT_EQ(node->getOpacity(), 255);
    tick(150);
    EXPECT_EQ(node->getOpacity(), 255);  // 3.0 s: the start of a round
}

}  // namespace
