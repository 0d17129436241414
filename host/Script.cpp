/*
 * Turns script text into checked commands and plays them into an InputSink between frames.
 * loadScript reads the file and passes its text to parseScript, whose checks on verbs and argument
 * counts let the player index `nums` and `words` without testing them again. ScriptPlayer keeps
 * its place in `next_`, `phase_` and `waiting_`; only afterFrame counts a wait down, so the owner
 * must call it after each frame. runScript is that loop for the headless harness.
 */
#include "host/Script.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "host/Harness.h"

namespace {

// The general count check compares the arguments with the sum of both fields. `host` leaves the
// parser's common path before that check, so its -1 is never compared.
struct Shape {
    int nums;   // numeric arguments
    int words;  // word arguments (after the numbers)
};

// A verb added here also needs a branch in ScriptPlayer::step, which would otherwise count it as
// done without doing anything.
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> s = {
        {"advance", {1, 0}},    {"tap", {2, 0}},        {"down", {2, 0}},  {"move", {2, 0}},
        {"up", {2, 0}},         {"cancel", {0, 0}},     {"drag", {5, 0}},  {"key", {0, 1}},
        {"background", {0, 0}}, {"foreground", {0, 0}}, {"host", {0, -1}}, {"dump", {0, 1}},
        {"screenshot", {0, 1}},
    };
    return s;
}

// The whole token must be the number: strtod stops at anything else.
bool parseNumber(const std::string& s, double& out) {
    // strtod on an empty string would stop at its end too, and pass as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod does not clear errno on success, so an old ERANGE would make a good number fail.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // The game holds every number as a float: one beyond its range would
    // not convert.
    return end == s.c_str() + s.size() && errno != ERANGE && std::isfinite(out) &&
           std::fabs(out) <= FLT_MAX;
}

std::string trim(const std::string& s) {
    // The '\r' lets files with Windows line ends parse like any other.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string atLine(int line, const std::string& why) {
    return "line " + std::to_string(line) + ": " + why;
}

}  // namespace

// Appends to `out` without clearing it and stops at the first bad line, so after a failure `out`
// still holds the commands before it. Text with no commands is a success.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        auto fail = [&](const std::string& why) {
            error = atLine(lineNo, why + ": \"" + trim(raw) + "\"");
            return false;
        };
        // A NUL would cut a number or a file name short where it is used.
        if (raw.find('\0') != std::string::npos) {
            error = atLine(lineNo, "holds a NUL byte");
            return false;
        }
        // The cut applies anywhere, even inside a file name: `dump a#b` writes to "a".
        auto hash = raw.find('#');
        std::string line = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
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
            // Taken from the line rather than from `args`, so that runs of spaces inside the name
            // survive.
            std::string rest = trim(line.substr(c.verb.size()));
            if (rest.empty()) return fail("expects a file name");
            c.words.push_back(rest);
            out.push_back(std::move(c));
            continue;
        }
        const Shape sh = it->second;
        if (c.verb == "host") {
            if (args.empty() || args.size() > 2) return fail("expects NAME [ARG]");
            // Asking the harness now makes a misspelt callback fail before play starts. A missing
            // ARG is checked as an empty string, the form in which step later passes it on.
            if (!Harness::isHostCallback(args[0], args.size() > 1 ? args[1] : ""))
                return fail(
                    "unknown host callback or argument (rewardedClosed|rewardedCompleted|"
                    "rewardedInterstitialClosed|rewardedInterstitialCompleted true|false, "
                    "scaleView RATIO from 0 to 100)");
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
            // The table lists `cancel` with no numbers, so without the second test its X and Y
            // would land in `words`, where step does not look for them.
            if (static_cast<int>(i) < sh.nums || (c.verb == "cancel")) {
                double v = 0;
                if (!parseNumber(args[i], v)) return fail("'" + args[i] + "' is not a number");
                c.nums.push_back(v);
            } else {
                c.words.push_back(args[i]);
            }
        }
        // Seconds come last (advance, drag); every other number is a coordinate.
        const bool timed = c.verb == "advance" || c.verb == "drag";
        // For `drag 10 20 30 40 0.5` the first four are checked as coordinates and 0.5 as seconds.
        for (size_t i = 0; i < c.nums.size(); ++i) {
            const double v = c.nums[i];
            if (timed && i + 1 == c.nums.size()) {
                // A negative wait would stall the player, which moves on only at exactly zero and
                // counts down only from above it.
                if (v < 0) return fail("time cannot run backwards");
                if (v > kScriptMaxSeconds) return fail("more than a day of seconds");
            } else if (std::fabs(v) > kScriptMaxCoordinate) {
                return fail("coordinate out of range (at most a million design units)");
            }
        }
        // The count check has already made sure that there is exactly one word.
        if (c.verb == "key" && c.words[0] != "back") return fail("only 'key back' is known");
        out.push_back(std::move(c));
    }
    return true;
}

