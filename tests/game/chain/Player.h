// A player for the whole-game run: one harness, one finger, and the lookups
// every level's solver needs. The finger is kept in the space of the layer it
// plays on (where the scenes place their nodes) and sent in design units, so
// the level layer's vertical squeeze is taken care of in one place.
// Every input it sends is also written down as a shaadi script, so the whole
// run can be replayed through the scripted runner.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/media/Assets.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"
#include "frame/LevelScene.h"
#include "frame/SceneTable.h"
#include "host/Harness.h"

namespace chain {

inline eng::Vec2 centre(const eng::Node* n) {
    eng::Rect r = n->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

inline bool anyEmitting(const eng::Node* n, const std::string& file) {
    if (auto* p = dynamic_cast<const eng::ParticleSystem*>(n);
        p && p->getFile() == file && p->isEmitting())
        return true;
    for (const eng::Node* k : n->getChildren())
        if (anyEmitting(k, file)) return true;
    return false;
}

class Player {
  public:
    explicit Player(HarnessOptions o) : h(std::make_unique<Harness>(o)) {}

    // The input so far as a script (with the frames since the last input).
    std::string script() {
        flushIdle();
        return script_;
    }
    // Ends the run (the director is one per process, so a replay needs this).
    void quit() { h.reset(); }

    Harness& harness() { return *h; }

    // The running scene's level layer, as its own class.
    template <class T>
    T* layer() const {
        if (!h->scene()) return nullptr;
        for (eng::Node* c : h->scene()->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    eng::Node* firstLayer() const {
        if (!h->scene() || h->scene()->getChildren().empty()) return nullptr;
        return h->scene()->getChildren().front();
    }
    LevelScene* level() const { return layer<LevelScene>(); }

    // The class of the scene on screen once any fade into it is over ("" while
    // fading), so that input is not sent to a scene that cannot take it yet.
    std::string settledScene() const {
        auto& d = eng::Director::instance();
        return d.isInTransition() ? "" : sceneClassName(d.getRunningScene());
    }
    bool arrive(const std::string& className, double limit) {
        return waitFor([&] { return settledScene() == className; }, limit);
    }
    // The level scene's own listener is registered and on, and so is the
    // dispatcher as a whole (some scenes switch all input off).
    bool inputLive() const {
        LevelScene* l = level();
        return l && l->touchListener() && l->touchListener()->isEnabled() &&
               eng::Director::instance().events().isEnabled();
    }
    bool waitForInput(double limit = 8) {
        return waitFor([&] { return inputLive(); }, limit);
    }

    // The frame's next button: the layer's "setting_next.png" standing at the
    // scene table's spot (scenes have other arrows with the same picture).
    eng::Sprite* nextButton() const {
        LevelScene* l = level();
        if (!l) return nullptr;
        const eng::Vec2 at = l->row().next.at(l->tallOffset());
        for (eng::Node* c : l->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(c);
                s && s->getTexture() == "setting_next.png" && s->getPosition() == at)
                return s;
        return nullptr;
    }
    // Revealed: scenes either grow it from scale 0 or light a transparent one.
    bool nextShown() const {
        const eng::Sprite* n = nextButton();
        return n && n->isVisible() && n->getOpacity() == 255 && n->getScale() > 0.5f;
    }

    // The finger plays on `space` (layer coordinates) from now on.
    void on(eng::Node* space) { space_ = space; }
    eng::Vec2 frame(eng::Vec2 p) const { return space_->convertToWorldSpace(p); }
    eng::Vec2 layerOf(const eng::Node* n) const { return space_->convertToNodeSpace(centre(n)); }

    void down(eng::Vec2 p) {
        finger_ = p;
        record("down", frame(p));
        h->down(frame(p));
    }
    void downOn(const eng::Node* n) { down(layerOf(n)); }
    void move(eng::Vec2 p) {
        finger_ = p;
        record("move", frame(p));
        h->move(frame(p));
    }
    void up() {
        record("up", frame(finger_));
        h->up(frame(finger_));
    }
    eng::Vec2 finger() const { return finger_; }
    // Moves the held finger to `to` in steps of at most `step` layer units;
    // stops early (false) once `stop` holds.
    bool walk(eng::Vec2 to, float step = 4.0f, const std::function<bool()>& stop = {}) {
        float d = finger_.distance(to);
        int n = std::max(1, static_cast<int>(std::ceil(d / step)));
        eng::Vec2 from = finger_;
        for (int i = 1; i <= n; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
            if (stop && stop()) return false;
        }
        return true;
    }

    void tap(const eng::Node* n, double settle = 0) {
        record("tap", centre(n));
        h->tap(centre(n));
        if (settle > 0) advance(settle);
    }
    // A tap at a point of the finger's layer.
    void tapAt(eng::Vec2 p, double settle = 0) {
        finger_ = p;
        record("tap", frame(p));
        h->tap(frame(p));
        if (settle > 0) advance(settle);
    }
    void advance(double s) {
        const double t = h->time();
        h->advance(s);
        idle_ += std::lround((h->time() - t) / eng::Director::instance().getAnimationInterval());
    }
    // Runs frame by frame until `done` holds, at most `limit` seconds.
    bool waitFor(const std::function<bool()>& done, double limit) {
        const double until = h->time() + limit;
        while (!done()) {
            if (h->time() >= until || h->ended()) return false;
            h->frame();
            ++idle_;
        }
        return true;
    }

    // The shared celebration (setParticle's flower fall) anywhere in the scene.
    int celebrations() const { return h->countParticles("flowerFall_Main1.plist"); }
    int plays(const std::string& file) const {
        int n = 0;
        for (const auto& c : h->sound().calls())
            n += c.op == "effect.play" && c.file == file;
        return n;
    }
    // Every asset the run could not load so far, space-separated.
    static std::string missingAssets() {
        std::string s;
        for (const auto& a : eng::Assets::instance().misses())
            s += (s.empty() ? "" : " ") + a;
        return s;
    }

  private:
    void flushIdle() {
        if (idle_ == 0) return;
        char line[64];
        std::snprintf(line, sizeof line, "advance %.9g\n",
                      static_cast<double>(idle_) *
                          static_cast<double>(eng::Director::instance().getAnimationInterval()));
        script_ += line;
        idle_ = 0;
    }
    void record(const char* verb, eng::Vec2 at) {
        flushIdle();
        char line[96];
        std::snprintf(line, sizeof line, "%s %.9g %.9g\n", verb, static_cast<double>(at.x),
                      static_cast<double>(at.y));
        script_ += line;
    }

    std::unique_ptr<Harness> h;
    std::string script_;
    long idle_ = 0;  // frames run since the last input
    eng::Node* space_ = nullptr;
    eng::Vec2 finger_;
};

}  // namespace chain
