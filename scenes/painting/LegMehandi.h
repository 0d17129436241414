// The bride's leg mehandi (level 8).
#pragma once

#include "scenes/painting/MehandiScene.h"

class LegMehandi : public MehandiScene {
  public:
    LegMehandi();
    static eng::Scene* createScene() { return createSceneOf<LegMehandi>(); }
};
