// The base of the shell's own screens (main menu, level map): unlike the
// level scenes their touch switches turn the whole event dispatcher off and
// on (all touch and key input of the app), not one listener. They share the
// listener registration, the touch-end debug line and the layer's class name.
#pragma once

#include "engine/core/Layer.h"
#include "engine/run/EventDispatcher.h"

class ShellScreen : public eng::Layer {
  public:
    explicit ShellScreen(const char* className);

    // Registers the touch and key listeners on this layer.
    virtual void setTouchRegister();
    // The whole dispatcher off / on.
    virtual void DisableTouch();
    virtual void EnableTouch();
    // Off now, EnableTouch once after `seconds` (replacing a pending one).
    virtual void HoldTouchOFF(float seconds);

    virtual bool onTouchBegan(eng::Touch*) { return true; }
    virtual void onTouchMoved(eng::Touch*) {}
    // The touch-end debug line.
    virtual void onTouchEnded(eng::Touch* touch);
    virtual void onTouchCancelled(eng::Touch* touch) { onTouchEnded(touch); }
    virtual void onKeyReleased(int) {}

    // The touch in this layer's space.
    eng::Vec2 touchPoint(eng::Touch* t) const;

    // Leaving the stage with input held off would leave the next screen deaf
    // (the pending EnableTouch dies with this layer): switch it back on.
    void onExit() override;

    float tallOffset() const { return T; }

  protected:
    float T = 0;  // the tall-screen offset
    int touchEndCount_ = 0;
    bool heldOff_ = false;
    eng::TouchListener* touchListener_ = nullptr;
    eng::KeyListener* keyListener_ = nullptr;
};
