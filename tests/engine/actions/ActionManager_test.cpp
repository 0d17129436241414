// Which actions run and when: a node "runs N actions" while they are not
// finished; an action started during a frame's update first steps on the
// next frame; only nodes in the running scene step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using namespace eng::act;

class Running : public EngineTest {
  protected:
    // The base SetUp has to come first: layer() is null until it has built the scene.
    void SetUp() override {
        EngineTest::SetUp();
        node = eng::Node::create();
        layer()->addChild(node);
    }
    eng::Node* node = nullptr;
};

// At 60 frames a second the move lasts 15 frames and the delay 30. The counts are read one frame
// before and right at each end: 2 after 14, 1 after 15, 1 after 29, 0 after 30.
TEST_F(Running, AFinishedActionNoLongerCounts) {
    node->runAction(delay(0.5f));
    node->runAction(moveBy(0.25f, {10, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    tick(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    tick();  // the move ends on this step
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    tick(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    tick();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Running, ACallbackAtTheEndOfASequenceStillSeesItRunning) {
    // Starting from -1 makes the test fail if a callback never runs, since no count is negative.
    int seen = -1, seenAtStart = -1;
    node->runAction(sequence(callFunc([&] { seenAtStart = node->getNumberOfRunningActions(); }),
                             delay(0.1f),
                             callFunc([&] { seen = node->getNumberOfRunningActions(); })));
    // The delay of 0.1 s is 6 frames. Both callbacks run inside the sequence's own step, and the
    // sequence leaves the count only after that step, so each of them sees 1.
    tick(6);
    EXPECT_EQ(seenAtStart, 1);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Running, AnInstantActionCountsUntilItsStep) {
    node->runAction(callFunc([] {}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    tick();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Running, AnActionStartedDuringTheUpdateStepsNextFrame) {
    auto* other = eng::Node::create();
    layer()->addChild(other);
    // Starts one action on a different node and one on the very node being updated, because the
    // manager's lists change under it in both cases.
    node->runAction(callFunc([&] {
        other->runAction(moveBy(1.0f, {60, 0}));
        node->runAction(moveBy(1.0f, {0, 60}));
    }));
    tick();
    EXPECT_EQ(other->getPosition(), (eng::Vec2{0, 0}));
    EXPECT_EQ(node->getPosition(), (eng::Vec2{0, 0}));
    EXPECT_EQ(other->getNumberOfRunningActions(), 1);
    // The first step of a 60-unit, one-second move covers 60 / 60 = 1 unit. With the 59 frames
    // that follow, the move has had its 60 steps and is finished.
    tick();
    EXPECT_NEAR(other->getPositionX(), 1, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 1, 1e-4f);
    tick(59);
    EXPECT_NEAR(other->getPositionX(), 60, 1e-4f);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0);
}

TEST_F(Running, AnActionStartedBetweenFramesStepsOnTheNextOne) {
    node->runAction(moveBy(1.0f, {60, 0}));
    EXPECT_EQ(node->getPositionX(), 0);
    tick();
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4f);
}

TEST_F(Running, StopByTagAndByPointer) {
    auto* a = node->runAction(moveBy(1.0f, {60, 0}));
    // The tag is set before the action is moved into runAction, as b no longer owns it afterwards.
    auto b = rotateBy(1.0f, 90);
    b->setTag(5);
    node->runAction(std::move(b));
    auto* c = node->runAction(fadeOut(1.0f));
    EXPECT_EQ(node->getActionByTag(5)->getTag(), 5);
    EXPECT_EQ(node->getActionByTag(6), nullptr);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    node->stopAction(a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    // The stopped move and rotation never got a step, so both values stay 0. Half of the fade from
    // 255 is 127.5, hence the tolerance of 1 for rounding.
    tick(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getRotation(), 0);
    EXPECT_NEAR(node->getOpacity(), 127, 1);
    node->stopAction(c);
    // stopAction has to accept a pointer that no longer matches a running action, and null,
    // without changing the count.
    node->stopAction(c);  // already gone
    node->stopAction(nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Running, StoppingDuringAnotherActionsCallback) {
    // `other` got its action first, so its callback runs first in the frame.
    auto* other = eng::Node::create();
    layer()->addChild(other);
    // Captured by reference because the action it will point to is created only after the callback
    // has been handed over.
    eng::Action* victim = nullptr;
    other->runAction(callFunc([&] {
        node->stopAction(victim);
        node->runAction(moveBy(1.0f, {0, 60}));
        // Here a node stops the very action whose callback is executing, so the manager must cope
        // with losing the action it is stepping.
        other->stopAllActions();
    }));
    victim = node->runAction(moveBy(1.0f, {60, 0}));
    // In frame one the victim is stopped before its turn, so x stays 0, and its replacement waits.
    // In frame two the replacement takes its first step, which gives y = 1.
    tick(2);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_NEAR(node->getPositionY(), 1, 1e-4f);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0);
}

TEST_F(Running, OnlyNodesInTheRunningSceneStep) {
    auto* loose = eng::Node::create();
    // Without a parent only this reference keeps the node alive when a tick drains the pool. It is
    // given up once the layer holds the node.
    loose->retain();
    loose->runAction(moveBy(1.0f, {60, 0}));
    tick(30);
    EXPECT_EQ(loose->getPositionX(), 0);
    EXPECT_EQ(loose->getNumberOfRunningActions(), 1);
    layer()->addChild(loose);
    loose->release();
    // Time spent outside the scene is not made up: 30 frames before and 30 after being added give
    // x = 30, not 60.
    tick(30);
    EXPECT_NEAR(loose->getPositionX(), 30, 1e-4f);
}

// Stopping and restarting must not leave the node listed twice for the update. Each tick adds
// exactly 1, so x goes 1, 2, 3; a double step would show as an extra unit.
TEST_F(Running, StopAllThenRunAgainDoesNotStepTwice) {
    node->runAction(moveBy(1.0f, {60, 0}));
    tick();
    node->stopAllActions();
    node->runAction(moveBy(1.0f, {60, 0}));
    tick();
    EXPECT_NEAR(node->getPositionX(), 2, 1e-4f);
    node->stopAllActions();
    node->runAction(moveBy(1.0f, {60, 0}));
    node->stopAllActions();
    node->runAction(moveBy(1.0f, {60, 0}));
    tick();
    EXPECT_NEAR(node->getPositionX(), 3, 1e-4f);
}

TEST_F(Running, ManyNodesStoppingAndRestartingKeepTheirOwnActions) {
    // Enough churn for the manager to tidy its books, between frames and in
    // the update, while other nodes keep running.
    std::vector<eng::Node*> nodes;
    for (int i = 0; i < 300; ++i) {
        auto* n = eng::Node::create();
        layer()->addChild(n);
        nodes.push_back(n);
        n->runAction(moveBy(1.0f, {60, 0}));
    }
    auto* steady = nodes[7];
    for (int round = 0; round < 5; ++round) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i] == steady) continue;
            nodes[i]->stopAllActions();
            // After each round every third node is left idle and the others hold one fresh action.
            // The steady node, index 7, is skipped and keeps its first action throughout. No frame
            // has run yet, so all positions are still 0.
            if (i % 3 != 0) nodes[i]->runAction(moveBy(1.0f, {60, 0}));
        }
    }
    // Short actions on many nodes finish together in one update.
    for (size_t i = 0; i < nodes.size(); i += 3)
        nodes[i]->runAction(delay(0));
    // The 100 idle nodes (300 / 3) finish their zero-length delays in this one update, while the
    // other 200 take their first step.
    tick();
    for (size_t i = 0; i < nodes.size(); ++i) {
        bool moving = nodes[i] == steady || i % 3 != 0;
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), moving ? 1 : 0) << i;
        EXPECT_NEAR(nodes[i]->getPositionX(), moving ? 1 : 0, 1e-4f) << i;
    }
    for (size_t i = 0; i < nodes.size(); i += 3)
        nodes[i]->runAction(moveBy(1.0f, {60, 0}));
    // The moving nodes reach 1 + 59 = 60 steps and finish. Those started just now have had 59, so
    // they stand at 59 with their action still running.
    tick(59);
    for (size_t i = 0; i < nodes.size(); ++i) {
        bool moving = nodes[i] == steady || i % 3 != 0;
        EXPECT_NEAR(nodes[i]->getPositionX(), moving ? 60 : 59, 1e-3f) << i;
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), moving ? 0 : 1) << i;
    }
}

TEST_F(Running, NodesStepInTheOrderTheyGotTheirActions) {
    auto* other = eng::Node::create();
    layer()->addChild(other);
    std::vector<std::string> order;
    // who is captured by value, since the parameter is gone by the time the callback runs; order
    // outlives the actions and is captured by reference.
    auto note = [&](const char* who) { return callFunc([&order, who] { order.push_back(who); }); };
    node->runAction(note("node"));
    other->runAction(repeatForever(note("other")));
    tick();
    // `node` ran out of actions; its next one queues up behind `other`.
    node->runAction(note("node"));
    tick();
    EXPECT_EQ(order, (std::vector<std::string>{"node", "other", "other", "node"}));
}

}  // namespace
