/*
 * Helpers that squeeze a layer on a tall screen, cover the strip above the frame, count finished
 * touches and bind a screen's handlers to the director's events.
 */
#include "frame/FrameParts.h"

#include "app/Globals.h"
#include "engine/core/Log.h"
#include "engine/run/Director.h"
#include "frame/SceneTable.h"

float applyTallScreenStep(eng::Node* layer) {
    if (!isIphone5) return 0;
    if (isLandscape()) {
        layer->setScaleX(0.8f);
    } else {
        layer->setScaleY(0.8f);
    }
    return kTallOffset;
}

eng::LayerColor* addBlackBand(eng::Node* layer, float T) {
    eng::Size win = eng::Director::instance().getWinSize();
    auto* band = eng::LayerColor::create({0, 0, 0, 255}, win.width, win.height);
    layer->addChild(band, 100);
    // LP picks the landscape or the portrait value: with T = 130 the bottom edge lies at 898 or
    // 1154, with T = 0 right on the frame's top edge.
    band->setPosition(0, T + LP(768, 1024));
    return band;
}

void writeTouchEndLine(int& counter, eng::Vec2 p) {
    eng::log("touch end %d: %.2f, %.2f", counter, static_cast<double>(p.x),
             static_cast<double>(p.y));
    ++counter;
}

void registerInput(eng::Node* owner, InputHandlers h, eng::TouchListener*& touch,
                   eng::KeyListener*& key) {
    auto& events = eng::Director::instance().events();
    // The old listener goes first, so that one touch never reaches both sets of handlers.
    if (touch) events.removeTouchListener(touch);
    auto t = std::make_shared<eng::TouchListener>();
    t->onBegan = std::move(h.began);
    t->onMoved = std::move(h.moved);
    t->onEnded = std::move(h.ended);
    t->onCancelled = std::move(h.cancelled);
    touch = events.addTouchListener(t, owner);
    // An existing key listener keeps its first handler: a later call drops the new h.keyReleased.
    if (!key) {
        auto k = std::make_shared<eng::KeyListener>();
        k->onReleased = std::move(h.keyReleased);
        key = events.addKeyListener(k, owner);
    }
}
