/*
 * Lets the player page through the level cards and start one. The cards are all created in init,
 * and paging only changes scales, with the card at index page at 1 and the rest at 0. A tap goes
 * through onTouchBegan, first to the popup or the loading check, then to arrows, home button and
 * cards; an open level runs through startLevel, a timed progress bar and LevelRedirect, which
 * replaces the scene. The global whichLevel carries the choice across these steps, and leftForMenu
 * cancels a start once the player has gone back to the menu.
 */
#include "app/LevelScreen.h"

#include <algorithm>
#include <string>

#include "app/Globals.h"
#include "app/MainScreen.h"
#include "bridge/BridgeClass.h"
#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "frame/FrameParts.h"
#include "frame/LoadingScreen.h"
#include "frame/SceneRegistry.h"
#include "frame/SceneTable.h"

using namespace eng::act;

namespace {

float u() {
    return eng::Random::instance().uniform01();
}

// Forever: rotate-to (1 + u) s to +(1 + swing u) degrees, then back to the
// same angle on the other side with its own draws.
eng::ActionPtr wobble(float swing) {
    // Drawn into locals one by one, since the order in which function arguments are evaluated is
    // not fixed. With swing 14 and each draw 0.5, a turn takes 1.5 s and reaches 8 degrees.
    float t1 = 1 + u();
    float a1 = 1 + swing * u();
    float t2 = 1 + u();
    float a2 = 1 + swing * u();
    return repeatForever(sequence(rotateTo(t1, a1), rotateTo(t2, -a2)));
}

bool hits(const eng::Node* n, eng::Vec2 p) {
    return n && n->getBoundingBox().containsPoint(p);
}

// 0 stands both for a level without a row and for a row without a lock; isLevelLocked treats
// either as open.
int lockOf(int level) {
    const LevelRow* r = levelRow(level);
    return r ? r->lockNumber : 0;
}

}  // namespace

LevelScreen::LevelScreen() : ShellScreen("LevelScreen") {}
LevelScreen::~LevelScreen() = default;

eng::Scene* LevelScreen::createScene() {
    return sceneWithLayer<LevelScreen>();
}

bool LevelScreen::isLevelLocked(int level) {
    int lock = lockOf(level);
    return lock != 0 && !isVideoUnlocked(lock);
}

bool LevelScreen::init() {
    if (!eng::Layer::init()) return false;
    T = applyTallScreenStep(this);
    addBlackBand(this, T);
    BridgeClass::hide_banner_rect();
    BridgeClass::showBanner();
    background = createSprite(this, "Level_bg.png", frameCentre(), 0, 1, 1);
    CreateProgress();

    for (int n = 1; n <= kLevels; ++n) {
        eng::Sprite* card =
            createSprite(this, "Level" + std::to_string(n) + ".png", frameCentre(), 0, 1, 1);
        card->setScale(0);
        eng::Size cs = card->getContentSize();
        // The badge is a child of the card, so it vanishes and grows with it; its own opacity
        // tells locked from open.
        eng::Sprite* badge =
            createSprite(card, "video-button.png", {cs.width / 2, cs.height / 2}, 0, 1, 1);
        badge->setOpacity(0);
        cards[n - 1] = card;
        badges[n - 1] = badge;
    }
    for (int n = 1; n <= kLevels; ++n)
        if (isLevelLocked(n)) badges[n - 1]->setOpacity(255);

    popup = std::make_unique<VideoPopup>(this);

    nextArrow = createSprite(this, "setting_next.png", {711, 512}, 0, 1, 1);
    nextArrow->runAction(wobble(14));
    previousArrow = createSprite(this, "setting_next.png", {62, 512}, 0, 1, 1);
    previousArrow->setOpacity(150);
    previousArrow->setFlippedX(true);
    previousArrow->runAction(wobble(14));

    title = createSprite(this, "Level_title.png", {LP(512, 384), T + LP(628, 884)}, 0, 1, 1);
    homeButton = createSprite(this, "home.png", {70, T + LP(698, 954)}, 0, 1, 1);
    homeButton->runAction(wobble(4));

    // Open on the level played last (the main menu sets 1 before coming here).
    if (whichLevel != 0) page = std::clamp(whichLevel - 1, 0, kLevels - 1);
    // Level 5 opens on index 4, level 17 on 16; a whichLevel of 0 leaves page at 0.
    cards[page]->setScale(1);
    if (page >= 1) previousArrow->setOpacity(255);
    if (page == kLevels - 1) nextArrow->setOpacity(150);

    if (isIphone5) background->setScaleY(1.32f);
    scheduleOnce([this](float) { setTouchRegister(); }, 2.0f, "setTouchRegister");
    return true;
}

void LevelScreen::CreateProgress() {
    progress = eng::Layer::create();
    addChild(progress, 20);
    progress->setScale(0);
    LoadingArt art = buildLoadingArt(progress, 900);
    progressBg = art.bg;
    progressText1 = art.text1;
    progressText2 = art.text2;
    progressFrame = art.barFrame;
    progressBar = art.bar;
}

