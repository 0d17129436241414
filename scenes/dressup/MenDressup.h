// Level 6: the groom's dress-up. Three garment parts, one per thumbnail of
// the bottom strip, each chosen from ten in a side panel at the left. All
// three applied light the next button, which leads to the hand mehandi.
#pragma once

#include "scenes/dressup/DressupScene.h"

class MenDressup : public DressupScene {
  public:
    MenDressup();
    static eng::Scene* createScene() { return createSceneOf<MenDressup>(); }
};
