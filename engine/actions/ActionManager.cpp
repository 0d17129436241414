#include "engine/actions/ActionManager.h"

#include <algorithm>

namespace eng {

Action* ActionManager::add(Node* target, ActionPtr action) {
    auto r = std::make_shared<Running>();
    r->action = std::shared_ptr<Action>(std::move(action));
    r->action->startWithTarget(target);
    auto& list = byTarget_[target];
    if (list.empty()) {
        if (std::find(order_.begin(), order_.end(), target) == order_.end())
            order_.push_back(target);
    }
    list.push_back(r);
    return r->action.get();
}

void ActionManager::removeAll(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (auto& r : it->second) {
        if (!r->removed) {
            r->removed = true;
            r->action->stop();
        }
    }
    byTarget_.erase(it);
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    auto it = byTarget_.find(action->getTarget());
    if (it == byTarget_.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->action.get() == action) {
            list[i]->removed = true;
            list[i]->action->stop();
            list.erase(list.begin() + static_cast<long>(i));
            return;
        }
    }
}

void ActionManager::removeByTag(Node* target, int tag) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->action->getTag() == tag) {
            list[i]->removed = true;
            list[i]->action->stop();
            list.erase(list.begin() + static_cast<long>(i));
            return;
        }
    }
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (auto& r : it->second)
        if (r->action->getTag() == tag) return r->action.get();
    return nullptr;
}

int ActionManager::count(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? 0 : static_cast<int>(it->second.size());
}

void ActionManager::update(float dt) {
    // Targets and their lists may change under us (callbacks add, stop and
    // remove); walk snapshots and re-check each entry before stepping it.
    // Actions started during this update wait for the next frame.
    std::vector<std::pair<Node*, List>> work;
    work.reserve(order_.size());
    for (Node* target : order_) {
        auto it = byTarget_.find(target);
        if (it == byTarget_.end() || it->second.empty() || !target->isRunning()) continue;
        target->retain();
        work.emplace_back(target, it->second);
    }
    for (auto& [target, snapshot] : work) {
        for (auto& r : snapshot) {
            if (r->removed) continue;
            std::shared_ptr<Action> keep = r->action;
            bool done = keep->step(dt);
            if (done && !r->removed) {
                r->removed = true;
                auto cur = byTarget_.find(target);
                if (cur != byTarget_.end()) {
                    auto& list = cur->second;
                    list.erase(std::remove(list.begin(), list.end(), r), list.end());
                }
            }
        }
    }
    for (auto& w : work)
        w.first->release();
    // Forget targets without actions.
    std::erase_if(order_, [this](Node* n) {
        auto it = byTarget_.find(n);
        if (it != byTarget_.end() && it->second.empty()) {
            byTarget_.erase(it);
            return true;
        }
        return it == byTarget_.end();
    });
}

}  // namespace eng
