// Touch and key input: scene-graph priority (front-most node first), the
// claiming listener gets the rest of its touch, per-listener and global
// switches, removed nodes get nothing, the back key is code 6, and listeners
// may remove themselves (or others) while being called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;

// Sends touches and keys through the dispatcher and compares the order of the callbacks with an
// expected log. A listener is tied to a node, whose place in the drawing order decides when it is
// asked, and which must be in the running scene for it to be heard at all. Returning true from
// onBegan claims the touch, so its later phases go to that listener; a claim that also swallows
// ends the search. The callbacks write into the fixture's log through a captured pointer, so they
// must not run once the fixture is gone.
class Input : public EngineTest {
  protected:
    // A listener on `node` that records every phase as "<name>:<phase>".
    std::shared_ptr<eng::TouchListener> listen(eng::Node* node, const std::string& name, bool claim,
                                               bool swallow = false) {
        auto l = std::make_shared<eng::TouchListener>();
        l->swallow = swallow;
        // The name is copied into each callback, because the reference passed in may be dead by
        // the time a touch arrives.
        l->onBegan = [this, name, claim](eng::Touch*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onMoved = [this, name](eng::Touch*) { log.push_back(name + ":moved"); };
        l->onEnded = [this, name](eng::Touch*) { log.push_back(name + ":ended"); };
        l->onCancelled = [this, name](eng::Touch*) { log.push_back(name + ":cancelled"); };
        events().addTouchListener(l, node);
        // Returned so a test can switch the listener off or remove it later. Tests that ignore it
        // rely on the dispatcher to keep the listener alive.
        return l;
    }
    eng::Node* child(eng::Node* parent, int z) {
        auto* n = eng::Node::create();
        parent->addChild(n, z);
        return n;
    }
    void tap(eng::Vec2 p = {10, 10}) {
        touchDown(p);
        touchUp(p);
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(Input, TheFrontMostNodeIsAskedFirst) {
    auto* back = child(layer(), 0);
    auto* front = child(layer(), 1);
    auto* backKid = child(back, 5);      // above its parent, still below `front`
    auto* behindBack = child(back, -1);  // drawn before its parent
    auto* sameZLater = child(layer(), 1);
    // Registered in an order that is neither the expected one nor its reverse, so the result has
    // to come from the scene graph. None of them claims, so the search runs through them all.
    listen(behindBack, "behindBack", false);
    listen(layer(), "layer", false);
    listen(back, "back", false);
    listen(front, "front", false);
    listen(backKid, "backKid", false);
    listen(sameZLater, "sameZLater", false);
    touchDown({10, 10});
    // This is the drawing order backwards. Among siblings of equal z the later one is on top, and
    // a child with negative z is drawn before its parent and so asked after it.
    EXPECT_EQ(log, (Log{"sameZLater:began", "front:began", "backKid:began", "back:began",
                        "behindBack:began", "layer:began"}));
    // A new z order is followed by the next touch.
    log.clear();
    touchUp({10, 10});
    // The node takes its children along: all three of its entries move ahead of the siblings with
    // z 1 as one block.
    back->setLocalZOrder(9);
    touchDown({10, 10});
    EXPECT_EQ(log, (Log{"backKid:began", "back:began", "behindBack:began", "sameZLater:began",
                        "front:began", "layer:began"}));
}

TEST_F(Input, TheClaimingListenerGetsTheRestOfItsTouch) {
    auto* back = child(layer(), 0);
    auto* front = child(layer(), 1);
    listen(back, "back", true);
    // Declining the touch lets the search go on to the node behind, and this listener hears
    // nothing more of it.
    listen(front, "front", false);
    touchDown({10, 10});
    touchMove({20, 10});
    touchMove({30, 10});
    touchUp({30, 10});
    EXPECT_EQ(log, (Log{"front:began", "back:began", "back:moved", "back:moved", "back:ended"}));
    log.clear();
    touchDown({10, 10});
    touchCancel({10, 10});
    touchMove({10, 10});  // the touch is over
    touchUp({10, 10});
    EXPECT_EQ(log, (Log{"front:began", "back:began", "back:cancelled"}));
}

TEST_F(Input, ASwallowingClaimStopsTheSearch) {
    listen(child(layer(), 0), "back", true);
    // The last argument turns swallowing on. The listener behind would claim the touch too, but is
    // never asked.
    listen(child(layer(), 1), "front", true, true);
    tap();
    EXPECT_EQ(log, (Log{"front:began", "front:ended"}));
}

TEST_F(Input, TwoTouchesAtOnce) {
    listen(child(layer(), 0), "a", true);
    touchDown({10, 10}, 1);
    touchDown({50, 50}, 2);
    touchMove({12, 10}, 1);
    // Touches are told apart by id: ending the second leaves the first one held, and its own end
    // still arrives afterwards.
    touchUp({50, 50}, 2);
    touchUp({12, 10}, 1);
    EXPECT_EQ(log, (Log{"a:began", "a:began", "a:moved", "a:ended", "a:ended"}));
}

TEST_F(Input, ADisabledListenerGetsNothing) {
    auto a = listen(child(layer(), 0), "a", true);
    a->setEnabled(false);
    tap();
    EXPECT_TRUE(log.empty());
    a->setEnabled(true);
    touchDown({10, 10});
    // The claim does not outweigh the switch: both the move and the end are dropped.
    a->setEnabled(false);  // switched off while it holds the touch
    touchMove({11, 10});
    touchUp({11, 10});
    EXPECT_EQ(log, (Log{"a:began"}));
}

TEST_F(Input, TheGlobalSwitchDropsAllInput) {
    listen(child(layer(), 0), "a", true);
    std::vector<int> keys;
    auto k = std::make_shared<eng::KeyListener>();
    k->onReleased = [&](int code) { keys.push_back(code); };
    // Presses are stored with a negative sign so that one list shows both kinds and their order,
    // here -6 and then 6.
    k->onPressed = [&](int code) { keys.push_back(-code); };
    events().addKeyListener(k, layer());
    events().setEnabled(false);
    EXPECT_FALSE(events().isEnabled());
    tap();
    events().keyPressed(eng::kKeyBack);
    events().keyReleased(eng::kKeyBack);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(keys.empty());
    // Input that came in while the switch was off is lost, not queued: just the second tap and key
    // press show up below.
    events().setEnabled(true);
    tap();
    events().keyPressed(eng::kKeyBack);
    events().keyReleased(eng::kKeyBack);
    EXPECT_EQ(log, (Log{"a:began", "a:ended"}));
    EXPECT_EQ(keys, (std::vector<int>{-6, 6}));
    EXPECT_EQ(eng::kKeyBack, 6);
}

TEST_F(Input, SwitchingInputOffInsideAHandlerStopsTheRest) {
    auto* back = child(layer(), 0);
    listen(back, "back", true);
    auto front = std::make_shared<eng::TouchListener>();
    front->onBegan = [this](eng::Touch*) {
        log.push_back("front:began");
        // The front listener claims without swallowing, so the one behind would normally be asked
        // next; the switch has to be looked at again between listeners.
        events().setEnabled(false);
        return true;
    };
    events().addTouchListener(front, child(layer(), 1));
    touchDown({10, 10});
    EXPECT_EQ(log, (Log{"front:began"}));
    events().setEnabled(true);
}

TEST_F(Input, ListenersOfRemovedNodesGetNothing) {
    auto* kept = child(layer(), 0);
    auto* gone = child(layer(), 1);
    auto* detached = child(layer(), 2);
    listen(kept, "kept", false);
    listen(gone, "gone", true);
    listen(detached, "detached", true);
    std::vector<int> keys;
    auto k = std::make_shared<eng::KeyListener>();
    k->onReleased = [&](int code) { keys.push_back(code); };
    events().addKeyListener(k, gone);
    gone->removeFromParent();
    // Taken before detaching, since the parent gives up its reference there and the node could be
    // freed. It is released once the layer holds the node again.
    detached->retain();
    // Passing false keeps the node's listeners, which is why it answers again after being added
    // back, with no new registration.
    detached->removeFromParent(false);  // kept for later, not running
    tap();
    events().keyReleased(eng::kKeyBack);
    EXPECT_EQ(log, (Log{"kept:began"}));
    EXPECT_TRUE(keys.empty());
    log.clear();
    layer()->addChild(detached, 2);
    detached->release();
    tap();
    // The returned node is in front and claims without swallowing, so the other is still asked,
    // but the end goes to the claimer alone.
    EXPECT_EQ(log, (Log{"detached:began", "kept:began", "detached:ended"}));
}

TEST_F(Input, ANodeRemovedWhileHoldingATouch) {
    auto* n = child(layer(), 0);
    listen(n, "n", true);
    touchDown({10, 10});
    // The claim goes with the node, so the move and the end that follow reach nobody.
    n->removeFromParent();
    touchMove({11, 10});
    touchUp({11, 10});
    EXPECT_EQ(log, (Log{"n:began"}));
}

TEST_F(Input, AListenerRemovedDuringItsOwnCallback) {
    auto* n = child(layer(), 1);
    listen(child(layer(), 0), "back", true);
    auto self = std::make_shared<eng::TouchListener>();
    // The callback captures a plain pointer: a shared one would make the listener own itself and
    // never be freed.
    eng::TouchListener* raw = self.get();
    self->onBegan = [this, raw](eng::Touch*) {
        log.push_back("self:began");
        events().removeTouchListener(raw);
        return true;
    };
    self->onEnded = [this](eng::Touch*) { log.push_back("self:ended"); };
    // Ownership moves to the dispatcher, so the test holds no reference that would keep the
    // listener alive when it removes itself in mid-call.
    events().addTouchListener(std::move(self), n);
    tap();
    tap();
    // The claim returned after the removal counts for nothing: the search goes on, no end reaches
    // the removed listener, and the second tap does not ask it.
    EXPECT_EQ(log, (Log{"self:began", "back:began", "back:ended", "back:began", "back:ended"}));
}

TEST_F(Input, ANodeRemovingItselfFromItsOwnListener) {
    auto* n = child(layer(), 1);
    auto l = std::make_shared<eng::TouchListener>();
    l->onBegan = [this, n](eng::Touch*) {
        log.push_back("n:began");
        // The node goes while its own callback is still running, and the dispatcher still has to
        // offer the touch to the one behind.
        n->removeFromParent();
        return true;
    };
    l->onEnded = [this](eng::Touch*) { log.push_back("n:ended"); };
    events().addTouchListener(std::move(l), n);
    listen(child(layer(), 0), "back", false);
    tap();
    tick();  // n is freed here
    // A tap after the node has been freed shows that the dispatcher no longer reaches for it.
    tap();
    EXPECT_EQ(log, (Log{"n:began", "back:began", "back:began"}));
}

TEST_F(Input, AListenerRemovedByAnEarlierOneIsNotCalled) {
    auto* back = child(layer(), 0);
    // The test keeps this pointer, so the listener stays alive after its removal; its silence
    // comes from the removal, not from being destroyed.
    auto backListener = listen(back, "back", true);
    auto front = std::make_shared<eng::TouchListener>();
    front->onBegan = [&](eng::Touch*) {
        log.push_back("front:began");
        events().removeTouchListener(backListener.get());
        // Declining keeps the search going, so the listener behind would be next if it had not
        // just been removed.
        return false;
    };
    events().addTouchListener(front, child(layer(), 1));
    tap();
    EXPECT_EQ(log, (Log{"front:began"}));
}

TEST_F(Input, KeyListenersGetReleasesWithTheirCode) {
    std::vector<int> a, b;
    auto ka = std::make_shared<eng::KeyListener>();
    ka->onReleased = [&](int code) { a.push_back(code); };
    auto kb = std::make_shared<eng::KeyListener>();
    kb->onReleased = [&](int code) {
        b.push_back(code);
        // Runs during the first release. The other listener was added later and has not been
        // called yet, so it must be skipped even for this release, and the second release finds
        // nobody.
        events().removeListeners(layer());  // both listeners go
    };
    events().addKeyListener(kb, layer());
    events().addKeyListener(ka, layer());
    events().keyReleased(eng::kKeyBack);
    events().keyReleased(eng::kKeyBack);
    EXPECT_EQ(b, (std::vector<int>{6}));
    EXPECT_TRUE(a.empty());
}

}  // namespace
