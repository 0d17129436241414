// Level 17, the last: the couple's bedroom. The player brings the glass of
// milk, the chocolate and the gift from the shelf to where the pointer
// shows; after the second drink or chocolate the curtains close. The wall
// switch ends the evening at any time. There is no next scene.
#pragma once

#include "frame/LevelScene.h"

class BedRoom : public LevelScene {
  public:
    BedRoom() : LevelScene("BedRoom") {}
    static eng::Scene* createScene() { return createSceneOf<BedRoom>(); }

    void CreateBed();
    void CheckLevelDone();
    void LevelComplete();

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

  protected:
    void advertise() override;
    bool buildContent() override;

  private:
    enum Item { kNone = 0, kGlass = 2, kChocolate = 3, kGift = 4 };

    void pointerOnGift();
    void parkPointer();

    eng::Sprite* bed_ = nullptr;
    eng::Sprite* couple_ = nullptr;
    eng::Sprite* leftCurtain_ = nullptr;
    eng::Sprite* rightCurtain_ = nullptr;
    eng::Sprite* congratulation_ = nullptr;
    eng::Sprite* groomEyes_ = nullptr;
    eng::Sprite* brideEyes_ = nullptr;
    eng::Sprite* wallSwitch_ = nullptr;
    eng::Sprite* shelf_ = nullptr;
    eng::Sprite* glass_ = nullptr;
    eng::Sprite* chocolate_ = nullptr;
    eng::Sprite* chocolateInHand_ = nullptr;
    eng::Sprite* milk_ = nullptr;
    eng::Sprite* closing_ = nullptr;
    eng::Sprite* pointer_ = nullptr;
    eng::Sprite* gift_ = nullptr;
    int itemInHand_ = kNone;
    int doneCount_ = 0;
};
