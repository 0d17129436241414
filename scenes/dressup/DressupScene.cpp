/*
 * Runs a dress-up level described by a DressupLook: it lays out the character, a bottom strip of
 * category thumbnails and a side panel of items, then works each tap through onTouchBegan. A
 * thumbnail sets current_ and brings in the side panel; an item there sets selected_, and its
 * picture goes on the matching piece. Each category used counts once, and reaching the look's
 * target shows on the next button. Layer position, node scale and opacity double as state: they
 * decide what takes a tap, so changing an animation can change what is tappable.
 */
#include "scenes/dressup/DressupScene.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "app/Globals.h"
#include "engine/actions/Action.h"
#include "engine/core/Random.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "frame/SceneTable.h"

using namespace eng::act;

namespace {

// Looks like 255 on screen; marks a piece the player has applied.
constexpr int kApplied = 254;
// Only the dimmed look of a locked item; isLocked decides whether it may be used.
constexpr int kLockedItem = 150;
constexpr int kItemsPerPage = 3;
constexpr int kSidePages = 4;  // 1-3, 4-6, 7-9, 10
constexpr float kSlideIn = 1.0f;
constexpr float kSlideOut = 0.5f;
constexpr float kOffLeft = -500;
// The side panel first comes in from the right, but tapClose sends it to kOffLeft, so later
// openings come from the left.
constexpr eng::Vec2 kSideStart{1300, 0};
constexpr float kBackgroundScaleY = 1.27f;

void stopAllEffects() {
    eng::Director::instance().sound().stopAllEffects();
}

// Used as a child's position, which puts frames and badges in the middle of their parent.
eng::Vec2 centreOf(const eng::Node* n) {
    eng::Size s = n->getContentSize();
    return {s.width / 2, s.height / 2};
}

// Taps on a node that is still animating are ignored by means of this.
bool idle(const eng::Node* n) {
    return n->getNumberOfRunningActions() == 0;
}

}  // namespace

// The table is indexed by the enum's value, so a new Wear needs its row at the same place; the
// assert catches a wrong count but not a wrong order. A null global means the choice is neither
// saved nor restored. A row without a pattern suits only pieces that no category changes, since
// ChangeCharacterItem uses the pattern unchecked.
const WearKind& wearKind(Wear w) {
    // In the order of Wear.
    static const WearKind kKinds[] = {
        {nullptr, nullptr},
        {"MV_Hair%d.png", &WhichHairTouch},
        {"MV_UseItem_2_%d.png", &WhichBlushTouch},
        {"MV_UseItem_3_%d.png", &WhichEyeShadowTouch},
        {"MV_UseItem_4_%d.png", &WhichEyeLashTouch},
        {"MV_UseItem_5_%d.png", &WhichLipstickTouch},
        {"MV_EyeBallUsed%d.png", &WhichEyeBallTouch},
        {"MV_Earing%d.png", &WhichEaringTouch},
        {"MV_Bindi%d.png", &WhichBindiTouch},
        {"GDV_Dress%d.png", &WhichDressTouch},
        {"MDV_Panel1_UI%d.png", nullptr},
        {"MDV_Panel2_UI%d.png", nullptr},
        {"MDV_Panel3_UI%d.png", nullptr},
        {nullptr, nullptr},
    };
    static_assert(std::size(kKinds) == static_cast<size_t>(Wear::ClosedEyes) + 1);
    return kKinds[static_cast<int>(w)];
}

DressupScene::DressupScene(const DressupLook& look) : LevelScene(look.className), look_(look) {}

void DressupScene::buildBeforeButtons() {
    if (look_.buildStopsEffects) stopAllEffects();
}

