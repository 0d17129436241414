// The scene graph owns its nodes: removal (by the node's own action, by tag,
// with a parent) stops actions, timers and listeners and frees the node at
// the end of the frame, never while a callback of that frame can reach it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/actions/Action.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using namespace eng::act;

// Tells the test when it is freed.
class Watched : public eng::Node {
  public:
    // The flag must outlive the node, because the destructor writes through this pointer whenever
    // the last reference goes, often inside a later tick.
    explicit Watched(bool* freed) : freed_(freed) {}
    ~Watched() override { *freed_ = true; }

  private:
    bool* freed_;
};

// Builds a listener that claims each touch it is offered and counts through the caller's pointers,
// so both counters must outlive the listener. Returning true from onBegan is what claims the touch
// and makes the matching onEnded due.
std::shared_ptr<eng::TouchListener> claimAll(int* began, int* ended) {
    auto l = std::make_shared<eng::TouchListener>();
    l->onBegan = [began](eng::Touch*) {
        ++*began;
        return true;
    };
    l->onEnded = [ended](eng::Touch*) { ++*ended; };
    return l;
}

TEST_F(EngineTest, ANodeRemovedByItsOwnActionsCallback) {
    bool freed = false, later = false;
    auto* n = eng::make<Watched>(&freed);
    layer()->addChild(n);
    // At 60 frames a second the 0.05 s delay is three frames: two ticks leave the node alone and
    // the third runs the callback. The move and the last callback are there only to show that the
    // sequence stops at the removal.
    n->runAction(sequence(delay(0.05f), callFunc([n] {
                              n->removeFromParent();
                              // Still safe to touch during this frame.
                              n->setPosition(1, 2);
                          }),
                          moveBy(1.0f, {100, 0}), callFunc([&] { later = true; })));
    tick(2);
    EXPECT_FALSE(freed);
    tick();  // the callback runs and the node goes at the end of the frame
    EXPECT_TRUE(freed);
    // The move would need 60 frames, so 70 are enough for `later` to be set had the sequence gone
    // on.
    tick(70);
    EXPECT_FALSE(later);
}

TEST_F(EngineTest, StepsAfterARemovalInTheSameTickDoNotRun) {
    for (bool removeSelfAction : {false, true}) {
        bool freed = false, after = false;
        auto* n = eng::make<Watched>(&freed);
        layer()->addChild(n);
        eng::ActionPtr remove =
            removeSelfAction ? removeSelf() : callFunc([n] { n->removeFromParent(); });
        n->runAction(sequence(std::move(remove), callFunc([&] { after = true; })));
        // A second action on the same node would set `after` on its first step, so the test covers
        // the node's other actions as well as the rest of the removing sequence.
        n->runAction(repeatForever(callFunc([&] { after = true; })));
        tick();
        EXPECT_FALSE(after) << removeSelfAction;
        EXPECT_TRUE(freed) << removeSelfAction;
    }
}

