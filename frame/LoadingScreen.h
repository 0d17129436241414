// The loading overlay shown while the game leaves a scene: a background,
// two texts, a bar frame and a progress bar that fills over 7 s, with the
// rectangle advertisement shown meanwhile.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"

class LoadingScreen : public eng::Layer {
  public:
    bool init() override;
    const char* typeName() const override { return "Layer"; }

    eng::Layer* inner = nullptr;
    eng::Sprite* bg = nullptr;
    eng::Sprite* text1 = nullptr;
    eng::Sprite* text2 = nullptr;
    eng::Sprite* barFrame = nullptr;
    eng::ProgressTimer* bar = nullptr;
};

// Builds and adds the overlay to `owner` at z 100, tag 1.
LoadingScreen* addLoadingOverlay(eng::Node* owner);
