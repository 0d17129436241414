/*
 * Runs the frame loop and moves scenes through three pointers: a request waits in `next_`, fades
 * in as `incoming_` and ends as `running_`. A scene is retained when it is accepted, and that one
 * reference travels with the pointer until the scene leaves, is replaced by a later request or is
 * dropped by reset(). While a scene runs, replaceScene() only records the request; tick() later
 * calls switchScene(), which cuts over at once or starts a fade that finishFade() completes.
 * Preloading, texture release and drawing read the same pointers to decide which scenes count.
 */
#include "engine/run/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/core/Ref.h"
#include "engine/media/Sound.h"
#include "engine/render/Renderer.h"
#include "engine/run/EventDispatcher.h"
#include "engine/run/Scheduler.h"

namespace eng {

// --- View -----------------------------------------------------------------

void View::setDesignResolutionSize(float w, float h, ResolutionPolicy) {
    design_ = {w, h};
}

// Flips y as well as scaling: with a 384x512 frame and a 768x1024 design, (96, 128) becomes (192,
// 768). An empty frame axis uses factor 1 instead of dividing by zero.
Vec2 View::viewToDesign(Vec2 v) const {
    float sx = frame_.width > 0 ? design_.width / frame_.width : 1;
    float sy = frame_.height > 0 ? design_.height / frame_.height : 1;
    return {v.x * sx, (frame_.height - v.y) * sy};
}

Vec2 View::designToView(Vec2 d) const {
    float sx = design_.width > 0 ? frame_.width / design_.width : 1;
    float sy = design_.height > 0 ? frame_.height / design_.height : 1;
    return {d.x * sx, frame_.height - d.y * sy};
}

// --- Director ---------------------------------------------------------------

Director& Director::instance() {
    static Director d;
    return d;
}

SoundEngine& Director::sound() const {
    static SilentSoundEngine silent;
    return sound_ ? *sound_ : silent;
}

Director::Director()
    : actions_(std::make_unique<ActionManager>()),
      scheduler_(std::make_unique<Scheduler>()),
      events_(std::make_unique<EventDispatcher>()),
      view_(std::make_shared<View>()) {}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size{};
}
Vec2 Director::convertToGL(Vec2 v) const {
    return view_ ? view_->viewToDesign(v) : v;
}
Vec2 Director::convertToUI(Vec2 d) const {
    return view_ ? view_->designToView(d) : d;
}

void Director::runWithScene(Scene* s) {
    if (running_) {
        replaceScene(s);
        return;
    }
    if (!s) return;
    s->retain();
    running_ = s;
    running_->onEnter();
}

void Director::replaceScene(Scene* s) {
    replaceScene(s, 0);
}

void Director::replaceScene(Scene* s, float fadeSeconds) {
    if (!s) return;
    // With nothing to replace, the scene starts at once and the fade is dropped.
    if (!running_) {
        runWithScene(s);
        return;
    }
    // Retained before the old request is released, in case both are the same scene.
    s->retain();
    if (next_) next_->release();  // the last request of a frame wins
    next_ = s;
    nextFade_ = std::max(0.0f, fadeSeconds);
}

float Director::fadeLevel() const {
    if (!incoming_ || fadeTotal_ <= 0) return 0;
    float half = fadeTotal_ * 0.5f;
    float t = fadeElapsed_;
    // For a 2 second fade this gives 0.5 at 0.5 s, 1 at 1 s and 0.5 again at 1.5 s.
    return t < half ? t / half : std::max(0.0f, 1.0f - (t - half) / half);
}