TEST_F(EngineTest, RemovalStopsActionsTimersAndListenersOfTheWholeSubtree) {
    enum class How { RemoveFromParent, RemoveChildByTag, RemoveAllChildren, ParentRemoved };
    for (How how : {How::RemoveFromParent, How::RemoveChildByTag, How::RemoveAllChildren,
                    How::ParentRemoved}) {
        auto* holder = eng::Node::create();
        // This reference keeps holder valid in the ParentRemoved case, where its parent lets go of
        // it and ticks follow before it is used again below.
        holder->retain();
        layer()->addChild(holder);
        auto* n = eng::Node::create();
        auto* kid = eng::Node::create();
        n->addChild(kid);
        holder->addChild(n, 0, 42);
        int began = 0, ended = 0, fired = 0;
        for (eng::Node* x : {n, kid}) {
            x->setContentSize({768, 1024});
            x->runAction(repeatForever(rotateBy(1.0f, 90)));
            x->schedule([&](float) { ++fired; }, 0, "every frame");
            events().addTouchListener(claimAll(&began, &ended), x);
        }
        tick();
        // An interval of 0 fires on each frame, so one tick gives one call for n and one for kid.
        ASSERT_EQ(fired, 2);
        // Without these references the removed nodes would be freed during the ticks below, and
        // the checks would read dead objects.
        n->retain();
        kid->retain();
        switch (how) {
            case How::RemoveFromParent:
                n->removeFromParent();
                break;
            case How::RemoveChildByTag:
                holder->removeChildByTag(42);
                break;
            case How::RemoveAllChildren:
                holder->removeAllChildren();
                break;
            case How::ParentRemoved:
                holder->removeFromParent();
                break;
        }
        // No tick has run since the removal, so these checks show that clean-up is immediate and
        // reaches the child too; only the freeing waits for the frame's end.
        for (eng::Node* x : {n, kid}) {
            EXPECT_EQ(x->getNumberOfRunningActions(), 0) << int(how);
            EXPECT_FALSE(x->isScheduled("every frame")) << int(how);
            EXPECT_FALSE(x->isRunning()) << int(how);
        }
        // Sampled after the removal: at 90 degrees a second, five more frames of a live action
        // would add 7.5 degrees.
        float turned = kid->getRotation();
        touchDown({10, 10});
        touchUp({10, 10});
        tick(5);
        EXPECT_EQ(began, 0) << int(how);
        EXPECT_EQ(fired, 2) << int(how);
        EXPECT_EQ(kid->getRotation(), turned) << int(how);
        n->release();
        kid->release();
        // Takes holder off the layer before the next round. In the ParentRemoved case it has no
        // parent by now, so this second call has to be harmless.
        holder->removeFromParent();
        holder->release();
    }
}

TEST_F(EngineTest, RemovalWithoutCleanUpPausesAndReAddingResumes) {
    auto* n = eng::Node::create();
    layer()->addChild(n);
    int fired = 0;
    // 60 units in one second is 1 unit a frame, so the x position counts the frames in which the
    // action ran: 10, still 10 while removed, then 20.
    n->runAction(moveBy(1.0f, {60, 0}));
    n->schedule([&](float) { ++fired; }, 0, "f");
    tick(10);
    n->retain();
    // Passing false keeps the action and the timer attached but paused, which is why one action is
    // still counted ten frames later.
    n->removeFromParent(false);
    tick(10);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-4f);
    EXPECT_EQ(fired, 10);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    layer()->addChild(n);
    // Released only after the layer holds the node again, so it is never without an owner.
    n->release();
    tick(10);
    EXPECT_NEAR(n->getPositionX(), 20, 1e-4f);
    EXPECT_EQ(fired, 20);
}

TEST_F(EngineTest, ATouchWhoseClaimingNodeWasFreedEndsQuietly) {
    bool freed = false;
    auto* n = eng::make<Watched>(&freed);
    layer()->addChild(n);
    int began = 0, ended = 0;
    auto l = claimAll(&began, &ended);  // the game keeps a reference too
    // As `l` outlives the node, a zero `ended` count has to come from the touch losing its
    // claimant, not from the listener being gone.
    events().addTouchListener(l, n);
    touchDown({100, 100});
    ASSERT_EQ(began, 1);
    n->removeFromParent();
    tick();
    ASSERT_TRUE(freed);
    touchMove({110, 100});
    touchUp({110, 100});
    EXPECT_EQ(ended, 0);
}

TEST_F(EngineTest, ANodeCreatedButNeverAddedIsFreedWithTheFrame) {
    bool freed = false;
    // The returned pointer is dropped on purpose: with no parent and no retain, nothing keeps the
    // node beyond the frame.
    eng::make<Watched>(&freed);
    EXPECT_FALSE(freed);
    tick();
    EXPECT_TRUE(freed);
}

TEST_F(EngineTest, ATimerCallbackRemovingItsNode) {
    bool freed = false;
    int calls = 0;
    auto* n = eng::make<Watched>(&freed);
    layer()->addChild(n);
    n->schedule(
        [&, n](float) {
            ++calls;
            n->removeFromParent();
            n->setVisible(false);  // still alive in this frame
        },
        0.1f, "bye");
    // Due on frame 30, well within the 60 extra ticks, so a count still at 1 shows that the
    // removal cancelled this timer along with the repeating one.
    n->scheduleOnce([&](float) { ++calls; }, 0.5f, "later");
    tick(6);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(freed);
    tick(60);
    EXPECT_EQ(calls, 1);
}

}  // namespace
