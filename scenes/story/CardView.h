// Level 3: designing the wedding invitation. The card is six stacked parts;
// a strip of six tool thumbnails, two a page, steps each part through its
// designs (tool k, part k). Once every part has been changed the
// celebration plays and the next button pulses; it leads to the groom's spa.
#pragma once

#include <array>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "frame/LevelScene.h"
#include "scenes/dressup/PagedStrip.h"

class CardView : public LevelScene {
  public:
    static constexpr int kParts = 6;
    static constexpr int kPages = 3;

    CardView();
    static eng::Scene* createScene() { return createSceneOf<CardView>(); }

    void CreateCard();
    void CreateBottomPanel();
    void BPNextPreviousManage();
    // Shows the current part with its current design and checks completion.
    void ChangeCharacterItem();

    bool onTouchBegan(eng::Touch* touch) override;

    // Designs a part steps through (1..designs, then 1 again).
    static int designs(int part);

    // For tests.
    eng::Sprite* part(int k) const { return parts_[k - 1]; }
    eng::Sprite* tool(int k) const { return tools_[k - 1]; }
    const PagedStrip& strip() const { return strip_; }
    eng::Layer* cardLayer() const { return cardLayer_; }
    eng::Layer* bottomLayer() const { return bottomLayer_; }
    eng::Sprite* background() const { return background_; }
    eng::Sprite* homeButton() const { return homeButton_; }
    eng::Sprite* nextButton() const { return nextButton_; }
    int currentPart() const { return current_; }
    int design(int k) const { return counters_[k - 1]; }
    bool used(int k) const { return used_[k - 1]; }
    bool done() const { return done_; }

  protected:
    void buildBeforeButtons() override;
    bool buildContent() override;

  private:
    bool tapFrameButtons(eng::Vec2 p);
    void tapTool(int k);

    eng::Layer* cardLayer_ = nullptr;
    eng::Layer* bottomLayer_ = nullptr;
    std::array<eng::Sprite*, kParts> parts_{};
    std::array<eng::Sprite*, kParts> tools_{};
    PagedStrip strip_;
    int current_ = 0;
    std::array<int, kParts> counters_{};
    std::array<bool, kParts> used_{};
    bool done_ = false;
};
