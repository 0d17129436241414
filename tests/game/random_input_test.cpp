// Random input under the sanitizers: every registered scene, for a few
// seeds, gets about a minute of game time of random taps, drags, held
// strokes, cancels, back keys, trips to the background and host callbacks;
// the whole game gets a few minutes from launch. Nothing may crash or trip
// ASan/UBSan, no asset may be missing, the clock must keep going and the
// dump must still be written. The input is drawn from the test's own
// generator, so a seed replays it exactly: each run writes the script it
// played (shaadi's script format) before it plays each line, and a failure
// names the file and the command that replays it.
//
// The soak is the same player over many rounds: the whole game from launch
// and every scene in turn, a fresh game and seed each round, until
// SHAADI_SOAK_EVENTS input events are played (one round of each by default;
// `make soak` asks for a million), with the process's memory printed at the
// start and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/media/Assets.h"
#include "engine/run/Director.h"
#include "frame/SceneRegistry.h"
#include "host/Harness.h"
#include "host/Script.h"
#include "tests/support/Support.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Under the build tree (wherever the test is run from), where a
// failure's script and dump are easy to find and no other build writes.
std::string outDir() {
    std::filesystem::path d = testsupport::outputPath("random_input");
    std::filesystem::create_directories(d);
    return d.string();
}

// A random player. Every draw comes from its own std::mt19937, never from the
// game's random source; the few choices that look at the game (sparing the
// home button, not leaving the app from the menu) depend only on the game's
// state, which the same seed replays.
class Monkey {
  public:
    Monkey(Harness& h, uint32_t seed, const std::string& scriptPath, const std::string& header)
        : h_(h), rng_(seed), out_(scriptPath) {
        out_ << header << std::flush;
    }

    // Plays until `seconds` of game time are spent or the game ends its loop.
    // While `spareHome` lasts (game seconds), touches keep off the home button
    // so that the scene under test gets most of the minute.
    void play(double seconds, double spareHome) {
        const long end = frames_ + std::lround(seconds / kFrame);
        while (frames_ < end && !h_.ended()) {
            if (missingAt_ < 0 && !eng::Assets::instance().misses().empty())
                missingAt_ = frames_ * kFrame;
            spare_ = frames_ * kFrame < spareHome;
            step();
        }
    }

    double played() const { return frames_ * kFrame; }
    // Input events as the game receives them (a tap is a down and an up).
    long events() const { return events_; }
    double firstMissAt() const { return missingAt_; }
    const std::string& error() const { return error_; }

