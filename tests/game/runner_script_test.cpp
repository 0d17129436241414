// The scripted runner's own rules, on the engine test scene: which lines
// parse and which fail (naming their line), how advances add up on a clock
// that moves in whole frames, the command-line options, and the dump's
// `scene` naming the scene being entered from the start of a fade.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/run/Director.h"
#include "frame/SceneRegistry.h"
#include "host/Harness.h"
#include "host/Options.h"
#include "host/Script.h"
#include "tests/support/Support.h"

namespace {

// A Harness built from these options starts straight in the engine test scene; the other options
// keep their defaults.
HarnessOptions testScene() {
    HarnessOptions o;
    o.scene = "EngineTestScene";
    return o;
}

TEST(RunnerScript, WellFormedLinesParse) {
    // The edges that must be accepted: an advance or drag of zero length, a point with a negative
    // coordinate, cancel with and without a point, and lines that hold only a comment or nothing.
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
        // Fresh for each line, so that commands or an error left by one row cannot colour the
        // next.
        std::vector<ScriptCommand> cmds;
        std::string err;
        EXPECT_TRUE(parseScript(l, cmds, err)) << l << ": " << err;
    }
}

TEST(RunnerScript, AMalformedLineFailsNamingIt) {
    using namespace std::string_literals;
    const struct {
        std::string script;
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
        // Out of range, so a typo cannot stall the clock or the finger.
        {"advance 1e300", 1},
        {"advance 1\nadvance 86401", 2},
        {"advance 1e-400", 1},
        {"drag 1 2 3 4 1e9", 1},
        {"tap 1e7 0", 1},
        {"down 0 -1e39", 1},
        {"move 1e400 1", 1},
        {"cancel 2e6 0", 1},
        {"drag 0 0 0 1e7 1", 1},
        {"host scaleView -1", 1},
        {"host scaleView 1e9", 1},
        {"host scaleView inf", 1},
        // A NUL byte must not end a number or a file name early.
        {"advance 1\0x"s, 1},
        {"advance 1\ntap 1\0 2 3"s, 2},
        {"dump a\0.json"s, 1},
        {"# fine\0"s, 1},
    };
    for (const auto& r : rows) {
        std::vector<ScriptCommand> cmds;
        std::string err;
        EXPECT_FALSE(parseScript(r.script, cmds, err)) << r.script;
        EXPECT_EQ(err.rfind("line " + std::to_string(r.line) + ":", 0), 0u)
            << r.script << " -> " << err;
    }
}

// Records what a script asks of its sink, frames included, as the headless
// runner and the window each would carry it out.
class TraceSink : public InputSink {
  public:
    // The calls in the order they came, joined by "|". Tests compare the whole string, so an
    // extra, lost or reordered call fails a row.
    std::string trace;
    // What writeDump returns; a test sets it to false to play a disk that is full.
    bool writable = true;
    // Set by keyBack and reported by ended(). Nothing sets it back, so a sink serves one script
    // only.
    bool over = false;

    void down(eng::Vec2 p) override { point("down", p); }
    void move(eng::Vec2 p) override { point("move", p); }
    void up(eng::Vec2 p) override { point("up", p); }
    void cancel(eng::Vec2 p) override { point("cancel", p); }
    // Here the back key ends the game, as it does on the menu.
    void keyBack() override {
        add("key");
        over = true;
    }
    void background() override { add("background"); }
    void foreground() override { add("foreground"); }
    // Takes every callback and leaves the error alone; which names and arguments are valid is
    // tested elsewhere, on parseScript and Harness.
    bool hostCallback(const std::string& name, const std::string& arg, std::string&) override {
        add("host " + name + " " + arg);
        return true;
    }
    bool writeDump(const std::string& path, std::string& error) override {
        add("dump " + path);
        // Filled in on success too, so the return value alone tells whether the write failed.
        error = "disk full";
        return writable;
    }
    bool screenshot(const std::string& path, std::string&) override {
        add("shot " + path);
        return true;
    }
    bool ended() const override { return over; }
    void add(const std::string& s) { trace += (trace.empty() ? "" : "|") + s; }

  private:
    void point(const char* verb, eng::Vec2 p) {
        // The casts drop the fraction, so 9.99 would be traced as 9. The rows below therefore use
        // drags whose steps fall on whole units.
        add(std::string(verb) + " " + std::to_string(static_cast<int>(p.x)) + "," +
            std::to_string(static_cast<int>(p.y)));
    }
};

