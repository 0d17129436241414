// The director runs one scene on a clock that advances by a fixed step per
// frame (1/60 s by default), in the window as in headless runs. A frame:
// posted main-thread work, actions, scheduled callbacks, a pending scene
// switch, drawing, then the autorelease pool. Scene replacement happens at
// the end of the frame, directly or through a fade to black and back; during
// a fade both scenes run and no input reaches either.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Math.h"

namespace eng {

class ActionManager;
class Scheduler;
class EventDispatcher;
class Renderer;
class SoundEngine;
class KeyValueStore;
class Random;
class Assets;
class RenderContext;

enum class ResolutionPolicy { ExactFit };

// The window (or headless frame) and the design resolution on it.
class View {
  public:
    explicit View(std::string name = "", Size framePixels = {768, 1024})
        : name_(std::move(name)), frame_(framePixels) {}
    const std::string& getName() const { return name_; }
    Size getFrameSize() const { return frame_; }
    void setFrameSize(Size s) { frame_ = s; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy p = ResolutionPolicy::ExactFit);
    Size getDesignResolutionSize() const { return design_; }
    // Window pixels (top-left origin) -> design units (bottom-left origin),
    // each axis stretched on its own.
    Vec2 viewToDesign(Vec2 view) const;
    Vec2 designToView(Vec2 design) const;

  private:
    std::string name_;
    Size frame_;
    Size design_{768, 1024};
};

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0;
};

class Director {
  public:
    static Director& instance();
    static Director* getInstance() { return &instance(); }

    // Host wiring. Subsystems are owned by the host; the director only uses them.
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* getRenderer() const { return renderer_; }
    // Without a sound engine (none set, or no device) the game plays to a
    // silent one, so callers never check.
    void setSound(SoundEngine* s) { sound_ = s; }
    SoundEngine& sound() const;
    // The store is reached from the host's threads too.
    void setStore(KeyValueStore* s) { store_.store(s); }
    KeyValueStore* getStore() const { return store_.load(); }
    void setView(std::shared_ptr<View> v) { view_ = std::move(v); }
    View* getOpenGLView() const { return view_.get(); }
    void setGLContextAttrs(GLContextAttrs a) { glAttrs_ = a; }
    GLContextAttrs getGLContextAttrs() const { return glAttrs_; }

    ActionManager& actions() { return *actions_; }
    Scheduler& scheduler() { return *scheduler_; }
    EventDispatcher& events() { return *events_; }
    EventDispatcher* getEventDispatcher() { return events_.get(); }

    // --- scenes ------------------------------------------------------------
    void runWithScene(Scene* s);
    // At the end of the frame. Of several requests in one frame the last wins.
    void replaceScene(Scene* s);
    // Through black: the old scene fades out over half the time, the new one
    // in over the rest. 0 seconds switches at the end of the frame.
    void replaceScene(Scene* s, float fadeSeconds);
    Scene* getRunningScene() const { return running_; }
    // The scene being entered during a fade, else the running one.
    Scene* getCurrentScene() const { return incoming_ ? incoming_ : running_; }
    bool isInTransition() const { return incoming_ != nullptr; }
    // 0..1 darkness of the fade overlay (0 when no fade runs).
    float fadeLevel() const;

    // --- loop --------------------------------------------------------------
    // One frame of `dt` seconds (the host passes the animation interval).
    void tick(float dt);
    void tick() { tick(interval_); }
    void setAnimationInterval(float seconds) { interval_ = seconds; }
    float getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { stats_ = on; }
    void setProjection2D() {}
    // Pause stops drawing, actions and scheduled callbacks (the clock and the
    // main-thread queue still run).
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Ends the loop; the host exits after the current frame.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }
    // Seconds on the game clock since start-up. Readable from any thread
    // (host calls are stamped with it wherever they come from).
    double getTime() const { return time_.load(std::memory_order_relaxed); }
    long getFrameCount() const { return frames_; }

    // Work from other threads, run at the start of the next frame.
    void postToMain(std::function<void()> fn);

    // Design size of the frame (from the view).
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Vec2 convertToGL(Vec2 view) const;
    Vec2 convertToUI(Vec2 design) const;

    // Performs a requested replacement now instead of at the end of the frame
    // (start-up, tests).
    void applyPendingScene() {
        if (next_) switchScene();
    }

    // Draws the current frame into the renderer (skipped by a null renderer).
    void drawFrame();

    // Drops every scene, listener, action and timer (tests, shutdown).
    void reset();

  private:
    Director();
    void switchScene();
    // `pending`: a scene about to come in, whose pictures are kept too.
    void finishFade(Scene* pending = nullptr);
    // Lets the renderer and the sound engine free what no scene that stays
    // (or comes) uses.
    void releaseUnused(Scene* pending);
    // Loads the incoming scene's pictures over the frames before it shows.
    void preloadIncoming(float dt);
    void drawScene(Scene* s, RenderContext& ctx);

    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<EventDispatcher> events_;
    Renderer* renderer_ = nullptr;
    SoundEngine* sound_ = nullptr;
    std::atomic<KeyValueStore*> store_{nullptr};
    std::shared_ptr<View> view_;
    GLContextAttrs glAttrs_;

    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    float nextFade_ = 0;
    Scene* incoming_ = nullptr;  // during a fade
    float fadeTotal_ = 0, fadeElapsed_ = 0;
    std::vector<int> preload_;  // the incoming scene's pictures, in order
    size_t preloaded_ = 0;

    float interval_ = 1.0f / 60.0f;
    bool stats_ = false;
    bool paused_ = false;
    bool ended_ = false;
    std::atomic<double> time_{0};
    long frames_ = 0;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
};

// The application object the game derives from; the host calls it.
class Application {
  public:
    virtual ~Application();
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    static Application* getInstance();

  protected:
    Application();
};

}  // namespace eng
