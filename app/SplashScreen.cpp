/*
 * Shows the launch picture and schedules its own replacement by the main menu; isIphone5 must be
 * set before the scene is created, because init reads it once.
 */
#include "app/SplashScreen.h"

#include "app/Globals.h"
#include "app/MainScreen.h"
#include "engine/run/Director.h"
#include "frame/FrameParts.h"
#include "frame/SceneRegistry.h"

SplashScreen::SplashScreen() {
    // MainScreen and LevelScreen hand their name to ShellScreen; this class derives straight from
    // Layer and sets it itself.
    setClassName("SplashScreen");
}

eng::Scene* SplashScreen::createScene() {
    return sceneWithLayer<SplashScreen>();
}

bool SplashScreen::init() {
    if (!eng::Layer::init()) return false;
    // Squeezed vertically in both orientations, with no tall-screen offset.
    if (isIphone5) setScaleY(0.8f);
    createSprite(this, "splash-screen.png", frameCentre(), 0, 1, 1);
    scheduleOnce([this](float) { Replace(); }, 7.0f, "Replace");
    return true;
}

void SplashScreen::Replace() {
    eng::Director::instance().replaceScene(MainScreen::createScene());
}

SHAADI_REGISTER_SCENE(SplashScreen);
