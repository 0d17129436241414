// Shared by the render benchmarks: fixture images in a temporary asset
// folder, a headless game with the offscreen GLES renderer, and the sprite
// list that every renderer under comparison draws.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/media/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "host/Harness.h"

namespace benchrender {

inline constexpr int kFrameW = 768, kFrameH = 1024;

// A soft disc of `size` pixels: transparent corners, as sprites have.
inline eng::Image disc(int size, uint8_t r, uint8_t g, uint8_t b) {
    eng::Image img{size, size, std::vector<uint8_t>(size_t(size) * size_t(size) * 4)};
    float c = (static_cast<float>(size) - 1) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / (c + 0.5f);
            float a = std::clamp(1.5f - 1.5f * d, 0.0f, 1.0f);
            uint8_t* p = &img.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = r, p[1] = g, p[2] = b, p[3] = static_cast<uint8_t>(a * 255);
        }
    }
    return img;
}

inline eng::Image gradient(int w, int h) {
    eng::Image img{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / w), p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = 120, p[3] = 255;
        }
    }
    return img;
}

// The temporary asset folder, written once per process.
inline const std::string& fixtureDir() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/shaadi-bench-XXXXXX";
        std::string d = ::mkdtemp(tmpl) ? tmpl : "/tmp";
        std::string err;
        eng::writePng(d + "/sprite8.png", disc(8, 250, 200, 40), err);
        eng::writePng(d + "/sprite64.png", disc(64, 250, 200, 40), err);
        eng::writePng(d + "/other64.png", disc(64, 40, 200, 250), err);
        eng::writePng(d + "/brush.png", disc(32, 255, 255, 255), err);
        eng::writePng(d + "/spark.png", disc(16, 255, 255, 255), err);
        eng::writePng(d + "/full.png", gradient(kFrameW, kFrameH), err);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(fixtureDir(), ec);
        });
        return d;
    }();
    return dir;
}

// A headless game without launch, drawing offscreen; gl == nullptr when no
// EGL context can be made.
struct Game {
    Game() {
        HarnessOptions o;
        o.launch = false;
        o.offscreen = true;
        o.assets = fixtureDir();
        o.window = {kFrameW, kFrameH};
        harness = std::make_unique<Harness>(o);
        gl = dynamic_cast<eng::GlRenderer*>(&harness->renderer());
    }
    std::unique_ptr<Harness> harness;
    eng::GlRenderer* gl = nullptr;
};

struct SpriteAt {
    float x, y;  // bottom-left, design units = pixels
};

// The same pseudo-random placements for every renderer.
inline std::vector<SpriteAt> placements(int count, int size) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> px(0, static_cast<float>(kFrameW - size));
    std::uniform_real_distribution<float> py(0, static_cast<float>(kFrameH - size));
    std::vector<SpriteAt> out(static_cast<size_t>(count));
    for (auto& s : out)
        s = {std::floor(px(rng)), std::floor(py(rng))};
    return out;
}

inline eng::Quad spriteQuad(SpriteAt at, float size, int texture) {
    eng::Quad q;
    q.texture = texture;
    float x0 = at.x, y0 = at.y, x1 = at.x + size, y1 = at.y + size;
    q.v[0] = {x0, y0, 0, 1};
    q.v[1] = {x1, y0, 1, 1};
    q.v[2] = {x1, y1, 1, 0};
    q.v[3] = {x0, y1, 0, 0};
    return q;
}

}  // namespace benchrender
