// The bride's face spa (level 9).
#pragma once

#include "scenes/spa/SpaScene.h"

class SpaView : public SpaScene {
  public:
    SpaView();
    static eng::Scene* createScene() { return createSceneOf<SpaView>(); }
};
