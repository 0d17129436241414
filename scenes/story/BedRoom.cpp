/*
 * Builds the bedroom and lets the player carry one item at a time to a target. itemInHand_ says
 * what is being dragged, and the pointer's position is both the hint on screen and the drop target
 * that onTouchMoved tests. A delivered glass or chocolate plays its actions and then calls
 * CheckLevelDone, which counts it in doneCount_ and closes the curtains at two. The gift is
 * accepted in the same way but is not counted. Showing the closing picture stops further items
 * from being picked up.
 */
#include "scenes/story/BedRoom.h"

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frame/SceneRegistry.h"

using namespace eng::act;

void BedRoom::advertise() {
    // The interstitial is requested after the black band (see buildContent).
    BridgeClass::hide_banner_rect();
    BridgeClass::showBanner();
}

bool BedRoom::buildContent() {
    BridgeClass::RequestFullScreenAd();
    // Has to come before pointerOnGift, which reads the gift's position.
    CreateBed();
    pointerOnGift();
    background_->setScaleY(1.3f);
    return true;
}

void BedRoom::CreateBed() {
    const eng::Vec2 centre = frameCentre();

    bed_ = createSprite(this, "Bed_bed.png", {395, 369 - T}, 1, 1, 1);
    couple_ = createSprite(this, "Bed_Character1_Item1.png", {426, 403 - T}, 1, 1, 1);
    // Both curtains wait at the sides; CheckLevelDone slides them in to x = 190 and x = 575.
    leftCurtain_ = createSprite(this, "Bed_Curtain1.png", {-130, 561}, 8, 1, 1.27f);
    rightCurtain_ = createSprite(this, "Bed_Curtain2.png", {LP(1524, 1268), 561}, 8, 1, 1.27f);
    congratulation_ = createSprite(this, "Bed_congratulation.png", centre, 9, 1, 1);
    // Scale 0 keeps the picture out of sight until CheckLevelDone animates it.
    congratulation_->setScale(0);

    groomEyes_ = createSprite(couple_, "Men_Eb.png", {154, 616}, 0, 0.8f, 0.8f);
    groomEyes_->setOpacity(0);
    brideEyes_ = createSprite(couple_, "Girl-Eb.png", {393, 584}, 0, 0.75f, 0.75f);
    brideEyes_->setOpacity(0);
    auto& rng = eng::Random::instance();
    // Each of the two gets a separate interval of 2 to 4 s. The groom's loop begins with the blink
    // and the bride's with the wait, so they do not start together.
    const float groomOpen = 2 + 2 * rng.uniform01();
    const float brideOpen = 2 + 2 * rng.uniform01();
    groomEyes_->runAction(
        repeatForever(sequence(fadeTo(0, 255), delay(0.2f), fadeTo(0, 0), delay(groomOpen))));
    brideEyes_->runAction(
        repeatForever(sequence(delay(brideOpen), fadeTo(0, 255), delay(0.2f), fadeTo(0, 0))));

    wallSwitch_ = createSprite(this, "Bed_swich.png", {159, T + 838}, 1, 1, 1);
    shelf_ = createSprite(this, "down-panel.png", {383, 90 - T}, 1, 1, 1);
    // This resting place is repeated in onTouchMoved and onTouchEnded, which send the glass back
    // here; change them together. The same goes for the gift and onTouchEnded.
    glass_ = createSprite(this, "Bed_Glass.png", {182, 192 - T}, 1, 0.7f, 0.7f);
    chocolate_ = createSprite(this, "Bed_Chocolate.png", {524, 153 - T}, 1, 1, 1);
    // The chocolate on the shelf stays where it is and this second sprite is carried, so chocolate
    // can be given again and again. The glass and the gift are moved themselves.
    chocolateInHand_ = createSprite(this, "Bed_UseChocolate.png", kParked, 1, 1, 1);
    // A child of the glass, so it travels with it and its position is in the glass's space.
    milk_ = createSprite(glass_, "Bed_milk.png", {41, 11}, 1, 1, 1);
    // Anchored at the bottom so that it drains toward the foot of the glass.
    milk_->setAnchorPoint({0.5f, 0});
    closing_ = createSprite(this, "RZ_PopUp1.png", centre, 15, 1, 1);
    // This opacity doubles as the flag that the evening has ended: 0 means still open.
    closing_->setOpacity(0);
    pointer_ = createSprite(this, "Indication1.png", kParked, 7, 1.3f, 1.3f);
    pointer_->runAction(
        repeatForever(animate({"Indication1.png", "Indication2.png", "Indication3.png"}, 0.1f)));
    gift_ = createSprite(this, "Bed_PanelGift.png", {229, 497 - T}, 1, 0.7f, 0.7f);
}

void BedRoom::LevelComplete() {}

void BedRoom::pointerOnGift() {
    pointer_->setPosition(gift_->getPositionX(), gift_->getPositionY() + 40);
}

void BedRoom::parkPointer() {
    pointer_->setPosition(kParked);
}