void Director::postToMain(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

void Director::finishFade(Scene* pending) {
    Scene* old = running_;
    // Swapped before the exit calls, so code they run already sees the new scene as the running
    // one.
    running_ = incoming_;
    incoming_ = nullptr;
    old->onExit();
    old->cleanup();
    old->release();
    events_->setBlocked(false);
    preload_.clear();
    releaseUnused(pending);
}

void Director::releaseUnused(Scene* pending) {
    if (renderer_ && !renderer_->isNull()) {
        std::vector<int> keep;
        // switchScene() has already cleared `next_` and not yet set `incoming_`, so without
        // `pending` the coming scene's textures would be missing from the list.
        for (Scene* s : {running_, incoming_, pending}) {
            if (!s) continue;
            std::vector<int> t = s->textures();
            keep.insert(keep.end(), t.begin(), t.end());
        }
        std::sort(keep.begin(), keep.end());
        renderer_->keepOnlyTextures(keep);
    }
    if (sound_) sound_->releaseUnused();
}

void Director::preloadIncoming(float dt) {
    if (preloaded_ >= preload_.size() || !renderer_) return;
    // Spread evenly over the frames left before the incoming scene shows, so
    // no single frame of the fade decodes them all.
    float left = fadeTotal_ * 0.5f - fadeElapsed_;
    size_t frames = left > 0 && dt > 0 ? static_cast<size_t>(std::ceil(left / dt)) : 1;
    size_t remaining = preload_.size() - preloaded_;
    // Rounds up so none is left over: 10 pictures over 4 frames load as 3, 3, 2 and 2. Once the
    // midpoint has passed, `frames` is 1 and the rest load together.
    size_t now = (remaining + std::max<size_t>(frames, 1) - 1) / std::max<size_t>(frames, 1);
    for (size_t i = 0; i < now; ++i)
        renderer_->preloadTexture(preload_[preloaded_++]);
}

void Director::switchScene() {
    Scene* next = next_;
    // Cleared first, so a request made by the enter or exit calls below is kept for a later frame.
    next_ = nullptr;
    float fade = nextFade_;
    // A new request during a fade finishes the fade at once.
    if (incoming_) finishFade(next);
    if (fade <= 0) {
        Scene* old = running_;
        running_ = next;
        old->onExit();
        old->cleanup();
        running_->onEnter();
        old->release();
        releaseUnused(nullptr);
        return;
    }
    incoming_ = next;
    fadeTotal_ = fade;
    fadeElapsed_ = 0;
    incoming_->onEnter();
    events_->setBlocked(true);
    preload_.clear();
    preloaded_ = 0;
    // Read after onEnter(), so pictures of nodes added there can be included.
    if (renderer_ && !renderer_->isNull()) preload_ = incoming_->textures();
}

void Director::tick(float dt) {
    time_.store(time_.load(std::memory_order_relaxed) + dt, std::memory_order_relaxed);
    ++frames_;
    if (!paused_) {
        actions_->beginFrame();
        scheduler_->beginFrame();
    }
    std::vector<std::function<void()>> work;
    {
        // Only the swap holds the lock. Posted work may therefore call postToMain() itself, and
        // what it posts waits for the next frame.
        std::lock_guard<std::mutex> lock(queueMutex_);
        work.swap(queue_);
    }
    for (auto& fn : work)
        fn();

    if (!paused_) {
        actions_->update(dt);
        scheduler_->update(dt);
        if (incoming_) {
            fadeElapsed_ += dt;
            // The tolerance absorbs rounding in the summed steps, which could otherwise make a
            // fade last one frame longer.
            if (fadeElapsed_ + 1e-5f >= fadeTotal_) finishFade();
        }
        if (next_) switchScene();
        if (incoming_) preloadIncoming(dt);
        drawFrame();
    }
    AutoreleasePool::instance().drain();
}

void Director::drawScene(Scene* s, RenderContext& ctx) {
    if (s) s->visit(ctx, Affine::identity());
}

void Director::drawFrame() {
    if (!renderer_ || renderer_->isNull()) return;
    Size design = getWinSize();
    renderer_->beginFrame(design);
    RenderContext ctx(*renderer_);
    // First half of a fade shows the old scene, second half the new one.
    bool showIncoming = incoming_ && fadeElapsed_ >= fadeTotal_ * 0.5f;
    drawScene(showIncoming ? incoming_ : running_, ctx);
    float dark = fadeLevel();
    if (dark > 0) {
        ctx.quad(Affine::identity(), design, 0, -1, colors::Black,
                 static_cast<int>(dark * 255.0f + 0.5f), kBlendPremultiplied);
    }
    renderer_->endFrame();
}

void Director::reset() {
    if (next_) next_->release();
    next_ = nullptr;
    for (Scene* s : {incoming_, running_}) {
        if (!s) continue;
        s->onExit();
        s->cleanup();
        s->release();
    }
    incoming_ = running_ = nullptr;
    preload_.clear();
    preloaded_ = 0;
    events_->removeAll();
    events_->setEnabled(true);
    events_->setBlocked(false);
    // Drained before the managers are replaced, so anything destroyed here can still reach the old
    // ones.
    AutoreleasePool::instance().drain();
    actions_ = std::make_unique<ActionManager>();
    scheduler_ = std::make_unique<Scheduler>();
    paused_ = ended_ = false;
    time_.store(0);
    frames_ = 0;
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
}

// --- Application ------------------------------------------------------------

namespace {
Application* g_app = nullptr;
}

Application::Application() {
    g_app = this;
}
Application::~Application() {
    // An older application destroyed late must not clear a newer one's registration.
    if (g_app == this) g_app = nullptr;
}
Application* Application::getInstance() {
    return g_app;
}

}  // namespace eng