// Plays `script` on the sink at 1/60 s a frame; the error, if any.
std::string play(const std::string& script, TraceSink& sink) {
    std::vector<ScriptCommand> cmds;
    std::string err;
    // A script that does not parse gives its error the same way as one that fails while playing,
    // and leaves the sink untouched.
    if (!parseScript(script, cmds, err)) return err;
    ScriptPlayer p(cmds, 1.0 / 60.0);
    // Each round stands for one frame of a host: the player acts, the frame runs, the player acts
    // again. Either half can stop the run with an error.
    while (true) {
        if (!p.beforeFrame(sink)) return p.error();
        // Asked after beforeFrame and before the frame is recorded, so commands that need no frame
        // are carried out without adding one: "up 5 6" and "cancel" leave no "frame" in the trace.
        if (p.finished()) return "";
        sink.add("frame");
        if (!p.afterFrame(sink)) return p.error();
    }
}

TEST(ScriptPlayer, CarriesOutEachCommandFrameByFrame) {
    // A drag of 0.05 s takes three frames, so 0,0 to 30,60 moves by 10,20 before each frame and
    // lifts after the third. A drag of zero seconds still gets one frame, with the finger already
    // at its end. An advance of 0.02 s is 1.2 frames and runs one; 0.005 s is 0.3 of a frame and
    // runs none, so the key follows the dump directly. Dumps, screenshots and single touches cost
    // no frame.
    const struct {
        const char* script;
        const char* trace;
    } rows[] = {
        {"tap 10 20", "down 10,20|frame|up 10,20"},
        {"drag 0 0 30 60 0.05",
         "down 0,0|move 10,20|frame|move 20,40|frame|move 30,60|frame|up 30,60"},
        {"drag 5 5 9 9 0", "down 5,5|move 9,9|frame|up 9,9"},
        {"advance 0.05\ndump d.json\nadvance 0.005\nkey back", "frame|frame|frame|dump d.json|key"},
        {"screenshot a.png\nadvance 0.02\nscreenshot b.png", "shot a.png|frame|shot b.png"},
        // A bare cancel lifts the finger where it last was, whatever put it there.
        {"down 1 2\nmove 3 4\ncancel", "down 1,2|move 3,4|cancel 3,4"},
        {"up 5 6\ncancel", "up 5,6|cancel 5,6"},
        {"tap 7 8\ncancel", "down 7,8|frame|up 7,8|cancel 7,8"},
        {"drag 0 0 9 9 0\ncancel", "down 0,0|move 9,9|frame|up 9,9|cancel 9,9"},
        {"cancel 4 4\ncancel", "cancel 4,4|cancel 4,4"},
        {"background\nforeground\nhost scaleView 0.5", "background|foreground|host scaleView 0.5"},
    };
    for (const auto& r : rows) {
        // A new sink for each row, since both the trace and the ended flag last as long as the
        // sink.
        TraceSink sink;
        EXPECT_EQ(play(r.script, sink), "") << r.script;
        EXPECT_EQ(sink.trace, r.trace) << r.script;
    }
}

TEST(ScriptPlayer, AFailedWriteStopsTheRunNamingItsLine) {
    TraceSink sink;
    sink.writable = false;
    EXPECT_EQ(play("advance 0.02\n\ndump d.json\ntap 1 1", sink), "line 3: disk full");
    EXPECT_EQ(sink.trace, "frame|dump d.json");
}

// Advances run whole frames; what one advance cannot use carries over, so
// a script's seconds add up however they are split.
TEST(RunnerScript, AdvancesAddUpOnTheFrameClock) {
    // At 60 frames a second, 0.125 s is 7.5 frames, so two of them must give 15, not 14 or 16. Six
    // advances of 0.01 s are 3.6 frames in all and run 4, although each alone is only 0.6 of a
    // frame.
    const struct {
        std::vector<double> steps;
        long frames;
    } rows[] = {
        {{1.0}, 60},         {{0.125, 0.125}, 15},
        {{0.025, 0.025}, 3}, {{0.01, 0.01, 0.01, 0.01, 0.01, 0.01}, 4},
        {{0.005}, 0},        {{7.0, 0.5}, 450},
    };
    for (const auto& r : rows) {
        // Each row gets a game of its own, so no part of a frame carried over from one row can
        // reach the next.
        Harness h(testScene());
        std::string script;
        // std::to_string writes six decimals, which hold every step in the table exactly as
        // written.
        for (double s : r.steps)
            script += "advance " + std::to_string(s) + "\n";
        std::vector<ScriptCommand> cmds;
        std::string err;
        ASSERT_TRUE(parseScript(script, cmds, err)) << err;
        // The test compares a difference, so frames run before the script starts do not count.
        const long before = eng::Director::instance().getFrameCount();
        ASSERT_TRUE(runScript(h, cmds, err)) << err;
        EXPECT_EQ(eng::Director::instance().getFrameCount() - before, r.frames) << script;
    }
}

