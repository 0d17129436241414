// The groom's face spa (level 4): no third mask page, so fourteen steps.
#pragma once

#include "scenes/spa/SpaScene.h"

class MenSpa : public SpaScene {
  public:
    MenSpa();
    static eng::Scene* createScene() { return createSceneOf<MenSpa>(); }
};
