/*
 * Runs a fixed animation in which two partners receive their rings one after the other, then shows
 * a closing panel. The nodes are all built up front, off to the side, transparent or at scale 0,
 * and a timer starts the first part. wearRing plays either part from its sprites and its table of
 * positions, and calls a continuation at the end, which chains GirlWearRing to BoyWearRing to
 * finale. Touches only matter for the home button and, after the finale, the next button.
 */
#include "scenes/story/RingExchange.h"

#include "app/Globals.h"
#include "engine/actions/Action.h"
#include "engine/core/ParticleSystem.h"
#include "frame/SceneRegistry.h"
#include "frame/SceneTable.h"

using namespace eng::act;

namespace {

// The groom's part mirrors the bride's: his hand comes from the right, the
// ring from the left.
const RingExchange::Moves kGirl{{161, 528}, {608, 478}, -500, 500};
// The exits are offsets from the targets: his own hand leaves to x = 553 + 500 = 1053, the ring
// hand to 145 - 500 = -355.
const RingExchange::Moves kBoy{{553, 533}, {145, 550}, 500, -500};

constexpr float kSlideIn = 0.9f;   // the partner's hand, and the wait before the ring comes
constexpr float kRingMove = 2.0f;  // the ring hand's approach
constexpr float kRingHold = 1.8f;  // the ring hand stays while the ring goes on
constexpr float kPartEnd = 1.0f;   // from the hands leaving to the next part
// Together with kRingPass this must equal kSlideIn + kRingMove (2.9 s), or the ring would change
// over before or after the ring hand arrives.
constexpr float kRingWait = 2.7f;  // the ring passes to the finger at 2.7 + 0.2 s
constexpr float kRingPass = 0.2f;

}  // namespace

RingExchange::RingExchange() : LevelScene("RingExchange") {}

// Built ahead of the frame's buttons so that the buttons draw over the
// falling flowers.
void RingExchange::buildBeforeButtons() {
    const float cy = LP(384, 512);

    handsLayer_ = eng::Layer::create();
    addChild(handsLayer_, 2);
    handsLayer_->setPosition(0, 0);

    girl_.hand =
        createSprite(handsLayer_, "RE_GirlHand0.png", {kGirl.handTarget.x - 500, cy}, 0, 1, 1);
    girl_.ringHand =
        createSprite(handsLayer_, "RE_GirlHand1.png", {kGirl.ringHandTarget.x + 600, cy}, 0, 1, 1);
    girl_.ring = createSprite(girl_.ringHand, "RE_GirlRing1.png", {17.5f, 162}, 0, 1, 1);
    // Draws her ring behind the hand that carries it; the groom's ring has order 1 and lies in
    // front.
    girl_.ring->setLocalZOrder(-1);
    // A child of the hand, so the worn ring leaves with it; it stays transparent until wearRing
    // swaps the two rings.
    girl_.onFinger = createSprite(girl_.hand, "RE_GirlRingONGirlHand.png", {273, 82}, 0, 1, 1);
    girl_.onFinger->setOpacity(0);

    flowerFall_ = eng::ParticleSystem::create("flowerFall_Main.plist");
    addChild(flowerFall_, 100);
    flowerFall_->setPosition(LP(512, 384), T + LP(768, 1024));
    flowerFall_->setScaleY(-1);
    // Keeps the flowers from falling until wearRing resets the system.
    flowerFall_->stop();

    boy_.hand =
        createSprite(handsLayer_, "RE_BoyHand0.png", {kBoy.handTarget.x + 500, 533}, 0, 1, 1);
    boy_.ringHand =
        createSprite(handsLayer_, "RE_BoyHand1.png", {kBoy.ringHandTarget.x - 600, 550}, 0, 1, 1);
    boy_.ring = createSprite(boy_.ringHand, "RE_BoyRing1.png", {593.5f, 30.5f}, 1, 1, 1);
    boy_.onFinger = createSprite(boy_.hand, "RE_BoyRingOnBoyHand.png", {128, 91}, 0, 1, 1);
    boy_.onFinger->setOpacity(0);

    finalLayer_ = eng::Layer::create();
    addChild(finalLayer_, 5);
    finalLayer_->setPosition(0, 0);
    // Hidden until the finale; its order of 5 puts it over the hands but under the flowers at 100.
    finalLayer_->setScale(0);
    finalBackground_ = createSprite(finalLayer_, "RE_Bg1.png", frameCentre(), 0, 1, 1);
    ringBox_ = createSprite(finalLayer_, "RE_ring-box.png", {LP(512, 384), LP(554, 682)}, 0, 1, 1);
    congratulation_ = createSprite(finalLayer_, "RE_cougratlation.png", {365, 232}, 0, 1, 1);
    congratulation_->runAction(repeatForever(sequence(scaleTo(0.2f, 1.1f), scaleTo(0.2f, 1.0f))));
}

