// Shared set-up of the engine tests: a fresh director with a 768 x 1024
// design frame and a running scene, frames that drain the autorelease pool,
// and a temporary asset folder for images and property lists written by the
// test itself.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/media/Assets.h"
#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"

namespace enginetest {

inline constexpr float kFrame = 1.0f / 60.0f;

// A temporary folder removed at the end of the test.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "shaadi-et-XXXXXX").string();
        if (char* d = ::mkdtemp(tmpl.data())) path_ = d;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& text) const;

  private:
    std::string path_;
};

// Writes a w x h opaque PNG named `name` into `dir`.
void writeTestPng(const TempDir& dir, const std::string& name, int w, int h);

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    eng::Director& director() { return eng::Director::instance(); }
    eng::EventDispatcher& events() { return eng::Director::instance().events(); }
    // The running scene and a layer in it that tests add their nodes to.
    eng::Scene* scene() const { return scene_; }
    eng::Layer* layer() const { return layer_; }

    // One director frame of 1/60 s (the pool is drained at its end).
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            eng::Director::instance().tick(kFrame);
    }
    // Touches in design units (converted to window pixels like the host does).
    void touchDown(eng::Vec2 p, int id = 0);
    void touchMove(eng::Vec2 p, int id = 0);
    void touchUp(eng::Vec2 p, int id = 0);
    void touchCancel(eng::Vec2 p, int id = 0);

    // Images and property lists go here; Assets looks here during the test.
    TempDir assets_;

  private:
    eng::Scene* scene_ = nullptr;
    eng::Layer* layer_ = nullptr;
};

}  // namespace enginetest
