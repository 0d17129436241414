// Level 13: decorating the wedding car. Two thumbnails step through five
// cars and five decorations; once both a car and a decoration have been
// chosen the celebration plays and the next button pulses.
#pragma once

#include <array>

#include "frame/LevelScene.h"

class CarView : public LevelScene {
  public:
    static constexpr int kCarPanel = 1;
    static constexpr int kDecorationPanel = 2;
    static constexpr int kDesigns = 5;

    CarView();
    static eng::Scene* createScene() { return createSceneOf<CarView>(); }

    bool onTouchBegan(eng::Touch* touch) override;

    // Read access for tests.
    eng::Sprite* thumbnail(int panel) const { return thumbs_[panel - 1]; }
    eng::Sprite* car() const { return car_; }
    eng::Sprite* decoration() const { return decoration_; }
    eng::Sprite* girls() const { return girls_; }
    int chosenPanel() const { return chosenPanel_; }
    int counter(int panel) const { return counters_[panel - 1]; }
    bool done() const { return done_; }

  protected:
    bool buildContent() override;

  private:
    // Shows the panel's next design and checks completion.
    void choose(int panel);

    std::array<eng::Sprite*, 2> thumbs_{};
    eng::Layer* carLayer_ = nullptr;
    eng::Sprite* car_ = nullptr;
    eng::Sprite* decoration_ = nullptr;
    eng::Sprite* girls_ = nullptr;
    int chosenPanel_ = 0;
    std::array<int, 2> counters_{};
    bool done_ = false;
};
