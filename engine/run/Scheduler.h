// Keyed callbacks per node: one-shot after a delay (receiving the time that
// actually passed), repeating at an interval, and per-frame updates. Only
// nodes in the running scene tick. Callbacks scheduled during a frame first
// count time from the next frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

class Scheduler {
  public:
    using Fn = std::function<void(float)>;
    void scheduleOnce(Node* target, Fn fn, float delay, const std::string& key);
    void schedule(Node* target, Fn fn, float interval, const std::string& key);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void update(float dt);
    size_t timerCount() const;

  private:
    struct Timer {
        Node* target;
        std::string key;
        Fn fn;
        float delay;  // one-shot delay or repeat interval
        float elapsed = 0;
        bool repeat;
        bool removed = false;
        bool fresh = true;    // added this frame
        bool update = false;  // per-frame update() of the node
    };
    std::vector<std::shared_ptr<Timer>> timers_;
};

}  // namespace eng
