/*
 * Builds a card from six overlapping sprites and swaps their textures as the player taps a paged
 * strip of tools. A touch is offered to the home and next buttons first, then to the strip's
 * arrows, then to the tools. A tool tap advances that part's counter and passes the part number to
 * ChangeCharacterItem through current_. Parts and tools are numbered from 1, while the arrays that
 * hold them are indexed from 0.
 */
#include "scenes/story/CardView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "engine/actions/Action.h"
#include "engine/core/Random.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "frame/SceneRegistry.h"
#include "frame/SceneTable.h"

using namespace eng::act;

namespace {

// 254 on the home button: a leave has begun and the scene takes no more taps.
constexpr int kLeaving = 254;

// How a part stands before its first tool tap; only part 1 is visible then.
struct PartLook {
    const char* image;
    eng::Vec2 at;
    int z;
    bool visible;
    float scale;
};

// In creation order; among equal z the later part is drawn on top.
const PartLook kPartLooks[CardView::kParts] = {
    {"Card_Use_1_Item_1.png", {392, 607}, 1, true, 1},
    // Its first tool tap shows design 1 all the same.
    {"Card_Use_2_Item_10.png", {387, 607}, 3, false, 1},
    {"Card_Use_3_Item_1.png", {481, 473}, 3, false, 1},
    {"Card_Use_4_Item_1.png", {404, 615}, 3, false, 1.2f},
    {"Card_Use_5_Item_1.png", {402, 829}, 3, false, 1},
    {"Card_Use_6_Item_1.png", {383, 604}, 2, false, 1},
};

}  // namespace

CardView::CardView() : LevelScene("CardView") {}

// tapTool wraps on this number, so an image must exist for each design from 1 up to it.
int CardView::designs(int part) {
    return part == 4 || part == 6 ? 6 : 10;
}

void CardView::buildBeforeButtons() {
    eng::Director::instance().sound().stopAllEffects();
}

bool CardView::buildContent() {
    // Both layers are added at the same default z, so building the card first leaves the strip
    // drawn over it.
    CreateCard();
    CreateBottomPanel();
    current_ = 0;
    background_->setScaleY(1.27f);
    return true;
}

void CardView::CreateCard() {
    cardLayer_ = eng::Layer::create();
    addChild(cardLayer_);
    cardLayer_->setPosition(0, 0);
    for (int k = 0; k < kParts; ++k) {
        const PartLook& l = kPartLooks[k];
        parts_[k] = createSprite(cardLayer_, l.image, l.at, static_cast<unsigned>(l.z), 1, 1);
        parts_[k]->setScale(l.scale);
        parts_[k]->setVisible(l.visible);
    }
}

void CardView::CreateBottomPanel() {
    bottomLayer_ = eng::Layer::create();
    addChild(bottomLayer_);
    bottomLayer_->setPosition(0, 0);
    eng::Sprite* panel =
        createSprite(bottomLayer_, "down-panel.png", {LP(512, 384), -130}, 0, 1, 1);
    panel->setAnchorPoint({0.5f, 0});  // its bottom edge on y = -130
    // Pages count from 0: tools 5 and 6 are on page 2.
    strip_.lastPage = kPages - 1;
    strip_.previous = createSprite(bottomLayer_, "Next.png", {63, 60}, 0, 1, 1);
    strip_.previous->setFlippedX(true);
    strip_.previous->setOpacity(kArrowDimmed);
    strip_.next = createSprite(bottomLayer_, "Next.png", {701, 60}, 0, 1, 1);
    // The frames go in first so that the tools lie on them.
    createSprite(bottomLayer_, "Card_Thumb.png", {219, 0}, 0, 1, 1);
    createSprite(bottomLayer_, "Card_Thumb.png", {555, 0}, 0, 1, 1)->setFlippedX(true);
    for (int k = 1; k <= kParts; ++k) {
        // Odd tools share the left place and even ones the right, so the three pages overlap and
        // scale 0 hides the two not on show.
        eng::Vec2 at = k % 2 ? eng::Vec2{213, 70} : eng::Vec2{566, 70};
        char name[32];
        std::snprintf(name, sizeof name, "Card_PanelTool_%d.png", k);
        tools_[k - 1] = createSprite(bottomLayer_, name, at, 0, 1, 1);
        if (k > 2) tools_[k - 1]->setScale(0);
    }
}

