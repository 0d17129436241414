/*
 * Runs script text against an in-process game and hands its recorded states back to the test.
 * Session::play parses a script, adjusts its commands, runs them on the harness and loads the
 * dumps written on the way into a map by name, which dump() then reads; now() asks the harness
 * directly. Plan works ahead of that: it builds script text while counting the frames its commands
 * will spend, so later steps can be given as absolute times.
 */
#include "tests/accept/Play.h"

#include <unistd.h>
#include <cmath>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "host/Script.h"

namespace accept {

HarnessOptions options(const std::string& scene) {
    HarnessOptions o;
    o.scene = scene;
    return o;
}

std::string outDir() {
    namespace fs = std::filesystem;
    const auto* unit = testing::UnitTest::GetInstance();
    const auto* info = unit->current_test_info();
    // A suite's own set-up has no test yet: its folder is the suite's, one
    // per process, since the runner starts a process for each of its tests.
    const auto* suite = unit->current_test_suite();
    std::string name = info    ? std::string(info->test_suite_name()) + "." + info->name()
                       : suite ? std::string(suite->name()) + ".setup-" + std::to_string(::getpid())
                               : "none-" + std::to_string(::getpid());
    // A slash, as in the names of parameterised tests, would otherwise split the name into nested
    // folders.
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path dir = fs::path(ACCEPT_OUT_DIR) / name;
    static std::set<std::string> cleared;
    std::error_code ec;
    // insert() reports true only the first time this process meets the path, so later calls in the
    // same test keep the files already there.
    if (cleared.insert(dir.string()).second) fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir.string();
}

Session::Session(HarnessOptions opts) : h_(std::make_unique<Harness>(std::move(opts))) {
    static int sessions = 0;
    dir_ = outDir() + "/session" + std::to_string(++sessions);
    std::filesystem::create_directories(dir_);
}
Session::~Session() = default;
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&&) noexcept = default;

bool Session::play(const std::string& script) {
    std::vector<ScriptCommand> cmds;
    std::string err;
    if (!parseScript(script, cmds, err)) {
        ADD_FAILURE() << "script does not parse: " << err << "\n" << script;
        return false;
    }
    // The whole script goes through the runner in one piece, its dumps
    // written by the runner itself into this session's folder.
    const double frame = h_->frameSeconds();
    std::vector<std::string> names;
    for (ScriptCommand& c : cmds) {
        if (c.verb == "advance") {
            // Whole frames, counted over every play() of this session.
            c.nums[0] = static_cast<double>(advanceFrames(c.nums[0], frame, owed_)) * frame;
        } else if (c.verb == "dump") {
            // The file is named by position, so the script's name never has to be a valid path;
            // names[0] belongs to 1.json. A name used twice keeps the later dump.
            names.push_back(c.words[0]);
            c.words[0] = dir_ + "/" + std::to_string(names.size()) + ".json";
            // With any old file gone, one found after the run must come from this run.
            std::filesystem::remove(c.words[0]);
        }
    }
    const bool ok = runScript(*h_, cmds, err);
    if (!ok) ADD_FAILURE() << "script failed: " << err;
    // This runs after a failed script too, so the dumps made before the failure can still be read.
    for (size_t i = 0; i < names.size(); ++i) {
        // A dump the game ended before is not there, as in the runner.
        const std::string file = dir_ + "/" + std::to_string(i + 1) + ".json";
        std::ifstream in(file);
        if (!in) continue;
        // With exceptions off, malformed JSON gives a discarded value instead of throwing.
        dumps_[names[i]] = nlohmann::json::parse(in, nullptr, false);
        std::filesystem::remove(file);
    }
    return ok;
}

Dump Session::dump(const std::string& name) const {
    auto it = dumps_.find(name);
    if (it == dumps_.end()) {
        ADD_FAILURE() << "the run made no dump named \"" << name << "\"";
        return Dump(nlohmann::json::object(), name, true);
    }
    return Dump(it->second, name, allowMissing_);
}

Dump Session::now(const std::string& stage) const {
    return Dump(h_->dump(), stage, allowMissing_);
}

Time Session::time() const {
    return seconds(h_->time());
}

Plan& Plan::at(Time t, const std::string& commands) {
    const long target = t.frame();
    if (target < frame_) {
        ADD_FAILURE() << "the plan goes back in time: frame " << target << " after " << frame_;
    } else if (target > frame_) {
        std::ostringstream os;
        // Seventeen significant digits bring a double back unchanged from text; going from frame 5
        // to frame 8 writes 3 / 60, or 0.05 s.
        os.precision(17);
        os << "advance " << static_cast<double>(target - frame_) / 60.0 << "\n";
        text_ += os.str();
        frame_ = target;
    }
    std::istringstream in(commands);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        text_ += line + "\n";
        std::istringstream ls(line);
        std::string verb;
        ls >> verb;
        if (verb == "tap") {
            frame_ += 1;
        } else if (verb == "drag") {
            // The fifth number is the length in seconds: 0.25 counts as 15 frames, and a missing
            // one stays 0 and counts as one frame.
            double v[5] = {};
            for (double& x : v)
                ls >> x;
            frame_ += std::max(1L, std::lround(v[4] * 60.0));
        } else if (verb == "advance") {
            double s = 0;
            ls >> s;
            frame_ += std::lround(s * 60.0);
        }
    }
    return *this;
}

}  // namespace accept
