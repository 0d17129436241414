/*
 * Turns the command line into a RunOptions and holds the help text shown to the user. The parser
 * walks the arguments once, left to right, writing straight into the caller's struct, so a
 * repeated option takes its last value and a failure leaves the earlier options already set. Rules
 * that involve two options are checked after the loop, so the order in which they were typed does
 * not matter.
 */
#include "host/Options.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// The adjacent literals join into one static string that the caller must not free. Nothing ties
// this text to the parser: a new option needs both a line here and a branch in parseOptions.
const char* usageText() {
    return "usage: shaadi [options]\n"
           "  --headless            run on a virtual clock, no window, no sound device\n"
           "  --offscreen           (with --headless) render for real, without a window\n"
           "  --script FILE         run the commands of FILE, then exit\n"
           "  --seed N              seed of the random source\n"
           "  --store FILE          key-value store file (headless: a fresh one by default)\n"
           "  --scene CLASS         start in this scene instead of the splash\n"
           "  --assets DIR          asset folder (default: the committed pack)\n"
           "  --window WxH          window size in pixels (default 768x1024)\n"
           "  --record FILE         (window, or with --autoplay) write what was played as a "
           "script\n"
           "  --final-dump FILE     write a dump when the run ends\n"
           "  --seconds S           (headless, no script) run this long\n"
           "  --autoplay            the game plays itself from the splash to the bedroom's end\n"
           "                        (headless: exit 0 there, 1 naming the scene it got stuck in)\n"
           "  --video-fails         the simulated rewarded video fails\n"
           "  --log                 debug lines to standard error (the default)\n"
           "  --quiet               debug lines only to the dump, not to standard error\n";
}

// `help` is reset on entry, while `error` is written only on failure.
bool parseOptions(int argc, char** argv, RunOptions& o, std::string& error, bool& help) {
    help = false;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as it stands and moves `i` past it, so the loop does not read it
        // as an option: in `--seconds -1` the -1 reaches the number check.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Returns at once as a success: later arguments are not looked at, and the checks
            // after the loop are skipped.
            help = true;
            return true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offscreen") {
            o.harness.offscreen = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--video-fails") {
            o.harness.videoFails = true;
        } else if (a == "--log") {
            quiet = false;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--record") {
            if (!value(o.record)) return false;
        } else if (a == "--final-dump") {
            if (!value(o.finalDump)) return false;
        } else if (a == "--store") {
            if (!value(o.harness.storePath)) return false;
        } else if (a == "--scene") {
            if (!value(o.harness.scene)) return false;
        } else if (a == "--assets") {
            if (!value(o.harness.assets)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            unsigned long s = std::strtoul(v.c_str(), &end, 10);
            // An empty value needs its own test, since strtoul would leave `end` on the terminator
            // and give 0. The range is tested before the cast, which would turn 4294967296 into 0.
            if (v.empty() || *end || s > 0xffffffffUL) {
                error = "--seed expects a number from 0 to 4294967295";
                return false;
            }
            o.harness.seed = static_cast<uint32_t>(s);
            // A given seed of 1 looks the same as the default, so this flag tells them apart.
            o.seedGiven = true;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.seconds = std::strtod(v.c_str(), &end);
            // strtod also reads "inf" and "nan", hence the finite test. Refusing negatives keeps
            // the default of -1 distinct from any length given.
            if (v.empty() || *end || !std::isfinite(o.seconds) || o.seconds < 0) {
                error = "--seconds expects a non-negative number";
                return false;
            }
        } else if (a == "--window") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char x = 0;
            // All three conversions must succeed: 768x1024 gives 768, 'x' and 1024, while 768*1024
            // fails on the separator.
            if (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w <= 0 || h <= 0 ||
                w > 16384 || h > 16384) {
                error = "--window expects WIDTHxHEIGHT, e.g. 768x1024";
                return false;
            }
            o.harness.window = {static_cast<float>(w), static_cast<float>(h)};
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // HarnessOptions starts with the echo off; parsing turns it on unless --quiet was the last of
    // --log and --quiet.
    o.harness.echoLog = !quiet;
    if (o.autoplay && !o.script.empty()) {
        error = "--autoplay and --script both play the game: give one";
        return false;
    }
    if (o.harness.offscreen && !o.headless) {
        error = "--offscreen needs --headless";
        return false;
    }
    return true;
}
