// The level map: one level card at a time, arrows to page through the
// seventeen levels, a home button to the main menu, lock badges on the
// video-locked levels with their popup, and the progress overlay while a
// level starts. `LevelRedirect` starts the first scene of `whichLevel`.
#pragma once

#include <array>
#include <memory>

#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"
#include "frame/ShellScreen.h"
#include "frame/VideoPopup.h"

class LevelScreen : public ShellScreen {
  public:
    static constexpr int kLevels = 17;

    LevelScreen();
    ~LevelScreen() override;
    static eng::Scene* createScene();
    bool init() override;

    // The progress overlay, hidden (scale 0).
    void CreateProgress();
    // Shows the card of the current page and dims the arrow at either end.
    void NextPreviousMethod();
    // Starts the first scene of the level in `whichLevel` (1-s fade).
    void LevelRedirect();

    bool onTouchBegan(eng::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

    // A level whose lock key is still false.
    static bool isLevelLocked(int level);

    eng::Sprite* background = nullptr;
    eng::Sprite* nextArrow = nullptr;
    eng::Sprite* previousArrow = nullptr;
    eng::Sprite* homeButton = nullptr;
    eng::Sprite* title = nullptr;
    std::array<eng::Sprite*, kLevels> cards{};
    std::array<eng::Sprite*, kLevels> badges{};
    int page = 0;

    eng::Layer* progress = nullptr;
    eng::Sprite* progressBg = nullptr;
    eng::Sprite* progressText1 = nullptr;
    eng::Sprite* progressText2 = nullptr;
    eng::Sprite* progressFrame = nullptr;
    eng::ProgressTimer* progressBar = nullptr;

    std::unique_ptr<VideoPopup> popup;

  private:
    bool arrowReady(eng::Sprite* arrow) const;
    void startLevel(int level);
    void leaveForMenu(float fade);
    bool leftForMenu = false;
};
