// The `shaadi` binary itself: a scripted headless run and the dump it writes,
// malformed scripts and unknown scenes failing before anything happens, the
// same seed giving the same dump, missing pictures named in the dump, and the
// window under Xvfb (clicks, focus, resizing, record and replay).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/accept/Binary.h"
#include "tests/accept/Play.h"

namespace accept {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

const std::vector<std::string> kTestScene = {"--headless", "--scene", "EngineTestScene", "--seed",
                                             "7"};

Exit headless(const std::string& dir, const std::string& script,
              std::vector<std::string> args = kTestScene) {
    writeFile(dir + "/s.txt", script);
    args.insert(args.end(), {"--script", dir + "/s.txt"});
    return runShaadi(args, dir);
}

Node childWith(const Node& parent, const std::string& key, const nlohmann::json& value) {
    for (const Node& c : parent.children())
        if (c.has(key) && c.json()[key] == value) return c;
    ADD_FAILURE() << "no child of " << parent.name() << " with " << key << " " << value.dump();
    return {};
}

// The test scene's box: the coloured layer at z 2.
Node testBox(const Dump& d) {
    std::vector<Node> layers = d.tree().children();
    if (layers.empty()) {
        ADD_FAILURE() << d.stage() << ": no scene layer";
        return {};
    }
    return childWith(layers[0], "z", 2);
}

// The orange box of the test scene spans (324..444, 120..240); a tap on it
// makes it jump.
TEST(Binary, AScriptedRunWritesItsDumps) {
    const std::string dir = outDir();
    Exit e = headless(dir,
                      "# the engine test scene\n\nadvance 0.5\ndump before.json\n"
                      "tap 384 180   # the box\nadvance 0.1\ndump after.json\n");
    ASSERT_EQ(e.status, 0) << e.err;
    const nlohmann::json after = readJson(dir + "/after.json");
    const std::pair<const char*, nlohmann::json::value_t> top[] = {
        {"time", nlohmann::json::value_t::number_float},
        {"scene", nlohmann::json::value_t::string},
        {"globals", nlohmann::json::value_t::object},
        {"store", nlohmann::json::value_t::object},
        {"audio", nlohmann::json::value_t::array},
        {"host", nlohmann::json::value_t::array},
        {"log", nlohmann::json::value_t::array},
        {"missingAssets", nlohmann::json::value_t::array},
        {"tree", nlohmann::json::value_t::object},
        {"loaded", nlohmann::json::value_t::object}};
    for (const auto& [key, type] : top) {
        ASSERT_TRUE(after.contains(key)) << key;
        EXPECT_EQ(after[key].type_name(), nlohmann::json(type).type_name()) << key;
    }
    Dump d(after, "after");
    EXPECT_EQ(d.scene(), "EngineTestScene");
    EXPECT_EQ(d.time(), frames(37)) << "0.5 s, the tap's frame, 0.1 s";
    EXPECT_EQ(d.tree().type(), "Scene");
    ASSERT_FALSE(d.tree().children().empty());
    Node layer = d.tree().children()[0];
    EXPECT_EQ(layer.cls(), "EngineTestScene");
    for (const char* k :
         {"type", "x", "y", "anchorX", "anchorY", "width", "height", "scaleX", "scaleY", "rotation",
          "opacity", "visible", "tag", "z", "actions", "world", "children"})
        EXPECT_TRUE(layer.has(k)) << "every node carries " << k;
    EXPECT_TRUE(layer.json()["visible"].is_boolean());
    EXPECT_TRUE(layer.json()["world"].is_array());

    // The box: at rest before the tap, in the air with its jump after it.
    Dump before(readJson(dir + "/before.json"), "before");
    Node boxBefore = childWith(before.tree().children()[0], "z", 2);
    Node box = childWith(layer, "z", 2);
    EXPECT_THAT(boxBefore, Has({{"type", "LayerColor"}, {"actions", 0}, {"y", 120}}));
    EXPECT_THAT(box, Has({{"type", "LayerColor"}, {"actions", 1}}));
    EXPECT_GT(box.y(), 120) << box.name();
    EXPECT_THAT(boxBefore, Has({{"world", nlohmann::json::array({324, 120, 444, 240})}}));
    EXPECT_TRUE(box.json()["color"].is_array()) << "a LayerColor has its colour";
    // The fields of the other kinds of node.
    EXPECT_THAT(childWith(layer, "type", "Sprite"),
                Has({{"image", "splash-screen.png"}, {"flipX", false}}));
    EXPECT_THAT(childWith(layer, "type", "Label"), Has({{"text", "Shaadi engine test"}}));
    EXPECT_TRUE(childWith(layer, "type", "ProgressTimer").json()["percent"].is_number());
}

TEST(Binary, AMalformedScriptFailsNamingItsLineBeforeAnythingRuns) {
    const std::string dir = outDir();
    const struct {
        const char* script;
        const char* names;
    } cases[] = {
        {"dump never.json\nadvance 0.5\n\n# a comment\ntap 10\n", "line 5"},
        {"dump never.json\nadvance 0.1\nfly 1 2\n", "line 3"},
        {"dump never.json\nadvance soon\n", "line 2"},
        {"dump never.json\nkey home\n", "line 2"},
        {"dump never.json\nadvance 0.5\nhost rewardedClosed maybe\n", "line 3"},
        {"dump never.json\nhost fly\n", "line 2"},
    };
    for (const auto& c : cases) {
        Exit e = headless(dir, c.script);
        EXPECT_NE(e.status, 0) << c.script;
        EXPECT_NE(e.err.find(c.names), std::string::npos) << c.script << "\n" << e.err;
        EXPECT_FALSE(fs::exists(dir + "/never.json")) << "ran its first lines: " << c.script;
    }
    // An unknown --scene class fails too, instead of playing the splash.
    Exit e = headless(dir, "dump never.json\n", {"--headless", "--scene", "NoSuchScene"});
    EXPECT_NE(e.status, 0);
    EXPECT_NE(e.err.find("NoSuchScene"), std::string::npos) << e.err;
    EXPECT_FALSE(fs::exists(dir + "/never.json"));
}

TEST(Binary, TheSameSeedAndInputGiveTheSameDump) {
    const std::string dir = outDir();
    const std::string script =
        "advance 0.3\ntap 384 180\ndrag 100 500 600 700 0.4\nadvance 1.25\ntap 50 50\n";
    ASSERT_EQ(headless(dir, script + "dump one.json\n").status, 0);
    ASSERT_EQ(headless(dir, script + "dump two.json\n").status, 0);
    EXPECT_EQ(readFile(dir + "/one.json"), readFile(dir + "/two.json"));
}

// A picture missing from the pack is named in the dump, and a run that reads
// such a dump fails naming it.
TEST(Binary, AMissingPictureIsNamed) {
    const std::string dir = outDir();
    fs::create_directories(dir + "/pack");
    for (const auto& f : fs::directory_iterator(fs::path(SHAADI_SOURCE_DIR) / "assets"))
        if (f.path().filename() != "splash-screen.png")
            fs::create_symlink(f.path(), fs::path(dir) / "pack" / f.path().filename());
    ASSERT_EQ(headless(dir, "advance 0.2\ndump full.json\n").status, 0);
    std::vector<std::string> args = kTestScene;
    args.insert(args.end(), {"--assets", dir + "/pack"});
    ASSERT_EQ(headless(dir, "advance 0.2\ndump gap.json\n", args).status, 0);
    EXPECT_TRUE(readJson(dir + "/full.json")["missingAssets"].empty());
    EXPECT_EQ(readJson(dir + "/gap.json")["missingAssets"],
              nlohmann::json::array({"splash-screen.png"}));
    EXPECT_NONFATAL_FAILURE(Dump(readJson(dir + "/gap.json"), "gap"),
                            "gap: missing assets: { \"splash-screen.png\" }");
}

// --- the window under Xvfb -------------------------------------------------------

class Window : public testing::Test {
  protected:
    void SetUp() override {
        if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    }
};
// A suite each, so that the slow window runs go side by side.
class WindowFocus : public Window {};
class WindowResize : public Window {};
class WindowReplay : public Window {};

// The first "down X Y" line of a recording.
std::pair<double, double> firstDown(const std::string& rec) {
    std::istringstream in(rec);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string verb;
        double x = -1, y = -1;
        if (ls >> verb >> x >> y && verb == "down") return {x, y};
    }
    ADD_FAILURE() << "no touch recorded:\n" << rec;
    return {-1, -1};
}