TEST(RunnerScript, AdvanceFramesKeepsWhatItCouldNotUse) {
    const double frame = 1.0 / 60.0;
    // The carry between calls. The caller owns it and must hand the same variable to each call, or
    // the parts of frames are lost.
    double owed = 0;
    // 7.5 frames are rounded up to 8, which puts the clock half a frame ahead; the next call pays
    // that back with 7, and the carry returns to zero.
    EXPECT_EQ(advanceFrames(0.125, frame, owed), 8);
    EXPECT_EQ(advanceFrames(0.125, frame, owed), 7);
    EXPECT_NEAR(owed, 0, 1e-12);
    // 0.3 of a frame runs nothing but is kept; with the next 0.3 it makes 0.6, which is enough for
    // one frame.
    EXPECT_EQ(advanceFrames(0.005, frame, owed), 0);
    EXPECT_EQ(advanceFrames(0.005, frame, owed), 1);
}

TEST(RunnerScript, HostCallbacksAreCheckedLikeTheRunnerCarriesThemOut) {
    // The flags take "1" and "0" as well as "true" and "false", but neither "yes" nor an empty
    // argument. An unknown name fails even with an argument that would suit a known one.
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
        // The static check needs no game, while hostCallback acts on a running one. Both must give
        // the same answer, so that a callback passed by the check is not refused when it is
        // carried out.
        EXPECT_EQ(Harness::isHostCallback(r.name, r.arg), r.ok) << r.name << " " << r.arg;
        EXPECT_EQ(h.hostCallback(r.name, r.arg), r.ok) << r.name << " " << r.arg;
    }
}

