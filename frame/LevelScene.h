// What every level scene shares: building (level number, tall-screen step,
// advertisement calls, background, black band, home / camera / next
// buttons, delayed touch registration), the touch switches, the leave
// sequence with its loading overlay, the back key and the touch-end debug
// line. A scene derives from LevelScene, names its row of the scene table,
// and adds only its own content and its departures.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/run/EventDispatcher.h"
#include "frame/FrameParts.h"

struct SceneRow;

class LevelScene : public eng::Layer {
  public:
    explicit LevelScene(const char* className);

    // Frame steps 1-6, calling buildBeforeButtons() between the advertisement
    // calls and the frame sprites, and buildContent() after them.
    bool init() override;

    // Touch switches (the scene's own listener).
    void setTouchRegister();
    virtual void DisableTouch();
    virtual void EnableTouch();
    // Off now, EnableTouch once after `seconds` (replacing a pending one).
    virtual void HoldTouchOFF(float seconds);

    // Runs the leave sequence on `runner` (the home button by default):
    // overlay (z 100, tag 1), 7 s, overlay removed, interstitial, switch with
    // a 0-s fade to `targetClass` (through the registry). `afterInterstitial`,
    // if set, runs right after the interstitial call, before the switch.
    void runLeaveSequence(const std::string& targetClass, eng::Node* runner = nullptr,
                          std::function<void()> afterInterstitial = {});

    // Frame button handling. Each returns true if that button was hit (and
    // did its standard work).
    bool handleHomeHit(eng::Vec2 p);
    bool handleNextHit(eng::Vec2 p);
    // Home, then next.
    bool handleFrameButtons(eng::Vec2 p);

    // The touch position in this layer's space.
    eng::Vec2 touchPoint(eng::Touch* t) const;
    eng::Vec2 previousTouchPoint(eng::Touch* t) const;

    // Standard next-button reveal: forever scale-to 0.9 then 1.0 (`each` s).
    void revealNextButton(float each = 0.2f);

    // A carried tool let go: touches wait while it glides back to `home`
    // (0.5 s) and parks, and its panel icon shows again just as it arrives.
    void sendToolHome(eng::Node* carried, eng::Node* icon, eng::Vec2 home);

    const SceneRow& row() const { return *row_; }
    float tallOffset() const { return T; }

    // Overridable handlers (defaults: frame buttons; touch-end debug line;
    // back key with the 2-s guard).
    virtual bool onTouchBegan(eng::Touch* touch);
    virtual void onTouchMoved(eng::Touch* touch);
    virtual void onTouchEnded(eng::Touch* touch);
    virtual void onTouchCancelled(eng::Touch* touch);
    virtual void onKeyReleased(int keyCode);

    // Writes the touch-end debug line and bumps the counter.
    void logTouchEnd(eng::Vec2 p);

    eng::TouchListener* touchListener() const { return touchListener_; }

  protected:
    // The advertisement calls of the build (interstitial request, banner
    // rectangle hidden, banner shown); a scene that calls them in another
    // order overrides it.
    virtual void advertise();
    // Scene content created between the advertisement calls and the frame
    // sprites (rarely needed).
    virtual void buildBeforeButtons() {}
    // The scene's content, after the frame sprites.
    virtual bool buildContent() { return true; }
    // The background image (scenes whose background name depends on state
    // override it).
    virtual std::string backgroundImage() const;

    template <class T>
    static eng::Scene* createSceneOf() {
        return sceneWithLayer<T>();
    }

    const SceneRow* row_;
    float T = 0;  // the tall-screen offset
    int touchEndCount_ = 0;
    eng::Sprite* background_ = nullptr;
    eng::LayerColor* blackBand_ = nullptr;
    eng::Sprite* homeButton_ = nullptr;
    eng::Sprite* nextButton_ = nullptr;
    eng::Sprite* cameraButton_ = nullptr;
    eng::TouchListener* touchListener_ = nullptr;
    eng::KeyListener* keyListener_ = nullptr;
};