// Needs nextButton_ and background_ to exist already. CreateCharacter has to come before
// InitMaintain, which changes the pieces it collects.
bool DressupScene::buildContent() {
    CreateCharacter();
    CreateBottomPanel();
    CreateSidePanel();
    if (look_.pulsesFromStart) {
        // Pulsing all along but transparent: completion only has to light it.
        nextButton_->setOpacity(0);
        nextButton_->runAction(repeatForever(
            sequence(scaleTo(look_.pulseEach, 1.1f), scaleTo(look_.pulseEach, 1.0f))));
    }
    if (look_.usesGlobals) InitMaintain();
    background_->setScaleY(kBackgroundScaleY);
    return true;
}

// --- building ------------------------------------------------------------------

void DressupScene::CreateCharacter() {
    characterLayer_ = eng::Layer::create();
    addChild(characterLayer_);
    characterLayer_->setPosition(look_.characterAt);
    characterLayer_->setScale(look_.characterScale);
    for (const CharacterPiece& c : look_.pieces) {
        // Face pieces are placed in the face layer, which sits inside the character layer, so both
        // scales multiply: 2 for the character and 0.5 for the face draw them at 1.
        eng::Node* parent = characterLayer_;
        if (c.onFace) {
            // The face goes over whatever the character layer already holds.
            if (!faceLayer_) {
                faceLayer_ = eng::Layer::create();
                characterLayer_->addChild(faceLayer_);
                faceLayer_->setPosition(look_.faceAt);
                faceLayer_->setScale(look_.faceScale);
            }
            parent = faceLayer_;
        }
        eng::Sprite* s =
            createSprite(parent, c.image, c.at, static_cast<unsigned>(c.z), c.scaleX, 1);
        s->setVisible(c.visible);
        s->setOpacity(c.opacity);
        // Kept in the look's order; if a wear is listed twice, piece() finds the first.
        pieces_.emplace_back(c.wear, s);
    }
    startBlink();
}

// Blinks by switching opacity at once (fades of 0 seconds) with waits between. The simple kind
// shows the closed eyes for 0.2 s in every 3.7 s; the other kind also hides the open lashes for
// that time.
void DressupScene::startBlink() {
    eng::Sprite* eyes = piece(Wear::ClosedEyes);
    if (!eyes || look_.blink == Blink::None) return;
    if (look_.blink == Blink::ClosedEyes) {
        eyes->runAction(
            repeatForever(sequence(fadeTo(0, 255), delay(0.2f), fadeTo(0, 0), delay(3.5f))));
        return;
    }
    eng::Sprite* lashes = piece(Wear::EyeLash);
    if (!lashes) return;
    // Clears earlier actions so that both loops start together from the open state.
    lashes->stopAllActions();
    eyes->stopAllActions();
    lashes->setOpacity(255);
    eyes->setOpacity(0);
    // The two loops mirror each other and must keep equal waits (3.5 + 0.2 s each), or lashes and
    // closed eyes would drift apart and show together.
    lashes->runAction(
        repeatForever(sequence(fadeTo(0, 255), delay(3.5f), fadeTo(0, 0), delay(0.2f))));
    eyes->runAction(
        repeatForever(sequence(fadeTo(0, 0), delay(3.5f), fadeTo(0, 255), delay(0.2f))));
}

