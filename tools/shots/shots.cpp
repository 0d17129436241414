// shots --out DIR [--assets DIR]
//
// Screenshots of every scene as a player sees it, for looking at the art
// again after a change: the game plays itself (portrait, 768 x 1024) and each
// scene is taken when it has settled, half-way through its play and just
// after it is solved; then every scene is started on its own in a landscape
// window (1024 x 768) and taken once it has settled. Everything goes through
// the offscreen renderer, so no display is needed.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "frame/SceneRegistry.h"
#include "host/Autoplay.h"
#include "host/Harness.h"

namespace {

// Whether a loading screen covers the scene (on the way in or out of it).
bool loadingShown(const Harness& h) {
    for (int k = 0;; ++k) {
        const eng::Node* n = h.findByImage("Loadingbg.png", k);
        if (!n) return false;
        bool shown = true;
        for (const eng::Node* p = n; p && shown; p = p->getParent())
            shown = p->isVisible() && p->getScaleX() != 0;
        // a loading screen may also wait parked far off the frame
        const eng::Size c = n->getContentSize();
        const eng::Vec2 a = n->convertToWorldSpace({0, 0});
        const eng::Vec2 b = n->convertToWorldSpace({c.width, c.height});
        const bool onFrame = std::max(a.x, b.x) > 0 && std::min(a.x, b.x) < 768 &&
                             std::max(a.y, b.y) > 0 && std::min(a.y, b.y) < 1024;
        if (shown && onFrame && n->getOpacity() > 0) return true;
    }
}

struct Visit {
    std::string scene;
    double arrived = 0;
    double left = -1;  // when its loading screen came up, or the next scene arrived
};

// One whole play on the null renderer: when each scene settled and when it
// was last seen uncovered.
std::vector<Visit> timeline(const std::string& assets) {
    HarnessOptions o;
    o.assets = assets;
    Harness h(o);
    HarnessFinger finger(h);
    Autoplay player(finger);
    std::vector<Visit> visits;
    player.onArrived = [&](const std::string& s) {
        if (!visits.empty() && visits.back().left < 0) visits.back().left = h.time();
        visits.push_back({s, h.time()});
    };
    while (!player.finished() && !player.stuck() && !h.ended()) {
        player.beforeFrame();
        h.frame();
        if (!visits.empty() && visits.back().left < 0 &&
            (loadingShown(h) || h.sceneName() != visits.back().scene))
            visits.back().left = h.time();
    }
    if (!visits.empty() && visits.back().left < 0) visits.back().left = h.time();
    if (player.stuck()) std::fprintf(stderr, "shots: %s\n", player.error().c_str());
    return visits;
}

bool take(Harness& h, const std::string& path) {
    std::string error;
    if (!h.screenshot(path, error)) {
        std::fprintf(stderr, "shots: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

struct Shot {
    double at;
    std::string scene, path;
};

// Replays the same play with real rendering (same seed, same finger) and
// takes each scene just before the player's first touch, half-way, and on its
// last frame before the loading screen covers it.
bool portrait(const std::string& out, const std::string& assets) {
    const double frame = 1.0 / 60;
    std::vector<Shot> shots;
    int n = 0;
    for (const Visit& v : timeline(assets)) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d", ++n);
        const std::string base = out + "/portrait-" + prefix + "-" + v.scene;
        const double start = std::max(0.0, v.arrived - frame),
                     end = std::max(start, v.left - frame);
        shots.push_back({start, v.scene, base + "-1-start.png"});
        shots.push_back({(start + end) / 2, v.scene, base + "-2-middle.png"});
        shots.push_back({end, v.scene, base + "-3-end.png"});
    }
    HarnessOptions o;
    o.assets = assets;
    o.offscreen = true;
    Harness h(o);
    HarnessFinger finger(h);
    Autoplay player(finger);
    bool ok = true;
    size_t next = 0;
    while (next < shots.size() && !player.stuck() && !h.ended()) {
        while (next < shots.size() && shots[next].at <= h.time() + 1e-9) {
            if (h.sceneName() != shots[next].scene) {
                std::fprintf(stderr, "shots: %s: the replay is in %s\n", shots[next].path.c_str(),
                             h.sceneName().c_str());
                ok = false;
            }
            ok = take(h, shots[next++].path) && ok;
        }
        player.beforeFrame();
        h.frame();
    }
    if (player.stuck()) {
        std::fprintf(stderr, "shots: %s\n", player.error().c_str());
        ok = false;
    }
    return ok && next == shots.size();
}

// Every scene started on its own: the shell's screens in portrait too (the
// game plays through them without settling), every scene in landscape.
bool alone(const std::string& out, const std::string& assets) {
    bool ok = true;
    for (const std::string& scene : registeredScenes()) {
        if (scene == "EngineTestScene") continue;  // the engine's own test bench
        const bool shell =
            scene == "SplashScreen" || scene == "MainScreen" || scene == "LevelScreen";
        for (bool wide : {false, true}) {
            if (!wide && !shell) continue;
            HarnessOptions o;
            o.assets = assets;
            o.offscreen = true;
            o.scene = scene;
            o.window = wide ? eng::Size{1024, 768} : eng::Size{768, 1024};
            Harness h(o);
            h.advance(3.0);  // past the frame's squeeze and the touch delay
            ok = take(h, out + (wide ? "/landscape-" : "/portrait-00-") + scene + ".png") && ok;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, assets;
    for (int k = 1; k + 1 < argc; k += 2) {
        const std::string a = argv[k];
        if (a == "--out") {
            out = argv[k + 1];
        } else if (a == "--assets") {
            assets = argv[k + 1];
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: shots --out DIR [--assets DIR]\n");
        return 2;
    }
    const bool ok = portrait(out, assets) && alone(out, assets);
    std::printf("shots: written to %s\n", out.c_str());
    return ok ? 0 : 1;
}
