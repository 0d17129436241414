// Level 11: the bride's makeup after the haldi. Hair, blush, eye shadow,
// eyelashes, lipstick, eyeballs, earrings and bindi, chosen from a paged
// strip at the bottom and a side panel at the right; all eight applied
// light the next button, which leads to her dress-up.
#pragma once

#include "scenes/dressup/DressupScene.h"

class MakeupView : public DressupScene {
  public:
    MakeupView();
    static eng::Scene* createScene() { return createSceneOf<MakeupView>(); }
};
