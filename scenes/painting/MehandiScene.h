// The mehandi ceremony, on the bride's hands (HandMehandi, level 7) and on
// her feet (LegMehandi, level 8). Five tools from a paged panel along the
// top: the applicator draws a chosen design over 82 markers (paint surface),
// the water washes it red and wets the skin, the dryer blows the drops away,
// the yellow light is held over the skin, and a nail colour is picked.
// Dried, lit and coloured: the next button shows. Both scenes are this class,
// configured by a MehandiLook (their pictures, positions, points, timings and
// the home button's way out).
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "frame/LevelScene.h"
#include "frame/VideoPopup.h"
#include "scenes/painting/PaintSurface.h"

// A layer-space point; `plusT` raises y by the tall-screen offset.
struct MehandiSpot {
    float x, y;
    bool plusT = false;
    eng::Vec2 at(float T) const { return {x, plusT ? y + T : y}; }
};

// A picture above the paint surface that play never changes (the skirt).
struct MehandiOverlay {
    const char* picture;
    MehandiSpot at;
    bool flipY;
    float scaleY;  // applied at the end of the build
};

inline constexpr int kMehandiPoints = 82;
inline constexpr int kMehandiTools = 5;
inline constexpr int kMehandiItems = 10;  // designs, nail colours

struct MehandiLook {
    const char* className;
    int lockNumber;  // VideoLock_<n> guards the even-numbered designs
    // The snapshot is the background, then these skin pictures in order.
    std::vector<std::pair<const char*, MehandiSpot>> skin;
    const char* design;     // "%d" pattern: the fresh design, reveal layer and finished one
    const char* redDesign;  // "%d" pattern: the washed look
    MehandiSpot designAt;
    const char* nails;  // "%d" pattern
    MehandiSpot nailsAt;
    int nailsAtStart;  // picture number at build
    bool nailsShownAtStart;
    std::vector<MehandiOverlay> overlays;
    eng::Vec2 applicatorHome;
    const char* designThumb;  // "%d" pattern
    eng::Vec2 designBadgeAt;  // on the thumbnail
    eng::Vec2 designCloseAt;
    const char* nailThumb;  // "%d" pattern
    // Water drops sit beside the points: +shift for points 1-40, -shift after.
    float dropShift;
    float blowerPeriod;     // seconds between dryer sounds
    float yellowLightHold;  // seconds over the skin
    // Frame: the leave sequence with its interstitial. Quick: the level map
    // after a short look at the overlay and a 1-s fade.
    enum class Home { Frame, Quick } home;
    std::array<eng::Vec2, kMehandiPoints> points;
};

// One of the two paged item panels (designs, nail colours).
struct MehandiPanel {
    eng::Layer* layer = nullptr;
    std::array<eng::Sprite*, kMehandiItems> frames{}, thumbs{}, badges{};
    eng::Sprite* next = nullptr;
    eng::Sprite* previous = nullptr;
    eng::Sprite* close = nullptr;
};

class MehandiScene : public LevelScene {
  public:
    explicit MehandiScene(const MehandiLook& look);

    // Tool numbers.
    enum Tool { None = 0, Applicator = 1, Dryer = 2, Water = 3, YellowLight = 4, NailColour = 5 };

