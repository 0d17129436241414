// Level 14: welcoming the groom's procession. Four tools stand in frames at
// the sides: the scissors cut the ribbon on a blinking marker, the flower
// basket showers petals, and two lights must be held over the procession
// for two seconds. When all four have done their job the celebration plays
// and the next button pulses.
#pragma once

#include <array>

#include "frame/LevelScene.h"

namespace eng {
class ParticleSystem;
}

class BaratSwagat : public LevelScene {
  public:
    static constexpr int kTools = 4;
    static constexpr int kRibbonTool = 1;
    static constexpr int kFlowerTool = 2;
    static constexpr int kFirstLight = 3;
    static constexpr int kSecondLight = 4;
    // A light held lower than this (layer space) does not count.
    static constexpr float kLightMinY = 350;
    static constexpr float kLightHold = 2.0f;

    BaratSwagat();
    static eng::Scene* createScene() { return createSceneOf<BaratSwagat>(); }

    // Everything but the background and the frame buttons.
    void CreateAll();
    // The hint: a bounce on one panel tool drawn at random.
    void RandomEffect();
    // Ends the use of the current tool and checks completion.
    void toolTouchEnd();

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // Read access for tests (tools numbered 1..4).
    eng::Sprite* procession() const { return procession_; }
    eng::Sprite* panelTool(int k) const { return panelTools_[k - 1]; }
    eng::Sprite* draggedTool(int k) const { return draggedTools_[k - 1]; }
    eng::Sprite* ribbon(int n) const { return ribbons_[n - 1]; }
    eng::Sprite* marker() const { return marker_; }
    eng::Sprite* blinker(int i) const { return blinkers_[i]; }
    eng::ParticleSystem* light(int k) const { return k == kFirstLight ? lights_[0] : lights_[1]; }
    eng::ParticleSystem* flowerShower() const { return shower_; }
    int currentTool() const { return currentTool_; }
    bool used(int k) const { return used_[k - 1]; }
    bool done() const { return done_; }

  protected:
    bool buildContent() override;

  private:
    // The tool's job is done: it counts, sparkles, and goes back.
    void completeTool(int k);

    eng::Sprite* procession_ = nullptr;
    std::array<eng::Sprite*, 5> blinkers_{};
    std::array<eng::Sprite*, kTools> toolFrames_{};
    std::array<eng::Sprite*, kTools> panelTools_{};
    std::array<eng::Sprite*, kTools> draggedTools_{};
    std::array<eng::Sprite*, 3> ribbons_{};
    eng::Sprite* marker_ = nullptr;
    std::array<eng::ParticleSystem*, 2> lights_{};
    eng::ParticleSystem* shower_ = nullptr;
    int currentTool_ = 0;
    std::array<bool, kTools> used_{};
    bool done_ = false;
};
