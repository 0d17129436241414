// Timed and instant actions run on nodes. An action is created when it is
// started; `step(dt)` advances it by dt seconds and returns whether it
// finished, leaving any time it did not use in `leftover()` so that a
// sequence passes through as many finished steps as one tick allows.
// Timed actions capture their start values on their first step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace eng {

class Action {
  public:
    virtual ~Action() = default;
    // Called once before the first step.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds; true when finished.
    virtual bool step(float dt) = 0;
    // Stopped from outside before finishing.
    virtual void stop() {}
    virtual float getDuration() const { return 0; }
    float leftover() const { return leftover_; }
    Node* getTarget() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }

  protected:
    Node* target_ = nullptr;
    float leftover_ = 0;
    int tag_ = -1;
};

// An action with a duration: update(t) with t in 0..1.
class IntervalAction : public Action {
  public:
    explicit IntervalAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    void startWithTarget(Node* target) override;
    bool step(float dt) override;
    float getDuration() const override { return duration_; }
    float getElapsed() const { return elapsed_; }
    // t in 0..1 (easings may overshoot)
    virtual void update(float t) = 0;

  protected:
    float duration_;
    float elapsed_ = 0;
};

// A zero-length action that does its work on its first step.
class InstantAction : public Action {
  public:
    bool step(float dt) override;
    virtual void execute() = 0;
};

// Easing curves, plain functions of t in 0..1.
namespace ease {
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
}  // namespace ease

// Factories. Every action is a fresh object owned by whoever runs it.
namespace act {

ActionPtr delay(float seconds);
ActionPtr moveTo(float seconds, Vec2 to);
ActionPtr moveBy(float seconds, Vec2 by);
ActionPtr scaleTo(float seconds, float s);
ActionPtr scaleTo(float seconds, float sx, float sy);
ActionPtr scaleBy(float seconds, float s);
// Shortest way round to `degrees`.
ActionPtr rotateTo(float seconds, float degrees);
ActionPtr rotateBy(float seconds, float degrees);
ActionPtr fadeIn(float seconds);   // to 255
ActionPtr fadeOut(float seconds);  // to 0
ActionPtr fadeTo(float seconds, int opacity);
ActionPtr jumpTo(float seconds, Vec2 to, float height, int jumps);
ActionPtr jumpBy(float seconds, Vec2 by, float height, int jumps);
ActionPtr tintTo(float seconds, Color3B to);

// Easings wrap a timed action (anything else is returned unchanged).
ActionPtr easeElasticIn(ActionPtr inner, float period = 0.3f);
ActionPtr easeElasticOut(ActionPtr inner, float period = 0.3f);
ActionPtr easeElasticInOut(ActionPtr inner, float period = 0.3f);

ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> parts);
template <class... A>
ActionPtr sequence(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(v));
}
template <class... A>
ActionPtr spawn(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return spawn(std::move(v));
}
ActionPtr repeat(ActionPtr inner, int times);
ActionPtr repeatForever(ActionPtr inner);

ActionPtr callFunc(std::function<void()> fn);
ActionPtr place(Vec2 at);
ActionPtr show();
ActionPtr hide();
ActionPtr toggleVisibility();
ActionPtr removeSelf();

// Shows each image of `frames` on the target sprite for `perFrame` seconds.
// `loops` plays the whole strip that many times. With `restore` the first
// picture returns at the end.
ActionPtr animate(std::vector<std::string> frames, float perFrame, int loops = 1,
                  bool restore = false);

// Progress timers: percentage from/to (0..100).
ActionPtr progressFromTo(float seconds, float fromPercent, float toPercent);
ActionPtr progressTo(float seconds, float toPercent);

}  // namespace act
}  // namespace eng
