// The dress-up family: the bride's makeup (MakeupView, level 11), her
// dress-up (DressupView, level 12) and the groom's dress-up (MenDressup,
// level 6). A character is dressed from a bottom panel of category
// thumbnails and a side panel that slides in with the chosen category's ten
// items, three a page. Some items are locked behind a rewarded video. Once
// enough distinct categories have been applied the celebration plays and
// the next button shows. The bride's choices travel from makeup into
// dress-up through the selection globals (WhichHairTouch ...).
//
// All three scenes are this class, configured by a DressupLook: their
// character, categories, panel geometry, the order their panels take a tap
// in, completion target and frame-button habits.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "frame/LevelScene.h"
#include "frame/VideoPopup.h"
#include "scenes/dressup/PagedStrip.h"

// What a piece of the character shows; a category changes one of them.
enum class Wear {
    None,
    Hair,
    Blush,
    EyeShadow,
    EyeLash,
    Lipstick,
    EyeBall,
    Earing,
    Bindi,
    Dress,
    GroomPart1,
    GroomPart2,
    GroomPart3,
    ClosedEyes,
};

// The picture pattern (%d = item number) a wear takes its items from, and
// the selection global that carries it between scenes (nullptr: none).
struct WearKind {
    const char* pattern;
    int* global;
};
const WearKind& wearKind(Wear w);

struct CharacterPiece {
    Wear wear;
    const char* image;  // at build
    eng::Vec2 at;       // in its character layer
    int z;
    bool visible = true;
    int opacity = 255;
    float scaleX = 1;
    bool onFace = false;  // in the face layer (bride) rather than the character layer
};

inline constexpr int kItemsPerCategory = 10;
inline constexpr int kMaxCategory = 10;

struct DressupCategory {
    int number;             // 1..kMaxCategory
    const char* thumbnail;  // bottom panel picture
    eng::Vec2 thumbnailAt;
    int page;                         // bottom page that shows it
    const char* items;                // side panel pictures, %d = item 1..10
    float itemScale;                  // scale the items grow to
    float itemX;                      // x of the item rows in the side panel
    Wear wear;                        // the piece it changes
    std::vector<eng::Vec2> sparkles;  // played in order when an item is applied
    int lock = 0;                     // VideoLock_<n> on items 2, 4, ..., 10; 0 = none
};

// The order a tap is offered to the panels in.
enum class PanelStep {
    AnyArrow,      // bottom next, bottom previous, side next, side previous: the first takes it
    Thumbnails,    // category thumbnails
    BottomArrows,  // bottom next / previous; a taken tap ends there
    Items,         // the current category's items; an opened popup ends the tap
    SideArrows,    // side next / previous; a taken tap ends there
    Close,         // the side panel's close button
};

enum class Blink {
    None,
    Lashes,      // eyelashes and closed eyes take turns: open 3.5 s, closed 0.2 s
    ClosedEyes,  // closed-eyes sprite only: closed 0.2 s at once, then every 3.7 s
};

struct DressupLook {
    const char* className;
    bool buildStopsEffects;

    // The character.
    eng::Vec2 characterAt;
    float characterScale;
    // The face layer (bride): inside the character layer, made with the
    // first piece that goes on it.
    eng::Vec2 faceAt;
    float faceScale;
    std::vector<CharacterPiece> pieces;  // in creation order
    Blink blink;

    // Bottom panel.
    bool bottomOwnLayer;
    const char* downPanel;  // nullptr: none; x is the frame's centre
    float downPanelY, downPanelScaleY;
    bool downPanelFlipX;
    const char* thumbnailFrame;  // child behind each thumbnail; nullptr: none
    bool bottomPaged;
    int bottomPages;
    eng::Vec2 bottomNextAt, bottomPreviousAt;
    bool bottomArrowsUpright;  // rotated +-90 (a column) instead of mirrored (a strip)
    bool bottomSlidesOut;      // leaves while the side panel is in (bride)

    // Side panel.
    eng::Vec2 panelAt;
    bool panelFlipX;
    float panelScaleY;
    eng::Vec2 sideNextAt, sidePreviousAt;
    bool sidePreviousDimmedAtStart;
    bool hasClose;
    eng::Vec2 closeAt;
    std::array<float, 3> rowY;  // items 1,4,7,10 / 2,5,8 / 3,6,9

    std::vector<DressupCategory> categories;  // in category order

