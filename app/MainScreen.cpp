/*
 * Builds the animated main menu and answers its taps. init places the sprites, starts their
 * endless actions and schedules setTouchRegister for 2 s later; onTouchBegan then passes each tap
 * to one target at most. play leads to LevelScreen after a loading wait, toggleSound flips the
 * global Music, and the more-games, rate and privacy buttons call the bridge. Opacity doubles as a
 * tap lock for the title and the sound button: 255 accepts a tap, 254 looks the same but refuses
 * it.
 */
#include "app/MainScreen.h"

#include "app/Globals.h"
#include "app/LevelScreen.h"
#include "bridge/BridgeClass.h"
#include "engine/actions/Action.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "frame/FrameParts.h"
#include "frame/LoadingScreen.h"
#include "frame/SceneRegistry.h"

using namespace eng::act;

namespace {

// A fresh uniform draw in [0, 1); each u of a formula is its own draw, taken
// in the order the formula is written, once when the action is built.
float u() {
    return eng::Random::instance().uniform01();
}

eng::SoundEngine& sound() {
    return eng::Director::instance().sound();
}

void setMusicVolume(float v) {
    sound().setBackgroundMusicVolume(v);
}

// Forever: rotate-to `time` s to +angle, rotate-to `time` s to -angle, with
// time = base + spread * u and angle = 1 + swing * u.
eng::ActionPtr wobble(float base, float spread, float swing) {
    // Separate statements fix the order of the draws, which function arguments would not.
    // wobble(0.5, 0.5, 4) gives turns of 0.5 to 1 s and 1 to 5 degrees.
    float t1 = base + spread * u();
    float a1 = 1 + swing * u();
    float t2 = base + spread * u();
    float a2 = 1 + swing * u();
    return repeatForever(sequence(rotateTo(t1, a1), rotateTo(t2, -a2)));
}

bool hits(eng::Node* n, eng::Vec2 p) {
    return n && n->getBoundingBox().containsPoint(p);
}

}  // namespace

MainScreen::MainScreen() : ShellScreen("MainScreen") {}

eng::Scene* MainScreen::createScene() {
    return sceneWithLayer<MainScreen>();
}

bool MainScreen::init() {
    if (!eng::Layer::init()) return false;
    // Coming back to the menu resets the choice, so the level map opens on its first card again.
    whichLevel = 1;
    T = applyTallScreenStep(this);
    addBlackBand(this, T);
    BridgeClass::hide_banner_rect();
    BridgeClass::showBanner();
    eng::SoundEngine& s = sound();
    s.stopBackgroundMusic();
    // Started even with Music at 0, where the volume set further down is 0 as well; toggleSound
    // can then bring the track in by volume alone, without a restart.
    s.playBackgroundMusic("mainmusic-4.mp3", true);
    background = createSprite(this, "MS_background.png", frameCentre(), 0, 1, 1);
    BridgeClass::hide_banner_rect();
    BridgeClass::showBanner();

    character = createSprite(this, "MS_Character1_Item1.png", {416, 410 - T}, 3, 1, 1);
    menEyeBlink = createSprite(character, "Men_Eb.png", {622, 840}, 0, 1, 1);
    girlEyeBlink = createSprite(character, "Girl-Eb.png", {318, 816}, 0, 1, 1);
    for (eng::Sprite* eye : {menEyeBlink, girlEyeBlink}) {
        eye->setOpacity(0);
        // The random pause is drawn once for each eye sprite and then kept. With a draw of 0.5 the
        // sprite shows for about 0.3 s, then stays hidden for 4 s; separate draws let the two
        // blink out of step.
        eye->runAction(
            repeatForever(sequence(fadeIn(0.1f), delay(0.2f), fadeOut(0), delay(2 + 4 * u()))));
    }

    title = createSprite(this, "Ms_title.png", {387, T + 1866}, 4, 1, 1);
    title->runAction(easeElasticOut(jumpTo(0.8f, {256, T + 870}, 50, 1), 0.8f));
    // Not tappable until setTouchRegister brings it back to 255.
    title->setOpacity(254);

    playButton = createSprite(this, "MS_play-button.png", {93, T + 1190}, 7, 1, 1);
    playButton->runAction(easeElasticOut(jumpTo(0.8f, {411, 254}, 50, 1), 0.8f));

    privacyButton = createSprite(this, "Policy.png", {675, T + 875}, 5, 1, 1);

    moreGamesButton = createSprite(this, "more-appss.png", {581, 163}, 5, 1, 1);
    moreGamesButton->runAction(wobble(1, 1, 4));

    rateButton = createSprite(this, "rate-us.png", {414, 73}, 5, 1, 1);
    rateButton->runAction(wobble(0.5f, 0.5f, 4));

    // Runs beside the jump above, as one changes the scale and the other the position. Five steps
    // of 0.2 s make 1 s of pulsing, then a rest of 5 to 8 s, drawn once.
    title->runAction(
        repeatForever(sequence(scaleTo(0.2f, 1.0f), scaleTo(0.2f, 1.2f), scaleTo(0.2f, 1.0f),
                               scaleTo(0.2f, 1.2f), scaleTo(0.2f, 1.0f), delay(5 + 3 * u()))));
    playButton->runAction(repeatForever(
        sequence(scaleTo(0.2f, 0.9f), scaleTo(0.2f, 1.1f), scaleTo(0.2f, 1.0f), rotateTo(0.2f, -5),
                 rotateTo(0.2f, 5), rotateTo(0.2f, 0), delay(5 + 3 * u()))));

    bool on = Music == 1;
    soundButton = createSprite(this, on ? "Sound-On.png" : "Sound-OFF.png", frameCentre(), 5, 1, 1);
    setMusicVolume(on ? 1.0f : 0.0f);
    soundButton->setPosition(250, 152);
    {
        float t1 = 0.2f + 0.8f * u();
        float a1 = 1 + 39 * u();
        float t2 = 0.2f + 0.8f * u();
        float a2 = 1 + 39 * u();
        soundButton->runAction(
            repeatForever(sequence(rotateTo(t1, a1), rotateTo(t2, -a2), rotateTo(1.0f, 0))));
    }

    if (isIphone5) background->setScaleY(1.32f);
    scheduleOnce([this](float) { setTouchRegister(); }, 2.0f, "setTouchRegister");
    return true;
}

