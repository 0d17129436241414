// Keyed callbacks: one-shots after a delay that receive the time that
// passed, cancelling and replacing by key, repeating callbacks, per-frame
// updates, and only for nodes of the running scene.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Action.h"
#include "engine/run/Director.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using enginetest::kFrame;

class Timers : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = eng::Node::create();
        layer()->addChild(node);
    }
    // Ticks until `done` holds or `limit` frames passed; returns the frames run.
    template <class F>
    int tickUntil(F done, int limit = 600) {
        int frames = 0;
        while (!done() && frames < limit) {
            tick();
            ++frames;
        }
        return frames;
    }
    eng::Node* node = nullptr;
};

TEST_F(Timers, AOneShotReceivesTheTimeThatPassedInWholeFrames) {
    struct Case {
        float delay;
        int frames;  // the frame it fires on
    };
    for (Case c : {Case{0, 1}, Case{kFrame, 1}, Case{0.5f, 30}, Case{0.51f, 31}, Case{2.0f, 120},
                   Case{-1, 1}}) {
        std::vector<float> got;
        node->scheduleOnce([&](float dt) { got.push_back(dt); }, c.delay, "once");
        EXPECT_TRUE(node->isScheduled("once"));
        int frames = tickUntil([&] { return !got.empty(); });
        EXPECT_EQ(frames, c.frames) << c.delay;
        ASSERT_EQ(got.size(), 1u);
        EXPECT_NEAR(got[0], c.frames * kFrame, 1e-4f) << c.delay;
        EXPECT_GE(got[0] + 1e-4f, c.delay);
        EXPECT_FALSE(node->isScheduled("once"));
        tick(150);
        EXPECT_EQ(got.size(), 1u) << "a one-shot fires once";
    }
}

TEST_F(Timers, ReschedulingAKeyReplacesThePendingOne) {
    int first = 0, second = 0;
    float passed = 0;
    node->scheduleOnce([&](float) { ++first; }, 1.0f, "k");
    tick(30);
    node->scheduleOnce(
        [&](float dt) {
            ++second;
            passed = dt;
        },
        1.0f, "k");
    int frames = tickUntil([&] { return second > 0; });
    EXPECT_EQ(frames, 60);  // timed from the re-schedule
    EXPECT_NEAR(passed, 1.0f, 1e-4f);
    tick(120);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Timers, UnscheduleCancels) {
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.2f, "a");
    node->scheduleOnce([&](float) { ++fired; }, 0.2f, "b");
    node->schedule([&](float) { ++fired; }, 0.1f, "c");
    tick(5);
    node->unschedule("a");
    node->unschedule("nothing");
    EXPECT_FALSE(node->isScheduled("a"));
    EXPECT_TRUE(node->isScheduled("b"));
    node->unscheduleAllCallbacks();
    EXPECT_FALSE(node->isScheduled("b"));
    EXPECT_FALSE(node->isScheduled("c"));
    tick(60);
    EXPECT_EQ(fired, 0);
}

TEST_F(Timers, KeysBelongToTheirNode) {
    auto* other = eng::Node::create();
    layer()->addChild(other);
    int mine = 0, theirs = 0;
    node->scheduleOnce([&](float) { ++mine; }, 0.1f, "k");
    other->scheduleOnce([&](float) { ++theirs; }, 0.1f, "k");
    other->unschedule("k");
    tick(6);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(theirs, 0);
}

TEST_F(Timers, RepeatingCallbacks) {
    struct Case {
        float interval;
        int calls;  // in one second
    };
    for (Case c : {Case{0, 60}, Case{0.1f, 10}, Case{0.25f, 4}, Case{0.5f, 2}}) {
        int calls = 0;
        std::vector<float> passed;
        node->schedule(
            [&](float dt) {
                ++calls;
                passed.push_back(dt);
            },
            c.interval, "r");
        tick(60);
        EXPECT_EQ(calls, c.calls) << c.interval;
        for (float p : passed)
            EXPECT_NEAR(p, std::max(c.interval, kFrame), 1e-4f) << c.interval;
        node->unschedule("r");
    }
}

TEST_F(Timers, ACallbackThatUnschedulesItself) {
    int calls = 0;
    node->schedule(
        [&](float) {
            if (++calls == 3) node->unschedule("self");
        },
        0.1f, "self");
    tick(120);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(node->isScheduled("self"));
}

TEST_F(Timers, ACallbackThatReschedulesItsOwnKey) {
    std::vector<int> firedAt;
    int frame = 0;
    std::function<void(float)> again = [&](float) {
        firedAt.push_back(frame);
        if (firedAt.size() < 3) node->scheduleOnce(again, 0.1f, "chain");
    };
    node->scheduleOnce(again, 0.1f, "chain");
    for (frame = 1; frame <= 60; ++frame)
        tick();
    // A timer scheduled inside the pass counts from the next frame.
    EXPECT_EQ(firedAt, (std::vector<int>{6, 12, 18}));
}

