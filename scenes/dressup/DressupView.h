// Level 12: the bride's dress-up. Her face from the makeup level sits on a
// dress; hair, dress, earrings, bindi, blush and lipstick are chosen from a
// column at the left that makes way for the side panel. All six applied
// pulse the next button into view; it leads to the car decoration.
#pragma once

#include "scenes/dressup/DressupScene.h"

class DressupView : public DressupScene {
  public:
    DressupView();
    static eng::Scene* createScene() { return createSceneOf<DressupView>(); }
};
