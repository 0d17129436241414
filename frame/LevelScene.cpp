/*
 * Builds the common frame of a level screen from its table row and handles the frame's input.
 * init() fits the layer to the screen, places the background, band and buttons, lets
 * buildContent() add the level itself, and sets a timer that later registers the touch and key
 * handlers. Touches on the home or next button and the back key all end in runLeaveSequence(),
 * which shows a loading overlay, waits, and replaces the scene. The listeners, the buttons and the
 * offset T are shared by these steps.
 */
#include "frame/LevelScene.h"

#include <cstdio>

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/run/Director.h"
#include "frame/FrameParts.h"
#include "frame/LoadingScreen.h"
#include "frame/SceneRegistry.h"
#include "frame/SceneTable.h"

using namespace eng::act;

namespace {
// Timer keys on this node. They differ so that a touch hold does not cancel the pending
// registration.
const char* const kEnableKey = "EnableTouch";
const char* const kRegisterKey = "setTouchRegister";
}  // namespace

LevelScene::LevelScene(const char* className) : row_(sceneRow(className)) {
    setClassName(className);
}

std::string LevelScene::backgroundImage() const {
    return row_ ? row_->background : "";
}

bool LevelScene::init() {
    if (!row_ || !eng::Layer::init()) return false;
    T = 0;
    whichLevel = row_->level;
    // Must come before the band and the buttons, whose positions are worked out from T.
    T = applyTallScreenStep(this);
    advertise();
    buildBeforeButtons();

    background_ = createSprite(this, backgroundImage(), frameCentre(), 0, 1, 1);
    blackBand_ = addBlackBand(this, T);
    homeButton_ = createSprite(this, "setting_Menu.png", row_->home.at(T),
                               static_cast<unsigned>(row_->home.z), 1, 1);
    cameraButton_ = createSprite(this, "Setting_Camera.png", kParked, 100, 1, 1);
    nextButton_ = createSprite(this, "setting_next.png", row_->next.at(T),
                               static_cast<unsigned>(row_->next.z), 1, 1);
    // Kept at zero size until revealNextButton() scales it up.
    nextButton_->setScale(0);

    // Checked before the touch timer is set, so a level whose content fails to build schedules no
    // input.
    if (!buildContent()) return false;
    scheduleOnce([this](float) { setTouchRegister(); }, row_->touchDelay, kRegisterKey);
    return true;
}

void LevelScene::advertise() {
    BridgeClass::RequestFullScreenAd();
    BridgeClass::hide_banner_rect();
    BridgeClass::showBanner();
}

void LevelScene::setTouchRegister() {
    registerScreenInput(this, touchListener_, keyListener_);
}

void LevelScene::DisableTouch() {
    if (touchListener_) touchListener_->setEnabled(false);
}

void LevelScene::EnableTouch() {
    if (touchListener_) touchListener_->setEnabled(true);
}

void LevelScene::HoldTouchOFF(float seconds) {
    DisableTouch();
    unschedule(kEnableKey);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableKey);
}

// The steps run as actions on `runner`, so stopping its actions before the 7 seconds are over
// cancels the leave. `afterInterstitial` is called before the next scene is created, so that scene
// is built with whatever it changed.
void LevelScene::runLeaveSequence(const std::string& targetClass, eng::Node* runner,
                                  std::function<void()> afterInterstitial) {
    if (!runner) runner = homeButton_;
    // Copied because the last step runs seconds later, when the caller's string may be gone.
    std::string target = targetClass;
    runner->runAction(sequence(callFunc([this] { addLoadingOverlay(this); }), delay(7.0f),
                               callFunc([this, target, afterInterstitial] {
                                   removeChildByTag(1, true);
                                   BridgeClass::ShowInterstitialAd();
                                   if (afterInterstitial) afterInterstitial();
                                   eng::Scene* next = createSceneByName(target);
                                   if (!next) {
                                       // A scene not built yet: back to the map
                                       // rather than leaving the player stuck.
                                       eng::log("scene \"%s\" is not available", target.c_str());
                                       next = createSceneByName("LevelScreen");
                                   }
                                   if (next) eng::Director::instance().replaceScene(next, 0);
                               })));
}

// Converted to the layer's own space, the one its buttons' bounding boxes are in; the tall-screen
// squeeze makes screen positions differ.
eng::Vec2 LevelScene::touchPoint(eng::Touch* t) const {
    return convertToNodeSpace(t->getLocation());
}

eng::Vec2 LevelScene::previousTouchPoint(eng::Touch* t) const {
    return convertToNodeSpace(t->getPreviousLocation());
}

bool LevelScene::handleHomeHit(eng::Vec2 p) {
    if (!homeButton_ || !homeButton_->getBoundingBox().containsPoint(p)) return false;
    TapEffect(homeButton_);
    TapButton();
    runLeaveSequence("LevelScreen", homeButton_);
    return true;
}

bool LevelScene::handleNextHit(eng::Vec2 p) {
    if (!nextButton_ || !nextButton_->getBoundingBox().containsPoint(p)) return false;
    playSFX("next level.mp3");
    TapEffect(nextButton_);
    TapButton();
    runLeaveSequence(row_->nextScene, homeButton_);
    return true;
}

// Home is tried first, and a hit there skips the next button, so one touch starts at most one
// leave.
bool LevelScene::handleFrameButtons(eng::Vec2 p) {
    return handleHomeHit(p) || handleNextHit(p);
}

void LevelScene::sendToolHome(eng::Node* carried, eng::Node* icon, eng::Vec2 home) {
    constexpr float kGlide = 0.5f;
    HoldTouchOFF(kGlide);
    carried->stopAllActions();
    // The icon reappears at 0.49 s, just before the carried node arrives at 0.5 s and is parked,
    // so the tool does not blink out between the two.
    icon->runAction(sequence(delay(0.49f), fadeTo(0, 255)));
    carried->runAction(sequence(moveTo(kGlide, home), place(kParked)));
}

// The first leg grows the button from zero to 0.9; after that it pulses between 0.9 and 1.0, one
// cycle lasting twice `each`.
void LevelScene::revealNextButton(float each) {
    nextButton_->runAction(repeatForever(sequence(scaleTo(each, 0.9f), scaleTo(each, 1.0f))));
}

bool LevelScene::onTouchBegan(eng::Touch* touch) {
    handleFrameButtons(touchPoint(touch));
    return true;
}

void LevelScene::onTouchMoved(eng::Touch*) {}

void LevelScene::onTouchEnded(eng::Touch* touch) {
    logTouchEnd(touchPoint(touch));
}

void LevelScene::onTouchCancelled(eng::Touch* touch) {
    onTouchEnded(touch);
}

void LevelScene::logTouchEnd(eng::Vec2 p) {
    writeTouchEndLine(touchEndCount_, p);
}

// Any action running on the background makes the key ignored, including one a level puts there
// itself.
void LevelScene::onKeyReleased(int keyCode) {
    if (keyCode != eng::kKeyBack) return;
    if (!background_ || background_->getNumberOfRunningActions() > 0) return;
    // Two actions at once: the delay alone guards against a second back key,
    // and the leave sequence keeps the background busy until the switch.
    background_->runAction(delay(2.0f));
    runLeaveSequence("LevelScreen", background_);
}