bool loadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    // A folder or a device would read as an empty or endless script.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = "cannot read script " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "script " + path + " is not a regular file";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot read script " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
    // before the stream is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = "cannot read script " + path;
        return false;
    }
    std::string why;
    if (!parseScript(text, out, why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

// Rounds to the nearest frame, so `owed` may go negative. At 1/60 s, 0.125 is 7.5 frames: 8 are
// run and `owed` becomes -1/120 s, so a second 0.125 comes to 7.
long advanceFrames(double seconds, double frameSeconds, double& owed) {
    owed += seconds;
    const long frames = std::lround(owed / frameSeconds);
    owed -= static_cast<double>(frames) * frameSeconds;
    return frames;
}

// `frameSeconds` must be above zero, as waits and drags are divided by it.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> cmds, double frameSeconds)
    : cmds_(std::move(cmds)), frameSeconds_(frameSeconds) {}

// The caller must make sure that a command is left. True means progress, not completion: a tap or
// drag stays at `next_` over several calls, with `phase_` counting them.
bool ScriptPlayer::step(InputSink& sink) {
    const ScriptCommand& c = cmds_[next_];
    auto at = [&](size_t i) {
        return eng::Vec2{static_cast<float>(c.nums[i]), static_cast<float>(c.nums[i + 1])};
    };
    auto done = [&] {
        ++next_;
        // Without this reset, a tap after a drag would start in the middle and send its up without
        // a down.
        phase_ = 0;
        return true;
    };
    auto fail = [&](const std::string& why) {
        error_ = atLine(c.line, why);
        return false;
    };
    const std::string& v = c.verb;
    std::string err;
    if (v == "advance") {
        // The command counts as done at once and the wait lives on in `waiting_`. An advance that
        // rounds to no frames lets the next command run straight away.
        waiting_ = advanceFrames(c.nums[0], frameSeconds_, owed_);
        return done();
    }
    if (v == "tap") {
        // Down, one frame, up.
        last_ = at(0);
        // The up sets no wait, so with two taps in a row the first one's up and the second one's
        // down come before the same frame.
        if (phase_++ == 0) {
            sink.down(last_);
            waiting_ = 1;
            return true;
        }
        sink.up(last_);
        return done();
    }
    if (v == "drag") {
        // Down, then a move every frame along the line, then up at its end.
        const eng::Vec2 from = at(0), to = at(2);
        // At least one move is sent, even for a drag of 0 seconds. The length is rounded on its
        // own and leaves `owed_` alone.
        const long n = std::max(1L, std::lround(c.nums[4] / frameSeconds_));
        // With 0.5 s at 1/60 s, `n` is 30: phase 0 sends the down without a wait, so the first
        // move precedes the same frame; phases 1 to 30 move by thirtieths, and phase 31 sends the
        // up.
        if (phase_ == 0) {
            last_ = from;
            sink.down(from);
        } else if (phase_ <= n) {
            const float t = static_cast<float>(phase_) / static_cast<float>(n);
            last_ = from + (to - from) * t;
            sink.move(last_);
            waiting_ = 1;
        } else {
            last_ = to;
            sink.up(to);
            return done();
        }
        ++phase_;
        return true;
    }
    if (v == "down" || v == "move" || v == "up") {
        last_ = at(0);
        if (v == "down") sink.down(last_);
        if (v == "move") sink.move(last_);
        if (v == "up") sink.up(last_);
    } else if (v == "cancel") {
        if (c.nums.size() == 2) last_ = at(0);
        sink.cancel(last_);
    } else if (v == "key") {
        sink.keyBack();
    } else if (v == "background") {
        sink.background();
    } else if (v == "foreground") {
        sink.foreground();
    } else if (v == "host") {
        if (!sink.hostCallback(c.words[0], c.words.size() > 1 ? c.words[1] : "", err))
            return fail(err);
    } else if (v == "dump") {
        if (!sink.writeDump(c.words[0], err)) return fail(err);
    } else if (v == "screenshot") {
        if (!sink.screenshot(c.words[0], err)) return fail(err);
    }
    return done();
}

bool ScriptPlayer::beforeFrame(InputSink& sink) {
    // Runs commands until one asks for a wait. ended() is asked again before each piece, so
    // nothing more is sent once the game has ended.
    while (waiting_ == 0 && next_ < cmds_.size() && !sink.ended())
        if (!step(sink)) return false;
    return true;
}

bool ScriptPlayer::afterFrame(InputSink& sink) {
    // Only dumps and screenshots next in line run here. After `advance 1`, a dump is taken behind
    // the 60th frame, while a tap following it waits for the next beforeFrame.
    if (waiting_ > 0) --waiting_;
    // What the frame showed, before any later input changes it.
    while (waiting_ == 0 && next_ < cmds_.size() && !sink.ended() &&
           (cmds_[next_].verb == "dump" || cmds_[next_].verb == "screenshot"))
        if (!step(sink)) return false;
    return true;
}

bool runScript(Harness& h, const std::vector<ScriptCommand>& cmds, std::string& error) {
    ScriptPlayer p(cmds, h.frameSeconds());
    while (!h.ended()) {
        if (!p.beforeFrame(h)) break;
        // Asked after beforeFrame, so a script whose last commands need no wait ends without an
        // extra frame.
        if (p.finished() || h.ended()) return true;
        h.frame();
        if (!p.afterFrame(h)) break;
    }
    // Reached after a failed command or when the game has ended. The player sets its message only
    // on failure, so an empty one means success.
    error = p.error();
    return error.empty();
}
