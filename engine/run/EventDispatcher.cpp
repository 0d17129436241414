/*
 * Routes touches and keys from the host to listeners attached to nodes. A touch's began goes to
 * listeners from front to back, and those that claim it are noted in an Active record under the
 * touch id; finish() then sends the later phases to these claimers alone. Handlers may change the
 * listener lists during dispatch, so the loops walk copies and check registration again before
 * each call. While input is disabled or blocked, touch records are still kept up to date but no
 * handler is called.
 */
#include "engine/run/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/run/Director.h"

namespace eng {

// --- Touch --------------------------------------------------------------

Vec2 Touch::getLocation() const {
    return Director::instance().convertToGL(view_);
}
Vec2 Touch::getPreviousLocation() const {
    return Director::instance().convertToGL(prevView_);
}
Vec2 Touch::getStartLocation() const {
    return Director::instance().convertToGL(startView_);
}

// The start position is left alone; only begin() sets it.
void Touch::setTouchInfo(int id, Vec2 view) {
    id_ = id;
    prevView_ = view_;
    view_ = view;
}

void Touch::begin(int id, Vec2 view) {
    id_ = id;
    view_ = prevView_ = startView_ = view;
}

// --- registration --------------------------------------------------------

TouchListener* EventDispatcher::addTouchListener(std::shared_ptr<TouchListener> l, Node* node) {
    // The node is held as a bare pointer that live() dereferences, so its listeners must be
    // removed before the node is destroyed.
    l->node = node;
    touch_.push_back(l);
    return l.get();
}

KeyListener* EventDispatcher::addKeyListener(std::shared_ptr<KeyListener> l, Node* node) {
    l->node = node;
    keys_.push_back(l);
    return l.get();
}

void EventDispatcher::removeListeners(Node* node) {
    std::erase_if(touch_, [node](const auto& l) { return l->node == node; });
    std::erase_if(keys_, [node](const auto& l) { return l->node == node; });
}

void EventDispatcher::removeTouchListener(TouchListener* l) {
    std::erase_if(touch_, [l](const auto& x) { return x.get() == l; });
}

void EventDispatcher::removeAll() {
    touch_.clear();
    keys_.clear();
    // Touches still held down are forgotten too, so their later moves and ends find no record.
    active_.clear();
}

bool EventDispatcher::registered(const TouchListener* l) const {
    return std::any_of(touch_.begin(), touch_.end(), [l](const auto& x) { return x.get() == l; });
}

bool EventDispatcher::live(const Node* n) const {
    return n && n->isRunning();
}

std::vector<std::shared_ptr<TouchListener>> EventDispatcher::sortedTouchListeners() const {
    // Scene-graph priority: the node drawn last is asked first. Number the
    // running scene's nodes in drawing order and sort listeners by it.
    std::unordered_map<const Node*, int> order;
    int n = 0;
    std::function<void(const Node*)> walk = [&](const Node* node) {
        auto kids = node->sortedChildren();
        size_t i = 0;
        // Children below zero are numbered before their parent, the rest after it. A parent with
        // children at z -1 and 2 gets 1, they get 0 and 2, so the child at 2 is asked first and
        // the one at -1 last.
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
            walk(kids[i]);
        order[node] = n++;
        for (; i < kids.size(); ++i)
            walk(kids[i]);
    };
    if (Scene* s = Director::instance().getCurrentScene()) walk(s);
    std::vector<std::shared_ptr<TouchListener>> v;
    for (auto& l : touch_)
        if (order.count(l->node)) v.push_back(l);
    // Stable, so listeners on the same node keep the order in which they were added.
    std::stable_sort(v.begin(), v.end(),
                     [&](const auto& a, const auto& b) { return order[a->node] > order[b->node]; });
    return v;
}

// --- dispatch -------------------------------------------------------------

void EventDispatcher::touchBegan(int id, Vec2 view) {
    // A new began for an id still down replaces the old touch.
    std::erase_if(active_, [id](const auto& a) { return a.first == id; });
    // Allocated on its own so that the pointer `a` survives growth of active_ if a handler starts
    // another touch.
    auto act = std::make_unique<Active>();
    act->touch.begin(id, view);
    Active* a = act.get();
    active_.emplace_back(id, std::move(act));
    // The touch is already recorded but has no claimers, so its later phases reach nobody even if
    // input comes back meanwhile.
    if (!enabled_ || blocked_) return;
    for (auto& l : sortedTouchListeners()) {
        // A listener removed by an earlier one during this touch gets nothing.
        if (!registered(l.get()) || !l->enabled || !live(l->node) || !l->onBegan) continue;
        // The handler may remove listeners; `l` keeps this one alive.
        if (l->onBegan(&a->touch)) {
            a->claimed.push_back(l);
            // Swallowing takes effect only together with a claim; a listener that returns false
            // lets the touch pass on.
            if (l->swallow) break;
        }
        if (!enabled_) break;
    }
}

void EventDispatcher::touchMoved(int id, Vec2 view) {
    finish(id, view, Phase::Moved);
}
void EventDispatcher::touchEnded(int id, Vec2 view) {
    finish(id, view, Phase::Ended);
}
void EventDispatcher::touchCancelled(int id, Vec2 view) {
    finish(id, view, Phase::Cancelled);
}

void EventDispatcher::finish(int id, Vec2 view, Phase phase) {
    auto it =
        std::find_if(active_.begin(), active_.end(), [id](const auto& a) { return a.first == id; });
    if (it == active_.end()) return;
    std::unique_ptr<Active> holder;
    Active* a = it->second.get();
    if (phase != Phase::Moved) {
        // An ending touch leaves active_ before its handlers run, so a handler can begin a new
        // touch with the same id. `holder` keeps the record alive until the return.
        holder = std::move(it->second);
        active_.erase(it);
    }
    // Updated even while input is held back, so the next delivered move has the right previous
    // position.
    a->touch.setTouchInfo(id, view);
    if (!enabled_ || blocked_) return;
    auto claimed = a->claimed;
    for (auto& w : claimed) {
        auto l = w.lock();
        // Only listeners still registered receive the rest of the touch (and
        // only for those is the node known to be alive).
        if (!l || !registered(l.get()) || !l->enabled || !live(l->node)) continue;
        switch (phase) {
            case Phase::Moved:
                if (l->onMoved) l->onMoved(&a->touch);
                break;
            case Phase::Ended:
                if (l->onEnded) l->onEnded(&a->touch);
                break;
            case Phase::Cancelled:
                if (l->onCancelled) l->onCancelled(&a->touch);
                break;
        }
        if (!enabled_) break;
    }
}

void EventDispatcher::keyReleased(int code) {
    if (!enabled_ || blocked_) return;
    // Keys go out in the order of registration, with no scene priority and no swallowing. A
    // listener added by a handler waits for the next key, and one removed by a handler is skipped
    // by the lookup below.
    auto snapshot = keys_;
    for (auto& l : snapshot) {
        if (!l->enabled || !live(l->node) || !l->onReleased) continue;
        if (std::find(keys_.begin(), keys_.end(), l) == keys_.end()) continue;
        l->onReleased(code);
        if (!enabled_) break;
    }
}

void EventDispatcher::keyPressed(int code) {
    if (!enabled_ || blocked_) return;
    auto snapshot = keys_;
    for (auto& l : snapshot) {
        if (!l->enabled || !live(l->node) || !l->onPressed) continue;
        if (std::find(keys_.begin(), keys_.end(), l) == keys_.end()) continue;
        l->onPressed(code);
        // A handler that switches input off also stops the listeners after it.
        if (!enabled_) break;
    }
}

}  // namespace eng