// A synthetic click (an SDL mouse event at the window pixel of a design
// point) reaches the test scene as a touch at that design point; the box
// jumps when hit and not when missed; the end of the script closes the
// window and ends the loop with status 0.
struct Click {
    const char* window;
    double designWidth;
    bool hit;
    int server;
};
const Click kClicks[] = {{"600x800", 768, true, 141},
                         {"600x800", 768, false, 142},
                         {"1000x750", 1024, true, 143},
                         {"1000x750", 1024, false, 144}};

class WindowClick : public testing::TestWithParam<Click> {
  protected:
    void SetUp() override {
        if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    }
};

TEST_P(WindowClick, LandsOnItsDesignPoint) {
    const Click& c = GetParam();
    const std::string dir = outDir();
    const double x = c.hit ? c.designWidth / 2 : 100, y = c.hit ? 180 : 600;
    writeFile(dir + "/s.txt", "advance 0.2\ntap " + std::to_string(x) + " " + std::to_string(y) +
                                  "\nadvance 0.2\n");
    Exit e = runWindow(
        c.server,
        {"--window", c.window, "--scene", "EngineTestScene", "--store", dir + "/store.json",
         "--script", dir + "/s.txt", "--record", dir + "/rec.txt", "--final-dump", dir + "/d.json"},
        dir);
    ASSERT_EQ(e.status, 0) << e.out << e.err;
    Dump d(readJson(dir + "/d.json"), c.window);
    EXPECT_THAT(testBox(d), Has({{"actions", c.hit ? 1 : 0}})) << "the box jumps only when hit";
    auto [dx, dy] = firstDown(readFile(dir + "/rec.txt"));
    EXPECT_NEAR(dx, x, 1);
    EXPECT_NEAR(dy, y, 1);
    EXPECT_EQ(d.time(), seconds(0.4) + frames(1)) << "the loop ends with the script";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowClick, testing::ValuesIn(kClicks), [](const testing::TestParamInfo<Click>& i) {
        return std::string(i.param.window == std::string("600x800") ? "Portrait" : "Landscape") +
               (i.param.hit ? "Hit" : "Miss");
    });

