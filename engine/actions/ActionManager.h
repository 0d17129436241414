// Runs every node's actions once per frame. Actions started during the
// frame's update first step on the next frame; an action that finishes is
// dropped at once, so it no longer counts as running.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class ActionManager {
  public:
    Action* add(Node* target, ActionPtr action);
    void removeAll(Node* target);
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    Action* getByTag(const Node* target, int tag) const;
    int count(const Node* target) const;
    void update(float dt);
    size_t targetCount() const { return byTarget_.size(); }

  private:
    struct Running {
        std::shared_ptr<Action> action;
        bool started = false;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Running>>;
    std::unordered_map<const Node*, List> byTarget_;
    std::vector<Node*> order_;  // targets in the order they first got an action
    bool updating_ = false;
};

}  // namespace eng