bool BedRoom::onTouchBegan(eng::Touch* touch) {
    const eng::Vec2 p = touchPoint(touch);
    if (wallSwitch_->getBoundingBox().containsPoint(p) && closing_->getOpacity() == 0) {
        closing_->setOpacity(255);
        setParticle(this, frameCentre(), true);
    }
    // Tested again after the switch, so the tap that ends the evening cannot also pick up an item.
    // The frame buttons below keep working either way.
    if (closing_->getOpacity() == 0) {
        // The milk is spoken for as soon as it starts to drain, so the glass
        // cannot be lifted off the bed and given twice.
        const bool milkLeft = milk_->getScaleY() > 0 && milk_->getNumberOfRunningActions() == 0;
        if (glass_->getBoundingBox().containsPoint(p) && milkLeft) {
            itemInHand_ = kGlass;
            // Moves the target to where this item has to go; onTouchMoved compares the item with
            // the pointer, not with fixed coordinates.
            pointer_->setPosition(256, 609 - T);
        } else if (chocolate_->getBoundingBox().containsPoint(p)) {
            itemInHand_ = kChocolate;
            pointer_->setPosition(499, 578 - T);
        } else if (gift_->getBoundingBox().containsPoint(p) && gift_->getOpacity() == 255) {
            TapItem();
            itemInHand_ = kGift;
            pointer_->setPosition(516, 504 - T);
        }
    }
    handleFrameButtons(p);
    return true;
}

void BedRoom::onTouchMoved(eng::Touch* touch) {
    const eng::Vec2 p = touchPoint(touch);
    switch (itemInHand_) {
        case kGlass:
            glass_->setPosition(p);
            if (glass_->getBoundingBox().containsPoint(pointer_->getPosition())) {
                glass_->setPosition(260, 554 - T);
                parkPointer();
                // With nothing in hand, later moves and the lift leave the glass to its own
                // actions.
                itemInHand_ = kNone;
                milk_->runAction(scaleTo(2.0f, 1.0f, 0.0f));
                HoldTouchOFF(1.0f);
                // The glass waits the 2 s the milk takes to drain, then slides back for 0.2 s, so
                // the delivery is counted after 2.2 s.
                glass_->runAction(
                    sequence(delay(2.0f), moveTo(0.2f, {182, 192 - T}), callFunc([this] {
                                 CheckLevelDone();
                                 setParticle(this, glass_->getPosition(), false);
                             })));
            }
            break;
        case kChocolate:
            chocolateInHand_->setPosition(p.x, p.y + 100);
            if (chocolateInHand_->getBoundingBox().containsPoint(pointer_->getPosition())) {
                parkPointer();
                chocolateInHand_->setPosition(kParked);
                itemInHand_ = kNone;
                HoldTouchOFF(1.0f);
                // Two actions side by side: the shrink, and the reset that
                // readies the chocolate for the next one.
                chocolateInHand_->runAction(scaleTo(1.0f, 0.0f));
                chocolateInHand_->runAction(
                    sequence(delay(1.0f), place(kParked), scaleTo(0, 1.0f), callFunc([this] {
                                 CheckLevelDone();
                                 setParticle(this, {539, 738 - T}, false);
                             })));
            }
            break;
        case kGift:
            gift_->setPosition(p.x, p.y + 100);
            if (gift_->getBoundingBox().intersectsRect(pointer_->getBoundingBox()) &&
                gift_->getOpacity() == 255) {
                parkPointer();
                setParticle(this, {507, 475}, false);
                // Anything below 255 marks the gift as given. The fade needs time to lower the
                // opacity, so this one step makes the tests for 255 fail at once.
                gift_->setOpacity(254);
                gift_->setPosition(507, 475 - T);
                gift_->runAction(fadeOut(2.0f));
                itemInHand_ = kNone;
            }
            break;
        default:
            break;
    }
}

void BedRoom::onTouchEnded(eng::Touch* touch) {
    const eng::Vec2 p = touchPoint(touch);
    if (itemInHand_ != kNone) {
        switch (itemInHand_) {
            case kGlass:
                glass_->runAction(moveTo(0.2f, {182, 192 - T}));
                break;
            case kChocolate:
                chocolateInHand_->setPosition(kParked);
                break;
            case kGift:
                gift_->runAction(moveTo(0.2f, {229, 497 - T}));
                break;
            default:
                break;
        }
        parkPointer();
        itemInHand_ = kNone;
    }
    // The celebration for the third delivery waits for a lifted finger. Moving the count on to 4
    // keeps the next lift from repeating it.
    if (doneCount_ == 3) {
        parkPointer();
        doneCount_ = 4;
        setParticle(this, frameCentre(), true);
    }
    logTouchEnd(p);
}

void BedRoom::CheckLevelDone() {
    ++doneCount_;
    eng::log("Level%d", doneCount_);
    // Points at the gift again as long as it has not been given.
    if (gift_->getOpacity() == 255) pointerOnGift();
    // Two deliveries of any mix are enough: two chocolates close the curtains with the milk
    // untouched.
    if (doneCount_ != 2) return;
    leftCurtain_->runAction(moveTo(0.2f, {190, 561}));
    rightCurtain_->runAction(moveTo(0.2f, {575, 561}));
    congratulation_->setOpacity(0);
    // The fade and the pulse run side by side. The pulse grows the picture from 0 to 1.1 in its
    // first 0.2 s, so it is already near full size when it starts to show at 0.5 s.
    congratulation_->runAction(sequence(delay(0.5f), fadeIn(0.2f)));
    congratulation_->runAction(repeatForever(sequence(scaleTo(0.2f, 1.1f), scaleTo(0.2f, 1.0f))));
    setParticle(this, frameCentre(), true);
}

SHAADI_REGISTER_SCENE(BedRoom);
