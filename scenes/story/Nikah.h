// Level 15: the nikah. The ceremony plays by itself (three questions to the
// bride, three to the groom, each answered with a popup), then the
// certificate opens and the player drags each pen onto its line.
#pragma once

#include "frame/LevelScene.h"

class Nikah : public LevelScene {
  public:
    Nikah() : LevelScene("Nikah") {}
    static eng::Scene* createScene() { return createSceneOf<Nikah>(); }

    // Plays the voice of the current prompt step and chains the next one.
    void PlaySound();
    void OpenSignLayer();

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

  protected:
    void buildBeforeButtons() override;
    bool buildContent() override;

  private:
    struct Signing {
        eng::Sprite* pen = nullptr;
        eng::Sprite* signature = nullptr;
        eng::Vec2 home;
    };

    void startBlink(eng::Sprite* character, int which);
    void popUp(eng::Sprite* popup);
    void brideAnswered();
    void groomAnswered();
    void takePen(int index, eng::Vec2 p);
    void signWith(int index);
    static bool isSigned(const eng::Sprite* signature);
    static bool isFinished(const eng::Sprite* signature);

    eng::Layer* ceremonyLayer_ = nullptr;
    eng::Layer* delayLayer_ = nullptr;
    eng::Layer* signLayer_ = nullptr;
    eng::Sprite* background1_ = nullptr;  // its tag counts the bride's answers
    eng::Sprite* background2_ = nullptr;  // the groom's; runs the prompt delays
    eng::Sprite* popup0_ = nullptr;
    eng::Sprite* popup1_ = nullptr;
    Signing signing_[2];
    int promptStep_ = 1;
    int heldPen_ = -1;
};
