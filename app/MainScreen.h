// The main menu: the couple, the animated title, the play button to the
// level map, the more-games, rate and privacy buttons (handed to the host),
// the music switch, and the back key that ends the app.
#pragma once

#include "engine/core/Sprite.h"
#include "frame/ShellScreen.h"

class MainScreen : public ShellScreen {
  public:
    MainScreen();
    static eng::Scene* createScene();
    bool init() override;

    // The title becomes tappable 5 s later; then the listeners.
    void setTouchRegister() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

    eng::Sprite* background = nullptr;
    eng::Sprite* character = nullptr;
    eng::Sprite* menEyeBlink = nullptr;
    eng::Sprite* girlEyeBlink = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::Sprite* moreGamesButton = nullptr;
    eng::Sprite* rateButton = nullptr;
    eng::Sprite* privacyButton = nullptr;
    eng::Sprite* soundButton = nullptr;

  private:
    void play();
    void toggleSound();
    void tapTitle();
};
