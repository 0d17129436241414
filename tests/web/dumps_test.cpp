// The web build's headless runner, under node, plays the whole game to the
// very same dump as the native runner: same floats, same random draws, same
// text, byte for byte. Each row plays the game with the autoplay (recording
// it) and then replays that recording, in both builds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where two texts part, by line, for a message (a whole dump is far too long).
std::string firstDifference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    std::istringstream x(a), y(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ga = static_cast<bool>(std::getline(x, la));
        const bool gb = static_cast<bool>(std::getline(y, lb));
        if (!ga && !gb) return "they differ in their line ends";
        if (la != lb || ga != gb)
            return "line " + std::to_string(line) + ": \"" + (ga ? la : "(end)") + "\" vs \"" +
                   (gb ? lb : "(end)") + "\"";
    }
}

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

class WebBuild : public testing::Test {
  protected:
    void SetUp() override {
        node_ = fs::path(SHAADI_WEB_DIR) / "shaadi-node.js";
        if (!fs::exists(node_)) GTEST_SKIP() << "no web build at " << node_ << " (make web-node)";
        if (std::system("command -v node >/dev/null 2>&1") != 0) GTEST_SKIP() << "no node";
        // Both are built from the same sources: a web build older than the
        // native one was built from older ones.
        const fs::path wasm = fs::path(SHAADI_WEB_DIR) / "shaadi-node.wasm";
        if (fs::exists(wasm) && fs::last_write_time(wasm) < fs::last_write_time(SHAADI_BIN))
            GTEST_SKIP() << "the web build is older than the native one (make test-web)";
        dir_ = fs::path(testing::TempDir()) /
               ("shaadi-web-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
    }
    // Runs a build with `args`; the final dump's text.
    std::string run(bool web, const std::string& name, const std::string& args) {
        const fs::path dump = dir_ / (name + ".json");
        const std::string cmd = (web ? "node " + quoted(node_) : quoted(SHAADI_BIN)) +
                                " --headless --quiet " + args + " --final-dump " + quoted(dump) +
                                " 2>" + quoted(dir_ / (name + ".err"));
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd << "\n" << read(dir_ / (name + ".err"));
        return read(dump);
    }

    fs::path node_, dir_;
};

TEST_F(WebBuild, PlaysTheWholeGameToTheNativeBuildsVeryDump) {
    const struct {
        const char* name;
        const char* args;
    } rows[] = {
        {"phone", "--seed 7"},
        {"tall", "--seed 11 --window 1080x2340"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string n = r.name;
        const fs::path script = dir_ / (n + ".txt");
        const std::string played = run(
            false, n + "-native", std::string(r.args) + " --autoplay --record " + quoted(script));
        ASSERT_NE(played.find("\"scene\": \"BedRoom\""), std::string::npos) << "not at the bedroom";
        EXPECT_EQ(
            firstDifference(played, run(true, n + "-web", std::string(r.args) + " --autoplay")),
            "");
        const std::string replay = std::string(r.args) + " --script " + quoted(script);
        EXPECT_EQ(firstDifference(played, run(false, n + "-native-replay", replay)), "");
        EXPECT_EQ(firstDifference(played, run(true, n + "-web-replay", replay)), "");
    }
}

}  // namespace
