// Frame time of 10,000 sprites from one image on the offscreen GLES
// renderer, batched and with one draw call per sprite, against SDL2's own 2D
// renderer drawing the same list (its GLES 2 and its software back ends),
// and the fill-rate limit: one draw call of as many pixels as the 64 x 64
// frame covers. Every frame ends with the GPU finished (glFinish or a
// one-pixel readback), so the times are what a frame costs.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "bench/render_fixtures.h"

namespace {

using namespace benchrender;

constexpr int kSprites = 10000;

void drawSprites(benchmark::State& state, int size, bool batched) {
    Game g;
    if (!g.gl) {
        state.SkipWithError("no EGL context");
        return;
    }
    g.gl->setBatching(batched);
    int tex = eng::Assets::instance().textureId(size == 8 ? "sprite8.png" : "sprite64.png");
    std::vector<eng::Quad> quads;
    for (const auto& at : placements(kSprites, size))
        quads.push_back(spriteQuad(at, static_cast<float>(size), tex));
    eng::Size design{kFrameW, kFrameH};
    for (auto _ : state) {
        g.gl->beginFrame(design);
        for (const auto& q : quads)
            g.gl->drawQuad(q);
        g.gl->endFrame();
        g.gl->finish();
    }
    state.counters["draw_calls"] = g.gl->drawCallsLastFrame();
    state.counters["sprites"] = kSprites;
}

void BM_Gles_Batched(benchmark::State& s) {
    drawSprites(s, static_cast<int>(s.range(0)), true);
}
void BM_Gles_CallPerSprite(benchmark::State& s) {
    drawSprites(s, static_cast<int>(s.range(0)), false);
}
BENCHMARK(BM_Gles_Batched)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gles_CallPerSprite)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fill-rate limit: full-frame quads in one draw call, as many pixels in
// all as 10,000 sprites of 64 x 64; blended (the sprites' picture, arg 0) or
// of an opaque picture, which is drawn without blending (arg 1).
void BM_Gles_FillRate(benchmark::State& state) {
    Game g;
    if (!g.gl) {
        state.SkipWithError("no EGL context");
        return;
    }
    int tex = eng::Assets::instance().textureId(state.range(0) ? "full.png" : "sprite64.png");
    const long pixels = long(kSprites) * 64 * 64;
    const long frame = long(kFrameW) * kFrameH;
    const long full = pixels / frame;
    const long rest = pixels - full * frame;  // one last strip of the remainder
    std::vector<eng::Quad> quads;
    for (long i = 0; i < full; ++i) {
        eng::Quad q = spriteQuad({0, 0}, 1, tex);
        q.v[1].x = q.v[2].x = kFrameW;
        q.v[2].y = q.v[3].y = kFrameH;
        quads.push_back(q);
    }
    eng::Quad strip = quads.back();
    strip.v[2].y = strip.v[3].y = static_cast<float>(rest) / kFrameW;
    quads.push_back(strip);
    for (auto _ : state) {
        g.gl->beginFrame({kFrameW, kFrameH});
        for (const auto& q : quads)
            g.gl->drawQuad(q);
        g.gl->endFrame();
        g.gl->finish();
    }
    state.counters["draw_calls"] = g.gl->drawCallsLastFrame();
    state.counters["Mpixels"] = static_cast<double>(pixels) / 1e6;
}
BENCHMARK(BM_Gles_FillRate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- SDL2's 2D renderer on the same list -------------------------------------

SDL_Texture* loadTexture(SDL_Renderer* r, const std::string& name) {
    eng::Image img;
    std::string err;
    if (!eng::decodePng(fixtureDir() + "/" + name, img, err)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                        img.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void sdlFrames(benchmark::State& state, SDL_Renderer* r, int size) {
    SDL_Texture* tex = loadTexture(r, size == 8 ? "sprite8.png" : "sprite64.png");
    if (!tex) {
        state.SkipWithError("texture upload failed");
        return;
    }
    std::vector<SDL_Rect> rects;
    for (const auto& at : placements(kSprites, size))
        rects.push_back(
            {static_cast<int>(at.x), kFrameH - static_cast<int>(at.y) - size, size, size});
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const auto& d : rects)
            SDL_RenderCopy(r, tex, nullptr, &d);
        SDL_RenderPresent(r);
        // A one-pixel readback waits for the frame, like glFinish.
        SDL_Rect one{0, 0, 1, 1};
        uint32_t px = 0;
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
        benchmark::DoNotOptimize(px);
    }
    state.counters["sprites"] = kSprites;
    SDL_DestroyTexture(tex);
}

void BM_SdlRenderer_Gles2(benchmark::State& state) {
    // SDL's offscreen video driver gives a GLES 2 context without X.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, kFrameW, kFrameH, SDL_WINDOW_OPENGL);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name) != "opengles2") {
        state.SkipWithError("no opengles2 SDL_Renderer");
    } else {
        sdlFrames(state, r, static_cast<int>(state.range(0)));
    }
    if (r) SDL_DestroyRenderer(r);
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_SdlRenderer_Software(benchmark::State& state) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) {
        state.SkipWithError(SDL_GetError());
    } else {
        sdlFrames(state, r, static_cast<int>(state.range(0)));
        SDL_DestroyRenderer(r);
    }
    if (target) SDL_FreeSurface(target);
}

BENCHMARK(BM_SdlRenderer_Gles2)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlRenderer_Software)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
