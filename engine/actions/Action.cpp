/*
 * Implements the clocks, easing curves, tweens, composites and instants behind the act::
 * factories. Whoever runs an action calls startWithTarget, which stores the node and lets the
 * action capture its start values, then calls step until it returns true. A timed action's step
 * turns elapsed time into a fraction for update, which computes each value afresh from the
 * captured start, so rounding does not build up from frame to frame. Composites own their
 * children, drive them through the same calls and pass unused time on. Their stopped_ flag can be
 * set from inside a child's step, so they check it as soon as that step returns.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"

namespace eng {

namespace {
// Float clocks drift by a few ulps over many frames; a step this close to
// the end counts as reaching it.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

// Resets the clock too, so a Repeat can run the same object again. Overrides call this first and
// then read their start values from the node.
void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

// Adds dt before calling update, so the first value shown is already one tick in. The finishing
// step sends exactly 1.0: with duration 1 and steps of 0.4 the fractions are 0.4, 0.8 and 1.0, and
// 0.2 is left over.
bool IntervalAction::step(float dt) {
    elapsed_ += dt;
    // Keeps a zero duration out of the division below. No time was used, so the whole of dt is
    // handed on.
    if (duration_ <= 0) {
        update(1.0f);
        leftover_ = dt;
        return true;
    }
    if (elapsed_ + kTimeEpsilon >= duration_) {
        update(1.0f);
        // Within the epsilon elapsed_ can still be just under duration_; the floor keeps a
        // negative remainder from reaching the next action.
        leftover_ = std::max(0.0f, elapsed_ - duration_);
        return true;
    }
    update(std::clamp(elapsed_ / duration_, 0.0f, 1.0f));
    return false;
}

// Hands back all of dt, so inside a sequence the following step runs in the same tick with the
// full time.
bool InstantAction::step(float dt) {
    leftover_ = dt;
    execute();
    return true;
}

// --- easing ---------------------------------------------------------------

namespace ease {

// A decaying sine around 1. With period 0.3, t = 0.15 gives about 1.35, so callers must accept
// values past 1. The ends are returned directly because the formula misses 1 slightly at t = 1
// (about 1.0005 for that period).
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

// The mirror image of elasticOut, equal to 1 - elasticOut(1 - t): it swings around 0 before the
// final rush. With period 0.3, t = 0.85 gives about -0.35.
float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
}

// Doubles t and shifts it to -1..1, then uses the elasticIn shape at half size below 0 and the
// elasticOut shape at half size above. Both halves meet at 0.5 when the original t is 0.5.
float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    t *= 2.0f;
    // A zero period would divide by zero in the sine below, so it becomes 0.45.
    if (period == 0) period = 0.3f * 1.5f;
    float s = period / 4.0f;
    t -= 1.0f;
    if (t < 0) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) * 0.5f + 1.0f;
}

}  // namespace ease

namespace {

// --- timed actions ----------------------------------------------------------

class DelayTime : public IntervalAction {
  public:
    using IntervalAction::IntervalAction;
    void update(float) override {}
};

// Serves both moveTo and moveBy: the offset is fixed at start, and update only scales it. Each
// update sets the whole position, so a move made by other code while this runs is overwritten on
// the next step.
class MoveTo : public IntervalAction {
  public:
    MoveTo(float d, Vec2 to, bool relative) : IntervalAction(d), to_(to), relative_(relative) {}
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        from_ = t->getPosition();
        delta_ = relative_ ? to_ : to_ - from_;
    }
    void update(float t) override { target_->setPosition(from_ + delta_ * t); }

  private:
    Vec2 to_, from_, delta_;
    bool relative_;
};

// With by_ set the factors multiply the scale found at start: a node at 2 scaled by 1.5 ends at 3
// and passes 2.5 halfway. Otherwise they are the end scale itself.
class ScaleTo : public IntervalAction {
  public:
    ScaleTo(float d, float sx, float sy, bool by) : IntervalAction(d), sx_(sx), sy_(sy), by_(by) {}
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        fx_ = t->getScaleX();
        fy_ = t->getScaleY();
        ex_ = by_ ? fx_ * sx_ : sx_;
        ey_ = by_ ? fy_ * sy_ : sy_;
    }
    void update(float t) override {
        target_->setScale(fx_ + (ex_ - fx_) * t, fy_ + (ey_ - fy_) * t);
    }

  private:
    float sx_, sy_;
    bool by_;
    float fx_ = 1, fy_ = 1, ex_ = 1, ey_ = 1;
};

class RotateTo : public IntervalAction {
  public:
    RotateTo(float d, float angle, bool by) : IntervalAction(d), angle_(angle), by_(by) {}
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        from_ = t->getRotation();
        if (by_) {
            // A relative turn is not folded, so 720 makes two full turns.
            diff_ = angle_;
        } else {
            // The shortest way round: the difference folded into (-180, 180].
            diff_ = std::fmod(angle_ - from_, 360.0f);
            if (diff_ > 180) diff_ -= 360;
            // From 350 to 10 the difference is -340, which becomes 20, so the node turns forward
            // through 360. Exactly -180 becomes 180, which makes half turns always go the positive
            // way.
            if (diff_ <= -180) diff_ += 360;
        }
    }
    void update(float t) override {
        // The end lands on the angle asked for; an easing's overshoot past 1
        // still turns past it.
        if (!by_ && t == 1.0f) {
            target_->setRotation(angle_);
            return;
        }
        target_->setRotation(from_ + diff_ * t);
    }

  private:
    float angle_, from_ = 0, diff_ = 0;
    bool by_;
};

class FadeTo : public IntervalAction {
  public:
    FadeTo(float d, int to) : IntervalAction(d), to_(to) {}
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        from_ = t->getOpacity();
    }
    void update(float t) override {
        // The cast drops the fraction: halfway from 255 to 0 is 127.5 and sets 127.
        target_->setOpacity(static_cast<int>(from_ + (to_ - from_) * t));
    }

  private:
    int to_, from_ = 255;
};

class TintTo : public IntervalAction {
  public:
    TintTo(float d, Color3B to) : IntervalAction(d), to_(to) {}
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        from_ = t->getColor();
    }
    void update(float t) override {
        // Clamped: an elastic ease overshoots past both ends of the range.
        auto mix = [t](uint8_t a, uint8_t b) {
            // Computed in float and clamped before the cast, since converting a float outside
            // 0..255 to uint8_t is undefined.
            float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
            return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
        };
        target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
    }

  private:
    Color3B to_, from_;
};

// A straight move with jumps_ equal parabolas added to y. At least one jump is enforced, so the
// fraction below always sweeps a whole arc.
class JumpTo : public IntervalAction {
  public:
    JumpTo(float d, Vec2 to, float h, int n, bool relative)
        : IntervalAction(d), to_(to), height_(h), jumps_(std::max(1, n)), relative_(relative) {}
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        from_ = t->getPosition();
        delta_ = relative_ ? to_ : to_ - from_;
    }
    void update(float t) override {
        // Position within the current arc. With two jumps, t = 0.25 gives 0.5, where 4 * 0.5 * 0.5
        // = 1 puts the node at full height_; at t = 1 it wraps to 0, so the move ends on the
        // target with no height left.
        float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
        float y = height_ * 4.0f * frac * (1.0f - frac) + delta_.y * t;
        target_->setPosition(from_.x + delta_.x * t, from_.y + y);
    }

  private:
    Vec2 to_, from_, delta_;
    float height_;
    int jumps_;
    bool relative_;
};

// Keeps time itself and feeds the bent fraction straight to the inner action's update. The inner
// step is never called, so the inner clock stays at 0 and the inner action must do its work in
// update.
class Ease : public IntervalAction {
  public:
    enum class Kind { In, Out, InOut };
    Ease(std::unique_ptr<IntervalAction> inner, Kind k, float period)
        : IntervalAction(inner->getDuration()),
          inner_(std::move(inner)),
          kind_(k),
          period_(period) {}
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        inner_->startWithTarget(t);
    }
    void update(float t) override {
        float e = kind_ == Kind::In    ? ease::elasticIn(t, period_)
                  : kind_ == Kind::Out ? ease::elasticOut(t, period_)
                                       : ease::elasticInOut(t, period_);
        inner_->update(e);
    }
    void stop() override { inner_->stop(); }

  private:
    std::unique_ptr<IntervalAction> inner_;
    Kind kind_;
    float period_;
};

// On a node that is not a ProgressTimer, timer_ is null and the action just lets its duration
// pass, which keeps the timing of a surrounding sequence.
class ProgressFromTo : public IntervalAction {
  public:
    ProgressFromTo(float d, float from, float to, bool fromCurrent)
        : IntervalAction(d), from_(from), to_(to), fromCurrent_(fromCurrent) {}
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        timer_ = dynamic_cast<ProgressTimer*>(t);
        // Read at every start, so a repeated run begins from the percentage the previous one
        // reached.
        if (fromCurrent_ && timer_) from_ = timer_->getPercentage();
    }
    void update(float t) override {
        if (timer_) timer_->setPercentage(from_ + (to_ - from_) * t);
    }

  private:
    float from_, to_;
    bool fromCurrent_;
    ProgressTimer* timer_ = nullptr;
};

class Animate : public IntervalAction {
  public:
    Animate(std::vector<std::string> frames, float perFrame, int loops, bool restore)
        : IntervalAction(perFrame * static_cast<float>(frames.size()) *
                         static_cast<float>(std::max(1, loops))),
          frames_(std::move(frames)),
          loops_(std::max(1, loops)),
          restore_(restore) {}
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        sprite_ = dynamic_cast<Sprite*>(t);
        if (sprite_) original_ = sprite_->getTexture();
        // Forces the first frame to be set again on a restart, even if the last run ended on the
        // same index.
        shown_ = -1;
    }
    void update(float t) override {
        if (!sprite_ || frames_.empty()) return;
        // The texture captured at start comes back in place of the last frame, not after it.
        if (t >= 1.0f && restore_) {
            sprite_->setTexture(original_);
            return;
        }
        size_t total = frames_.size() * static_cast<size_t>(loops_);
        // An easing may take t outside 0..1; the strip stays on its ends.
        float tt = std::clamp(t, 0.0f, 1.0f);
        // With 4 frames and 2 loops, t = 0.6 gives index 4, which is frame 0 of the second pass.
        // At t = 1 the product is 8, one past the end, so it is held at 7.
        size_t idx = std::min(total - 1, static_cast<size_t>(tt * static_cast<float>(total)));
        size_t frame = idx % frames_.size();
        // The texture is touched only when the frame changes, not on every tick.
        if (static_cast<int>(frame) != shown_) {
            sprite_->setTexture(frames_[frame]);
            shown_ = static_cast<int>(frame);
        }
    }

  private:
    std::vector<std::string> frames_;
    int loops_;
    bool restore_;
    Sprite* sprite_ = nullptr;
    std::string original_;
    int shown_ = -1;
};

// --- composites ---------------------------------------------------------

class Sequence : public Action {
  public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
        for (auto& s : steps_)
            duration_ += s->getDuration();
    }
    // Steps are not started here but when their turn comes in step, so each one captures its start
    // values after the steps before it have acted.
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        index_ = 0;
        started_ = false;
        stopped_ = false;
    }
    // Runs steps until one needs more time. With two delays of 0.2 and dt 0.5, the first leaves
    // 0.3, the second 0.1, and the sequence finishes with leftover 0.1. An empty sequence finishes
    // at once and hands back all of dt.
    bool step(float dt) override {
        float t = dt;
        while (index_ < steps_.size()) {
            Action* cur = steps_[index_].get();
            if (!started_) {
                cur->startWithTarget(target_);
                started_ = true;
            }
            bool done = cur->step(t);
            // A step that removed the node (or stopped this sequence) ends it:
            // the steps after it never run.
            if (stopped_) return true;
            if (!done) return false;
            t = cur->leftover();
            ++index_;
            started_ = false;
        }
        leftover_ = t;
        return true;
    }
    // started_ stays true while a step is running, so a stop made from within that step is still
    // passed to it. Steps not yet reached were never started and are not told.
    void stop() override {
        stopped_ = true;
        if (index_ < steps_.size() && started_) steps_[index_]->stop();
    }
    float getDuration() const override { return duration_; }

  private:
    std::vector<ActionPtr> steps_;
    size_t index_ = 0;
    bool started_ = false;
    bool stopped_ = false;
    float duration_ = 0;
};

// Runs its parts side by side; the duration is that of the longest. Unlike Sequence it starts them
// all together, so each part captures the node's state before any part has moved it.
class Spawn : public Action {
  public:
    explicit Spawn(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
        for (auto& p : parts_)
            duration_ = std::max(duration_, p->getDuration());
        done_.assign(parts_.size(), false);
    }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        for (auto& p : parts_)
            p->startWithTarget(t);
        done_.assign(parts_.size(), false);
        stopped_ = false;
    }
    // Every unfinished part gets the full dt, and finished ones are skipped. With no parts it is
    // done at once.
    bool step(float dt) override {
        bool all = true;
        float left = dt;
        for (size_t i = 0; i < parts_.size(); ++i) {
            if (!done_[i]) {
                done_[i] = parts_[i]->step(dt);
                if (stopped_) return true;  // a part removed the node
                // The part that ends last leaves the least time: parts of 0.2 and 0.5 given dt 0.6
                // leave 0.4 and 0.1, so 0.1 is passed on. Parts finished in earlier ticks do not
                // count.
                if (done_[i]) left = std::min(left, parts_[i]->leftover());
            }
            all = all && done_[i];
        }
        if (all) leftover_ = left;
        return all;
    }
    void stop() override {
        stopped_ = true;
        for (size_t i = 0; i < parts_.size(); ++i)
            if (!done_[i]) parts_[i]->stop();
    }
    float getDuration() const override { return duration_; }

  private:
    std::vector<ActionPtr> parts_;
    std::vector<bool> done_;
    bool stopped_ = false;
    float duration_ = 0;
};

// Reuses one inner object for every round, restarting it each time, so relative actions build on
// where the last round ended.
class Repeat : public Action {
  public:
    Repeat(ActionPtr inner, int times) : inner_(std::move(inner)), times_(times) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        count_ = 0;
        stopped_ = false;
        inner_->startWithTarget(t);
    }
    // One call may complete several rounds: a body of 0.3 given dt 0.7 finishes twice and starts a
    // third round with 0.1. With a positive count, a body of no length uses up no time, so all its
    // rounds can run in a single tick until count_ ends the loop.
    bool step(float dt) override {
        // The loop below runs the body before it counts, so zero rounds must be caught first.
        if (times_ == 0) {
            leftover_ = dt;
            return true;
        }
        float t = dt;
        for (;;) {
            bool done = inner_->step(t);
            if (stopped_) return true;  // the body removed the node
            if (!done) return false;
            ++count_;
            t = inner_->leftover();
            if (times_ > 0 && count_ >= times_) {
                leftover_ = t;
                return true;
            }
            // Restarted before the time check, so the next tick finds a body ready to step.
            inner_->startWithTarget(target_);
            // A body of no length repeated for ever runs once per tick.
            if (t <= 0 || (times_ < 0 && inner_->getDuration() <= 0)) return false;
        }
    }
    void stop() override {
        stopped_ = true;
        inner_->stop();
    }
    // Endless repeats report 0, so a Sequence or Spawn containing one has a getDuration that
    // leaves it out.
    float getDuration() const override {
        return times_ < 0 ? 0 : inner_->getDuration() * static_cast<float>(times_);
    }

  private:
    ActionPtr inner_;
    int times_;  // < 0: for ever
    int count_ = 0;
    bool stopped_ = false;
};

// --- instants -----------------------------------------------------------

class CallFunc : public InstantAction {
  public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override {
        // An empty function is skipped, since calling an empty std::function throws.
        if (fn_) fn_();
    }

  private:
    std::function<void()> fn_;
};

class Place : public InstantAction {
  public:
    explicit Place(Vec2 p) : p_(p) {}
    void execute() override { target_->setPosition(p_); }

  private:
    Vec2 p_;
};

// Modes are 0 to hide, 1 to show and 2 to toggle. The toggle reads visibility when it runs, not
// when the action is created.
class SetVisible : public InstantAction {
  public:
    explicit SetVisible(int mode) : mode_(mode) {}
    void execute() override {
        target_->setVisible(mode_ == 2 ? !target_->isVisible() : mode_ == 1);
    }

  private:
    int mode_;
};

class RemoveSelf : public InstantAction {
  public:
    // ActionManager's update holds a retain on the node during the step, so target_ outlives this
    // call there.
    void execute() override { target_->removeFromParent(true); }
};

// Takes ownership out of a only when the cast succeeds; on failure a still owns its action, which
// lets easeWith return it.
std::unique_ptr<IntervalAction> asInterval(ActionPtr& a) {
    if (auto* iv = dynamic_cast<IntervalAction*>(a.get())) {
        a.release();
        return std::unique_ptr<IntervalAction>(iv);
    }
    return nullptr;
}

// Composites and instants do not derive from IntervalAction and so come back without easing. A
// null also comes back as null.
ActionPtr easeWith(ActionPtr inner, Ease::Kind k, float period) {
    auto iv = asInterval(inner);
    if (!iv) return inner;
    return std::make_unique<Ease>(std::move(iv), k, period);
}

}  // namespace

namespace act {

ActionPtr delay(float s) {
    return std::make_unique<DelayTime>(s);
}
ActionPtr moveTo(float s, Vec2 to) {
    return std::make_unique<MoveTo>(s, to, false);
}
// The offset is applied to the position at each start, so repeating this keeps travelling, while a
// repeated moveTo stays put after its first round.
ActionPtr moveBy(float s, Vec2 by) {
    return std::make_unique<MoveTo>(s, by, true);
}
ActionPtr scaleTo(float s, float k) {
    return std::make_unique<ScaleTo>(s, k, k, false);
}
ActionPtr scaleTo(float s, float sx, float sy) {
    return std::make_unique<ScaleTo>(s, sx, sy, false);
}
ActionPtr scaleBy(float s, float k) {
    return std::make_unique<ScaleTo>(s, k, k, true);
}
ActionPtr rotateTo(float s, float deg) {
    return std::make_unique<RotateTo>(s, deg, false);
}
ActionPtr rotateBy(float s, float deg) {
    return std::make_unique<RotateTo>(s, deg, true);
}
// Fades from the current opacity, not from 0; a node already at 255 shows no change.
ActionPtr fadeIn(float s) {
    return std::make_unique<FadeTo>(s, 255);
}
ActionPtr fadeOut(float s) {
    return std::make_unique<FadeTo>(s, 0);
}
ActionPtr fadeTo(float s, int o) {
    return std::make_unique<FadeTo>(s, std::clamp(o, 0, 255));
}
ActionPtr jumpTo(float s, Vec2 to, float h, int n) {
    return std::make_unique<JumpTo>(s, to, h, n, false);
}
ActionPtr jumpBy(float s, Vec2 by, float h, int n) {
    return std::make_unique<JumpTo>(s, by, h, n, true);
}
ActionPtr tintTo(float s, Color3B to) {
    return std::make_unique<TintTo>(s, to);
}

ActionPtr easeElasticIn(ActionPtr a, float p) {
    return easeWith(std::move(a), Ease::Kind::In, p);
}
ActionPtr easeElasticOut(ActionPtr a, float p) {
    return easeWith(std::move(a), Ease::Kind::Out, p);
}
ActionPtr easeElasticInOut(ActionPtr a, float p) {
    return easeWith(std::move(a), Ease::Kind::InOut, p);
}

// Null entries are dropped because the constructor dereferences each step.
ActionPtr sequence(std::vector<ActionPtr> steps) {
    std::erase(steps, nullptr);
    return std::make_unique<Sequence>(std::move(steps));
}
ActionPtr spawn(std::vector<ActionPtr> parts) {
    std::erase(parts, nullptr);
    return std::make_unique<Spawn>(std::move(parts));
}
// Negative counts become 0 here, because Repeat takes a negative count to mean endless.
ActionPtr repeat(ActionPtr inner, int times) {
    return std::make_unique<Repeat>(std::move(inner), std::max(0, times));
}
ActionPtr repeatForever(ActionPtr inner) {
    return std::make_unique<Repeat>(std::move(inner), -1);
}

ActionPtr callFunc(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}
ActionPtr place(Vec2 at) {
    return std::make_unique<Place>(at);
}
ActionPtr show() {
    return std::make_unique<SetVisible>(1);
}
ActionPtr hide() {
    return std::make_unique<SetVisible>(0);
}
ActionPtr toggleVisibility() {
    return std::make_unique<SetVisible>(2);
}
ActionPtr removeSelf() {
    return std::make_unique<RemoveSelf>();
}

ActionPtr animate(std::vector<std::string> frames, float perFrame, int loops, bool restore) {
    return std::make_unique<Animate>(std::move(frames), perFrame, loops, restore);
}

ActionPtr progressFromTo(float s, float from, float to) {
    return std::make_unique<ProgressFromTo>(s, from, to, false);
}
// The 0 is a placeholder that the timer's own percentage replaces at start.
ActionPtr progressTo(float s, float to) {
    return std::make_unique<ProgressFromTo>(s, 0, to, true);
}

}  // namespace act
}  // namespace eng