void DressupScene::CreateBottomPanel() {
    if (look_.bottomOwnLayer) {
        bottomLayer_ = eng::Layer::create();
        addChild(bottomLayer_);
        bottomLayer_->setPosition(0, 0);
    } else {
        // The strip's sprites then hang on the scene itself, and moving bottomLayer_ would move
        // everything, so a look with bottomSlidesOut needs its own layer.
        bottomLayer_ = this;
    }
    if (look_.downPanel) {
        eng::Sprite* d =
            createSprite(bottomLayer_, look_.downPanel, {LP(512, 384), look_.downPanelY}, 0, 1,
                         look_.downPanelScaleY);
        d->setFlippedX(look_.downPanelFlipX);
    }
    for (const DressupCategory& c : look_.categories) {
        eng::Sprite* t = createSprite(bottomLayer_, c.thumbnail, c.thumbnailAt, 0, 1, 1);
        if (look_.thumbnailFrame) {
            // Behind its thumbnail.
            eng::Sprite* f = eng::Sprite::create(look_.thumbnailFrame);
            t->addChild(f, -1);
            f->setPosition(centreOf(t));
        }
        // Thumbnails of later pages wait at scale 0, which also keeps tapThumbnails from taking
        // them.
        if (c.page != 0) t->setScale(0);
        thumbs_[c.number] = t;
    }
    if (!look_.bottomPaged) return;
    // Pages count from 0: three pages give a last page of 2.
    bottom_.lastPage = look_.bottomPages - 1;
    bottom_.next = createSprite(bottomLayer_, "Next.png", look_.bottomNextAt, 0, 1, 1);
    bottom_.previous = createSprite(bottomLayer_, "Next.png", look_.bottomPreviousAt, 0, 1, 1);
    if (look_.bottomArrowsUpright) {
        bottom_.next->setRotation(90);
        bottom_.previous->setRotation(-90);
    } else {
        bottom_.previous->setFlippedX(true);
    }
    // The strip opens on page 0, with nothing before it.
    bottom_.previous->setOpacity(kArrowDimmed);
}

void DressupScene::CreateSidePanel() {
    sideLayer_ = eng::Layer::create();
    addChild(sideLayer_);
    sideLayer_->setPosition(kSideStart);
    eng::Sprite* panel =
        createSprite(sideLayer_, "SP_panel.png", look_.panelAt, 0, 1, look_.panelScaleY);
    panel->setFlippedX(look_.panelFlipX);
    side_.lastPage = kSidePages - 1;
    side_.next = createSprite(sideLayer_, "Next.png", look_.sideNextAt, 0, 1, 1);
    side_.next->setRotation(90);
    side_.previous = createSprite(sideLayer_, "Next.png", look_.sidePreviousAt, 0, 1, 1);
    side_.previous->setRotation(-90);
    if (look_.sidePreviousDimmedAtStart) side_.previous->setOpacity(kArrowDimmed);
    if (look_.hasClose)
        close_ = createSprite(sideLayer_, "setting_close.png", look_.closeAt, 0, 1, 1);

    for (const DressupCategory& c : look_.categories) {
        for (int n = 1; n <= kItemsPerCategory; ++n) {
            // Three rows are reused by every page: item 5 gets row (5 - 1) % 3 = 1, item 10 row 0.
            // Items of different pages and of categories with the same itemX therefore overlap,
            // and only scale tells which one is showing.
            eng::Vec2 at{c.itemX, look_.rowY[(n - 1) % kItemsPerPage]};
            eng::Sprite* it = createSprite(sideLayer_, numbered(c.items, n), at, 0, 1, 1);
            it->setScale(0);
            // Each item carries its own video badge as a child, so the badge scales with it. It
            // exists for free items too, just transparent, so unlocking only has to change
            // opacities.
            eng::Sprite* b = createSprite(it, "video-button.png", centreOf(it), 0, 1, 1);
            b->setOpacity(0);
            items_[c.number][n] = it;
            badges_[c.number][n] = b;
        }
        if (c.lock == 0 || isVideoUnlocked(c.lock)) continue;
        // Even numbers are the locked ones; this must match the test in isLocked, or badges and
        // behaviour would disagree.
        for (int n = 2; n <= kItemsPerCategory; n += 2) {
            badges_[c.number][n]->setOpacity(255);
            items_[c.number][n]->setOpacity(kLockedItem);
        }
    }
    popup_ = std::make_unique<VideoPopup>(this);
}

// --- paging ----------------------------------------------------------------------

std::vector<eng::Node*> DressupScene::allThumbnails() const {
    std::vector<eng::Node*> v;
    for (const DressupCategory& c : look_.categories)
        v.push_back(thumbs_[c.number]);
    return v;
}