bool RingExchange::buildContent() {
    if (isIphone5) {
        background_->setScaleY(1.27f);
        finalBackground_->setScaleY(1.27f);
    }
    scheduleOnce([this](float) { GirlWearRing(); }, 2.0f, "GirlWearRing");
    return true;
}

// Runs parallel sequences on separate nodes, kept in step only by the constants: the hand arrives
// at 0.9 s, the ring hand at 2.9 s, both leave at 4.7 s and the next part starts at 5.7 s. That
// last second outlasts the 0.9 s slide, so the hands are gone by then.
void RingExchange::wearRing(const Part& part, const Moves& t, std::function<void()> then) {
    eng::Sprite* hand = part.hand;
    eng::Sprite* ringHand = part.ringHand;
    eng::Sprite* ring = part.ring;
    eng::Sprite* onFinger = part.onFinger;
    eng::ParticleSystem* flowers = flowerFall_;

    hand->runAction(moveTo(kSlideIn, t.handTarget));

    // Runs long after wearRing has returned, so it captures copies, the moves included, and no
    // references to locals.
    auto leave = [hand, ringHand, flowers, t] {
        hand->runAction(moveTo(kSlideIn, {t.handTarget.x + t.handExit, t.handTarget.y}));
        ringHand->runAction(
            moveTo(kSlideIn, {t.ringHandTarget.x + t.ringHandExit, t.ringHandTarget.y}));
        flowers->stop();
    };
    ringHand->runAction(sequence(delay(kSlideIn), moveTo(kRingMove, t.ringHandTarget),
                                 delay(kRingHold), callFunc(leave), delay(kPartEnd),
                                 callFunc(std::move(then))));

    background_->runAction(sequence(delay(kSlideIn), callFunc([flowers] { flowers->reset(); })));

    ring->runAction(
        sequence(delay(kRingWait), callFunc([] {}), delay(kRingPass), callFunc([ring, onFinger] {
                     // Stopping the ring's actions from inside its own sequence loses nothing, as
                     // this is the last step.
                     ring->stopAllActions();
                     ring->setOpacity(0);
                     onFinger->setOpacity(255);
                 })));
}

void RingExchange::GirlWearRing() {
    wearRing(girl_, kGirl, [this] { BoyWearRing(); });
}

void RingExchange::BoyWearRing() {
    wearRing(boy_, kBoy, [this] { finale(); });
}

// The groom's part stopped the flowers on leaving, so they are started again; nothing here stops
// them afterwards.
void RingExchange::finale() {
    flowerFall_->reset();
    playSFX("sparkle.mp3");
    finalLayer_->runAction(easeElasticOut(scaleTo(0.5f, 1.0f), 0.5f));
    revealNextButton(0.2f);
}

bool RingExchange::onTouchBegan(eng::Touch* touch) {
    eng::Vec2 p = touchPoint(touch);
    // Home is tested first and ends the handling, so one touch cannot trigger both buttons.
    if (handleHomeHit(p)) return true;
    // The next button only counts once it is in view; it has no voice here.
    if (nextButton_->getScale() > 0 && nextButton_->getBoundingBox().containsPoint(p)) {
        TapEffect(nextButton_);
        TapButton();
        runLeaveSequence(row().nextScene, homeButton_);
    }
    return true;
}

SHAADI_REGISTER_SCENE(RingExchange);
