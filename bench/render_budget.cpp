// What the game's own scenes cost, with the real renderer.
//
// Memory: the peak resident size of the shaadi binary (offscreen GLES, the
// default pack) started in each scene on its own, and playing the whole game
// by itself; the whole game against the heaviest single scene, and that
// scene's loaded picture bytes against the bytes of the pictures it shows
// at once. Each run is its own process, so each peak is its own.
//
// Frame budget: every scene's steady frame at 768 x 1024 (draw calls, quads,
// ms), beside the fill-rate limit of the pixels it actually covers: opaque
// pixels at the opaque rate, blended at the blended rate, both rates
// measured here in the same run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/late.h"
#include "bench/render_fixtures.h"
#include "engine/run/Director.h"
#include "frame/SceneRegistry.h"

extern char** environ;

namespace {

using namespace benchrender;

// The game's scenes (the engine's own test scenes aside).
std::vector<std::string> gameScenes() {
    std::vector<std::string> out;
    for (const auto& s : registeredScenes())
        if (s.find("Test") == std::string::npos) out.push_back(s);
    return out;
}

// --- memory ----------------------------------------------------------------

struct Run {
    bool ok = false;
    double peakMB = 0;
    nlohmann::json dump;
};

std::string tempDir() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/shaadi-budget-XXXXXX";
        return std::string(::mkdtemp(tmpl) ? tmpl : "/tmp");
    }();
    return dir;
}

// Runs shaadi with `args` (offscreen, quiet, a final dump) and returns its
// own peak resident size.
Run runShaadi(std::vector<std::string> args) {
    const std::string dumpFile = tempDir() + "/final.json";
    std::remove(dumpFile.c_str());
    args.insert(args.begin(),
                {SHAADI_BIN, "--headless", "--offscreen", "--quiet", "--final-dump", dumpFile});
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    Run r;
    pid_t pid = 0;
    if (posix_spawn(&pid, SHAADI_BIN, nullptr, nullptr, argv.data(), environ) != 0) return r;
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return r;
    r.peakMB = static_cast<double>(use.ru_maxrss) / 1024.0;  // KiB on Linux
    std::ifstream in(dumpFile);
    if (!in) return r;
    r.dump = nlohmann::json::parse(in, nullptr, false);
    r.ok = r.dump.is_object();
    return r;
}

// Bytes of the distinct pictures that show in the dump's tree: visible,
// not fully transparent, inside the frame.
void shownPictures(const nlohmann::json& n, std::set<std::string>& seen, double& bytes,
                   float frameW, float frameH) {
    if (!n.is_object() || !n.value("visible", true)) return;
    const std::string image = n.value("image", "");
    const auto& w = n["world"];
    bool inFrame = w.is_array() && w.size() == 4 && w[0].get<double>() < frameW &&
                   w[2].get<double>() > 0 && w[1].get<double>() < frameH && w[3].get<double>() > 0;
    if (!image.empty() && n.value("type", "") == "Sprite" && n.value("opacity", 255) > 0 &&
        inFrame && seen.insert(image).second)
        bytes += n.value("width", 0.0) * n.value("height", 0.0) * 4;
    for (const auto& c : n["children"])
        shownPictures(c, seen, bytes, frameW, frameH);
}

struct Heaviest {
    double peakMB = 0;
    std::string scene;
};
Heaviest& heaviest() {
    static Heaviest h;
    return h;
}

constexpr double kMB = 1024.0 * 1024.0;

void BM_Memory_Scene(benchmark::State& state, const std::string& scene) {
    // Long enough for a scene's opening to have shown what it shows.
    const std::string script = tempDir() + "/settle.txt";
    std::ofstream(script) << "advance 6\n";
    Run r;
    for (auto _ : state)
        r = runShaadi({"--scene", scene, "--script", script});
    if (!r.ok) {
        state.SkipWithError("shaadi run failed");
        return;
    }
    std::set<std::string> seen;
    double shown = 0;
    shownPictures(r.dump["tree"], seen, shown, 1024, 1024);
    const double loaded = r.dump["loaded"].value("textureBytes", 0.0);
    state.counters["peak_MB"] = r.peakMB;
    state.counters["textures_MB"] = loaded / kMB;
    state.counters["shown_MB"] = shown / kMB;
    state.counters["loaded_x_shown"] = shown > 0 ? loaded / shown : 0;
    if (r.peakMB > heaviest().peakMB) heaviest() = {r.peakMB, scene};
}

