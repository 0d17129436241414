// Instant actions do their work on their first step.
#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using namespace eng::act;

TEST_F(EngineTest, PlaceShowHideToggle) {
    auto* n = eng::Node::create();
    layer()->addChild(n);
    n->runAction(place({12, 34}));
    n->runAction(hide());
    tick();
    EXPECT_EQ(n->getPosition(), (eng::Vec2{12, 34}));
    EXPECT_FALSE(n->isVisible());
    n->runAction(show());
    tick();
    EXPECT_TRUE(n->isVisible());
    // All three toggles run within one tick. An odd number is needed for the result to differ from
    // the start: hidden, shown, hidden.
    n->runAction(sequence(toggleVisibility(), toggleVisibility(), toggleVisibility()));
    tick();
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(EngineTest, RemoveSelfTakesTheNodeOutWithCleanUp) {
    auto* parent = eng::Node::create();
    auto* n = eng::Node::create();
    parent->addChild(n);
    layer()->addChild(parent);
    bool fired = false;
    n->scheduleOnce([&](float) { fired = true; }, 0.05f, "later");
    n->runAction(repeatForever(rotateBy(1.0f, 90)));
    n->retain();  // to look at it afterwards
    // The delay of 0.02 s falls between one frame (0.0167 s) and two (0.0333 s), so the node is
    // removed on the second tick, in the middle of its own actions' update and with the endless
    // rotation still active.
    n->runAction(sequence(delay(0.02f), removeSelf()));
    tick(2);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_FALSE(n->isRunning());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(n->isScheduled("later"));
    // Twelve frames make 0.2 s, well past the 0.05 s timer, so fired stays false only if the
    // removal cancelled it.
    tick(10);
    EXPECT_FALSE(fired);
    n->release();
}

}  // namespace
