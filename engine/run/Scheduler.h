// Keyed callbacks per node: one-shot after a delay (receiving the time that
// actually passed), repeating at an interval, and per-frame updates. Only
// nodes in the running scene tick. Callbacks scheduled during the scheduler's
// own pass first count time from the next frame.
//
// Timers are kept in scheduling order (the order they fire in within a
// frame) and indexed by node, so scheduling, cancelling and asking about a
// key cost the same however many other timers exist. Cancelled timers are
// only marked, and freed after the pass (or once they pile up between
// frames), so a callback may cancel or replace itself.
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
    // The director's frame has begun (its clock already moved): timers set
    // from now until this frame's update are set at the new time and must
    // not count the step that led to it.
    void beginFrame() { framing_ = true; }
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
        bool update = false;  // per-frame update() of the node
        bool fresh = false;   // set during the frame, before its update
    };
    void add(Node* target, const std::string& key, Fn fn, float delay, bool repeat, bool update);
    Timer* find(const Node* target, const std::string& key) const;
    void drop(Timer* t);  // marks it removed and forgets it from its node's list
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;  // in scheduling order
    std::unordered_map<const Node*, std::vector<Timer*>> byTarget_;
    size_t removed_ = 0;  // marked but not yet freed
    bool updating_ = false;
    bool framing_ = false;
};

}  // namespace eng
