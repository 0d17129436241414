#include "host/Script.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "host/Harness.h"

namespace {

struct Shape {
    int nums;   // numeric arguments
    int words;  // word arguments (after the numbers)
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> s = {
        {"advance", {1, 0}},    {"tap", {2, 0}},        {"down", {2, 0}},  {"move", {2, 0}},
        {"up", {2, 0}},         {"cancel", {0, 0}},     {"drag", {5, 0}},  {"key", {0, 1}},
        {"background", {0, 0}}, {"foreground", {0, 0}}, {"host", {0, -1}}, {"dump", {0, 1}},
        {"screenshot", {0, 1}},
    };
    return s;
}

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The game holds every number as a float: one beyond its range would
    // not convert.
    return *end == '\0' && std::isfinite(out) && std::fabs(out) <= FLT_MAX;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        auto hash = raw.find('#');
        std::string line = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why + ": \"" + line + "\"";
            return false;
        };
        std::istringstream ls(line);
        ScriptCommand c;
        c.line = lineNo;
        ls >> c.verb;
        auto it = shapes().find(c.verb);
        if (it == shapes().end()) return fail("unknown command '" + c.verb + "'");
        std::vector<std::string> args;
        std::string a;
        while (ls >> a)
            args.push_back(a);
        // File names may hold spaces: dump and screenshot take the rest.
        if (c.verb == "dump" || c.verb == "screenshot") {
            std::string rest = trim(line.substr(c.verb.size()));
            if (rest.empty()) return fail("expects a file name");
            c.words.push_back(rest);
            out.push_back(std::move(c));
            continue;
        }
        const Shape sh = it->second;
        if (c.verb == "host") {
            if (args.empty() || args.size() > 2) return fail("expects NAME [ARG]");
            if (!Harness::isHostCallback(args[0], args.size() > 1 ? args[1] : ""))
                return fail(
                    "unknown host callback or argument (rewardedClosed|rewardedCompleted|"
                    "rewardedInterstitialClosed|rewardedInterstitialCompleted true|false, "
                    "scaleView RATIO)");
            c.words = args;
            out.push_back(std::move(c));
            continue;
        }
        if (c.verb == "cancel" && args.size() == 2) {
            // "cancel X Y" is accepted too.
        } else if (static_cast<int>(args.size()) != sh.nums + sh.words) {
            return fail("expects " + std::to_string(sh.nums + sh.words) + " argument(s)");
        }
        for (size_t i = 0; i < args.size(); ++i) {
            if (static_cast<int>(i) < sh.nums || (c.verb == "cancel")) {
                double v = 0;
                if (!parseNumber(args[i], v)) return fail("'" + args[i] + "' is not a number");
                c.nums.push_back(v);
            } else {
                c.words.push_back(args[i]);
            }
        }
        if (c.verb == "advance" && c.nums[0] < 0) return fail("time cannot run backwards");
        if (c.verb == "drag" && c.nums[4] < 0) return fail("a drag cannot take negative time");
        if (c.verb == "key" && c.words[0] != "back") return fail("only 'key back' is known");
        out.push_back(std::move(c));
    }
    return true;
}

long advanceFrames(double seconds, double frameSeconds, double& owed) {
    owed += seconds;
    const long frames = std::lround(owed / frameSeconds);
    owed -= static_cast<double>(frames) * frameSeconds;
    return frames;
}

bool runScript(Harness& h, const std::vector<ScriptCommand>& cmds, std::string& error) {
    eng::Vec2 last;
    double owed = 0;
    for (const auto& c : cmds) {
        if (h.ended()) return true;
        auto at = [&](size_t i) {
            return eng::Vec2{static_cast<float>(c.nums[i]), static_cast<float>(c.nums[i + 1])};
        };
        const std::string& v = c.verb;
        if (v == "advance") {
            const double frame = h.frameSeconds();
            h.advance(static_cast<double>(advanceFrames(c.nums[0], frame, owed)) * frame);
        } else if (v == "tap") {
            h.tap(at(0));
        } else if (v == "down") {
            last = at(0);
            h.down(last);
        } else if (v == "move") {
            last = at(0);
            h.move(last);
        } else if (v == "up") {
            h.up(at(0));
        } else if (v == "cancel") {
            h.cancel(c.nums.size() == 2 ? at(0) : last);
        } else if (v == "drag") {
            h.drag(at(0), at(2), c.nums[4]);
        } else if (v == "key") {
            h.keyBack();
        } else if (v == "background") {
            h.background();
        } else if (v == "foreground") {
            h.foreground();
        } else if (v == "host") {
            std::string arg = c.words.size() > 1 ? c.words[1] : "";
            if (!h.hostCallback(c.words[0], arg)) {
                error = "line " + std::to_string(c.line) + ": unknown host callback '" +
                        c.words[0] + (arg.empty() ? "" : " " + arg) + "'";
                return false;
            }
        } else if (v == "dump") {
            std::ofstream out(c.words[0]);
            if (!out) {
                error = "line " + std::to_string(c.line) + ": cannot write " + c.words[0];
                return false;
            }
            out << h.dump().dump(2) << "\n";
        } else if (v == "screenshot") {
            std::string err;
            if (!h.screenshot(c.words[0], err)) {
                error = "line " + std::to_string(c.line) + ": " + err;
                return false;
            }
        }
    }
    return true;
}
