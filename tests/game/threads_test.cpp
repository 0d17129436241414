// The host may call back, and the game may be asked to call the host, from
// other threads while the main thread plays, switches scenes and dumps.
// Meant to be run under ThreadSanitizer as well (filter: *Thread*).
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bridge/BridgeClass.h"
#include "engine/core/Log.h"
#include "engine/run/Director.h"
#include "engine/store/KeyValueStore.h"
#include "frame/SceneRegistry.h"
#include "host/Harness.h"

namespace {

// One of the host's ways in, picked by number.
void fire(unsigned what, std::mt19937& rng) {
    bool flag = (rng() & 1) != 0;
    switch (what % 10) {
        case 0:
            callSetRewardedVideoClosed(flag);
            break;
        case 1:
            callSetRewardedVideoCompleted(flag);
            break;
        case 2:
            callSetRewardedInterstitialVideoClosed(flag);
            break;
        case 3:
            callSetRewardedInterstitialVideoCompleted(flag);
            break;
        case 4:
            callScaleMyView(0.5f + static_cast<float>(rng() % 50) / 100.0f);
            break;
        case 5:
            BridgeClass::showBanner();
            break;
        case 6:
            BridgeClass::hide_banner_rect();
            break;
        case 7:
            BridgeClass::RequestFullScreenAd();
            break;
        case 8:
            BridgeClass::ShowRewardedVideo();
            break;
        default:
            eng::log("host thread line");
            break;
    }
}

TEST(Threads, HostCallbacksAndBridgeCallsFromSeveralThreadsWhileScenesPlaySwitchAndDump) {
    HarnessOptions o;
    o.seed = 5;
    Harness h(o);
    constexpr int kThreads = 4, kCallsEach = 150;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &running] {
            std::mt19937 rng(static_cast<unsigned>(t) + 1);
            for (int i = 0; i < kCallsEach; ++i) {
                fire(rng(), rng);
                if (i % 8 == 0) std::this_thread::yield();
            }
            --running;
        });
    }
    std::vector<std::string> scenes = registeredScenes();
    ASSERT_FALSE(scenes.empty());
    auto& d = eng::Director::instance();
    size_t next = 0;
    int dumps = 0;
    // Scenes keep switching (directly and through fades) until every thread
    // is done, and a few more after that.
    for (int round = 0; running.load() > 0 || round < 6; ++round) {
        eng::Scene* s = createSceneByName(scenes[next++ % scenes.size()]);
        ASSERT_NE(s, nullptr);
        d.replaceScene(s, round % 2 ? 0.4f : 0.0f);
        for (int f = 0; f < 30; ++f) {
            h.frame();
            if (f % 10 == 0) h.tap({384, 300});
        }
        nlohmann::json j = h.dump();
        ++dumps;
        // Host calls from every thread are in the order of their stamps.
        double last = 0;
        for (const auto& c : j["host"]) {
            double t = c["t"].get<double>();
            ASSERT_GE(t, last);
            last = t;
        }
        ASSERT_LE(last, h.time() + 1e-9);
    }
    for (auto& t : threads)
        t.join();
    h.advance(2);  // the queued scale actions and the videos' answers arrive

    nlohmann::json j = h.dump();
    EXPECT_TRUE(j["store"]["isAdLoaded"]);
    EXPECT_TRUE(j["store"].contains("AdScaleRatio"));
    EXPECT_TRUE(j["store"].contains("RewardedVideoAdStatus"));
    EXPECT_GE(dumps, 6);  // more when the threads outlast six rounds
    int lines = 0;
    for (const auto& l : j["log"])
        lines += l == "host thread line";
    EXPECT_GT(lines, 0);
    EXPECT_FALSE(h.store().hasUnsavedChanges());
}

}  // namespace
