// The loop: pause and resume, ending, and the main-thread queue.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/actions/Action.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using enginetest::kFrame;

// Drives the director frame by frame and checks what a frame does to actions, timers, posted work
// and the clock. Sixty frames make one second, so durations in the tests translate into exact tick
// counts. Posted functions wait in a queue until a tick runs them on the ticking thread; that is
// why worker threads here only post, while the results are read after a tick.
TEST_F(EngineTest, PauseFreezesActionsAndTimersButNotTheClock) {
    auto* n = eng::Node::create();
    layer()->addChild(n);
    // 60 units in one second is one unit per frame, so the x position counts the frames that
    // really ran: 10 before the pause, 30 at the end.
    n->runAction(eng::act::moveBy(1.0f, {60, 0}));
    int fired = 0, posted = 0;
    n->schedule([&](float) { ++fired; }, 0, "f");
    bool once = false;
    // The 60 paused frames last twice this delay, so a timer that counted them would fire before
    // the resume.
    n->scheduleOnce([&](float) { once = true; }, 0.5f, "once");
    tick(10);
    director().pause();
    EXPECT_TRUE(director().isPaused());
    double before = director().getTime();
    director().postToMain([&] { ++posted; });
    tick(60);
    EXPECT_NEAR(director().getTime() - before, 1.0, 1e-6);
    EXPECT_EQ(posted, 1);  // the queue still runs
    EXPECT_NEAR(n->getPositionX(), 10, 1e-4f);
    EXPECT_EQ(fired, 10);
    EXPECT_FALSE(once);
    director().resume();
    EXPECT_FALSE(director().isPaused());
    tick(20);
    EXPECT_TRUE(once);  // 10 + 20 frames of running
    EXPECT_NEAR(n->getPositionX(), 30, 1e-4f);
    EXPECT_EQ(fired, 30);
}

TEST_F(EngineTest, EndStopsTheLoop) {
    EXPECT_FALSE(director().hasEnded());
    auto* n = eng::Node::create();
    layer()->addChild(n);
    // 0.1 seconds is six frames, so the sixth tick fires this and the loop is ended from inside a
    // running timer.
    n->scheduleOnce([&](float) { director().end(); }, 0.1f, "quit");
    tick(6);
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(EngineTest, TheClockCountsFrames) {
    tick(90);
    EXPECT_NEAR(director().getTime(), 1.5, 1e-5);
    EXPECT_EQ(director().getFrameCount(), 90);
}

TEST_F(EngineTest, PostToMainFromSeveralThreadsRunsAtTheNextTickInOrderPerThread) {
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, because the loop variable changes while the
        // threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                director().postToMain([&seen, t, i] { seen[static_cast<size_t>(t)].push_back(i); });
        });
    }
    // After the joins all 2000 functions are queued. The lists must still be empty, which shows
    // that posting never runs the work on the spot.
    for (auto& th : threads)
        th.join();
    for (const auto& s : seen)
        EXPECT_TRUE(s.empty());
    tick();
    for (const auto& s : seen) {
        // Order is promised within one thread's posts; how the four threads interleave is left
        // open.
        ASSERT_EQ(s.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(s[static_cast<size_t>(i)], i);
    }
}

TEST_F(EngineTest, PostingWhileTheLoopRunsLandsOnALaterTick) {
    std::atomic<bool> stop{false};
    std::atomic<int> posted{0};
    // A plain int is enough here: the posted functions change it during ticks on this thread,
    // whereas the worker writes the atomic counter.
    int ran = 0;
    std::thread worker([&] {
        while (!stop && posted < 100000) {
            director().postToMain([&ran] { ++ran; });
            ++posted;
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 200; ++i)
        tick();
    // The order matters: once the worker has been joined nothing more can be posted, so one last
    // tick empties the queue and the two counts must agree.
    stop = true;
    worker.join();
    tick();  // whatever was posted last
    EXPECT_EQ(ran, posted.load());
}

TEST_F(EngineTest, WorkPostedByPostedWorkWaitsForTheNextTick) {
    std::vector<int> order;
    director().postToMain([&] {
        order.push_back(1);
        // Posted while the queue is being run, so it has to wait for the next tick. If it ran in
        // the same one, a function that keeps reposting itself would never let the tick finish.
        director().postToMain([&] { order.push_back(3); });
    });
    director().postToMain([&] { order.push_back(2); });
    tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
