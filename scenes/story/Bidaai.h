// Level 16: the bride's farewell. The scene zooms in on the family, the car
// drives off to the left, then flowers fall and the next button pulses.
#pragma once

#include "frame/LevelScene.h"

class Bidaai : public LevelScene {
  public:
    Bidaai() : LevelScene("Bidaai") {}
    static eng::Scene* createScene() { return createSceneOf<Bidaai>(); }

    bool onTouchBegan(eng::Touch* touch) override;
    void onKeyReleased(int keyCode) override;

  protected:
    bool buildContent() override;

  private:
    void finale();
    void stopFarewell();

    eng::Sprite* characters_ = nullptr;
    eng::Sprite* car_ = nullptr;
};
