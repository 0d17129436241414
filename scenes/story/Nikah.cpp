/*
 * Runs a timed ceremony and then a signing step. PlaySound and the two answer methods call each
 * other through delayed actions: steps 1 and 2 repeat for the bride, then 3 and 4 for the groom,
 * with the rounds counted in the tags of the two backgrounds. OpenSignLayer then brings up the
 * certificate and touches take over: a pen follows the finger until it meets its signature, and
 * signWith plays the writing. heldPen_ links the touch methods and is -1 when no pen is in hand.
 */
#include "scenes/story/Nikah.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "engine/actions/Action.h"
#include "engine/core/Random.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "frame/SceneRegistry.h"

using namespace eng::act;

namespace {

// The two tables share an index: entry j is where pen j rests and where the left end of its
// signature lies.
const eng::Vec2 kPenHome[2] = {{295, 350}, {669, 350}};
const eng::Vec2 kSignatureAt[2] = {{124, 338}, {518, 338}};
constexpr float kTallScaleY = 1.27f;
// Longer than the pen's whole run in signWith, which takes 1.0 + 2.0 + 0.2 = 3.2 s.
constexpr float kSignBlock = 6.0f;

}  // namespace

void Nikah::buildBeforeButtons() {
    const eng::Vec2 centre = frameCentre();

    ceremonyLayer_ = eng::Layer::create();
    addChild(ceremonyLayer_, 0);
    // Draws nothing; it only runs the pause between the bride's last answer and the groom's first
    // question.
    delayLayer_ = eng::Layer::create();
    addChild(delayLayer_, 0);

    background1_ = createSprite(ceremonyLayer_, "Nikah_Bg1.png", centre, 1, 1, kTallScaleY);
    auto* bride = createSprite(ceremonyLayer_, "Nikah_1_1Character.png", {269, 207}, 1, 1, 1);
    popup0_ = createSprite(ceremonyLayer_, "Nikah_Popup0.png", {494, 231}, 2, 1, 1);
    popup0_->setAnchorPoint({0.2f, 0});
    popup0_->setScale(0);
    // Same z as the bride's half, so creation order decides: this background and the groom are
    // drawn over the first background and the bride, with both popups above at z 2.
    background2_ = createSprite(ceremonyLayer_, "Nikah_Bg2.png", centre, 1, 1, kTallScaleY);
    auto* groom = createSprite(ceremonyLayer_, "Nikah_2_1Character.png", {585, 619}, 1, 1, 1);
    popup1_ = createSprite(ceremonyLayer_, "Nikah_Popup1.png", {393, 721}, 2, 1, 1);
    popup1_->setAnchorPoint({0.8f, 0});
    popup1_->setScale(0);
    startBlink(bride, 1);
    startBlink(groom, 2);

    signLayer_ = eng::Layer::create();
    addChild(signLayer_, 1);
    // Scale 0 hides the certificate and also keeps the pens out of reach, as onTouchBegan tests
    // it.
    signLayer_->setScale(0);
    createSprite(signLayer_, "Certi_bg.png", centre, 0, 1, kTallScaleY);
    createSprite(signLayer_, "Nikah_Certi.png", centre, 0, 1, 1);
    for (int j = 0; j < 2; ++j) {
        Signing& s = signing_[j];
        s.home = kPenHome[j];
        s.pen = createSprite(signLayer_, "Nikah_Certipen.png", s.home, 0, 1, 1);
        s.signature =
            createSprite(signLayer_, numbered("Nikah_Sign%d.png", j + 1), kSignatureAt[j], 0, 0, 1);
        // Anchored at its left edge, so growing its width reads as writing.
        s.signature->setAnchorPoint({0, 0.5f});
    }
    // Only the first pen pulses, until it is taken; the pens may be used in either order.
    signing_[0].pen->runAction(repeatForever(sequence(scaleTo(0.2f, 1.1f), scaleTo(0.2f, 1.0f))));

    promptStep_ = 1;
    // Started by the scheduler, so unscheduleAllCallbacks in onTouchBegan can still cancel it.
    scheduleOnce([this](float) { PlaySound(); }, 1.0f, "PlaySound");
}

bool Nikah::buildContent() {
    // The ceremony layer draws the backgrounds; the frame's one is kept only
    // as the node the frame expects, out of sight.
    background_->setPosition(kParked);
    background_->setLocalZOrder(1);
    return true;
}

void Nikah::startBlink(eng::Sprite* character, int which) {
    const std::string open = numbered("Nikah_%d_1Character.png", which);
    // Eyes open 3.0 to 4.0 s, a fresh rhythm per character.
    std::vector<std::string> frames{open};
    auto& rng = eng::Random::instance();
    // The limit is drawn afresh on each pass: at 30 frames only a remainder of 0 stops the loop,
    // at 40 any does. The count therefore stays within 30 to 40.
    for (;;) {
        uint32_t r = rng.next();
        if (frames.size() >= 30 + r % 11) break;
        frames.push_back(open);
    }
    frames.push_back(numbered("Nikah_%d_2Character.png", which));
    character->runAction(repeatForever(animate(std::move(frames), 0.1f)));
}

// Steps 1 and 3 ask, 2 and 4 answer. The delays are fixed numbers, not read from the clips, so a
// clip of another length needs its delay changed as well.
void Nikah::PlaySound() {
    switch (promptStep_) {
        case 1:
            playSFX("Are you want to do nikah with zuvan kelo.mp3");
            background2_->runAction(sequence(delay(2.47f), callFunc([this] {
                                                 promptStep_ = 2;
                                                 PlaySound();
                                             })));
            break;
        case 2:
            playSFX("GirlYes.mp3");
            popUp(popup0_);
            background2_->runAction(sequence(delay(1.3f), callFunc([this] { brideAnswered(); })));
            break;
        case 3:
            playSFX("Are You Want to do nikah with mirel kelo.mp3");
            background2_->runAction(sequence(delay(2.6f), callFunc([this] {
                                                 promptStep_ = 4;
                                                 PlaySound();
                                             })));
            break;
        case 4:
            playSFX("BoyYes.mp3");
            popUp(popup1_);
            background2_->runAction(sequence(delay(1.5f), callFunc([this] { groomAnswered(); })));
            break;
        default:
            break;
    }
}

