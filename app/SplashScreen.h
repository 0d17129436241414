// The first scene after launch: one picture for 7 s, then the main menu.
#pragma once

#include "engine/core/Layer.h"

class SplashScreen : public eng::Layer {
  public:
    SplashScreen();
    static eng::Scene* createScene();
    bool init() override;
    // To the main menu, without a transition.
    void Replace();
};
