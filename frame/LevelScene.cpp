#include "frame/LevelScene.h"

#include <cstdio>

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/run/Director.h"
#include "frame/LoadingScreen.h"
#include "frame/SceneRegistry.h"
#include "frame/SceneTable.h"

using namespace eng::act;

namespace {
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
    if (isIphone5) {
        T = kTallOffset;
        if (isLandscape()) {
            setScaleX(0.8f);
        } else {
            setScaleY(0.8f);
        }
    }
    BridgeClass::RequestFullScreenAd();
    BridgeClass::hide_banner_rect();
    BridgeClass::showBanner();
    buildBeforeButtons();

    background_ = createSprite(this, backgroundImage(), frameCentre(), 0, 1, 1);
    eng::Size win = eng::Director::instance().getWinSize();
    blackBand_ = eng::LayerColor::create({0, 0, 0, 255}, win.width, win.height);
    addChild(blackBand_, 100);
    blackBand_->setPosition(0, T + LP(768, 1024));
    homeButton_ = createSprite(this, "setting_Menu.png", row_->home.at(T),
                               static_cast<unsigned>(row_->home.z), 1, 1);
    cameraButton_ = createSprite(this, "Setting_Camera.png", {100000, 100000}, 100, 1, 1);
    nextButton_ = createSprite(this, "setting_next.png", row_->next.at(T),
                               static_cast<unsigned>(row_->next.z), 1, 1);
    nextButton_->setScale(0);

    if (!buildContent()) return false;
    scheduleOnce([this](float) { setTouchRegister(); }, row_->touchDelay, kRegisterKey);
    return true;
}

void LevelScene::setTouchRegister() {
    auto& events = eng::Director::instance().events();
    if (touchListener_) events.removeTouchListener(touchListener_);
    auto touch = std::make_shared<eng::TouchListener>();
    touch->onBegan = [this](eng::Touch* t) { return onTouchBegan(t); };
    touch->onMoved = [this](eng::Touch* t) { onTouchMoved(t); };
    touch->onEnded = [this](eng::Touch* t) { onTouchEnded(t); };
    touch->onCancelled = [this](eng::Touch* t) { onTouchCancelled(t); };
    touchListener_ = events.addTouchListener(touch, this);
    if (!keyListener_) {
        auto key = std::make_shared<eng::KeyListener>();
        key->onReleased = [this](int code) { onKeyReleased(code); };
        keyListener_ = events.addKeyListener(key, this);
    }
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

void LevelScene::runLeaveSequence(const std::string& targetClass, eng::Node* runner) {
    if (!runner) runner = homeButton_;
    std::string target = targetClass;
    runner->runAction(sequence(callFunc([this] { addLoadingOverlay(this); }), delay(7.0f),
                               callFunc([this, target] {
                                   removeChildByTag(1, true);
                                   BridgeClass::ShowInterstitialAd();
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

bool LevelScene::handleFrameButtons(eng::Vec2 p) {
    return handleHomeHit(p) || handleNextHit(p);
}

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
    eng::log("touch end %d: %.2f, %.2f", touchEndCount_, static_cast<double>(p.x),
             static_cast<double>(p.y));
    ++touchEndCount_;
}

void LevelScene::onKeyReleased(int keyCode) {
    if (keyCode != eng::kKeyBack) return;
    if (!background_ || background_->getNumberOfRunningActions() > 0) return;
    // Two actions at once: the delay alone guards against a second back key,
    // and the leave sequence keeps the background busy until the switch.
    background_->runAction(delay(2.0f));
    runLeaveSequence("LevelScreen", background_);
}
