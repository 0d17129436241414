// The `shaadi` executable: the game in a window, or headless on a virtual
// clock (optionally scripted, optionally rendering offscreen).
#include <cstdio>

#include "engine/run/Director.h"
#include "frame/SceneRegistry.h"
#include "host/Autoplay.h"
#include "host/Harness.h"
#include "host/Options.h"
#include "host/Script.h"
#include "host/SessionRecorder.h"
#ifdef SHAADI_HAVE_GL
#include "host/Window.h"
#endif

namespace {

// Returns 2 when the script can't be loaded and 1 for a later failure. Autoplay takes precedence:
// with both set, the script is loaded but not played.
int runHeadless(const RunOptions& o) {
    std::vector<ScriptCommand> cmds;
    std::string err;
    if (!o.script.empty() && !loadScript(o.script, cmds, err)) {
        std::fprintf(stderr, "shaadi: %s\n", err.c_str());
        return 2;
    }
    Harness h(o.harness);
    int status = 0;
    if (o.autoplay) {
        SessionRecorder rec;
        if (!o.record.empty() &&
            !rec.open(o.record, eng::Director::instance().getAnimationInterval())) {
            std::fprintf(stderr, "shaadi: cannot write %s\n", o.record.c_str());
            return 1;
        }
        // The recorder is passed even without a recording path; it is then not open, and its
        // methods do nothing.
        if (!autoplayHeadless(h, err, &rec)) {
            std::fprintf(stderr, "shaadi: autoplay %s\n", err.c_str());
            status = 1;
        }
        // Closed explicitly because the destructor would discard the result, hiding an incomplete
        // recording.
        if (!rec.close()) {
            std::fprintf(stderr, "shaadi: cannot write %s completely\n", o.record.c_str());
            status = status ? status : 1;
        }
    } else if (!o.script.empty()) {
        if (!runScript(h, cmds, err)) {
            std::fprintf(stderr, "shaadi: %s: %s\n", o.script.c_str(), err.c_str());
            status = 1;
        }
    } else {
        // A negative value selects 10 seconds, while 0 is kept as 0.
        h.advance(o.seconds >= 0 ? o.seconds : 10.0);
    }
    // Also reached after a failed autoplay or script, so the dump shows the state the run stopped
    // in; a failed dump doesn't replace an earlier status.
    if (!o.finalDump.empty() && !h.writeDump(o.finalDump, err)) {
        std::fprintf(stderr, "shaadi: %s\n", err.c_str());
        status = status ? status : 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions o;
    std::string err;
    bool help = false;
    if (!parseOptions(argc, argv, o, err, help)) {
        std::fprintf(stderr, "shaadi: %s\n%s", err.c_str(), usageText());
        return 2;
    }
    if (help) {
        // Requested help goes to stdout with status 0; after a bad option the same text goes to
        // stderr with status 2.
        std::printf("%s", usageText());
        return 0;
    }
    // A mistyped class name would otherwise play the splash and pass.
    if (!o.harness.scene.empty() && !hasScene(o.harness.scene)) {
        std::fprintf(stderr, "shaadi: --scene: no scene named \"%s\"\n", o.harness.scene.c_str());
        return 2;
    }
    if (o.headless) return runHeadless(o);
#ifdef SHAADI_HAVE_GL
    return runWindow(o);
#else
    std::fprintf(stderr, "shaadi: built without a window (SDL2/GLES missing); use --headless\n");
    return 2;
#endif
}
