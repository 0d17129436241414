// The scripted runner's own rules, on the engine test scene: which lines
// parse and which fail (naming their line), how advances add up on a clock
// that moves in whole frames, the command-line options, and the dump's
// `scene` naming the scene being entered from the start of a fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/run/Director.h"
#include "frame/SceneRegistry.h"
#include "host/Harness.h"
#include "host/Options.h"
#include "host/Script.h"

namespace {

HarnessOptions testScene() {
    HarnessOptions o;
    o.scene = "EngineTestScene";
    return o;
}

TEST(RunnerScript, WellFormedLinesParse) {
    const char* lines[] = {
        "advance 1.5",
        "advance 0   # a comment after the command",
        "tap 384 180",
        "down -10 2000",
        "move 1 2",
        "up 1 2",
        "cancel",
        "cancel 3 4",
        "drag 100 200 300 400 0.5",
        "drag 1 2 3 4 0",
        "key back",
        "background",
        "foreground",
        "host rewardedClosed true",
        "host rewardedCompleted false",
        "host rewardedInterstitialClosed true",
        "host rewardedInterstitialCompleted false",
        "host scaleView 0.8",
        "dump out dir/d.json",
        "screenshot shot.png",
        "   # only a comment",
        "",
    };
    for (const char* l : lines) {
        std::vector<ScriptCommand> cmds;
        std::string err;
        EXPECT_TRUE(parseScript(l, cmds, err)) << l << ": " << err;
    }
}

TEST(RunnerScript, AMalformedLineFailsNamingIt) {
    const struct {
        const char* script;
        int line;
    } rows[] = {
        {"fly 1 2", 1},
        {"advance", 1},
        {"advance soon", 1},
        {"advance -1", 1},
        {"advance inf", 1},
        {"advance 1 2", 1},
        {"tap 10", 1},
        {"tap 10 x", 1},
        {"tap 1e39 1", 1},
        {"move 0 -1e39", 1},
        {"\n\n# c\ndown 1", 4},
        {"move 1 2 3", 1},
        {"cancel 1", 1},
        {"drag 1 2 3 4", 1},
        {"drag 1 2 3 4 -1", 1},
        {"key", 1},
        {"key home", 1},
        {"background now", 1},
        {"host", 1},
        {"advance 1\nhost fly true", 2},
        {"host rewardedClosed", 1},
        {"host rewardedClosed maybe", 1},
        {"host rewardedCompleted true false", 1},
        {"host scaleView", 1},
        {"host scaleView big", 1},
        {"host scaleView nan", 1},
        {"dump", 1},
        {"screenshot  # no file", 1},
        {"tap 1 2\nadvance 1\nTap 1 2", 3},
    };
    for (const auto& r : rows) {
        std::vector<ScriptCommand> cmds;
        std::string err;
        EXPECT_FALSE(parseScript(r.script, cmds, err)) << r.script;
        EXPECT_EQ(err.rfind("line " + std::to_string(r.line) + ":", 0), 0u)
            << r.script << " -> " << err;
    }
}

// Advances run whole frames; what one advance cannot use carries over, so
// a script's seconds add up however they are split.
TEST(RunnerScript, AdvancesAddUpOnTheFrameClock) {
    const struct {
        std::vector<double> steps;
        long frames;
    } rows[] = {
        {{1.0}, 60},         {{0.125, 0.125}, 15},
        {{0.025, 0.025}, 3}, {{0.01, 0.01, 0.01, 0.01, 0.01, 0.01}, 4},
        {{0.005}, 0},        {{7.0, 0.5}, 450},
    };
    for (const auto& r : rows) {
        Harness h(testScene());
        std::string script;
        for (double s : r.steps)
            script += "advance " + std::to_string(s) + "\n";
        std::vector<ScriptCommand> cmds;
        std::string err;
        ASSERT_TRUE(parseScript(script, cmds, err)) << err;
        const long before = eng::Director::instance().getFrameCount();
        ASSERT_TRUE(runScript(h, cmds, err)) << err;
        EXPECT_EQ(eng::Director::instance().getFrameCount() - before, r.frames) << script;
    }
}

TEST(RunnerScript, AdvanceFramesKeepsWhatItCouldNotUse) {
    const double frame = 1.0 / 60.0;
    double owed = 0;
    EXPECT_EQ(advanceFrames(0.125, frame, owed), 8);
    EXPECT_EQ(advanceFrames(0.125, frame, owed), 7);
    EXPECT_NEAR(owed, 0, 1e-12);
    EXPECT_EQ(advanceFrames(0.005, frame, owed), 0);
    EXPECT_EQ(advanceFrames(0.005, frame, owed), 1);
}

TEST(RunnerScript, HostCallbacksAreCheckedLikeTheRunnerCarriesThemOut) {
    const struct {
        const char* name;
        const char* arg;
        bool ok;
    } rows[] = {
        {"rewardedClosed", "true", true},
        {"rewardedCompleted", "false", true},
        {"rewardedInterstitialClosed", "1", true},
        {"rewardedInterstitialCompleted", "0", true},
        {"scaleView", "0.75", true},
        {"scaleView", "", false},
        {"rewardedClosed", "", false},
        {"rewardedClosed", "yes", false},
        {"scaleMyView", "1", false},
    };
    Harness h(testScene());
    for (const auto& r : rows) {
        EXPECT_EQ(Harness::isHostCallback(r.name, r.arg), r.ok) << r.name << " " << r.arg;
        EXPECT_EQ(h.hostCallback(r.name, r.arg), r.ok) << r.name << " " << r.arg;
    }
}

TEST(RunnerOptions, CommonOptionsAndTheirErrors) {
    const struct {
        std::vector<const char*> args;
        bool ok;
    } rows[] = {
        {{"--headless", "--seed", "42", "--store", "s.json", "--scene", "CallView", "--assets", "a",
          "--script", "x.txt"},
         true},
        {{"--headless", "--seed", "4294967295"}, true},
        {{"--headless", "--seed", "4294967296"}, false},
        {{"--headless", "--seed", "-1"}, false},
        {{"--headless", "--seed"}, false},
        {{"--headless", "--scene"}, false},
        {{"--offscreen"}, false},
        {{"--headless", "--fly"}, false},
        {{"--autoplay"}, true},
        {{"--headless", "--autoplay", "--scene", "Bidaai"}, true},
        {{"--headless", "--autoplay", "--script", "x.txt"}, false},  // two players
    };
    for (const auto& r : rows) {
        std::vector<char*> argv{const_cast<char*>("shaadi")};
        for (const char* a : r.args)
            argv.push_back(const_cast<char*>(a));
        RunOptions o;
        std::string err;
        bool help = false;
        EXPECT_EQ(parseOptions(static_cast<int>(argv.size()), argv.data(), o, err, help), r.ok)
            << err;
    }
    std::vector<char*> argv{const_cast<char*>("shaadi"),  const_cast<char*>("--headless"),
                            const_cast<char*>("--seed"),  const_cast<char*>("42"),
                            const_cast<char*>("--scene"), const_cast<char*>("CallView")};
    RunOptions o;
    std::string err;
    bool help = false;
    ASSERT_TRUE(parseOptions(static_cast<int>(argv.size()), argv.data(), o, err, help));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.harness.seed, 42u);
    EXPECT_EQ(o.harness.scene, "CallView");
    EXPECT_TRUE(o.harness.echoLog);  // debug lines go to standard error
    EXPECT_TRUE(hasScene("CallView"));
    EXPECT_FALSE(hasScene("Callview"));