// Expects strip_.page to be changed already. Page 1, for example, brings in tools 2 * 1 + 1 = 3
// and 2 * 1 + 2 = 4.
void CardView::BPNextPreviousManage() {
    PagedStrip::hideAll({tools_.begin(), tools_.end()});
    strip_.dimArrows();
    // Paged-in tools stand at 0.8 until their first tap bounces them to 1.0.
    for (int k = 2 * strip_.page + 1; k <= 2 * strip_.page + 2; ++k)
        tools_[k - 1]->runAction(easeElasticIn(scaleTo(0.2f, 0.8f), 0.2f));
}

void CardView::ChangeCharacterItem() {
    // The delay on the background serves as a timer of 3 to 8 whole seconds; taps made while it
    // runs bring no further praise.
    if (background_->getNumberOfRunningActions() == 0) {
        // A praise now and then; the pause also keeps the back key off.
        background_->runAction(
            delay(3.0f + static_cast<float>(eng::Random::instance().next() % 6)));
        Appreciation();
    }
    // tapTool must have set current_ first: its starting value 0 would give index -1 here.
    const int k = current_;
    used_[k - 1] = true;
    eng::Sprite* p = parts_[k - 1];
    p->setVisible(true);
    p->setTexture(numbered("Card_Use_%d_Item_%d.png", k, counters_[k - 1]));
    // The part's position is relative to the card layer, so it is converted to the scene's
    // coordinates for the particles.
    setParticle(this, cardLayer_->nodeToParentTransform().apply(p->getPosition()), false);
    // Part 1 also needs a tap of its tool, though it shows from the start. done_ keeps later taps
    // from repeating the celebration.
    if (done_ || !std::all_of(used_.begin(), used_.end(), [](bool u) { return u; })) return;
    done_ = true;
    setParticle(this, frameCentre(), true);
    revealNextButton(0.2f);
}

bool CardView::onTouchBegan(eng::Touch* touch) {
    const eng::Vec2 p = touchPoint(touch);
    if (homeButton_->getOpacity() != 255) return true;
    if (tapFrameButtons(p)) return true;
    if (int d = strip_.arrowAt(this, p)) {
        TapButton();
        TapEffect(d > 0 ? strip_.next : strip_.previous);
        strip_.page += d;
        BPNextPreviousManage();
        return true;
    }
    for (int k = 1; k <= kParts; ++k) {
        eng::Sprite* t = tools_[k - 1];
        // A tool in mid-animation ignores taps. The scale test passes a paged-in tool at 0.8 and
        // rejects a hidden one at 0.
        if (hitFrom(this, t, p) && t->getNumberOfRunningActions() == 0 && t->getScale() > 0.5f)
            tapTool(k);
    }
    return true;
}

bool CardView::tapFrameButtons(eng::Vec2 p) {
    if (homeButton_->getBoundingBox().containsPoint(p)) {
        TapEffect(homeButton_);
        TapButton();
        homeButton_->setOpacity(kLeaving);
        runLeaveSequence("LevelScreen", homeButton_);
        return true;
    }
    if (nextButton_->getBoundingBox().containsPoint(p)) {
        playSFX("next level.mp3");
        // The lock sits on the home button here too, since that is the one onTouchBegan tests.
        homeButton_->setOpacity(kLeaving);
        TapButton();
        runLeaveSequence(row().nextScene, homeButton_);
        return true;
    }
    return false;
}

// Counters start at 0, so the first tap gives design 1; for part 4 a tap at 6 makes 7, which wraps
// to 1.
void CardView::tapTool(int k) {
    TapItem();
    current_ = k;
    tools_[k - 1]->runAction(sequence(scaleTo(0.1f, 0.8f), scaleTo(0.1f, 1.0f)));
    int& n = counters_[k - 1];
    if (++n > designs(k)) n = 1;
    ChangeCharacterItem();
}

SHAADI_REGISTER_SCENE(CardView);
