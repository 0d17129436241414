// A headless game with the offscreen GLES renderer and no launch: each test
// builds a small scene of engine nodes over fixture images written into a
// temporary asset folder, draws a frame and reads its pixels. One design
// unit is one pixel (the frame is 768 x 1024, origin bottom-left).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/media/Assets.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/run/Director.h"
#include "host/Harness.h"

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Colour channels within `tol` of each other (alpha is not compared).
inline ::testing::AssertionResult near(Rgba got, Rgba want, int tol = 3) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
        std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

class PixelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/shaadi-pixels-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        HarnessOptions o;
        o.launch = false;
        o.offscreen = true;
        o.assets = dir_;
        harness_ = std::make_unique<Harness>(o);
        gl_ = dynamic_cast<eng::GlRenderer*>(&harness_->renderer());
        if (!gl_) GTEST_SKIP() << "no EGL context could be made (see the log): no pixel tests";
        scene_ = eng::Scene::create();
        eng::Director::instance().runWithScene(scene_);
    }
    void TearDown() override {
        harness_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A fixture image of w x h, every pixel from `pick(x, y)` (y = 0 is the
    // top row), straight alpha.
    template <class F>
    void image(const std::string& name, int w, int h, F pick) {
        eng::Image img{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Rgba c = pick(x, y);
                uint8_t* p = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = uint8_t(c.a);
            }
        }
        std::string err;
        ASSERT_TRUE(eng::writePng(dir_ + "/" + name, img, err)) << err;
    }
    void solid(const std::string& name, int w, int h, Rgba c) {
        image(name, w, h, [c](int, int) { return c; });
    }

    // Draws one frame and keeps its pixels.
    void draw() {
        harness_->frame();
        ASSERT_TRUE(gl_->readFrame(w_, h_, pixels_));
    }
    // The pixel at design point (x, y), origin bottom-left.
    Rgba at(float x, float y) const {
        int px = static_cast<int>(x), py = h_ - 1 - static_cast<int>(y);
        if (px < 0 || py < 0 || px >= w_ || py >= h_) return {-1, -1, -1, -1};
        const uint8_t* p = &pixels_[(size_t(py) * size_t(w_) + size_t(px)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    std::string dir_;
    std::unique_ptr<Harness> harness_;
    eng::GlRenderer* gl_ = nullptr;
    eng::Scene* scene_ = nullptr;
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> pixels_;
};

inline constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
