// Touch and key input. One-by-one touch listeners are attached to nodes
// with scene-graph priority: the front-most node (drawn last) is asked first.
// The listener that claims a touch's began (returns true) receives that
// touch's moved, ended and cancelled. Touches are not swallowed unless a
// listener says so. Listeners of nodes that are not in the running scene get
// nothing. Key listeners receive key releases; the back key is code 6.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Node;

inline constexpr int kKeyBack = 6;  // Android back, and Escape on the desktop

class Touch {
  public:
    int getId() const { return id_; }
    // Window pixels, origin top-left.
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return prevView_; }
    Vec2 getStartLocationInView() const { return startView_; }
    // Design-frame coordinates (origin bottom-left), after exact fit.
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    void setTouchInfo(int id, Vec2 view);
    void begin(int id, Vec2 view);

  private:
    int id_ = 0;
    Vec2 view_, prevView_, startView_;
};

struct TouchListener {
    std::function<bool(Touch*)> onBegan;
    std::function<void(Touch*)> onMoved;
    std::function<void(Touch*)> onEnded;
    std::function<void(Touch*)> onCancelled;
    bool swallow = false;
    bool enabled = true;
    Node* node = nullptr;  // set when added
    void setEnabled(bool e) { enabled = e; }
    bool isEnabled() const { return enabled; }
};

struct KeyListener {
    std::function<void(int keyCode)> onReleased;
    std::function<void(int keyCode)> onPressed;
    bool enabled = true;
    Node* node = nullptr;
    void setEnabled(bool e) { enabled = e; }
};

class EventDispatcher {
  public:
    // The dispatcher shares ownership; the returned pointer stays valid while
    // the node's listener is registered.
    TouchListener* addTouchListener(std::shared_ptr<TouchListener> l, Node* node);
    KeyListener* addKeyListener(std::shared_ptr<KeyListener> l, Node* node);
    void removeListeners(Node* node);
    void removeTouchListener(TouchListener* l);
    void removeAll();

    // The global switch: while off, no input reaches any listener.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Held off by the director during a fade; independent of the game's switch.
    void setBlocked(bool b) { blocked_ = b; }
    bool isBlocked() const { return blocked_; }

    // Host side: positions in window pixels.
    void touchBegan(int id, Vec2 view);
    void touchMoved(int id, Vec2 view);
    void touchEnded(int id, Vec2 view);
    void touchCancelled(int id, Vec2 view);
    void keyReleased(int code);
    void keyPressed(int code);

    size_t touchListenerCount() const { return touch_.size(); }

  private:
    enum class Phase { Moved, Ended, Cancelled };
    void finish(int id, Vec2 view, Phase phase);
    std::vector<std::shared_ptr<TouchListener>> sortedTouchListeners() const;
    bool live(const Node* n) const;
    bool registered(const TouchListener* l) const;

    struct Active {
        Touch touch;
        std::vector<std::weak_ptr<TouchListener>> claimed;
    };
    std::vector<std::shared_ptr<TouchListener>> touch_;
    std::vector<std::shared_ptr<KeyListener>> keys_;
    std::vector<std::pair<int, std::unique_ptr<Active>>> active_;
    bool enabled_ = true;
    bool blocked_ = false;
};

}  // namespace eng
