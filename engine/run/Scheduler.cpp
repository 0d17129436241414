#include "engine/run/Scheduler.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace eng {

namespace {
constexpr float kTimeEpsilon = 1e-5f;
const std::string kUpdateKey = "__update";
}  // namespace

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (Timer* t : it->second)
        if (t->key == key) return t;
    return nullptr;
}

void Scheduler::drop(Timer* t) {
    t->removed = true;
    ++removed_;
    auto it = byTarget_.find(t->target);
    if (it == byTarget_.end()) return;
    std::erase(it->second, t);
    if (it->second.empty()) byTarget_.erase(it);
}

void Scheduler::compact() {
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
    removed_ = 0;
}

void Scheduler::add(Node* target, const std::string& key, Fn fn, float delay, bool repeat,
                    bool update) {
    if (!target) return;
    if (Timer* old = find(target, key)) drop(old);
    // Cancelled timers are freed in bulk; between frames they could pile up.
    if (!updating_ && removed_ > 64 && removed_ * 2 > timers_.size()) compact();
    auto t = std::make_unique<Timer>(
        Timer{target, key, std::move(fn), std::max(0.0f, delay), 0, repeat, false, update});
    t->fresh = framing_ && !updating_;
    byTarget_[target].push_back(t.get());
    timers_.push_back(std::move(t));
}

void Scheduler::scheduleOnce(Node* target, Fn fn, float delay, const std::string& key) {
    add(target, key, std::move(fn), delay, false, false);
}

void Scheduler::schedule(Node* target, Fn fn, float interval, const std::string& key) {
    add(target, key, std::move(fn), interval, true, false);
}

void Scheduler::scheduleUpdate(Node* target) {
    if (isScheduled(target, kUpdateKey)) return;
    add(target, kUpdateKey, nullptr, 0, true, true);
}

void Scheduler::unscheduleUpdate(Node* target) {
    unschedule(target, kUpdateKey);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = find(target, key)) drop(t);
}

void Scheduler::unscheduleAll(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Timer* t : it->second) {
        t->removed = true;
        ++removed_;
    }
    byTarget_.erase(it);
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

size_t Scheduler::timerCount() const {
    return timers_.size() - removed_;
}

void Scheduler::update(float dt) {
    // Timers added during this pass lie beyond `count` and start counting
    // next frame. Timers are reached by index: callbacks may add more.
    updating_ = true;
    framing_ = false;
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i].get();
        if (t->removed) continue;
        // This frame's step led up to the moment it was set: it is skipped
        // even if the node only starts to run at the end of the frame (a
        // scene built now), or the timer would start a frame late.
        const bool fresh = t->fresh;
        t->fresh = false;
        Node* target = t->target;
        if (!target->isRunning()) continue;
        if (t->update) {
            target->retain();
            target->update(dt);
            target->release();
            continue;
        }
        if (fresh) continue;
        t->elapsed += dt;
        if (t->elapsed + kTimeEpsilon < t->delay) continue;
        float passed = t->elapsed;
        if (t->repeat) {
            t->elapsed = 0;
        } else {
            drop(t);
        }
        // `t` stays allocated until the pass ends, even if the callback
        // cancels or replaces it.
        target->retain();
        if (t->fn) t->fn(passed);
        target->release();
    }
    updating_ = false;
    if (removed_ > 0) compact();
}

}  // namespace eng