    // Taps.
    std::vector<PanelStep> steps;
    bool panelsTakeTurns;    // bottom steps only while the bottom panel is in, the others
                             // only while it is out and the side panel in
    float itemThreshold;     // an item takes taps above this scale
    bool itemTapLightsItem;  // a tapped item goes fully opaque, locked or not
    bool itemTapSounds;      // TapButton on an applied item
    bool bounceBeforeLock;   // the tap bounce comes before the lock test
    float homeHold;          // touch held off after a home tap (0 = not)
    bool homeStopsEffects;
    float nextHold;         // touch held off after a next tap (0 = not)
    bool nextSoundsAsItem;  // TapItem rather than TapButton

    // Applying and completion.
    bool pausesBackground;  // each applied item keeps the background busy 3..8 s
    bool marksApplied;      // an applied piece carries opacity 254
    bool usesGlobals;       // writes and restores the selection globals
    int target;             // distinct categories that complete the scene
    // The next button pulses (to 1.1 and back, `pulseEach` s a step) from the
    // start while transparent and is lit by completion, or pulses into view
    // from scale 0 at completion.
    bool pulsesFromStart;
    float pulseEach;
};

class DressupScene : public LevelScene {
  public:
    explicit DressupScene(const DressupLook& look);

    // The panels.
    void CreateCharacter();
    void CreateBottomPanel();
    void CreateSidePanel();
    void BPNextPreviousManage();
    void BottomPanelTouchManage();
    void ChangeCharacterItem();
    void InitMaintain();

    bool onTouchBegan(eng::Touch* touch) override;

    // For tests.
    const DressupLook& look() const { return look_; }
    const DressupCategory* category(int number) const;
    eng::Sprite* thumbnail(int category) const { return thumbs_[category]; }
    eng::Sprite* item(int category, int n) const { return items_[category][n]; }
    eng::Sprite* badge(int category, int n) const { return badges_[category][n]; }
    eng::Sprite* piece(Wear w) const;
    eng::Layer* sideLayer() const { return sideLayer_; }
    eng::Layer* bottomLayer() const { return bottomLayer_; }
    eng::Layer* characterLayer() const { return characterLayer_; }
    eng::Layer* faceLayer() const { return faceLayer_; }
    eng::Sprite* closeButton() const { return close_; }
    const PagedStrip& bottomStrip() const { return bottom_; }
    const PagedStrip& sideStrip() const { return side_; }
    const VideoPopup& popup() const { return *popup_; }
    eng::Sprite* background() const { return background_; }
    eng::Sprite* homeButton() const { return homeButton_; }
    eng::Sprite* nextButton() const { return nextButton_; }
    int currentCategory() const { return current_; }
    int selectedItem() const { return selected_; }
    int firstVisibleItem() const { return firstItem_; }
    int lastVisibleItem() const { return lastItem_; }
    bool used(int category) const { return used_[category]; }
    int usedCount() const;
    bool done() const { return done_; }
    bool isLocked(int category, int n) const;

  protected:
    void buildBeforeButtons() override;
    bool buildContent() override;

  private:
    bool tapFrameButtons(eng::Vec2 p);
    // Each returns true when the tap ends there.
    bool tapArrows(eng::Vec2 p, bool bottom, bool side);
    bool tapThumbnails(eng::Vec2 p);
    bool tapItems(eng::Vec2 p);
    bool tapClose(eng::Vec2 p);
    void slide(eng::Layer* layer, eng::Vec2 to, float seconds);
    void startBlink();
    std::vector<eng::Node*> allItems() const;
    std::vector<eng::Node*> allThumbnails() const;

    const DressupLook& look_;
    eng::Layer* characterLayer_ = nullptr;
    eng::Layer* faceLayer_ = nullptr;
    std::vector<std::pair<Wear, eng::Sprite*>> pieces_;
    eng::Layer* bottomLayer_ = nullptr;  // the scene layer itself when the panel has none
    eng::Layer* sideLayer_ = nullptr;
    eng::Sprite* close_ = nullptr;
    std::array<eng::Sprite*, kMaxCategory + 1> thumbs_{};
    std::array<std::array<eng::Sprite*, kItemsPerCategory + 1>, kMaxCategory + 1> items_{};
    std::array<std::array<eng::Sprite*, kItemsPerCategory + 1>, kMaxCategory + 1> badges_{};
    PagedStrip bottom_;
    PagedStrip side_;
    std::unique_ptr<VideoPopup> popup_;
    int popupLock_ = 0;  // the lock the popup was opened for
    int current_ = 0;
    int selected_ = 0;
    int firstItem_ = 0, lastItem_ = 0;
    std::array<bool, kMaxCategory + 1> used_{};
    bool done_ = false;
};