  private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }

    eng::Size frameSize() const {
        return eng::Director::instance().getOpenGLView()->getDesignResolutionSize();
    }

    eng::Rect home() const {
        eng::Node* n = spare_ ? h_.findByImage("setting_Menu.png") : nullptr;
        return n ? n->getWorldBoundingBox() : eng::Rect{};
    }

    eng::Vec2 clampToFrame(eng::Vec2 p) const {
        eng::Size s = frameSize();
        return {std::clamp(p.x, 0.f, s.width), std::clamp(p.y, 0.f, s.height)};
    }

    // A point anywhere in the frame (off the spared home button).
    eng::Vec2 point() {
        eng::Size s = frameSize();
        eng::Rect avoid = home();
        eng::Vec2 p;
        for (int tries = 0; tries < 20; ++tries) {
            p = {static_cast<float>(real(0, s.width)), static_cast<float>(real(0, s.height))};
            if (!avoid.containsPoint(p)) break;
        }
        return p;
    }

    // The centre of a random node on screen (a button, a tool, a panel...),
    // for input that finds the small things uniform points rarely hit; or a
    // random point when there is none.
    eng::Vec2 thing() {
        std::vector<eng::Vec2> centres;
        eng::Size s = frameSize();
        eng::Rect avoid = home();
        auto collect = [&](auto&& self, const eng::Node* n) -> void {
            if (!n->isVisible()) return;
            eng::Rect b = n->getWorldBoundingBox();
            eng::Vec2 c{b.midX(), b.midY()};
            if (b.hasArea() && c.x >= 0 && c.x <= s.width && c.y >= 0 && c.y <= s.height &&
                !avoid.containsPoint(c))
                centres.push_back(c);
            for (const eng::Node* k : n->getChildren())
                self(self, k);
        };
        if (eng::Scene* sc = h_.scene())
            for (const eng::Node* k : sc->getChildren())
                collect(collect, k);
        if (centres.empty()) return point();
        return centres[pick(0, static_cast<int>(centres.size()) - 1)];
    }

    // A point up to `reach` units away from p, kept in the frame.
    eng::Vec2 near(eng::Vec2 p, double reach) {
        double a = real(0, 6.283185307179586), r = real(0, reach);
        eng::Vec2 q = clampToFrame(
            {p.x + static_cast<float>(r * std::cos(a)), p.y + static_cast<float>(r * std::sin(a))});
        eng::Rect avoid = home();
        return avoid.containsPoint(q) ? p : q;
    }

    static std::string xy(eng::Vec2 p) {
        std::ostringstream s;
        s.precision(1);
        s << std::fixed << p.x << " " << p.y;
        return s.str();
    }

    // Plays one line through the script runner (as `shaadi --script` would)
    // after writing it down, so that a crash leaves the whole input behind.
    void run(const std::string& line, long frames) {
        out_ << line << "\n" << std::flush;
        const std::string verb = line.substr(0, line.find(' '));
        events_ += verb == "advance" ? 0 : verb == "tap" ? 2 : verb == "drag" ? frames + 2 : 1;
        std::vector<ScriptCommand> cmds;
        std::string err;
        if (!parseScript(line, cmds, err) || !runScript(h_, cmds, err)) {
            if (error_.empty()) error_ = line + ": " + err;
        }
        frames_ += frames;
    }
    void advance(long frames) {
        if (frames <= 0) return;
        std::ostringstream s;
        s.precision(6);
        s << "advance " << frames * kFrame;
        run(s.str(), frames);
    }

    void step() {
        int what = pick(0, 999);
        if (what < 150) {  // a tap anywhere
            run("tap " + xy(point()), 1);
        } else if (what < 300) {  // taps on a thing, now and then several
            eng::Vec2 p = thing();
            for (int i = pick(0, 3) == 0 ? pick(2, 4) : 1; i > 0; --i) {
                run("tap " + xy(p), 1);
                advance(pick(0, 10));
            }
        } else if (what < 480) {  // a drag of random length and speed, or thing to thing
            eng::Vec2 a = pick(0, 1) ? point() : thing();
            eng::Vec2 b = pick(0, 2) == 0 ? thing() : near(a, real(0, 1) < 0.5 ? 120 : 900);
            long n = pick(1, 60);
            std::ostringstream s;
            s.precision(6);
            s << "drag " << xy(a) << " " << xy(b) << " " << n * kFrame;
            run(s.str(), n);
        } else if (what < 650) {  // a held stroke: down, wandering moves, up or cancel
            eng::Vec2 p = pick(0, 1) ? point() : thing();
            run("down " + xy(p), 0);
            for (int i = pick(1, 40); i > 0; --i) {
                p = near(p, pick(0, 3) == 0 ? 120 : 25);
                run("move " + xy(p), 0);
                advance(pick(0, 3));
            }
            run(pick(0, 9) == 0 ? "cancel " + xy(p) : "up " + xy(p), 0);
        } else if (what < 680) {  // a long hold, through whatever the game does meanwhile
            eng::Vec2 p = thing();
            run("down " + xy(p), 0);
            for (int i = pick(1, 6); i > 0; --i) {
                advance(pick(10, 120));
                if (pick(0, 1)) run("move " + xy(p = near(p, 40)), 0);
                if (pick(0, 7) == 0)
                    run("background", 0), advance(pick(1, 30)), run("foreground", 0);
            }
            run(pick(0, 4) == 0 ? "cancel " + xy(p) : "up " + xy(p), 0);
        } else if (what < 690) {  // the back key, now and then twice in a row
            for (int i = pick(0, 2) == 0 ? 2 : 1; i > 0; --i) {
                // Never out of the app from the menu: the run would end there.
                if (h_.sceneName() != "MainScreen") run("key back", 0);
                advance(pick(0, 30));
            }
        } else if (what < 700) {  // a trip to the background
            run("background", 0);
            advance(pick(1, 120));
            run("foreground", 0);
        } else if (what < 720) {  // the host reports on an advertisement or the view
            static const char* names[] = {"rewardedClosed", "rewardedCompleted",
                                          "rewardedInterstitialClosed",
                                          "rewardedInterstitialCompleted"};
            int k = pick(0, 4);
            if (k == 4) {
                std::ostringstream s;
                s.precision(3);
                s << "host scaleView " << std::fixed << real(0.5, 1.5);
                run(s.str(), 0);
            } else {
                run(std::string("host ") + names[k] + (pick(0, 1) ? " true" : " false"), 0);
            }
        } else {  // a pause
            advance(pick(1, 90));
        }
    }

    Harness& h_;
    std::mt19937 rng_;
    std::ofstream out_;
    long frames_ = 0;
    long events_ = 0;
    bool spare_ = false;
    double missingAt_ = -1;
    std::string error_;
};

