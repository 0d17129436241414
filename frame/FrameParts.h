// Small pieces of the screen frame shared by the level scenes and by the
// shell's own screens (main menu, level map), which are not level scenes
// but build the same way in places.
#pragma once

#include <functional>

#include "engine/core/Layer.h"
#include "engine/core/Math.h"
#include "engine/run/EventDispatcher.h"

// A new scene holding one new layer of class L, built by its init(); a layer
// whose building fails is dropped and the scene stays empty.
template <class L>
eng::Scene* sceneWithLayer() {
    auto* scene = eng::Scene::create();
    auto* layer = new L();
    if (layer->init()) scene->addChild(layer);
    layer->release();
    return scene;
}

// The tall-screen step: squeezes `layer` to 0.8 along the long axis of the
// design frame and returns the tall-screen offset T (130 design units), or 0
// without the tall-screen flag.
float applyTallScreenStep(eng::Node* layer);

// The black band covering what lies above the frame's top edge: a black
// layer of the design-frame size at z 100, bottom edge at T + frame height.
eng::LayerColor* addBlackBand(eng::Node* layer, float T);

// The developer's touch-end line ("touch end N: x, y"); bumps `counter`.
void writeTouchEndLine(int& counter, eng::Vec2 p);

// The screen's handlers for one-by-one touches and key releases.
struct InputHandlers {
    std::function<bool(eng::Touch*)> began;
    std::function<void(eng::Touch*)> moved;
    std::function<void(eng::Touch*)> ended;
    std::function<void(eng::Touch*)> cancelled;
    std::function<void(int)> keyReleased;
};

// Registers a touch listener (replacing `touch` if set) and, once, a key
// listener on `owner`, with scene-graph priority; touches are not swallowed.
void registerInput(eng::Node* owner, InputHandlers handlers, eng::TouchListener*& touch,
                   eng::KeyListener*& key);

// The same for a screen whose handlers are its onTouchBegan/Moved/Ended/
// Cancelled and onKeyReleased members (the level scenes and the shell).
template <class Screen>
void registerScreenInput(Screen* s, eng::TouchListener*& touch, eng::KeyListener*& key) {
    registerInput(
        s,
        {[s](eng::Touch* t) { return s->onTouchBegan(t); },
         [s](eng::Touch* t) { s->onTouchMoved(t); }, [s](eng::Touch* t) { s->onTouchEnded(t); },
         [s](eng::Touch* t) { s->onTouchCancelled(t); }, [s](int code) { s->onKeyReleased(code); }},
        touch, key);
}
