// The groom's haldi (level 5).
#pragma once

#include "scenes/painting/HaldiScene.h"

// Adds no behaviour of its own; HaldiScene does the work.
class MenHaldi : public HaldiScene {
  public:
    MenHaldi();
    static eng::Scene* createScene() { return createSceneOf<MenHaldi>(); }
};
