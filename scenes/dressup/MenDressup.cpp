/*
 * Describes the groom's dress-up purely as data: one DressupLook table holds his pieces, panels,
 * three categories and tap rules, and the DressupScene base does all the work from it. The
 * constructor passes that table up, and the last line registers the scene.
 */
#include "scenes/dressup/MenDressup.h"

#include "frame/SceneRegistry.h"

namespace {

// Category entries are positional, in DressupCategory's field order, ending with the sparkles and
// an optional lock. Only category 1 gives a lock, 6, so its items 2, 4, 6, 8 and 10 are locked
// while the other categories stay at 0. Each %d takes the item number: item 4 of category 2 is
// MDV_Panel2_Thumb4.png. The target of 3 equals the number of categories, so each must be applied
// once; a higher target could not be reached. The steps leave out the bottom arrows because the
// bottom panel has a single page.
const DressupLook kGroom{
    .className = "MenDressup",
    .buildStopsEffects = false,

    .characterAt = {50, 0},
    .characterScale = 1.2f,
    .faceAt = {0, 0},
    .faceScale = 1,
    .pieces =
        {
            {Wear::None, "MD_Face.png", {333, 875}, 2},
            {Wear::ClosedEyes, "SV_Character4.png", {331, 895}, 3, true, 0},
            // Part 1 is on show from the start but counts only once applied.
            {Wear::GroomPart1, "MDV_Panel1_UI0.png", {335, 505}, 3},
            {Wear::GroomPart2, "MDV_Panel2_UI1.png", {334, 705}, 3, false},
            {Wear::GroomPart3, "MDV_Panel3_UI1.png", {335, 975}, 3, false},
        },
    .blink = Blink::ClosedEyes,

    .bottomOwnLayer = true,
    .downPanel = "down-panel.png",
    .downPanelY = -80,
    .downPanelScaleY = 1.1f,
    .downPanelFlipX = true,
    .thumbnailFrame = nullptr,
    .bottomPaged = false,
    .bottomPages = 1,
    .bottomNextAt = {0, 0},
    .bottomPreviousAt = {0, 0},
    .bottomArrowsUpright = false,
    .bottomSlidesOut = false,

    .panelAt = {71, 621},
    .panelFlipX = true,
    .panelScaleY = 1,
    .sideNextAt = {70, 260},
    .sidePreviousAt = {70, 978},
    .sidePreviousDimmedAtStart = true,
    .hasClose = true,
    .closeAt = {171, 970},
    .rowY = {823, 620, 410},

    // Each sparkle is 30 units right of the part it changes.
    .categories =
        {
            {1,
             "MDV_Panel_item_1.png",
             {140, 20},
             0,
             "MDV_Panel1_Thumb%d.png",
             1.0f,
             60,
             Wear::GroomPart1,
             {{365, 505}},
             6},
            {2,
             "MDV_Panel_item_2.png",
             {389, 25},
             0,
             "MDV_Panel2_Thumb%d.png",
             1.0f,
             60,
             Wear::GroomPart2,
             {{364, 705}}},
            {3,
             "MDV_Panel_item_3.png",
             {657, 32},
             0,
             "MDV_Panel3_Thumb%d.png",
             1.0f,
             60,
             Wear::GroomPart3,
             {{365, 975}}},
        },

    .steps = {PanelStep::Thumbnails, PanelStep::Items, PanelStep::SideArrows, PanelStep::Close},
    .panelsTakeTurns = false,
    .itemThreshold = 0,
    .itemTapLightsItem = false,
    .itemTapSounds = false,
    .bounceBeforeLock = true,
    .homeHold = 0,
    .homeStopsEffects = true,
    .nextHold = 2.0f,
    .nextSoundsAsItem = true,

    .pausesBackground = false,
    .marksApplied = true,
    .usesGlobals = false,
    .target = 3,
    .pulsesFromStart = true,
    .pulseEach = 0.2f,
};

}  // namespace

// The base keeps a reference to the look, not a copy, so the table must outlive the scene; at
// namespace scope it does.
MenDressup::MenDressup() : DressupScene(kGroom) {}

SHAADI_REGISTER_SCENE(MenDressup);
