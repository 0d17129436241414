// Sequences and spawns: zero-length steps complete on their first step, and
// one tick passes through as many finished steps as its time allows, handing
// the time left over to the next step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using enginetest::kFrame;
using namespace eng::act;

// The node hangs under the layer so that its actions advance with the director's ticks. The log
// collects the names of the note() steps in the order they fire, which lets a test check both that
// a step ran and when.
class Sequences : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = eng::Node::create();
        layer()->addChild(node);
    }
    eng::ActionPtr note(const char* what) {
        // The lambda keeps the bare pointer, not a copy of the text, so the characters must live
        // until the step runs. The string literals used in these tests do.
        return callFunc([this, what] { log.push_back(what); });
    }
    eng::Node* node = nullptr;
    std::vector<std::string> log;
};

TEST_F(Sequences, ZeroLengthStepsCompleteInOneTick) {
    node->runAction(sequence(note("a"), delay(0), note("b"), moveTo(0, {5, 6}), fadeTo(0, 10),
                             scaleTo(0, 2), rotateTo(0, 30), note("c")));
    // The zero-length steps stand between the notes, so "c" is reached in this tick only if none
    // of them holds the sequence back for a frame.
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getPosition(), (eng::Vec2{5, 6}));
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_FLOAT_EQ(node->getRotation(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Sequences, OneTickPassesSeveralFinishedStepsWithTheLeftover) {
    node->runAction(sequence(moveBy(0.05f, {10, 0}), moveBy(0.05f, {0, 10}), note("half"),
                             moveBy(1.0f, {100, 0}), note("end")));
    // The two short moves take 0.05 s each and the note takes none, which leaves 0.1 s for the
    // long move.
    director().tick(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"half"}));
    // 0.1 s of the last move is used: 10 + 100 * 0.1.
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3f);
    // The last move has used 0.1 s, so 0.9 s more completes it, and "end" fires in the same tick.
    // x ends at 10 + 100 = 110.
    director().tick(0.9f);
    EXPECT_EQ(log, (std::vector<std::string>{"half", "end"}));
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3f);
}

TEST_F(Sequences, AStepEndingOnAFrameBoundaryHandsOverCleanly) {
    // 0.1 s is six frames; the second move starts on the seventh.
    node->runAction(sequence(moveBy(0.1f, {60, 0}), note("first"), moveBy(0.1f, {0, 60})));
    tick(6);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3f);
    // Three of the second move's six frames give half of its 60 units.
    tick(3);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f);
    tick(3);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Sequences, NestedSequencesShareTheLeftover) {
    // The inner delay uses 0.05 s of the 0.15 s tick. The remaining 0.1 s has to come out of both
    // nested sequences to give 100 * 0.1 = 10.
    node->runAction(sequence(sequence(delay(0.05f), note("inner")), sequence(note("second")),
                             moveBy(1.0f, {100, 0})));
    director().tick(0.15f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "second"}));
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
}

TEST_F(Sequences, SpawnRunsPartsTogetherAndEndsWithTheLongest) {
    node->runAction(
        sequence(spawn(moveBy(0.5f, {50, 0}), fadeOut(1.0f), note("with")), note("after")));
    // After 0.5 s the move is complete and the fade is halfway, near 127.5, hence the tolerance of
    // 1 around 128. The fade still runs, so "after" must wait.
    tick(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"with"}));
    tick(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"with", "after"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Sequences, ASpawnsLeftoverIsWhatItsLongestPartLeaves) {
    // The longer delay leaves 0.5 - 0.3 = 0.2 s, so the move covers 20. Handing on what the
    // shorter delay leaves would give 40.
    node->runAction(sequence(spawn(delay(0.1f), delay(0.3f)), moveBy(1.0f, {100, 0})));
    director().tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3f);
}

TEST_F(Sequences, EmptyCompositesFinishAtOnce) {
    node->runAction(sequence(std::vector<eng::ActionPtr>{}));
    node->runAction(spawn(std::vector<eng::ActionPtr>{}));
    // A null step is skipped and does not end the sequence, so the note behind it still fires.
    node->runAction(sequence(nullptr, note("only")));
    // Even composites with nothing to do count as running until a tick steps them.
    EXPECT_EQ(node->getNumberOfRunningActions(), 3);
    tick();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"only"}));
}

}  // namespace