TEST(RunnerScript, OnlyAReadableRegularFileIsAScript) {
    const std::string dir = testsupport::outputDir();
    // /dev/null opens and reads as empty, and empty text parses as a script without commands, so
    // only a look at the kind of file can refuse it. A path that does not exist gets a different
    // message.
    const struct {
        std::string path;
        const char* says;
    } rows[] = {
        {dir, "not a regular file"},
        {"/dev/null", "not a regular file"},
        {dir + "/no-such-script.txt", "cannot read script"},
    };
    for (const auto& r : rows) {
        std::vector<ScriptCommand> cmds;
        std::string err;
        EXPECT_FALSE(loadScript(r.path, cmds, err)) << r.path;
        EXPECT_NE(err.find(r.says), std::string::npos) << r.path << ": " << err;
    }
    // A regular file that can be read but whose second line is wrong: loading still fails, this
    // time with the parser's error.
    const std::string good = dir + "/script-ok.txt";
    std::FILE* f = std::fopen(good.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("advance 1\ntap 1 x\n", f);
    // Closed before loading, because the text may sit in the stream's buffer until then.
    std::fclose(f);
    std::vector<ScriptCommand> cmds;
    std::string err;
    EXPECT_FALSE(loadScript(good, cmds, err));
    // The whole message is compared: the path goes before the parser's own text, which names the
    // line, the bad word and the line as written.
    EXPECT_EQ(err, good + ": line 2: 'x' is not a number: \"tap 1 x\"");
}

TEST(RunnerDump, ADumpThatCannotBeWrittenCompletelyFails) {
    Harness h(testScene());
    std::string err;
    // On Linux /dev/full opens normally and fails each write for lack of space. With buffered
    // output that may show only at the flush, so a successful open proves nothing about the dump.
    EXPECT_FALSE(h.writeDump("/dev/full", err));
    EXPECT_NE(err.find("completely"), std::string::npos) << err;
    // Here the open itself fails, as the directory does not exist.
    EXPECT_FALSE(h.writeDump(testsupport::outputPath("no/such/dir/d.json"), err));
    std::vector<ScriptCommand> cmds;
    // Parsing accepts the path, since whether it can be written is only found out when the command
    // runs.
    ASSERT_TRUE(parseScript("advance 0.1\ndump /dev/full\n", cmds, err)) << err;
    EXPECT_FALSE(runScript(h, cmds, err));
    EXPECT_EQ(err.rfind("line 2: cannot write /dev/full", 0), 0u) << err;
}

#ifdef SHAADI_BIN
// The binary's exit status: 2 for a script that cannot be read or parsed
// (before the game starts), non-zero for output that did not reach its file.
TEST(RunnerBinary, ExitStatusForInputItCannotUseAndOutputItCannotWrite) {
    // Writes the text to a file in the output directory and returns its path, so a row can create
    // its script while the table is being built, before the first command runs.
    auto scriptFile = [](const std::string& name, const std::string& text) {
        const std::string path = testsupport::outputPath(name);
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
        return path;
    };
    // The huge advance is refused in parsing and gives 2; the dump to /dev/full parses and fails
    // only in play, which gives 1. The last row differs from the one before it only in its path,
    // so its 0 shows that the 1 comes from the failed write.
    const struct {
        std::string args;
        int status;
    } rows[] = {
        {"--script " + testsupport::outputDir(), 2},
        {"--script " + scriptFile("huge-advance.txt", "advance 1\nadvance 1e300\n"), 2},
        {"--script " + scriptFile("full-dump.txt", "advance 0.1\ndump /dev/full\n"), 1},
        {"--seconds 0.1 --final-dump /dev/full", 1},
        {"--seconds 0.1 --final-dump " + testsupport::outputPath("final.json"), 0},
    };
    for (const auto& r : rows) {
        const std::string cmd = std::string(SHAADI_BIN) +
                                " --headless --quiet --scene EngineTestScene " + r.args +
                                " >/dev/null 2>&1";
        const int raw = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only
        // when the command ended by exiting, so this has to hold first.
        ASSERT_TRUE(WIFEXITED(raw)) << cmd;
        EXPECT_EQ(WEXITSTATUS(raw), r.status) << cmd;
    }
}
#endif

TEST(RunnerOptions, CommonOptionsAndTheirErrors) {
    // The seed is an unsigned 32-bit number: 4294967295 is the largest, and one more, or -1, must
    // be an error and not wrap round. An option that needs a value fails when it comes last.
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
        // The first entry stands for the program's name. No null pointer ends this array, unlike
        // the argv given to main, so parseOptions must go by the count. The casts only fit its
        // parameter type; writing to the literals would be undefined.
        std::vector<char*> argv{const_cast<char*>("shaadi")};
        for (const char* a : r.args)
            argv.push_back(const_cast<char*>(a));
        RunOptions o;
        std::string err;
        bool help = false;
        EXPECT_EQ(parseOptions(static_cast<int>(argv.size()), argv.data(), o, err, help), r.ok)
            << err;
    }
    // The table checks only whether parsing succeeds; this second pass checks that the values
    // reach the options.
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
    // Scene names are matched by case, so one wrong letter makes the scene unknown.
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
    // Kept for comparison, to show below that the Director still counts this scene as running
    // during the fade.
    eng::Scene* old = d.getRunningScene();
    // This only asks for the change; the fade begins with the next frame, so the dump just after
    // it still names the old scene.
    d.replaceScene(createSceneByName("SplashScreen"), 1.0f);
    EXPECT_EQ(h.dump()["scene"], "EngineTestScene");  // asked for, not yet begun
    h.frame();
    ASSERT_TRUE(d.isInTransition());
    // During the fade getRunningScene still gives the scene being left, so it cannot stand in for
    // the name in the dump.
    EXPECT_EQ(d.getRunningScene(), old);
    nlohmann::json j = h.dump();
    EXPECT_EQ(j["scene"], "SplashScreen");
    // The tree has to agree with the name: its first child is the scene being entered.
    EXPECT_EQ(j["tree"]["children"][0]["class"], "SplashScreen");
    // The fade lasts one second and has already begun, so another second carries it past its end;
    // the name in the dump must then stay the same.
    h.advance(1.0);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(h.dump()["scene"], "SplashScreen");
}

}  // namespace
