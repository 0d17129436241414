// The loading overlay shown while the game leaves a scene: a background,
// two texts, a bar frame and a progress bar that fills over 7 s, with the
// rectangle advertisement shown meanwhile.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"

// The overlay's pictures, all z 0 and scale 1 in `parent`: the background at
// the centre, the two texts (the first created at (390, 200), then moved to
// (384, text1Y)), the bar frame and, inside it, the bar growing from its left
// edge. The level map's progress overlay is the same with text1Y = 900.
struct LoadingArt {
    eng::Sprite* bg = nullptr;
    eng::Sprite* text1 = nullptr;
    eng::Sprite* text2 = nullptr;
    eng::Sprite* barFrame = nullptr;
    eng::ProgressTimer* bar = nullptr;
};
LoadingArt buildLoadingArt(eng::Node* parent, float text1Y);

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
