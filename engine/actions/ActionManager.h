// Runs every node's actions once per frame. Actions started during the
// frame's update first step on the next frame; an action that finishes is
// dropped at once, so it no longer counts as running.
//
// Each node with actions owns one slot, kept in the order nodes first got an
// action; lookups by node are a hash away, so starting, stopping and
// counting cost the same with 100 or 100,000 running nodes. While the update
// runs, stopped actions are only marked (the step on the stack may belong to
// one of them) and swept out after their node's turn.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class ActionManager {
  public:
    Action* add(Node* target, ActionPtr action);
    void removeAll(Node* target);
    // Stops `action` if `target` still runs it. The pointer is only compared,
    // so it may be one that has finished (and been freed) since.
    void remove(const Node* target, Action* action);
    // The same without knowing the node (searches every node's actions).
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    Action* getByTag(const Node* target, int tag) const;
    int count(const Node* target) const;
    void update(float dt);
    // The director's frame has begun: actions started from now until this
    // frame's update start at the new time and take their first step next
    // frame, like those started during the update.
    void beginFrame() {
        ++epoch_;
        framing_ = true;
    }
    // Nodes that run at least one action.
    size_t targetCount() const;

  private:
    struct Running {
        ActionPtr action;
        uint64_t epoch = 0;  // the update it was added during (0: between frames)
        bool removed = false;
    };
    struct Slot {
        Node* target = nullptr;
        std::vector<Running> actions;
        int live = 0;  // entries not removed
    };
    Slot* slotOf(const Node* target);
    const Slot* slotOf(const Node* target) const;
    void stop(Slot& slot, size_t i);
    void sweep(Slot& slot);
    void compact();

    std::unordered_map<const Node*, size_t> index_;  // node -> slot
    std::vector<Slot> slots_;
    size_t emptySlots_ = 0;
    uint64_t epoch_ = 0;
    bool updating_ = false;
    bool framing_ = false;
};

}  // namespace eng
