#include "scenes/story/CarView.h"

#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "engine/actions/Action.h"
#include "engine/core/Random.h"
#include "frame/SceneRegistry.h"
#include "frame/SceneTable.h"

using namespace eng::act;

namespace {
// 254 looks like 255 but marks the car or decoration as chosen.
constexpr int kChosen = 254;
constexpr float kTouchHold = 2.0f;

}  // namespace

CarView::CarView() : LevelScene("CarView") {}

bool CarView::buildContent() {
    // The thumbnails are made out of sight and then put in their places.
    const eng::Vec2 thumbAt[2] = {{646, 875}, {115, 875}};
    for (int i = 0; i < 2; ++i) {
        thumbs_[i] = createSprite(this, numbered("Car_PanelThumb%d.png", i + 1), kParked, 6, 1, 1);
        thumbs_[i]->setPosition(thumbAt[i]);
    }

    carLayer_ = eng::Layer::create();
    addChild(carLayer_, 5);
    carLayer_->setPosition(0, -130);
    car_ = createSprite(carLayer_, "Car_UseCar0.png", {391, 201}, 1, 1, 1);
    decoration_ = createSprite(carLayer_, "Car_Decoration4.png", {394, 226}, 1, 1, 1);
    decoration_->setVisible(false);

    girls_ = createSprite(this, "Car_Girls1.png", {415, 401}, 0, 1, 1);
    // One pause length for the whole visit, 3 to 6 s.
    float pause = 3.0f + 3.0f * eng::Random::instance().uniform01();
    girls_->runAction(repeatForever(
        sequence(animate({"Car_Girls2.png", "Car_Girls1.png"}, 0.15f), delay(pause))));

    // The next button waits at full size but transparent; opacity 255 makes
    // it live.
    nextButton_->setScale(1);
    nextButton_->setOpacity(0);

    if (isIphone5) background_->setScaleY(1.27f);
    return true;
}

// Counters start at 0, so the first tap shows design 1. After design 5 the counter reaches 6 and
// wraps to 1, so the car numbered 0 is never shown again.
void CarView::choose(int panel) {
    chosenPanel_ = panel;
    int& n = counters_[panel - 1];
    ++n;
    if (n == kDesigns + 1) n = 1;
    if (panel == kCarPanel) {
        setParticle(this, {399, 269}, false);
        car_->setOpacity(kChosen);
        car_->setTexture(numbered("Car_UseCar%d.png", n));
    } else {
        setParticle(this, {429, 269}, false);
        decoration_->setVisible(true);
        decoration_->setOpacity(kChosen);
        decoration_->setTexture(numbered("Car_Decoration%d.png", n));
    }
    // The car on show at the start does not count: both must be picked.
    if (car_->getOpacity() == kChosen && decoration_->getOpacity() == kChosen && !done_) {
        setParticle(this, frameCentre(), true);
        // Both marks stay set for good, so without this flag every later tap would celebrate
        // again.
        done_ = true;
        // Must go with the reveal: at any other opacity onTouchBegan ignores the button.
        nextButton_->setOpacity(255);
        revealNextButton(0.2f);
    }
}

bool CarView::onTouchBegan(eng::Touch* touch) {
    eng::Vec2 p = touchPoint(touch);
    for (int panel = kCarPanel; panel <= kDecorationPanel; ++panel) {
        eng::Sprite* t = thumbs_[panel - 1];
        // A thumbnail answers only at exactly full scale.
        if (t->getBoundingBox().containsPoint(p) && t->getScale() == 1.0f) choose(panel);
    }
    if (homeButton_->getBoundingBox().containsPoint(p)) {
        HoldTouchOFF(kTouchHold);
        TapItem();
        TapEffect(homeButton_);
        // Both exits run on the home button, whichever button was tapped.
        runLeaveSequence("LevelScreen", homeButton_);
    } else if (nextButton_->getBoundingBox().containsPoint(p) && nextButton_->getOpacity() == 255) {
        playSFX("next level.mp3");
        HoldTouchOFF(kTouchHold);
        TapItem();
        TapEffect(nextButton_);
        runLeaveSequence(row().nextScene, homeButton_);
    }
    return true;
}

SHAADI_REGISTER_SCENE(CarView);
