// The headless game: the same start-up as the phone, on a virtual clock
// advancing 1/60 s per frame, with the null (or offscreen) renderer and the
// recording sound engine. Used by the `shaadi` runner and by scenario tests.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "host/DesktopHost.h"
#include "host/Script.h"

namespace eng {
class Renderer;
class RecordingSoundEngine;
class SoundEngine;
class KeyValueStore;
class Node;
class Scene;
}  // namespace eng

struct HarnessOptions {
    uint32_t seed = 1;
    std::string storePath;        // empty = a fresh temporary file
    std::string assets;           // empty = the default pack
    std::string scene;            // start here instead of the splash
    eng::Size window{768, 1024};  // window pixels
    bool offscreen = false;       // real GLES rendering without a window
    bool launch = true;           // run the application's launch
    bool videoFails = false;
    bool echoLog = false;
    // The window's wiring (not owned): draw with this renderer instead of the
    // null or offscreen one, and let the recording sound engine forward every
    // call to a real one.
    eng::Renderer* renderer = nullptr;
    eng::SoundEngine* soundOut = nullptr;
};

class Harness : public InputSink {
  public:
    explicit Harness(HarnessOptions opts = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs whole frames until `seconds` have passed (rounded to frames).
    void advance(double seconds);
    void frame();
    // The length of one frame on the game clock.
    double frameSeconds() const;
    // Design-frame coordinates (origin bottom-left).
    void down(eng::Vec2 p) override;
    void move(eng::Vec2 p) override;
    void up(eng::Vec2 p) override;
    void cancel(eng::Vec2 p) override;
    // The script's own tap and drag, played through the same player.
    void tap(eng::Vec2 p);
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds);
    void keyBack() override;
    void background() override;
    void foreground() override;
    // rewardedClosed, rewardedCompleted, rewardedInterstitialClosed,
    // rewardedInterstitialCompleted (arg true|false), scaleView (ratio).
    // Returns false for an unknown name or argument.
    bool hostCallback(const std::string& name, const std::string& arg);
    bool hostCallback(const std::string& name, const std::string& arg, std::string& error) override;
    // Whether hostCallback would accept these (checked before a script runs).
    static bool isHostCallback(const std::string& name, const std::string& arg);

    nlohmann::json dump() const;
    // The dump as a file; false unless every byte reached it.
    bool writeDump(const std::string& path, std::string& error) override;
    bool screenshot(const std::string& path, std::string& error) override;
    bool ended() const override;

    // Lookups for tests.
    eng::Scene* scene() const;
    std::string sceneName() const;
    eng::Node* findByImage(const std::string& image, int nth = 0) const;
    // Particle systems loaded from `file` anywhere in the running scene.
    int countParticles(const std::string& file) const;
    eng::RecordingSoundEngine& sound() { return *sound_; }
    const eng::RecordingSoundEngine& sound() const { return *sound_; }
    eng::Renderer& renderer() { return *active_; }
    eng::KeyValueStore& store() { return *store_; }
    DesktopHost& host() { return host_; }
    double time() const;
    const HarnessOptions& options() const { return opts_; }

  private:
    HarnessOptions opts_;
    std::string tempDir_;
    std::unique_ptr<eng::Renderer> renderer_;
    eng::Renderer* active_ = nullptr;  // renderer_ or the injected one
    std::unique_ptr<eng::RecordingSoundEngine> sound_;
    std::unique_ptr<eng::KeyValueStore> store_;
    DesktopHost host_;
    bool touching_ = false;
};

// Default asset folder (the committed pack).
std::string defaultAssetsDir();
// The class name of the scene's layer, as the registry names it.
std::string sceneClassName(const eng::Scene* s);
