/*
 * Plays the one-stroke paste ceremony from a look table. A touch on the bowl or its leaf starts a
 * stroke, which refills the paint surface with the bare character; each move then draws into that
 * surface and checks the markers beneath. Reaching the full count runs complete(), which clears
 * the surface and lights the next button, while a lift before that drops the count and the marks.
 * painting_ links the three touch handlers: moves and lifts act on a stroke only while it is set.
 */
#include "scenes/painting/HaldiScene.h"

#include "app/Globals.h"
#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frame/SceneTable.h"

using namespace eng::act;

namespace {
constexpr eng::Vec2 kParticleAt{384, 512};

float raised(float scale, double by) {
    return static_cast<float>(static_cast<double>(scale) + by);
}
}  // namespace

HaldiScene::HaldiScene(const HaldiLook& look) : LevelScene(look.className), look_(look) {}

bool HaldiScene::buildContent() {
    touchEndCount_ = 1;
    background_->setPosition(look_.backgroundAt.at(T));
    downPanel_ = createSprite(this, "down-panel.png", look_.downPanelAt.at(T), 9, 1, 1);
    bowl_ = createSprite(this, "H_haldi-bowl.png", look_.bowlAt.at(T), 9, 1, 1);
    bowlLeaf_ = createSprite(this, "H_lefe.png", look_.bowlLeafAt.at(T), 9, 1, 1);
    character_ = createSprite(this, look_.character, look_.characterAt.at(T), 0, 1, 1);

    if (look_.blink == HaldiLook::Blink::Frames) {
        // Drawn once, so the wait between blinks is the same for the life of the scene: r = 0.5
        // gives 4.5 s.
        float r = eng::Random::instance().uniform01();
        character_->runAction(repeatForever(
            sequence(delay(3.0f + 3.0f * r), animate({look_.blinkFrame, look_.character}, 0.15f))));
    } else {
        eyes_ = createSprite(this, look_.eyes, look_.eyesAt.at(T), 9, 1, 1);
        eyes_->setScale(1.3f);
        eyes_->setOpacity(0);
        float r = eng::Random::instance().uniform01();
        // The zero-length fades act as switches: the overlay shows for 0.2 s, then stays hidden
        // for 2 s plus up to 2 s more, depending on r.
        eyes_->runAction(repeatForever(
            sequence(fadeTo(0, 255), delay(0.2f), fadeTo(0, 0), delay(2.0f + 2.0f * r))));
    }

    surface_.create(this, 3, 1.0f);
    painted_ = createSprite(this, look_.painted, look_.paintedAt.at(T), 0, 1, 1);
    painted_->setOpacity(0);
    handLeaf_ =
        createSprite(this, "H_leaf.png", {393, 549}, static_cast<unsigned>(look_.handLeafZ), 1, 1);
    handLeaf_->setVisible(false);
    std::array<eng::Vec2, kHaldiMarkers> points;
    for (int i = 0; i < kHaldiMarkers; ++i)
        points[i] = look_.markers[i].at(T);
    markers_.create(this, points, 15);

    // Both pictures grow by the same step so that they keep matching: with 0.2, a scale of 1.0
    // becomes 1.2.
    if (look_.characterScaleUp != 0) {
        character_->setScale(raised(character_->getScale(), look_.characterScaleUp));
        painted_->setScale(raised(painted_->getScale(), look_.characterScaleUp));
    }

    // The next button is here from the start, invisible (opacity 0) but
    // already pulsing; completion only makes it opaque.
    nextButton_->setScale(1);
    nextButton_->setOpacity(0);
    nextButton_->runAction(repeatForever(sequence(scaleTo(1.0f, 1.1f), scaleTo(1.0f, 1.0f))));
    background_->setScaleY(1.27f);
    return true;
}

eng::Vec2 HaldiScene::leafOffset() const {
    // The paste goes on at the leaf's tip, beside and below the finger.
    return {handLeaf_->getContentSize().width * 0.5f - 130.0f, -10.0f};
}

void HaldiScene::drawTexture(eng::Touch* touch, eng::Vec2 offset) {
    surface_.drawTouch(touch, offset);
}

void HaldiScene::reSetDraw() {
    eng::Node* snapshot[] = {background_, character_};
    surface_.reset(snapshot);
}

// The painted picture turns opaque together with the refill, because the snapshot of the bare
// character is what hides it until paste is rubbed on.
void HaldiScene::startStroke() {
    painting_ = true;
    painted_->setOpacity(255);
    reSetDraw();
}

bool HaldiScene::handleNextButton(eng::Vec2 p) {
    // Opacity 0 until completion, though its box is there all along.
    if (nextButton_->getOpacity() != 255 || !nextButton_->getBoundingBox().containsPoint(p))
        return false;
    TapEffect(nextButton_);
    TapButton();
    runLeaveSequence(row().nextScene, homeButton_);
    return true;
}

bool HaldiScene::onTouchBegan(eng::Touch* touch) {
    eng::Vec2 p = touchPoint(touch);
    // The bowl is tested first, so a point shared with a button starts a stroke instead of leaving
    // the scene.
    if (bowl_->getBoundingBox().containsPoint(p) || bowlLeaf_->getBoundingBox().containsPoint(p)) {
        startStroke();
    } else if (!handleHomeHit(p)) {
        handleNextButton(p);
    }
    return true;
}

void HaldiScene::onTouchMoved(eng::Touch* touch) {
    if (!painting_) return;
    bowlLeaf_->setVisible(false);
    handLeaf_->setVisible(true);
    handLeaf_->setPosition(touchPoint(touch));
    drawTexture(touch, leafOffset());
    // The callback gets the running count, so with 31 markers the 31st one marked ends the stroke
    // inside this move.
    markers_.markUnder(surface_, markerCount_, [this](int count) {
        eng::log("level done count%d", count);
        if (count == markers_.size()) complete();
    });
}

void HaldiScene::complete() {
    surface_.clear();
    if (look_.praiseFirst) setParticle(this, kParticleAt, false);
    nextButton_->setOpacity(255);
    // Past the total, so later marks of this pass cannot complete again.
    markerCount_ = markers_.size() + 1;
    painting_ = false;
    handLeaf_->setVisible(false);
    bowlLeaf_->setVisible(true);
    setParticle(this, kParticleAt, true);
}

void HaldiScene::onTouchEnded(eng::Touch* touch) {
    logTouchEnd(touchPoint(touch));
    if (!painting_) return;
    // The stroke ended short: its progress is lost, but its paste stays until
    // the next stroke takes a fresh snapshot.
    markerCount_ = 0;
    painting_ = false;
    bowlLeaf_->setVisible(true);
    handLeaf_->setVisible(false);
    markers_.reset();
}
