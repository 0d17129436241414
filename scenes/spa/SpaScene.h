// The face spa, played by the groom (MenSpa, level 4) and the bride
// (SpaView, level 9): take one tool at a time from a paged tool panel at the
// bottom and work it over the face. Brushes paint masks (revealed through
// the paint surface), sprayers wash them off, towels wipe the water, then a
// steamer, a tweezer for stray brow hairs, cucumber slices for dark patches
// and two finishing lights. Both scenes are this class, configured by a
// SpaLook (their pictures, positions, pages and the few rules that differ).
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "frame/LevelScene.h"
#include "scenes/painting/PaintSurface.h"

inline constexpr int kSpaSlots = 18;
inline constexpr int kSpaDrops = 36;
inline constexpr int kSpaFlags = 25;
inline constexpr int kSpaDoneFlag = 20;

struct SpaLayer {
    const char* file;
    eng::Vec2 at;
    int z = 0;       // when added
    int finalZ = 0;  // once the face is complete
};

// One panel page: the icons it shows, the opacities it sets (others keep
// theirs) and the decoration bottle beside them (-1 none).
struct SpaPage {
    std::vector<int> icons;
    std::vector<std::pair<int, int>> opacities;
    int bottle = -1;
    float iconScale = 1.0f;
};

// A slot whose pictures or icon place differ from the common tool table.
struct SpaSlotChange {
    int slot;
    const char* icon = nullptr;  // nullptr: as the common table
    const char* held = nullptr;
    eng::Vec2 iconAt;
};

struct SpaLook {
    const char* className;
    // The face layers that make the character; `snapshotParts` of them (from
    // the first) go into the paint surface's snapshot.
    std::vector<SpaLayer> parts;
    int snapshotParts;
    int openEyes;    // index in `parts`, -1: none (the closed eyes alone blink)
    int closedEyes;  // index in `parts`
    // stopEyeBlink(true) gives the closed eyes this opacity (false: the other).
    int closedOpacityEyesOpen;
    SpaLayer dust, blackDots;
    std::array<SpaLayer, 2> darkPatches;
    const char* hairPattern;  // "...%d.png", numbered from 1
    std::vector<eng::Vec2> hairs;
    std::array<eng::Vec2, kSpaDrops> drops;
    std::array<SpaLayer, 3> masks;  // the third one's place is sprayer 4's target
    std::vector<SpaSlotChange> slotChanges;
    eng::Vec2 bottle3At;
    float tweezerRotation;
    std::vector<SpaPage> pages;
    // Tweezer: the held-tool offset and the tip, both beyond (-w/2, h/2).
    eng::Vec2 tweezerHold, tweezerTip;
    eng::Vec2 waterWhileSpraying;  // from the held sprayer
    eng::Vec2 secondSliceOnEye;    // from dark patch 2
    int stepsToFinish;
    // The home button's leave asks for the banner again after the interstitial.
    bool bannerAfterHomeLeave;
};

class SpaScene : public LevelScene {
  public:
    explicit SpaScene(const SpaLook& look);

    bool init() override;

    void createCharacter();
    void createPanel();
    void setPanel();
    void startEyeBlink();
    void stopEyeBlink(bool eyesOpen);
    eng::Vec2 adjustPosition() const;
    void checkIsViewDone() {}  // kept for the record; nothing calls it
    void drawTexture(eng::Touch* touch, eng::Vec2 offset);
    void reSetDraw();
    void toolTouchEnd();

    // The whole event dispatcher, not only this scene's listener, so the back
    // key is held off too.
    void DisableTouch() override;
    void EnableTouch() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

    // For tests.
    const SpaLook& look() const { return look_; }
    int page() const { return page_; }
    int currentTool() const { return current_; }
    int pluckedHairs() const { return plucked_; }
    bool flag(int i) const { return flags_.at(i) != 0; }
    int flagsSet() const;
    eng::Sprite* icon(int slot) const { return icons_.at(slot); }
    eng::Sprite* held(int slot) const { return held_.at(slot); }
    eng::Sprite* bottle(int i) const { return bottles_.at(i); }
    eng::Sprite* drop(int i) const { return drops_.at(i); }
    eng::Sprite* mask(int i) const { return masks_.at(i); }
    eng::Sprite* hair(int i) const { return hairs_.at(i); }
    int hairCount() const { return static_cast<int>(hairs_.size()); }
    eng::Sprite* darkPatch(int i) const { return patches_.at(i); }
    eng::Sprite* part(int i) const { return parts_.at(i); }
    eng::Sprite* dust() const { return dust_; }
    eng::Sprite* blackDots() const { return dots_; }
    eng::Sprite* downPanel() const { return downPanel_; }
    eng::Sprite* previousArrow() const { return prevArrow_; }
    eng::Sprite* nextArrow() const { return nextArrow_; }
    eng::Sprite* soundTimer() const { return soundTimer_; }
    eng::Sprite* homeButton() const { return homeButton_; }
    eng::Sprite* nextButton() const { return nextButton_; }
    eng::Sprite* background() const { return background_; }
    eng::ParticleSystem* water() const { return water_; }
    eng::ParticleSystem* steam() const { return steam_; }
    eng::ParticleSystem* yellowLight() const { return yellow_; }
    eng::ParticleSystem* pinkLight() const { return pink_; }
    PaintSurface& surface() { return surface_; }
    std::vector<eng::Node*> snapshot() const;
    // An icon's place in this layer's space.
    eng::Vec2 iconInLayer(int slot) const;

  protected:
    void buildBeforeButtons() override;
    bool buildContent() override;

  private:
    void turnPage(eng::Sprite* arrow, int to);
    void pick(int slot, eng::Vec2 p);
    void brushMoved(eng::Touch* touch);
    void sprayerMoved(eng::Vec2 finger);
    void towelMoved();
    void steamerMoved();
    void tweezerMoved();
    void cucumberMoved();
    void lightMoved();
    // The finish several tools share: silence, praise, a sparkle.
    void commonFinish();
    void unlockAfter(int slot);
    void throttled(const char* file, float period);
    void stopLoop();
    // StopSFX, forgetting the machine's loop when that is what it stopped.
    void stopSFX();
    bool anyDropMeets(const eng::Rect& box) const;

    const SpaLook& look_;
    eng::Sprite* soundTimer_ = nullptr;
    std::vector<eng::Sprite*> parts_;
    eng::Sprite* dust_ = nullptr;
    eng::Sprite* dots_ = nullptr;
    std::array<eng::Sprite*, 2> patches_{};
    std::vector<eng::Sprite*> hairs_;
    std::vector<eng::Sprite*> pimples_;
    std::array<eng::Sprite*, kSpaDrops> drops_{};
    std::array<eng::Sprite*, 3> masks_{};
    PaintSurface surface_;
    eng::Sprite* downPanel_ = nullptr;
    eng::Sprite* prevArrow_ = nullptr;
    eng::Sprite* nextArrow_ = nullptr;
    std::array<eng::Sprite*, kSpaSlots> icons_{};
    std::array<eng::Sprite*, 4> bottles_{};
    std::array<eng::Sprite*, kSpaSlots> held_{};
    eng::ParticleSystem* water_ = nullptr;
    eng::ParticleSystem* steam_ = nullptr;
    eng::ParticleSystem* yellow_ = nullptr;
    eng::ParticleSystem* pink_ = nullptr;
    int page_ = 0;
    int current_ = -1;
    int plucked_ = 0;
    std::array<unsigned char, kSpaFlags> flags_{};
    // The looping tool sound started at pick-up (0: none).
    unsigned loopId_ = 0;
    bool heldOff_ = false;
};