    // One stroke segment of the moving touch into the paint surface.
    void drawTexture(eng::Touch* touch, eng::Vec2 offset);
    // The reveal layer takes the chosen design's picture; the surface shows
    // the bare skin again.
    void reSetDraw();
    void BPNextPreviousManage();
    void M_NextPreviousManage();
    void N_NextPreviousManage();
    // Puts the held tool back, and shows the next button once the skin is
    // dried, lit and its nails coloured.
    void toolTouchEnd();

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // For tests.
    const MehandiLook& look() const { return look_; }
    int currentTool() const { return currentTool_; }
    int designNumber() const { return designNumber_; }
    int lastDrawnDesign() const { return lastDrawnDesign_; }
    bool applicatorHeld() const { return applicatorHeld_; }
    int markerCount() const { return markerCount_; }
    int driedFlag() const { return driedFlag_; }
    int toolPage() const { return toolPage_; }
    int designPage() const { return designPage_; }
    int nailPage() const { return nailPage_; }
    PaintSurface& surface() { return surface_; }
    const CoverageMarkers& markers() const { return markers_; }
    const std::array<eng::Sprite*, kMehandiPoints>& drops() const { return drops_; }
    eng::Sprite* toolFrame(int tool) const { return toolFrames_.at(tool - 1); }
    eng::Sprite* toolIcon(int tool) const { return toolIcons_.at(tool - 1); }
    eng::Sprite* heldTool(int tool) const { return heldTools_.at(tool - 1); }
    eng::Vec2 toolHome(int tool) const;
    eng::Layer* toolPanel() const { return toolPanel_; }
    eng::Sprite* toolNext() const { return toolNext_; }
    eng::Sprite* toolPrevious() const { return toolPrevious_; }
    const MehandiPanel& designPanel() const { return designPanel_; }
    const MehandiPanel& nailPanel() const { return nailPanel_; }
    const VideoPopup& popup() const { return *popup_; }
    eng::Sprite* reveal() const { return reveal_; }
    eng::Sprite* finished() const { return finished_; }
    eng::Sprite* red() const { return red_; }
    eng::Sprite* nails() const { return nails_; }
    const std::vector<eng::Sprite*>& skin() const { return skin_; }
    const std::vector<eng::Sprite*>& overlays() const { return overlays_; }
    eng::ParticleSystem* dryerAir() const { return dryerAir_; }
    eng::ParticleSystem* waterSpray() const { return waterSpray_; }
    eng::ParticleSystem* yellowLight() const { return yellowLight_; }
    eng::Sprite* homeButton() const { return homeButton_; }
    eng::Sprite* nextButton() const { return nextButton_; }
    eng::Sprite* cameraButton() const { return cameraButton_; }
    eng::Sprite* background() const { return background_; }
    eng::Vec2 applicatorHidden() const;

  protected:
    bool buildContent() override;

  private:
    void buildToolPanel();
    void buildItemPanel(MehandiPanel& panel, const char* thumb, eng::Vec2 badgeAt,
                        eng::Vec2 closeAt);
    void pageItems(MehandiPanel& panel, int page);

    void touchToolPanel(eng::Vec2 p);
    void touchDesignPanel(eng::Vec2 p);
    void touchNailPanel(eng::Vec2 p);
    void selectDesign(int i);
    bool touchFrameButtons(eng::Vec2 p);

    void moveApplicator(eng::Touch* touch, eng::Vec2 p);
    void applicatorDone();
    void moveWater(eng::Vec2 p);
    void wetSkin();
    void moveDryer(eng::Vec2 p);
    void moveYellowLight(eng::Vec2 p);
    void yellowLightDone();

    const MehandiLook& look_;
    std::vector<eng::Sprite*> skin_;
    eng::Sprite* reveal_ = nullptr;
    eng::Sprite* finished_ = nullptr;
    eng::Sprite* red_ = nullptr;
    eng::Sprite* nails_ = nullptr;
    std::vector<eng::Sprite*> overlays_;
    eng::Layer* toolPanel_ = nullptr;
    std::array<eng::Sprite*, kMehandiTools> toolFrames_{}, toolIcons_{}, heldTools_{};
    eng::Sprite* toolNext_ = nullptr;
    eng::Sprite* toolPrevious_ = nullptr;
    eng::ParticleSystem* dryerAir_ = nullptr;
    eng::ParticleSystem* waterSpray_ = nullptr;
    eng::ParticleSystem* yellowLight_ = nullptr;
    MehandiPanel designPanel_, nailPanel_;
    std::optional<VideoPopup> popup_;
    PaintSurface surface_;
    CoverageMarkers markers_;
    std::array<eng::Sprite*, kMehandiPoints> drops_{};
    std::array<eng::Vec2, kMehandiPoints> dropSpots_{};

    int currentTool_ = None;
    int designNumber_ = 1;
    int lastDrawnDesign_ = 0;
    bool applicatorHeld_ = false;
    bool applicatorPlaced_ = false;
    int markerCount_ = 0;
    int driedFlag_ = 0;
    int toolPage_ = 0;
    int designPage_ = 0;
    int nailPage_ = 0;
    unsigned showerSoundId_ = 0;
};
