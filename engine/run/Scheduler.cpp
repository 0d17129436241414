#include "engine/run/Scheduler.h"

#include <algorithm>
#include <memory>

#include "engine/core/Node.h"

namespace eng {

namespace {
constexpr float kTimeEpsilon = 1e-5f;
const std::string kUpdateKey = "__update";
}  // namespace

void Scheduler::scheduleOnce(Node* target, Fn fn, float delay, const std::string& key) {
    unschedule(target, key);
    timers_.push_back(std::make_shared<Timer>(
        Timer{target, key, std::move(fn), std::max(0.0f, delay), 0, false, false, true, false}));
}

void Scheduler::schedule(Node* target, Fn fn, float interval, const std::string& key) {
    unschedule(target, key);
    timers_.push_back(std::make_shared<Timer>(
        Timer{target, key, std::move(fn), std::max(0.0f, interval), 0, true, false, true, false}));
}

void Scheduler::scheduleUpdate(Node* target) {
    if (isScheduled(target, kUpdateKey)) return;
    timers_.push_back(
        std::make_shared<Timer>(Timer{target, kUpdateKey, nullptr, 0, 0, true, false, true, true}));
}

void Scheduler::unscheduleUpdate(Node* target) {
    unschedule(target, kUpdateKey);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& t : timers_) {
        if (!t->removed && t->target == target && t->key == key) t->removed = true;
    }
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->removed = true;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) {
        return !t->removed && t->target == target && t->key == key;
    });
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->removed; }));
}

void Scheduler::update(float dt) {
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
    // Timers added during this pass start counting next frame.
    for (auto& t : timers_)
        t->fresh = false;
    auto snapshot = timers_;
    for (auto& t : snapshot) {
        if (t->removed || t->fresh) continue;
        Node* target = t->target;
        if (!target->isRunning()) continue;
        if (t->update) {
            target->retain();
            target->update(dt);
            target->release();
            continue;
        }
        t->elapsed += dt;
        if (t->elapsed + kTimeEpsilon < t->delay) continue;
        float passed = t->elapsed;
        if (t->repeat) {
            t->elapsed = 0;
        } else {
            t->removed = true;
        }
        // Keep the callable alive even if the callback unschedules itself.
        Fn fn = t->fn;
        target->retain();
        if (fn) fn(passed);
        target->release();
    }
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
}

}  // namespace eng