void MainScreen::setTouchRegister() {
    // A fade-in of zero length simply sets the opacity to 255. init schedules this method for 2 s,
    // so the title takes taps from about 7 s on.
    title->runAction(sequence(delay(5), fadeIn(0)));
    ShellScreen::setTouchRegister();
}

bool MainScreen::onTouchBegan(eng::Touch* touch) {
    eng::Vec2 p = touchPoint(touch);
    if (hits(playButton, p)) {
        play();
    } else if (hits(moreGamesButton, p)) {
        playSound("More apps.mp3");
        TapEffect(moreGamesButton);
        HoldTouchOFF(0.5f);
        BridgeClass::openURL();
    } else if (hits(rateButton, p)) {
        playSound("rate us.mp3");
        TapItem();
        TapEffect(rateButton);
        HoldTouchOFF(0.5f);
        BridgeClass::RateUs();
    } else if (hits(privacyButton, p)) {
        TapItem();
        TapEffect(privacyButton);
        HoldTouchOFF(0.5f);
        BridgeClass::openPrivacyPolicy();
    } else if (hits(soundButton, p) && soundButton->getOpacity() == 255) {
        toggleSound();
    } else if (hits(title, p) && title->getOpacity() == 255) {
        tapTitle();
    }
    return true;
}

// The 7 s wait is a fixed delay, not tied to any loading; the level map is created only when it
// ends.
void MainScreen::play() {
    BridgeClass::hide_banner();
    BridgeClass::showBanner_rect();
    playSound("sparkle.mp3");
    HoldTouchOFF(2);
    auto* sparkle = eng::ParticleSystem::create("ToolCompleteParticle.plist");
    addChild(sparkle, 1000);
    sparkle->setPosition(playButton->getPosition());
    // No interstitial on the way to the map.
    playButton->runAction(
        sequence(callFunc([this] { addLoadingOverlay(this); }), delay(7), callFunc([this] {
                     removeChildByTag(1, true);
                     eng::Director::instance().replaceScene(LevelScreen::createScene(), 0);
                 })));
}

void MainScreen::toggleSound() {
    // 254 for the 0.5 s of the fade-in: a second tap meanwhile is ignored.
    soundButton->setOpacity(254);
    soundButton->runAction(fadeIn(0.5f));
    TapItem();
    TapEffect(soundButton);
    // Only the music volume follows the switch; the tap click above is requested either way.
    if (Music == 1) {
        Music = 0;
        soundButton->setTexture("Sound-OFF.png");
        setMusicVolume(0.0f);
    } else {
        Music = 1;
        soundButton->setTexture("Sound-On.png");
        setMusicVolume(1.0f);
    }
}

void MainScreen::tapTitle() {
    // Locks the title for 3 s, until the zero-length fade-in at the end of this method runs.
    title->setOpacity(254);
    playSound("main screen title.mp3");
    title->runAction(easeElasticOut(scaleTo(0.2f, 0.5f), 0.2f));
    title->runAction(sequence(delay(0), easeElasticOut(scaleTo(0.5f, 1.0f), 0.5f)));
    title->runAction(sequence(delay(3), fadeIn(0)));
}

void MainScreen::onKeyReleased(int keyCode) {
    if (keyCode != eng::kKeyBack) return;
    // The delay on the background marks a recent press: a second release within 0.5 s finds it
    // running and is dropped.
    if (background->getNumberOfRunningActions() > 0) return;
    background->runAction(delay(0.5f));
    // No confirmation: the loop ends now and the host exits with status 0.
    eng::Director::instance().end();
}

SHAADI_REGISTER_SCENE(MainScreen);
