// The haldi ceremony, played by the groom (MenHaldi, level 5) and the bride
// (Haldi, level 10): pick up the leaf from the bowl and rub paste over the
// character in ONE unbroken stroke that passes all coverage markers. Lifting
// the finger loses the stroke's progress. Both scenes are this class,
// configured by a HaldiLook (their pictures, positions, markers, z-orders,
// blink and completion order).
#pragma once

#include <array>
#include <vector>

#include "engine/core/Sprite.h"
#include "frame/LevelScene.h"
#include "scenes/painting/PaintSurface.h"

// A layer-space point; `lessT` lowers y by the tall-screen offset.
struct HaldiSpot {
    float x, y;
    bool lessT = false;
    eng::Vec2 at(float T) const { return {x, lessT ? y - T : y}; }
};

inline constexpr int kHaldiMarkers = 31;

struct HaldiLook {
    const char* className;
    HaldiSpot backgroundAt;  // the picture is the scene row's, and the snapshot's first node
    HaldiSpot downPanelAt, bowlAt, bowlLeafAt;
    const char* character;  // the bare character, the snapshot's second node
    HaldiSpot characterAt;
    // The bride blinks by a frame animation of the character; the groom by a
    // closed-eyes overlay above the surface (not part of the snapshot).
    enum class Blink { Frames, Overlay } blink;
    const char* blinkFrame;  // Frames: the closed-eyes picture of the character
    const char* eyes;        // Overlay: the closed-eyes sprite
    HaldiSpot eyesAt;
    const char* painted;  // the reveal layer
    HaldiSpot paintedAt;
    int handLeafZ;
    // Tall-screen step: added to the character's and the painted one's scale.
    double characterScaleUp;
    std::array<HaldiSpot, kHaldiMarkers> markers;
    // Completion opens with the tool-complete sparkle and a praise.
    bool praiseFirst;
};

class HaldiScene : public LevelScene {
  public:
    explicit HaldiScene(const HaldiLook& look);

    // One stroke segment of the moving touch into the paint surface.
    void drawTexture(eng::Touch* touch, eng::Vec2 offset);
    // The surface shows the bare character again (background, then character).
    void reSetDraw();

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // For tests.
    int markerCount() const { return markerCount_; }
    bool isPainting() const { return painting_; }
    PaintSurface& surface() { return surface_; }
    const CoverageMarkers& markers() const { return markers_; }
    eng::Sprite* bowl() const { return bowl_; }
    eng::Sprite* bowlLeaf() const { return bowlLeaf_; }
    eng::Sprite* handLeaf() const { return handLeaf_; }
    eng::Sprite* painted() const { return painted_; }
    eng::Sprite* nextButton() const { return nextButton_; }
    eng::Sprite* homeButton() const { return homeButton_; }
    eng::Vec2 leafOffset() const;

  protected:
    bool buildContent() override;

  private:
    void startStroke();
    void complete();
    bool handleNextButton(eng::Vec2 p);

    const HaldiLook& look_;
    eng::Sprite* character_ = nullptr;
    eng::Sprite* eyes_ = nullptr;
    eng::Sprite* downPanel_ = nullptr;
    eng::Sprite* bowl_ = nullptr;
    eng::Sprite* bowlLeaf_ = nullptr;
    eng::Sprite* painted_ = nullptr;
    eng::Sprite* handLeaf_ = nullptr;
    PaintSurface surface_;
    CoverageMarkers markers_;
    bool painting_ = false;
    int markerCount_ = 0;
};