void BM_Memory_WholeGame(benchmark::State& state) {
    Run r;
    for (auto _ : state)
        r = runShaadi({"--autoplay", "--seed", "7"});
    if (!r.ok) {
        state.SkipWithError("shaadi --autoplay failed");
        return;
    }
    state.counters["peak_MB"] = r.peakMB;
    state.counters["textures_MB"] = r.dump["loaded"].value("textureBytes", 0.0) / kMB;
    if (heaviest().peakMB > 0) {
        state.counters["x_heaviest_scene"] = r.peakMB / heaviest().peakMB;
        state.SetLabel("heaviest alone: " + heaviest().scene);
    }
}

// --- frame budget --------------------------------------------------------------

// Nanoseconds per pixel of full-frame quads in one call: blended (a picture
// with transparent texels) or opaque (drawn without blending).
struct FillRates {
    double opaqueNs = 0, blendedNs = 0;
};

const FillRates& fillRates() {
    static FillRates rates = [] {
        FillRates f;
        Game g;
        if (!g.gl) return f;
        for (bool opaque : {true, false}) {
            int tex = eng::Assets::instance().textureId(opaque ? "full.png" : "sprite64.png");
            eng::Quad q = spriteQuad({0, 0}, 1, tex);
            q.v[1].x = q.v[2].x = kFrameW;
            q.v[2].y = q.v[3].y = kFrameH;
            const int layers = 8, frames = 20;
            auto frame = [&] {
                g.gl->beginFrame({kFrameW, kFrameH});
                for (int i = 0; i < layers; ++i)
                    g.gl->drawQuad(q);
                g.gl->endFrame();
                g.gl->finish();
            };
            frame();
            auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < frames; ++i)
                frame();
            double ns =
                std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0)
                    .count();
            double px = double(frames) * layers * kFrameW * kFrameH;
            (opaque ? f.opaqueNs : f.blendedNs) = ns / px;
        }
        return f;
    }();
    return rates;
}

void BM_FrameBudget(benchmark::State& state, const std::string& scene) {
    const FillRates rates = fillRates();
    HarnessOptions o;
    o.offscreen = true;
    o.scene = scene;
    o.window = {kFrameW, kFrameH};
    o.seed = 7;
    Harness h(o);
    auto* gl = dynamic_cast<eng::GlRenderer*>(&h.renderer());
    if (!gl || rates.opaqueNs <= 0) {
        state.SkipWithError("no EGL context");
        return;
    }
    h.advance(6);  // past the opening, into the scene's steady look
    gl->finish();
    const auto s0 = gl->stats();
    double ms = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        h.frame();
        gl->finish();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                  .count();
    }
    const auto s1 = gl->stats();
    const double frames = static_cast<double>(s1.frames - s0.frames);
    if (frames <= 0) return;
    const double opaque = (s1.opaquePixels - s0.opaquePixels) / frames;
    const double blended = (s1.blendedPixels - s0.blendedPixels) / frames;
    const double limitMs = (opaque * rates.opaqueNs + blended * rates.blendedNs) / 1e6;
    state.counters["draw_calls"] = gl->drawCallsLastFrame();
    state.counters["quads"] = static_cast<double>(s1.quads - s0.quads) / frames;
    state.counters["opaque_Mpx"] = opaque / 1e6;
    state.counters["blended_Mpx"] = blended / 1e6;
    state.counters["frame_ms"] = ms / frames;
    state.counters["fill_limit_ms"] = limitMs;
    state.counters["x_limit"] = limitMs > 0 ? ms / frames / limitMs : 0;
}

// One row per scene of the game, once every scene has registered itself.
void registerSceneTables() {
    for (const auto& s : gameScenes())
        benchmark::RegisterBenchmark(("BM_Memory_Scene/" + s).c_str(), BM_Memory_Scene, s)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("BM_Memory_WholeGame", BM_Memory_WholeGame)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (const auto& s : gameScenes())
        benchmark::RegisterBenchmark(("BM_FrameBudget/" + s).c_str(), BM_FrameBudget, s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.5);
}
const bool kLate = bench::registerLate(registerSceneTables);

}  // namespace