std::vector<eng::Node*> DressupScene::allItems() const {
    std::vector<eng::Node*> v;
    for (const DressupCategory& c : look_.categories)
        for (int n = 1; n <= kItemsPerCategory; ++n)
            v.push_back(items_[c.number][n]);
    return v;
}

// Redraws the strip after bottom_.page has changed: all thumbnails are hidden first, then those of
// the new page grow back to full scale.
void DressupScene::BPNextPreviousManage() {
    if (!look_.bottomPaged) return;
    PagedStrip::hideAll(allThumbnails());
    bottom_.dimArrows();
    for (const DressupCategory& c : look_.categories)
        if (c.page == bottom_.page)
            thumbs_[c.number]->runAction(easeElasticIn(scaleTo(0.2f, 1.0f), 0.2f));
}

// The sound is spawned beside the move, so it starts with the slide. When both panels move, it is
// requested once for each.
void DressupScene::slide(eng::Layer* layer, eng::Vec2 to, float seconds) {
    layer->runAction(spawn(easeElasticInOut(moveTo(seconds, to), seconds),
                           callFunc([] { playSound("object in.mp3"); })));
}

// Shows the current page of the current category; thumbnails and side arrows both end here, after
// setting current_ or side_.page. The panel slides only if it is not already at x = 0, so a change
// of page or category in an open panel just swaps the items.
void DressupScene::BottomPanelTouchManage() {
    if (sideLayer_->getPositionX() != 0) {
        HoldTouchOFF(kSlideIn);
        slide(sideLayer_, {0, 0}, kSlideIn);
        if (look_.bottomSlidesOut) slide(bottomLayer_, {kOffLeft, 0}, kSlideIn);
    }
    // Covers every category, since the items showing may belong to the one chosen before.
    PagedStrip::hideAll(allItems());
    side_.dimArrows();
    // Page 1 shows items 4 to 6. The last page starts at 10, and the limit cuts its end from 12
    // back to 10.
    firstItem_ = side_.page * kItemsPerPage + 1;
    lastItem_ = std::min(firstItem_ + kItemsPerPage - 1, kItemsPerCategory);
    const DressupCategory* c = category(current_);
    if (!c) return;
    for (int n = firstItem_; n <= lastItem_; ++n)
        items_[c->number][n]->runAction(easeElasticOut(scaleTo(0.8f, c->itemScale), 0.8f));
}

// --- applying ----------------------------------------------------------------------

void DressupScene::ChangeCharacterItem() {
    const DressupCategory* c = category(current_);
    if (!c) return;
    // The idle test keeps pauses from piling up: a tap during one neither extends it nor adds
    // another.
    if (look_.pausesBackground && idle(background_)) {
        // Nothing to see: it only keeps the back key off for a while.
        float pause = 3.0f + static_cast<float>(eng::Random::instance().next() % 6);
        background_->runAction(delay(pause));
    }
    for (eng::Vec2 at : c->sparkles)
        setParticle(this, at, false);
    used_[c->number] = true;
    const WearKind& kind = wearKind(c->wear);
    if (eng::Sprite* s = piece(c->wear)) {
        if (look_.marksApplied) s->setOpacity(kApplied);
        s->setVisible(true);
        // The picture follows from the item number: hair item 4 gives MV_Hair4.png.
        s->setTexture(numbered(kind.pattern, selected_));
    }
    // InitMaintain reads this back when the scene is built again.
    if (look_.usesGlobals && kind.global) *kind.global = selected_;

    // The count is of categories, not taps: three dresses in a row count as one. done_ makes the
    // reward happen once, so later items do not start a second pulse on the button.
    if (done_ || usedCount() < look_.target) return;
    done_ = true;
    setParticle(this, frameCentre(), true);
    if (look_.pulsesFromStart) {
        // Exactly 255, because tapFrameButtons takes that value as the sign that the button is
        // live.
        nextButton_->setOpacity(255);
    } else {
        nextButton_->runAction(repeatForever(
            sequence(scaleTo(look_.pulseEach, 1.1f), scaleTo(look_.pulseEach, 1.0f))));
    }
}

