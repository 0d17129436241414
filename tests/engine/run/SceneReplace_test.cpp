// Replacing the running scene: at the end of the frame, the last request of
// a frame winning; safe from a callback of the scene being replaced; and
// through a fade during which both scenes run, no input reaches either, and
// the old scene is released at the end.
#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using namespace eng::act;

// A scene that reports when it enters and when it is freed, with one node
// that moves 1 unit a frame, a timer counting frames and a touch listener.
class Probe : public eng::Scene {
  public:
    struct Log {
        bool entered = false, freed = false;
        int timer = 0, touches = 0, keys = 0;
    };
    explicit Probe(Log* log) : log_(log) {
        mover = eng::Node::create();
        addChild(mover);
        mover->runAction(moveBy(1.0f, {60, 0}));
        mover->schedule([log](float) { ++log->timer; }, 0, "count");
        auto l = std::make_shared<eng::TouchListener>();
        l->onBegan = [log](eng::Touch*) { return ++log->touches, true; };
        eng::Director::instance().events().addTouchListener(l, this);
        auto k = std::make_shared<eng::KeyListener>();
        k->onReleased = [log](int) { ++log->keys; };
        eng::Director::instance().events().addKeyListener(k, this);
    }
    ~Probe() override { log_->freed = true; }
    void onEnter() override {
        log_->entered = true;
        eng::Scene::onEnter();
    }
    eng::Node* mover = nullptr;

  private:
    Log* log_;
};

class Replace : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Start from a probe scene of our own.
        first = eng::make<Probe>(&a);
        director().replaceScene(first);
        tick();
        ASSERT_EQ(director().getRunningScene(), first);
    }
    void tap() {
        touchDown({10, 10});
        touchUp({10, 10});
    }
    Probe::Log a, b, c;
    Probe* first = nullptr;
};

TEST_F(Replace, HappensAtTheEndOfTheFrame) {
    auto* next = eng::make<Probe>(&b);
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), first);
    EXPECT_FALSE(b.entered);
    tick();
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_TRUE(b.entered);
    EXPECT_TRUE(a.freed);
    EXPECT_EQ(b.timer, 0);  // it starts running on the next frame
    tick();
    EXPECT_EQ(b.timer, 1);
}

TEST_F(Replace, FromACallbackOfTheSceneBeingReplaced) {
    auto* next = eng::make<Probe>(&b);
    next->retain();
    first->mover->runAction(callFunc([&] {
        director().replaceScene(next);
        next->release();
        // The old scene is still whole for the rest of this frame.
        first->mover->setPosition(5, 5);
        first->mover->runAction(moveBy(1.0f, {1, 1}));
    }));
    first->mover->scheduleOnce([&](float) { first->mover->setVisible(false); }, 0, "same frame");
    tick();
    EXPECT_TRUE(a.freed);
    EXPECT_EQ(director().getRunningScene(), next);
    tick(3);
    EXPECT_EQ(b.timer, 3);
}

TEST_F(Replace, TheLastRequestOfAFrameWins) {
    auto* second = eng::make<Probe>(&b);
    auto* third = eng::make<Probe>(&c);
    director().replaceScene(second);
    director().replaceScene(third);
    tick();
    EXPECT_EQ(director().getRunningScene(), third);
    EXPECT_FALSE(b.entered);
    EXPECT_TRUE(b.freed);
    EXPECT_EQ(b.timer, 0);
    EXPECT_TRUE(c.entered);
    // Also across fades.
    Probe::Log d, e;
    director().replaceScene(eng::make<Probe>(&d), 1.0f);
    auto* last = eng::make<Probe>(&e);
    director().replaceScene(last, 0.5f);
    tick();
    EXPECT_TRUE(d.freed);
    EXPECT_FALSE(d.entered);
    EXPECT_EQ(director().getCurrentScene(), last);
}

TEST_F(Replace, ThroughAFadeBothScenesRunAndInputIsHeld) {
    auto* next = eng::make<Probe>(&b);
    director().replaceScene(next, 1.0f);
    tick();
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), first);
    EXPECT_EQ(director().getCurrentScene(), next);
    EXPECT_TRUE(b.entered);
    int aTimer = a.timer;
    float aX = first->mover->getPositionX();
    float lastDark = 0;
    for (int f = 1; f <= 59; ++f) {
        tick();
        tap();
        events().keyReleased(eng::kKeyBack);
        if (f == 30) {
            EXPECT_NEAR(director().fadeLevel(), 1.0f, 1e-3f);
        }
        lastDark = director().fadeLevel();
    }
    EXPECT_GT(lastDark, 0);
    EXPECT_LT(lastDark, 0.1f);
    // Both scenes ran their actions and timers all along.
    EXPECT_EQ(a.timer, aTimer + 59);
    EXPECT_NEAR(first->mover->getPositionX(), aX + 59, 1e-3f);
    EXPECT_EQ(b.timer, 59);
    EXPECT_NEAR(next->mover->getPositionX(), 59, 1e-3f);
    // No touch or key reached either.
    EXPECT_EQ(a.touches + b.touches + a.keys + b.keys, 0);
    EXPECT_FALSE(a.freed);

    tick();  // the 60th frame ends the fade
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(a.freed);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_EQ(director().fadeLevel(), 0);
    tap();
    events().keyReleased(eng::kKeyBack);
    EXPECT_EQ(b.touches, 1);
    EXPECT_EQ(b.keys, 1);
}

TEST_F(Replace, AZeroSecondFadeSwitchesAtTheEndOfTheFrame) {
    auto* next = eng::make<Probe>(&b);
    director().replaceScene(next, 0);
    EXPECT_EQ(director().getRunningScene(), first);
    tick();
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(a.freed);
    tap();
    EXPECT_EQ(b.touches, 1);
}

TEST_F(Replace, ANewRequestDuringAFadeEndsItAtOnce) {
    auto* second = eng::make<Probe>(&b);
    director().replaceScene(second, 1.0f);
    tick(10);
    auto* third = eng::make<Probe>(&c);
    director().replaceScene(third);
    tick();
    EXPECT_TRUE(a.freed);
    EXPECT_TRUE(b.freed);
    EXPECT_EQ(director().getRunningScene(), third);
    EXPECT_FALSE(director().isInTransition());
    tap();
    EXPECT_EQ(c.touches, 1);
}

}  // namespace