void LevelScreen::NextPreviousMethod() {
    // Stopping first keeps a card that is still springing in from growing back after its scale is
    // set to 0.
    for (eng::Sprite* c : cards) {
        c->stopAllActions();
        c->setScale(0);
    }
    nextArrow->setOpacity(page == kLevels - 1 ? 150 : 255);
    previousArrow->setOpacity(page == 0 ? 150 : 255);
    cards[page]->runAction(easeElasticOut(scaleTo(1.0f, 1.0f), 1.0f));
}

// A tapped arrow carries the 0.4 s bounce of TapEffect beside its wobble, so it refuses taps until
// the bounce is over and its scale is back. The opacity test makes the dimming at either end a
// real lock.
bool LevelScreen::arrowReady(eng::Sprite* arrow) const {
    // Exactly one action is its wobble; a second one is a tap bounce.
    return arrow->getNumberOfRunningActions() == 1 && arrow->getOpacity() == 255;
}

bool LevelScreen::onTouchBegan(eng::Touch* touch) {
    eng::Vec2 p = touchPoint(touch);
    if (popup->isShown()) {
        // Copied, so that the badge hidden later belongs to the level the popup was shown for,
        // even if whichLevel has changed by then.
        int level = whichLevel;
        auto hideBadge = [this, level] {
            if (level >= 1 && level <= kLevels) badges[level - 1]->setOpacity(0);
        };
        if (popup->handleTouch(p, lockOf(level), hideBadge)) return true;
        // Any other touch goes on as if the popup were not there.
    } else if (popup->isOpen() || progress->getScaleX() > 0) {
        return true;  // a level is loading: nothing else reacts
    }

    if (hits(nextArrow, p) && arrowReady(nextArrow)) {
        // The invisible delay on the background serves as a timer: a tap 0.5 s after the last
        // sound still pages, but without this sound.
        if (background->getNumberOfRunningActions() == 0) {
            playSFX("nextbutton.mp3");
            // At most one paging sound a second.
            background->runAction(delay(1));
        }
        TapItem();
        TapEffect(nextArrow);
        page = std::min(page + 1, kLevels - 1);
        NextPreviousMethod();
        return true;
    }
    if (hits(homeButton, p)) {
        TapItem();
        TapEffect(homeButton);
        leaveForMenu(1.0f);
        return true;
    }
    if (hits(previousArrow, p) && arrowReady(previousArrow)) {
        if (background->getNumberOfRunningActions() == 0) playSFX("Back.mp3");
        TapItem();
        TapEffect(previousArrow);
        page = std::max(page - 1, 0);
        NextPreviousMethod();
        return true;
    }
    for (int n = 1; n <= kLevels; ++n) {
        if (!hits(cards[n - 1], p)) continue;
        // Set before the lock check because the popup branch above reads whichLevel on the next
        // touch to find the lock to open.
        whichLevel = n;
        if (isLevelLocked(n)) {
            popup->show();
            continue;
        }
        startLevel(n);
    }
    return true;
}

void LevelScreen::startLevel(int level) {
    HoldTouchOFF(0.5f);
    setParticle(this, cards[level - 1]->getPosition(), false);
    BridgeClass::hide_banner();
    BridgeClass::showBanner_rect();
    progressBar->setPercentage(0);
    // The bar is a plain timer and measures no loading: 0.2 s wait plus 7.5 s fill, then 0.5 s
    // more, so LevelRedirect comes about 8.2 s after the tap. The overlay needs 0.2 s of that last
    // half second to shrink.
    progressBar->runAction(sequence(delay(0.2f), progressTo(7.5f, 100), callFunc([this] {
                                        BridgeClass::hide_banner_rect();
                                        BridgeClass::showBanner();
                                        progress->runAction(scaleTo(0.2f, 0));
                                        scheduleOnce([this](float) { LevelRedirect(); }, 0.5f,
                                                     "LevelRedirect");
                                    })));
    progress->runAction(scaleTo(0.2f, 1));
}

void LevelScreen::LevelRedirect() {
    // The map keeps running through its fade to the menu; a level still
    // loading then must not start over the menu the player chose.
    if (leftForMenu) return;
    BridgeClass::RequestFullScreenAd();
    eng::Director::instance().sound().stopAllEffects();
    const LevelRow* row = levelRow(whichLevel);
    if (!row) return;
    eng::Scene* first = createSceneByName(row->firstScene);
    if (!first) {
        // Not built yet: stay on the map rather than leave an empty screen.
        eng::log("level %d: scene \"%s\" is not available", whichLevel, row->firstScene);
        return;
    }
    eng::Director::instance().replaceScene(first, 1.0f);
}

// The loading overlay does not hold back this key; the leftForMenu flag set by leaveForMenu is
// what then stops the pending start.
void LevelScreen::onKeyReleased(int keyCode) {
    if (keyCode != eng::kKeyBack) return;
    leaveForMenu(0.5f);
}

void LevelScreen::leaveForMenu(float fade) {
    leftForMenu = true;
    eng::Director::instance().replaceScene(MainScreen::createScene(), fade);
}

SHAADI_REGISTER_SCENE(LevelScreen);