// The input's own seed: the run's seed mixed with the scene's name (FNV-1a),
// so that every scene gets input of its own.
uint32_t inputSeed(const std::string& scene, uint32_t seed) {
    uint32_t h = 2166136261u ^ seed;
    for (unsigned char c : scene)
        h = (h ^ c) * 16777619u;
    return h;
}

struct Case {
    std::string name;  // the scene, or "" for the whole game from launch
    uint32_t seed;
    double seconds;
    double spareHome;  // game seconds during which the home button is spared
};

std::string label(const Case& r) {
    return (r.name.empty() ? std::string("launch") : r.name) + "_seed" + std::to_string(r.seed);
}
void PrintTo(const Case& r, std::ostream* os) {
    *os << label(r);
}

struct Played {
    std::string dump;
    long events = 0;
};

// Plays the run and checks what every run must keep; its script and final
// dump go to `base`.txt and .json.
Played play(const Case& r, const std::string& base) {
    const std::string script = base + ".txt";
    std::string replay = "shaadi --headless" + (r.name.empty() ? "" : " --scene " + r.name) +
                         " --seed " + std::to_string(r.seed) + " --script " + script;
    // Said first, so that it stands above a sanitizer's report.
    std::fprintf(stderr, "random input: %s (replay: %s)\n", label(r).c_str(), replay.c_str());
    SCOPED_TRACE("replay: " + replay);

    HarnessOptions o;
    o.seed = r.seed;
    o.scene = r.name;
    Harness h(o);
    const double start = h.time();
    Monkey m(h, inputSeed(r.name, r.seed), script, "# " + replay + "\n");
    m.play(r.seconds, r.spareHome);

    EXPECT_EQ(m.error(), "") << "a generated line did not run";
    EXPECT_FALSE(h.ended()) << "the game ended its loop at " << m.played() << " s";
    std::vector<std::string> misses = eng::Assets::instance().misses();
    std::string missed;
    for (const auto& a : misses)
        missed += " " + a;
    EXPECT_TRUE(misses.empty()) << "missing assets (the first by " << m.firstMissAt()
                                << " s):" << missed;
    EXPECT_NEAR(h.time() - start, m.played(), 0.01) << "the clock did not keep going";

    nlohmann::json d = h.dump();
    const std::string text = d.dump(2);
    {
        std::ofstream f(base + ".json");
        f << text << "\n";
        EXPECT_TRUE(f.good()) << "cannot write " << base << ".json";
    }
    std::ifstream back(base + ".json");
    nlohmann::json reread = nlohmann::json::parse(back, nullptr, false);
    EXPECT_FALSE(reread.is_discarded()) << "the dump does not read back";
    EXPECT_TRUE(reread.contains("tree") && reread["tree"].contains("children"));
    return {text, m.events()};
}

std::string playAndCheck(const Case& r, const std::string& tag) {
    return play(r, outDir() + "/" + label(r) + tag).dump;
}

class RandomInput : public ::testing::TestWithParam<Case> {};

TEST_P(RandomInput, KeepsTheGameWhole) {
    playAndCheck(GetParam(), "");
}