// Lasts 1.0 + 0.5 + 1.0 = 2.5 s. The bride's popup is next due after 1.3 + 2.47 = 3.77 s and the
// groom's after 1.5 + 2.6 = 4.1 s, so each closes before it reopens.
void Nikah::popUp(eng::Sprite* popup) {
    popup->stopAllActions();
    popup->runAction(sequence(easeElasticOut(scaleTo(1.0f, 1.0f), 1.0f), delay(0.5f),
                              easeElasticOut(scaleTo(1.0f, 0.0f), 1.0f)));
}

// The tag goes from -1 to 1 to 2. The first two answers move it and ask again; the third finds 2
// and passes on to the groom.
void Nikah::brideAnswered() {
    switch (background1_->getTag()) {
        case -1:
        case 1:
            background1_->setTag(background1_->getTag() == -1 ? 1 : 2);
            promptStep_ = 1;
            PlaySound();
            break;
        case 2:
            delayLayer_->runAction(sequence(delay(1.0f), callFunc([this] {
                                                promptStep_ = 3;
                                                PlaySound();
                                            })));
            break;
        default:
            break;
    }
}

// Counts like brideAnswered, but on background2_, and the third answer opens the certificate at
// once.
void Nikah::groomAnswered() {
    switch (background2_->getTag()) {
        case -1:
        case 1:
            background2_->setTag(background2_->getTag() == -1 ? 1 : 2);
            promptStep_ = 3;
            PlaySound();
            break;
        case 2:
            OpenSignLayer();
            break;
        default:
            break;
    }
}

void Nikah::OpenSignLayer() {
    signLayer_->runAction(scaleTo(0.3f, 1.0f));
}

// Turns true when the signature starts to grow, not when signWith is called: the width stays 0
// through the first second.
bool Nikah::isSigned(const eng::Sprite* signature) {
    return signature->getScaleX() != 0;
}

bool Nikah::isFinished(const eng::Sprite* signature) {
    return signature->getScaleX() == 1;
}

void Nikah::takePen(int index, eng::Vec2 p) {
    Signing& s = signing_[index];
    if (!s.pen->getBoundingBox().containsPoint(p) || isSigned(s.signature)) return;
    heldPen_ = index;
    // Ends the pulse, or a slide home that would pull the pen away from the finger. The pulse may
    // stop between 1.0 and 1.1, hence the scale reset.
    s.pen->stopAllActions();
    s.pen->setScale(1);
}

bool Nikah::onTouchBegan(eng::Touch* touch) {
    const eng::Vec2 p = touchPoint(touch);
    if (signLayer_->getScaleX() > 0) {
        takePen(0, p);
        takePen(1, p);
    }
    if (homeButton_->getBoundingBox().containsPoint(p)) {
        // Nothing of the ceremony may fire or be heard once the player leaves.
        unscheduleAllCallbacks();
        eng::Director::instance().sound().stopAllEffects();
    }
    handleFrameButtons(p);
    return true;
}

void Nikah::onTouchMoved(eng::Touch* touch) {
    if (heldPen_ < 0) return;
    Signing& s = signing_[heldPen_];
    const eng::Vec2 p = touchPoint(touch);
    s.pen->setPosition(p.x, p.y - 60);
    // An unsigned signature has no width, so its box is a sliver at its left end and the pen must
    // reach the start of the line.
    if (s.pen->getBoundingBox().intersectsRect(s.signature->getBoundingBox()) &&
        !isSigned(s.signature)) {
        signWith(heldPen_);
    }
}

void Nikah::signWith(int index) {
    Signing& s = signing_[index];
    s.pen->stopAllActions();
    HoldTouchOFF(kSignBlock);
    const eng::Vec2 line = s.signature->getPosition();
    s.pen->setPosition(line.x, line.y + 50);
    // Both sequences wait 1 s. The signature is full at 2.0 s and the pen is gone at 3.2 s, so the
    // callback below finds this signature finished.
    s.signature->runAction(sequence(delay(1.0f), scaleTo(1.0f, 1.0f)));
    s.pen->runAction(
        sequence(delay(1.0f), moveBy(2.0f, {200, 0}), moveTo(0.2f, kParked), callFunc([this] {
                     heldPen_ = -1;
                     // Runs after each pen; the first one signed finds the other signature still
                     // at 0 and reveals nothing.
                     if (isFinished(signing_[0].signature) && isFinished(signing_[1].signature)) {
                         setParticle(this, frameCentre(), true);
                         revealNextButton(0.2f);
                     }
                 })));
}

void Nikah::onTouchEnded(eng::Touch* touch) {
    const eng::Vec2 p = touchPoint(touch);
    if (heldPen_ >= 0) {
        Signing& s = signing_[heldPen_];
        // A pen let go before reaching its line returns to its place and can be taken again.
        s.pen->runAction(moveTo(0.1f, s.home));
        heldPen_ = -1;
    }
    logTouchEnd(p);
}

void Nikah::onKeyReleased(int keyCode) {
    if (keyCode != eng::kKeyBack) return;
    runLeaveSequence("LevelScreen", homeButton_);
}

SHAADI_REGISTER_SCENE(Nikah);
