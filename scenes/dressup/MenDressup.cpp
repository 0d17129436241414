/*
 * Configures the groom's dress-up: three garment categories on a single bottom page, each with ten
 * items in a side panel. With no bottom arrows to ask, a tap is offered to the thumbnails, the
 * items, the side arrows and then the close button. Nothing passes through the selection globals,
 * and the scene completes when all three categories have been applied.
 */
#include "scenes/dressup/MenDressup.h"

#include "frame/SceneRegistry.h"

namespace {

// GroomPart2 and GroomPart3 start hidden, so the pictures given for them are not seen at the
// start. bottomPaged is false, which leaves the bottom arrow positions idle. bounceBeforeLock lets
// a locked item bounce as well; lock 6 holds items 2, 4, 6, 8 and 10 of category 1. A pulse step
// lasts 0.2 s, so growing to 1.1 and back takes 0.4 s.
const DressupLook kGroom{
    .className = "MenDressup",
    .buildStopsEffects = false,

    .characterAt = {50, 0},
    .characterScale = 1.2f,
    .faceAt = {0, 0},
    .faceScale = 1,
    .pieces =
        {
            // clang-format off
            {.wear = Wear::None, .image = "MD_Face.png", .at = {333, 875}, .z = 2},
            {.wear = Wear::ClosedEyes, .image = "SV_Character4.png", .at = {331, 895}, .z = 3, .visible = true, .opacity = 0},
            // Part 1 is on show from the start but counts only once applied.
            {.wear = Wear::GroomPart1, .image = "MDV_Panel1_UI0.png", .at = {335, 505}, .z = 3},
            {.wear = Wear::GroomPart2, .image = "MDV_Panel2_UI1.png", .at = {334, 705}, .z = 3, .visible = false},
            {.wear = Wear::GroomPart3, .image = "MDV_Panel3_UI1.png", .at = {335, 975}, .z = 3, .visible = false},
            // clang-format on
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
            // clang-format off
            {.number = 1, .thumbnail = "MDV_Panel_item_1.png", .thumbnailAt = {140, 20}, .page = 0, .items = "MDV_Panel1_Thumb%d.png", .itemScale = 1.0f, .itemX = 60, .wear = Wear::GroomPart1, .sparkles = {{365, 505}}, .lock = 6},
            {.number = 2, .thumbnail = "MDV_Panel_item_2.png", .thumbnailAt = {389, 25}, .page = 0, .items = "MDV_Panel2_Thumb%d.png", .itemScale = 1.0f, .itemX = 60, .wear = Wear::GroomPart2, .sparkles = {{364, 705}}},
            {.number = 3, .thumbnail = "MDV_Panel_item_3.png", .thumbnailAt = {657, 32}, .page = 0, .items = "MDV_Panel3_Thumb%d.png", .itemScale = 1.0f, .itemX = 60, .wear = Wear::GroomPart3, .sparkles = {{365, 975}}},
            // clang-format on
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

// kGroom must outlive the scene, which holds it by reference.
MenDressup::MenDressup() : DressupScene(kGroom) {}

SHAADI_REGISTER_SCENE(MenDressup);