TEST_F(Timers, ATimerCountsFromTheMomentItWasSet) {
    // A one-shot of 0.1 s (6 frames) fires 6 frames after the frame it was
    // set in, whichever part of that frame set it: actions run before timers
    // and queued work before both, yet none may count the step that led to
    // its own frame.
    // The same holds for a node of a scene built in that frame, which only
    // enters (and starts to tick) at the frame's end.
    enum class From { BetweenFrames, ActionCallback, TimerCallback, MainQueue };
    struct Case {
        const char* name;
        From from;
        bool newScene;
        int firesOn;
    };
    const Case cases[] = {
        {"between frames", From::BetweenFrames, false, 6},
        {"an action's callback in frame 1", From::ActionCallback, false, 7},
        {"a timer's callback in frame 1", From::TimerCallback, false, 7},
        {"queued work run in frame 1", From::MainQueue, false, 7},
        {"an action's callback in frame 1, on a new scene", From::ActionCallback, true, 7},
        {"a timer's callback in frame 1, on a new scene", From::TimerCallback, true, 7},
        {"queued work run in frame 1, on a new scene", From::MainQueue, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int firedAt = 0, frame = 0;
        // A node of whichever scene runs now (a case before may have replaced it).
        eng::Node* host = eng::Node::create();
        director().getRunningScene()->addChild(host);
        auto set = [&] {
            eng::Node* target = host;
            if (c.newScene) {
                auto* next = eng::Scene::create();
                target = eng::Node::create();
                next->addChild(target);
                director().replaceScene(next);
            }
            target->scheduleOnce([&](float) { firedAt = frame; }, 0.1f, "once");
        };
        switch (c.from) {
            case From::BetweenFrames:
                set();
                break;
            case From::ActionCallback:
                host->runAction(eng::act::callFunc(set));
                break;
            case From::TimerCallback:
                host->scheduleOnce([&](float) { set(); }, 0, "setter");
                break;
            case From::MainQueue:
                eng::Director::instance().postToMain(set);
                break;
        }
        for (frame = 1; frame <= 20; ++frame)
            tick();
        EXPECT_EQ(firedAt, c.firesOn);
    }
}

TEST_F(Timers, AnActionStartedByQueuedWorkTakesItsFirstStepNextFrame) {
    // Like one started inside the action pass: started at the frame's time,
    // a 0.1-s move is done 6 frames later, not 5.
    int doneAt = 0, frame = 0;
    eng::Director::instance().postToMain([&] {
        node->runAction(eng::act::sequence(eng::act::moveBy(0.1f, {10, 0}),
                                           eng::act::callFunc([&] { doneAt = frame; })));
    });
    for (frame = 1; frame <= 20; ++frame)
        tick();
    EXPECT_EQ(doneAt, 7);
}

TEST_F(Timers, OnlyNodesOfTheRunningSceneTick) {
    int loose = 0, inScene = 0, inOtherScene = 0;
    auto* orphan = eng::Node::create();
    orphan->retain();
    orphan->schedule([&](float) { ++loose; }, 0, "f");
    auto* waiting = eng::Scene::create();
    waiting->retain();
    waiting->schedule([&](float) { ++inOtherScene; }, 0, "f");
    node->schedule([&](float) { ++inScene; }, 0, "f");
    tick(10);
    EXPECT_EQ(loose, 0);
    EXPECT_EQ(inOtherScene, 0);
    EXPECT_EQ(inScene, 10);
    // Once placed, a node ticks from the next frame; its one-shots count from then.
    bool once = false;
    orphan->scheduleOnce([&](float) { once = true; }, 0.1f, "once");
    tick(10);
    layer()->addChild(orphan);
    orphan->release();
    tick(5);
    EXPECT_FALSE(once);
    tick();
    EXPECT_TRUE(once);
    EXPECT_EQ(loose, 6);
    waiting->release();
}

TEST_F(Timers, PerFrameUpdate) {
    struct Ticker : eng::Node {
        std::vector<float> dts;
        void update(float dt) override { dts.push_back(dt); }
    };
    auto* t = eng::make<Ticker>();
    layer()->addChild(t);
    t->scheduleUpdate();
    t->scheduleUpdate();  // once is enough
    tick(3);
    EXPECT_EQ(t->dts.size(), 3u);
    for (float dt : t->dts)
        EXPECT_FLOAT_EQ(dt, kFrame);
    t->unscheduleUpdate();
    tick(3);
    EXPECT_EQ(t->dts.size(), 3u);
}

TEST_F(Timers, ManyNodesManyKeys) {
    // Index by node and key: each node's own timers, and only those, fire.
    std::vector<eng::Node*> nodes;
    std::vector<int> fired(50, 0);
    for (int i = 0; i < 50; ++i) {
        auto* n = eng::Node::create();
        layer()->addChild(n);
        nodes.push_back(n);
        for (int k = 0; k < 4; ++k)
            n->scheduleOnce([&fired, i](float) { ++fired[static_cast<size_t>(i)]; }, 0.1f,
                            "k" + std::to_string(k));
    }
    for (int i = 0; i < 50; i += 2)
        nodes[static_cast<size_t>(i)]->unschedule("k1");
    for (int i = 0; i < 50; i += 5)
        nodes[static_cast<size_t>(i)]->unscheduleAllCallbacks();
    tick(6);
    for (int i = 0; i < 50; ++i) {
        int want = i % 5 == 0 ? 0 : i % 2 == 0 ? 3 : 4;
        EXPECT_EQ(fired[static_cast<size_t>(i)], want) << i;
    }
}

}  // namespace
