#include "engine/actions/ActionManager.h"

#include <algorithm>

namespace eng {

ActionManager::Slot* ActionManager::slotOf(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &slots_[it->second];
}

const ActionManager::Slot* ActionManager::slotOf(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &slots_[it->second];
}

Action* ActionManager::add(Node* target, ActionPtr action) {
    if (!target || !action) return nullptr;
    Action* a = action.get();
    a->startWithTarget(target);
    // Between frames nodes may stop and restart many times; the empty slots
    // that leaves must not pile up until the next update.
    if (!updating_ && emptySlots_ > 64 && emptySlots_ * 2 > slots_.size()) compact();
    auto [it, fresh] = index_.try_emplace(target, slots_.size());
    if (!fresh && slots_[it->second].actions.empty()) {
        // A node that ran out of actions (or a new node at a freed one's
        // address) queues up behind the others again, as if it were new: the
        // order never depends on where nodes happen to be allocated. The old
        // slot stays empty until the next compaction.
        slots_[it->second].target = nullptr;
        it->second = slots_.size();
        fresh = true;
    }
    if (fresh) slots_.push_back(Slot{});
    Slot& slot = slots_[it->second];
    slot.target = target;
    slot.actions.push_back(Running{std::move(action), updating_ || framing_ ? epoch_ : 0, false});
    ++slot.live;
    return a;
}

void ActionManager::stop(Slot& slot, size_t i) {
    Running& r = slot.actions[i];
    r.removed = true;
    --slot.live;
    r.action->stop();
}

void ActionManager::sweep(Slot& slot) {
    if (static_cast<size_t>(slot.live) == slot.actions.size()) return;
    bool had = !slot.actions.empty();
    std::erase_if(slot.actions, [](const Running& r) { return r.removed; });
    if (had && slot.actions.empty()) ++emptySlots_;
}

void ActionManager::removeAll(Node* target) {
    Slot* slot = slotOf(target);
    if (!slot || slot->live == 0) return;
    for (size_t i = 0; i < slot->actions.size(); ++i)
        if (!slot->actions[i].removed) stop(*slot, i);
    if (!updating_) sweep(*slot);
}

void ActionManager::remove(const Node* target, Action* action) {
    Slot* slot = slotOf(target);
    if (!slot || !action) return;
    for (size_t i = 0; i < slot->actions.size(); ++i) {
        if (!slot->actions[i].removed && slot->actions[i].action.get() == action) {
            stop(*slot, i);
            if (!updating_) sweep(*slot);
            return;
        }
    }
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    for (Slot& slot : slots_) {
        if (slot.live == 0) continue;
        for (const Running& r : slot.actions) {
            if (!r.removed && r.action.get() == action) {
                remove(slot.target, action);
                return;
            }
        }
    }
}

void ActionManager::removeByTag(Node* target, int tag) {
    Slot* slot = slotOf(target);
    if (!slot) return;
    for (size_t i = 0; i < slot->actions.size(); ++i) {
        if (!slot->actions[i].removed && slot->actions[i].action->getTag() == tag) {
            stop(*slot, i);
            if (!updating_) sweep(*slot);
            return;
        }
    }
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    const Slot* slot = slotOf(target);
    if (!slot) return nullptr;
    for (const Running& r : slot->actions)
        if (!r.removed && r.action->getTag() == tag) return r.action.get();
    return nullptr;
}

int ActionManager::count(const Node* target) const {
    const Slot* slot = slotOf(target);
    return slot ? slot->live : 0;
}

size_t ActionManager::targetCount() const {
    return static_cast<size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.live > 0; }));
}

void ActionManager::update(float dt) {
    // Callbacks may add, stop and remove actions of any node, and add slots;
    // slots and entries are reached by index and re-fetched after each step.
    // Entries added during this update carry its epoch and wait a frame.
    updating_ = true;
    const uint64_t epoch = framing_ ? epoch_ : ++epoch_;
    framing_ = false;
    const size_t slotCount = slots_.size();
    for (size_t si = 0; si < slotCount; ++si) {
        // A slot without live actions may belong to a freed node: only sweep it.
        if (slots_[si].live > 0 && slots_[si].target->isRunning()) {
            Node* target = slots_[si].target;
            target->retain();
            for (size_t i = 0; i < slots_[si].actions.size(); ++i) {
                Running& r = slots_[si].actions[i];
                if (r.removed || r.epoch == epoch) continue;
                Action* a = r.action.get();
                bool done = a->step(dt);
                Running& after = slots_[si].actions[i];  // the list may have grown
                if (done && !after.removed) {
                    after.removed = true;
                    --slots_[si].live;
                }
            }
            target->release();
        }
        sweep(slots_[si]);
    }
    updating_ = false;
    if (emptySlots_ > 64 && emptySlots_ * 2 > slots_.size()) compact();
}

void ActionManager::compact() {
    size_t out = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].actions.empty()) {
            index_.erase(slots_[i].target);
            continue;
        }
        if (out != i) {
            slots_[out] = std::move(slots_[i]);
            index_[slots_[out].target] = out;
        }
        ++out;
    }
    slots_.resize(out);
    emptySlots_ = 0;
}

}  // namespace eng
