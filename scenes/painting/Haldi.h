// The bride's haldi (level 10).
#pragma once

#include "scenes/painting/HaldiScene.h"

class Haldi : public HaldiScene {
  public:
    Haldi();
    static eng::Scene* createScene() { return createSceneOf<Haldi>(); }
};