// Puts earlier choices back on the character from the globals. A value of 0 or less means nothing
// was chosen, and the piece keeps the picture and visibility its look gave it.
void DressupScene::InitMaintain() {
    // A rebuilt look is shown, not counted: the used flags stay as they are.
    for (auto& [wear, s] : pieces_) {
        const WearKind& kind = wearKind(wear);
        if (!kind.global || *kind.global <= 0) continue;
        s->setTexture(numbered(kind.pattern, *kind.global));
        s->setVisible(true);
    }
}

// --- taps --------------------------------------------------------------------------

bool DressupScene::onTouchBegan(eng::Touch* touch) {
    eng::Vec2 p = touchPoint(touch);
    if (popup_->isShown()) {
        // The callback clears the badges of current_, which is still the category whose locked
        // item opened the popup. It only unlocks: the item is not put on until it is tapped again.
        popup_->handleTouch(p, popupLock_, [this] {
            for (int n = 1; n <= kItemsPerCategory; ++n) {
                if (!items_[current_][n]) continue;
                badges_[current_][n]->setOpacity(0);
                items_[current_][n]->setOpacity(255);
            }
        });
    }
    // Nothing under the popup reacts.
    if (popup_->isOpen()) return true;
    // The frame buttons are drawn over the panels, so a tap on one is theirs.
    if (tapFrameButtons(p)) return true;

    // When panels take turns, a layer is in only at exactly x = 0, so during a slide neither takes
    // taps. With the bottom at -500 and the side at 0, only the side reacts. Such a look also
    // needs bottomSlidesOut, or the side panel would never get its turn.
    const bool bottomIn = !look_.panelsTakeTurns || bottomLayer_->getPositionX() == 0;
    const bool sideIn = !look_.panelsTakeTurns || (!bottomIn && sideLayer_->getPositionX() == 0);
    for (PanelStep step : look_.steps) {
        switch (step) {
            case PanelStep::AnyArrow:
                tapArrows(p, true, true);
                break;
            case PanelStep::Thumbnails:
                if (bottomIn) tapThumbnails(p);
                break;
            case PanelStep::BottomArrows:
                if (bottomIn && tapArrows(p, true, false)) return true;
                break;
            case PanelStep::Items:
                // Ends the tap only when a locked item opened the popup; after a normal item the
                // later steps still run.
                if (sideIn && tapItems(p)) return true;
                break;
            case PanelStep::SideArrows:
                if (sideIn && tapArrows(p, false, true)) return true;
                break;
            case PanelStep::Close:
                if (sideIn) tapClose(p);
                break;
        }
    }
    return true;
}

// Returns true when a button took the tap, which stops it from reaching the panels behind.
bool DressupScene::tapFrameButtons(eng::Vec2 p) {
    if (hitFrom(this, homeButton_, p)) {
        TapEffect(homeButton_);
        TapButton();
        if (look_.homeHold > 0) HoldTouchOFF(look_.homeHold);
        if (look_.homeStopsEffects) stopAllEffects();
        runLeaveSequence("LevelScreen", homeButton_);
        return true;
    }
    // A transparent next button is still pulsing but not yet live.
    if (hitFrom(this, nextButton_, p) &&
        (!look_.pulsesFromStart || nextButton_->getOpacity() == 255)) {
        playSFX("next level.mp3");
        if (look_.nextHold > 0) HoldTouchOFF(look_.nextHold);
        if (look_.nextSoundsAsItem) {
            TapItem();
            TapEffect(nextButton_);
        } else {
            TapEffect(nextButton_);
            TapButton();
        }
        runLeaveSequence(row().nextScene, homeButton_);
        return true;
    }
    return false;
}