// Seeds 1 to 3; SHAADI_RANDOM_SEEDS=FIRST-LAST widens the search by hand
// (for the launch runs too).
std::vector<uint32_t> seeds() {
    uint32_t first = 1, last = 3;
    if (const char* env = std::getenv("SHAADI_RANDOM_SEEDS"))
        std::sscanf(env, "%u-%u", &first, &last);
    std::vector<uint32_t> v;
    for (uint32_t s = first; s <= last && v.size() < 10000; ++s)
        v.push_back(s);
    return v;
}

std::vector<Case> sceneRuns() {
    std::vector<Case> v;
    for (const std::string& s : registeredScenes()) {
        if (s == "SplashScreen") continue;  // it only waits for the menu
        for (uint32_t seed : seeds())
            v.push_back({s, seed, 60, 45});
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(Scenes, RandomInput, ::testing::ValuesIn(sceneRuns()),
                         [](const auto& info) { return label(info.param); });

// The whole game from launch: splash, menu, map and whatever levels the
// taps open, for a few minutes.
std::vector<Case> launchRuns() {
    std::vector<uint32_t> pick = {11, 12};
    if (std::getenv("SHAADI_RANDOM_SEEDS")) pick = seeds();
    std::vector<Case> v;
    for (uint32_t seed : pick)
        v.push_back({"", seed, 240, 0});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Launch, RandomInput, ::testing::ValuesIn(launchRuns()),
                         [](const auto& info) { return label(info.param); });

// The same seed and input give the same game, to the byte of the dump.
class RandomInputReplay : public ::testing::TestWithParam<Case> {};

TEST_P(RandomInputReplay, SameSeedSameDump) {
    const Case& r = GetParam();
    std::string first = playAndCheck(r, "-a");
    std::string second = playAndCheck(r, "-b");
    EXPECT_TRUE(first == second) << "the dumps differ: diff " << outDir() << "/" << label(r)
                                 << "-{a,b}.json";
}

INSTANTIATE_TEST_SUITE_P(Scenes, RandomInputReplay,
                         ::testing::Values(Case{"View4_MemoryGame", 5, 30, 25},
                                           Case{"HandMehandi", 5, 30, 25},
                                           Case{"MakeupView", 5, 30, 25}),
                         [](const auto& info) { return label(info.param); });

}  // namespace

namespace {

// Resident and peak resident memory of this process, in MiB.
double residentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}
double peakMiB() {
    std::ifstream in("/proc/self/status");
    std::string key;
    double kib = 0;
    while (in >> key)
        if (key == "VmHWM:" && in >> kib) break;
    return kib / 1024.0;
}

TEST(Soak, RandomInputOverEverySceneAndFromLaunch) {
    long target = 0;
    if (const char* env = std::getenv("SHAADI_SOAK_EVENTS")) target = std::atol(env);
    std::vector<std::string> names = {""};  // "" is the whole game from launch
    for (const std::string& s : registeredScenes())
        if (s != "SplashScreen") names.push_back(s);

    const double startMiB = residentMiB();
    std::printf("soak: start, resident %.1f MiB, %ld events asked\n", startMiB, target);
    long events = 0, rounds = 0;
    // At least one round of each, then on until the events asked are played.
    while (rounds < static_cast<long>(names.size()) || events < target) {
        const std::string& name = names[static_cast<size_t>(rounds) % names.size()];
        const auto seed = static_cast<uint32_t>(100 + rounds / static_cast<long>(names.size()));
        const Case c{name, seed, name.empty() ? 240.0 : 60.0, name.empty() ? 0.0 : 45.0};
        // One pair of files, overwritten each round: after a fault they hold
        // the round that caused it.
        events += play(c, outDir() + "/soak").events;
        ++rounds;
        if (::testing::Test::HasFailure()) break;
        if (rounds % 200 == 0)
            std::printf("soak: %ld rounds, %ld events, resident %.1f MiB\n", rounds, events,
                        residentMiB());
    }
    const double endMiB = residentMiB();
    std::printf(
        "soak: end, %ld events in %ld rounds; resident %.1f MiB at the start, %.1f MiB "
        "at the end, peak %.1f MiB\n",
        events, rounds, startMiB, endMiB, peakMiB());
    RecordProperty("events", std::to_string(events));
    RecordProperty("residentStartMiB", std::to_string(startMiB));
    RecordProperty("residentEndMiB", std::to_string(endMiB));
    EXPECT_GE(events, target);
}

}  // namespace