    std::vector<char*> quiet{const_cast<char*>("shaadi"), const_cast<char*>("--headless"),
                             const_cast<char*>("--quiet")};
    RunOptions q;
    ASSERT_TRUE(parseOptions(static_cast<int>(quiet.size()), quiet.data(), q, err, help));
    EXPECT_FALSE(q.harness.echoLog);
}

// From the frame in which a fade begins, the dump names (and shows) the scene
// being entered, while both scenes still run.
TEST(RunnerDump, SceneNamesTheSceneEnteredFromTheStartOfAFade) {
    Harness h(testScene());
    h.advance(0.5);
    auto& d = eng::Director::instance();
    eng::Scene* old = d.getRunningScene();
    d.replaceScene(createSceneByName("SplashScreen"), 1.0f);
    EXPECT_EQ(h.dump()["scene"], "EngineTestScene");  // asked for, not yet begun
    h.frame();
    ASSERT_TRUE(d.isInTransition());
    EXPECT_EQ(d.getRunningScene(), old);
    nlohmann::json j = h.dump();
    EXPECT_EQ(j["scene"], "SplashScreen");
    EXPECT_EQ(j["tree"]["children"][0]["class"], "SplashScreen");
    h.advance(1.0);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(h.dump()["scene"], "SplashScreen");
}

}  // namespace