// The flags choose which strips are asked. The bottom one goes first and a hit returns at once, so
// one tap never turns both.
bool DressupScene::tapArrows(eng::Vec2 p, bool bottom, bool side) {
    if (bottom && look_.bottomPaged) {
        // The sign gives the direction and 0 means no hit. The value is added to the page
        // unchecked, so staying within 0 and lastPage rests on arrowAt.
        if (int d = bottom_.arrowAt(this, p)) {
            TapItem();
            TapEffect(d > 0 ? bottom_.next : bottom_.previous);
            bottom_.page += d;
            BPNextPreviousManage();
            return true;
        }
    }
    if (side) {
        if (int d = side_.arrowAt(this, p)) {
            TapItem();
            TapEffect(d > 0 ? side_.next : side_.previous);
            side_.page += d;
            BottomPanelTouchManage();
            return true;
        }
    }
    return false;
}

bool DressupScene::tapThumbnails(eng::Vec2 p) {
    for (const DressupCategory& c : look_.categories) {
        eng::Sprite* t = thumbs_[c.number];
        // The scale test drops thumbnails of other pages, which rest at 0; the idle test drops
        // those still growing in.
        if (!hitFrom(this, t, p) || !idle(t) || t->getScale() <= 0.5f) continue;
        TapButton();
        current_ = c.number;
        TapEffect(t);
        // A newly opened category starts at items 1 to 3, whatever page the last one was left on;
        // this has to be set before the panel is redrawn.
        side_.page = 0;
        BottomPanelTouchManage();
    }
    return false;
}

bool DressupScene::tapItems(eng::Vec2 p) {
    const DressupCategory* c = category(current_);
    if (!c) return false;
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        eng::Sprite* it = items_[c->number][n];
        // Items not on show rest at scale 0. itemThreshold must stay below every category's
        // itemScale, or its items could never be tapped.
        if (!hitFrom(this, it, p) || !idle(it) || it->getScale() <= look_.itemThreshold) continue;
        if (look_.itemTapLightsItem) it->setOpacity(255);
        // Looks differ in whether a locked item bounces: here the bounce and selected_ come before
        // the lock check, further down only after it is passed.
        if (look_.bounceBeforeLock) {
            selected_ = n;
            TapEffect(it);
        }
        if (isLocked(c->number, n)) {
            // Remembered for the popup, whose later taps are handled with this lock.
            popupLock_ = c->lock;
            popup_->show();
            return true;
        }
        if (look_.itemTapSounds) TapButton();
        if (!look_.bounceBeforeLock) {
            selected_ = n;
            TapEffect(it);
        }
        ChangeCharacterItem();
    }
    return false;
}

// Slides the side panel out and, where the look moves it, the bottom strip back in. current_ and
// the page stay as they are. close_ is null in looks without a close button.
bool DressupScene::tapClose(eng::Vec2 p) {
    if (!close_ || !hitFrom(this, close_, p) || !idle(close_)) return false;
    TapItem();
    if (look_.bottomSlidesOut) slide(bottomLayer_, {0, 0}, kSlideOut);
    slide(sideLayer_, {kOffLeft, 0}, kSlideOut);
    return true;
}

// --- lookups -----------------------------------------------------------------------

const DressupCategory* DressupScene::category(int number) const {
    for (const DressupCategory& c : look_.categories)
        if (c.number == number) return &c;
    return nullptr;
}

eng::Sprite* DressupScene::piece(Wear w) const {
    for (const auto& [wear, s] : pieces_)
        if (wear == w) return s;
    return nullptr;
}

int DressupScene::usedCount() const {
    return static_cast<int>(std::count(used_.begin(), used_.end(), true));
}

// Asked afresh at each tap, so an unlock counts at once. While the lock holds, items 2, 4, 6 and
// so on are refused and odd ones stay free; lock 0 means the category has none.
bool DressupScene::isLocked(int number, int n) const {
    const DressupCategory* c = category(number);
    return c && c->lock != 0 && n % 2 == 0 && !isVideoUnlocked(c->lock);
}