// Losing focus sends the game to the background (the director pauses, music
// and effects pause) and regaining it brings it back.
TEST_F(WindowFocus, SendsTheGameToTheBackgroundAndBack) {
    const std::string dir = outDir();
    writeFile(dir + "/s.txt",
              "advance 0.5\ndump a.json\nbackground\nadvance 0.5\ndump b.json\n"
              "foreground\nadvance 0.5\ndump c.json\n");
    Exit e = runWindow(145,
                       {"--scene", "EngineTestScene", "--store", dir + "/store.json", "--script",
                        dir + "/s.txt", "--record", dir + "/rec.txt"},
                       dir);
    ASSERT_EQ(e.status, 0) << e.out << e.err;
    auto spin = [&](const char* name) {
        return Dump(readJson(dir + "/" + name), name).image("splash-screen.png").rotation();
    };
    EXPECT_EQ(spin("a.json"), spin("b.json")) << "the spinner turned in the background";
    EXPECT_NE(spin("c.json"), spin("b.json")) << "the spinner did not turn again";
    Dump c(readJson(dir + "/c.json"), "c");
    for (const char* op : {"music.pause", "effect.pauseAll", "music.resume", "effect.resumeAll"})
        EXPECT_TRUE(c.audio().has("op", op)) << op;
    const std::string rec = readFile(dir + "/rec.txt");
    EXPECT_TRUE(std::regex_search(rec, std::regex("background\nadvance 0.5[0-9]*\nforeground\n")))
        << "focus changes not recorded:\n"
        << rec;
}

