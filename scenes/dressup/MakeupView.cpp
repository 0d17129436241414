/*
 * Sets up the shared dress-up scene for the bride's makeup through one constant look. Thumbnails
 * sit two to a page in a strip across the bottom, and the chosen category's items fill a panel at
 * the right; both answer taps at the same time, with arrows asked before thumbnails and items. An
 * applied item changes the piece whose Wear its category names, and the selection globals carry
 * the choice on to the dress-up. The next button pulses unlit from the start and is lit once eight
 * distinct categories have been applied.
 */
#include "scenes/dressup/MakeupView.h"

#include "frame/SceneRegistry.h"

namespace {

const DressupLook kMakeup{
    .className = "MakeupView",
    .buildStopsEffects = true,

    .characterAt = {50, -20},
    .characterScale = 1,
    .faceAt = {0, 0},
    .faceScale = 1,
    .pieces =
        {
            // clang-format off
            {.wear = Wear::EyeBall, .image = "MV_EyeBallUsed0.png", .at = {243, 616}, .z = 3},
            {.wear = Wear::EyeShadow, .image = "MV_UseItem_3_1.png", .at = {245, 637}, .z = 3},
            {.wear = Wear::None, .image = "MV_eye-liner.png", .at = {243, 617}, .z = 3, .visible = true, .opacity = 255, .scaleX = 0.9f},
            {.wear = Wear::None, .image = "MV_BodyPart.png", .at = {260, 268}, .z = 1},
            {.wear = Wear::None, .image = "MV_CharacterBody.png", .at = {245, 622}, .z = 2},
            {.wear = Wear::Lipstick, .image = "MV_UseItem_5_2.png", .at = {244, 475}, .z = 3, .visible = false},
            {.wear = Wear::Blush, .image = "MV_UseItem_2_8.png", .at = {251, 528}, .z = 3, .visible = false},
            {.wear = Wear::EyeLash, .image = "MV_UseItem_4_0.png", .at = {242, 630}, .z = 4},
            {.wear = Wear::Earing, .image = "MV_Earing1.png", .at = {238, 490}, .z = 4, .visible = false},
            {.wear = Wear::Bindi, .image = "MV_Bindi1.png", .at = {240, 757}, .z = 4, .visible = false},
            {.wear = Wear::Hair, .image = "MV_Hair0.png", .at = {250, 345}, .z = 4},
            // clang-format on
        },
    .blink = Blink::None,

    .bottomOwnLayer = false,
    .downPanel = "down-panel.png",
    .downPanelY = -53,
    .downPanelScaleY = 1.8f,
    .downPanelFlipX = false,
    .thumbnailFrame = nullptr,
    .bottomPaged = true,
    .bottomPages = 4,
    .bottomNextAt = {718, 150},
    .bottomPreviousAt = {49, 150},
    .bottomArrowsUpright = false,
    .bottomSlidesOut = false,

    .panelAt = {692, 650},
    .panelFlipX = false,
    .panelScaleY = 1,
    .sideNextAt = {700, 311},
    .sidePreviousAt = {700, 980},
    .sidePreviousDimmedAtStart = false,
    .hasClose = false,
    .closeAt = {0, 0},
    .rowY = {840, 650, 440},

    .categories =
        {
            // clang-format off
            {.number = 1, .thumbnail = "MV_panel_tools_1.png", .thumbnailAt = {213, 105}, .page = 0, .items = "MV_panelItem_1_%d.png", .itemScale = 1.0f, .itemX = 689, .wear = Wear::Hair, .sparkles = {{359, 581}}, .lock = 9},
            {.number = 2, .thumbnail = "MV_panel_tools_2.png", .thumbnailAt = {501, 85}, .page = 0, .items = "MV_UseItem_2_%d.png", .itemScale = 0.5f, .itemX = 679, .wear = Wear::Blush, .sparkles = {{359, 581}}},
            {.number = 3, .thumbnail = "MV_panel_tools_3.png", .thumbnailAt = {245, 67}, .page = 1, .items = "MV_panelItem_3_%d.png", .itemScale = 1.0f, .itemX = 689, .wear = Wear::EyeShadow, .sparkles = {{359, 581}}},
            {.number = 4, .thumbnail = "MV_panel_tools_4.png", .thumbnailAt = {508, 115}, .page = 1, .items = "MV_panelItem_4_%d.png", .itemScale = 1.0f, .itemX = 689, .wear = Wear::EyeLash, .sparkles = {{359, 581}}},
            {.number = 5, .thumbnail = "MV_panel_tools_5.png", .thumbnailAt = {219, 115}, .page = 2, .items = "MV_panelItem_5_%d.png", .itemScale = 1.0f, .itemX = 689, .wear = Wear::Lipstick, .sparkles = {{359, 581}}},
            // The eyes get a sparkle of their own.
            {.number = 6, .thumbnail = "MV_panel_tools_6.png", .thumbnailAt = {504, 59}, .page = 2, .items = "MV_panelItem_6_%d.png", .itemScale = 1.0f, .itemX = 689, .wear = Wear::EyeBall, .sparkles = {{359, 581}, {454, 627}}},
            {.number = 7, .thumbnail = "MV_panel_tools_7.png", .thumbnailAt = {221, 100}, .page = 3, .items = "MV_panelItem_7_%d.png", .itemScale = 1.0f, .itemX = 689, .wear = Wear::Earing, .sparkles = {{359, 581}}, .lock = 10},
            {.number = 9, .thumbnail = "MV_panel_tools_9.png", .thumbnailAt = {527, 57}, .page = 3, .items = "MV_Bindi%d.png", .itemScale = 0.85f, .itemX = 689, .wear = Wear::Bindi, .sparkles = {{359, 581}}},
            // clang-format on
        },

    .steps = {PanelStep::AnyArrow, PanelStep::Thumbnails, PanelStep::Items},
    .panelsTakeTurns = false,
    .itemThreshold = 0.4f,
    .itemTapLightsItem = true,
    .itemTapSounds = true,
    .bounceBeforeLock = false,
    .homeHold = 0.5f,
    .homeStopsEffects = false,
    .nextHold = 0,
    .nextSoundsAsItem = false,

    .pausesBackground = true,
    .marksApplied = false,
    .usesGlobals = true,
    .target = 8,
    .pulsesFromStart = true,
    .pulseEach = 1.0f,
};

}  // namespace

// The class adds no state or overrides of its own, so a change of behaviour belongs in kMakeup, or
// in DressupScene if all three scenes should follow it.
MakeupView::MakeupView() : DressupScene(kMakeup) {}

SHAADI_REGISTER_SCENE(MakeupView);
