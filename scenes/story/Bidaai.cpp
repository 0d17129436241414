#include "scenes/story/Bidaai.h"

#include "app/Globals.h"
#include "engine/actions/Action.h"
#include "frame/SceneRegistry.h"

using namespace eng::act;

bool Bidaai::buildContent() {
    characters_ = createSprite(this, "Bidaai_Character1.png", frameCentre(), 0, 1, 1);
    car_ = createSprite(this, "bidaai_Car.png", {505, 300}, 0, 1, 1);
    touchEndCount_ = 0;

    car_->runAction(
        sequence(delay(3.0f), moveTo(5.0f, {-1505, 300}), callFunc([this] { finale(); })));

    // The opening zoom takes the place of the frame's squeeze: it ends at
    // 1.0 x 0.8 in either orientation.
    if (isIphone5) {
        setScaleY(0.8f);
        background_->setScaleY(1.27f);
        setScale(2.0f);
        runAction(sequence(delay(0.5f), scaleTo(1.5f, 1.0f, 0.8f)));
    }
    return true;
}

void Bidaai::finale() {
    setParticle(this, frameCentre(), true);
    revealNextButton(0.2f);
}

void Bidaai::stopFarewell() {
    // Once the player is leaving, the car stays where it is: no celebration
    // and no next button over the loading overlay.
    car_->stopAllActions();
}

bool Bidaai::onTouchBegan(eng::Touch* touch) {
    const eng::Vec2 p = touchPoint(touch);
    if (handleHomeHit(p)) {
        stopFarewell();
    } else {
        handleNextHit(p);
    }
    return true;
}

void Bidaai::onKeyReleased(int keyCode) {
    LevelScene::onKeyReleased(keyCode);
    // The frame's guard keeps the background busy from an accepted back key
    // until the switch.
    if (keyCode == eng::kKeyBack && background_->getNumberOfRunningActions() > 0) stopFarewell();
}

SHAADI_REGISTER_SCENE(Bidaai);