// Resized while it runs (as a user dragging its border): the frame is drawn
// at the new size, still the whole design frame stretched to fit, and a
// click lands on its design point under the new exact fit.
TEST_F(WindowResize, RedrawsAtTheNewSizeAndClicksFollowTheNewFit) {
    const std::string dir = outDir();
    writeFile(dir + "/s.txt", "advance 0.2\ntap 384 180\nadvance 0.2\nscreenshot shot.png\n");
    Exit e = runWindow(
        151,
        {"--window", "600x800", "--scene", "EngineTestScene", "--store", dir + "/store.json",
         "--script", dir + "/s.txt", "--record", dir + "/rec.txt", "--final-dump", dir + "/d.json"},
        dir, {"SHAADI_TEST_RESIZE=3:450x800"});
    ASSERT_EQ(e.status, 0) << e.out << e.err;
    // A view that missed the resize would put this click at x = 288, off the box.
    Dump d(readJson(dir + "/d.json"), "resized");
    EXPECT_THAT(testBox(d), Has({{"actions", 1}}));
    EXPECT_NEAR(firstDown(readFile(dir + "/rec.txt")).first, 384, 1);
    // The PNG header: width and height of the frame after the resize.
    const std::string png = readFile(dir + "/shot.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\xc2\0\0\x03\x20", 8)) << "450 x 800";
}

// A session played in the window (taps, a drag, the back key, focus out and
// in) and recorded replays to the same final dump headless and in the window
// again, the log lines and what is loaded aside (they differ by backend).
TEST_F(WindowReplay, ARecordedSessionReplaysToTheSameDump) {
    const std::string dir = outDir();
    writeFile(dir + "/play.txt",
              "advance 0.3\ntap 384 180\nadvance 0.25\ndrag 100 500 600 700 0.3\nkey back\n"
              "background\nadvance 0.2\nforeground\nadvance 0.2\ntap 384 180\nadvance 0.7\n");
    const std::vector<std::string> common = {"--scene", "EngineTestScene", "--seed", "7"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> a = common;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    Exit w = runWindow(147,
                       with({"--store", dir + "/store1.json", "--script", dir + "/play.txt",
                             "--record", dir + "/rec.txt", "--final-dump", dir + "/window.json"}),
                       dir);
    ASSERT_EQ(w.status, 0) << w.out << w.err;
    std::vector<std::string> h = {"--headless"};
    for (const auto& a :
         with({"--script", dir + "/rec.txt", "--final-dump", dir + "/headless.json"}))
        h.push_back(a);
    ASSERT_EQ(runShaadi(h, dir).status, 0);
    Exit w2 = runWindow(149,
                        with({"--store", dir + "/store2.json", "--script", dir + "/rec.txt",
                              "--final-dump", dir + "/window2.json"}),
                        dir);
    ASSERT_EQ(w2.status, 0) << w2.out << w2.err;
    auto withoutLog = [&](const char* name) {
        nlohmann::json j = readJson(dir + "/" + name);
        j.erase("log");
        j.erase("loaded");  // headless runs load no pictures
        return j;
    };
    EXPECT_EQ(withoutLog("headless.json"), withoutLog("window.json")) << "the headless replay";
    EXPECT_EQ(withoutLog("window2.json"), withoutLog("window.json")) << "the window replay";
    const std::string rec = readFile(dir + "/rec.txt");
    for (const char* line : {"down ", "move ", "up ", "key back", "background", "foreground"})
        EXPECT_NE(rec.find(line), std::string::npos) << "no '" << line << "' line:\n" << rec;
}

}  // namespace
}  // namespace accept
