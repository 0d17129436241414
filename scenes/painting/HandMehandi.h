// The bride's hand mehandi (level 7).
#pragma once

#include "scenes/painting/MehandiScene.h"

class HandMehandi : public MehandiScene {
  public:
    HandMehandi();
    static eng::Scene* createScene() { return createSceneOf<HandMehandi>(); }
};
