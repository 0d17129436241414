/*
 * Describes the bride's dress-up as data: one constant look that DressupScene reads to build and
 * run the scene, plus a constructor that binds the two. The face pieces share a small layer over
 * the dress, and six categories on two pages of three each change one piece. The thumbnail column
 * and the side panel share the left edge, so the look makes them slide in and answer taps by
 * turns. Choices made during makeup arrive through the selection globals, and applying all six
 * categories completes the scene.
 */
#include "scenes/dressup/DressupView.h"

#include "frame/SceneRegistry.h"

namespace {

// Initialisers must stay in DressupLook's declaration order. Scales multiply: a face piece shows
// at 1.2 x 0.3 = 0.36 of its picture size. EyeBall, EyeShadow and EyeLash have no category here,
// so the player cannot change them in this scene. Blink::Lashes alternates the EyeLash and
// ClosedEyes pieces, so both must stay in the list. An itemThreshold of 0 still refuses hidden
// items, whose scale is exactly 0. The target equals the number of categories, so adding or
// removing one means changing it too. Lock 11 covers items 2, 4, 6, 8 and 10 of category 2.
const DressupLook kBride{
    .className = "DressupView",
    .buildStopsEffects = true,

    .characterAt = {0, 0},
    .characterScale = 1.2f,
    .faceAt = {35, 360},
    .faceScale = 0.3f,
    .pieces =
        {
            // clang-format off
            {.wear = Wear::Dress, .image = "GDV_Dress0.png", .at = {384, 470}, .z = 0},
            // The makeup scene's face, drawn small over the dress.
            {.wear = Wear::EyeBall, .image = "MV_EyeBallUsed0.png", .at = {243, 616}, .z = 3, .visible = true, .opacity = 255, .scaleX = 1, .onFace = true},
            {.wear = Wear::ClosedEyes, .image = "SV_Character41.png", .at = {257, 625}, .z = 5, .visible = true, .opacity = 0, .scaleX = 1, .onFace = true},
            {.wear = Wear::EyeShadow, .image = "MV_UseItem_3_1.png", .at = {243, 629}, .z = 3, .visible = false, .opacity = 255, .scaleX = 1, .onFace = true},
            {.wear = Wear::None, .image = "MV_CharacterBody.png", .at = {245, 622}, .z = 2, .visible = true, .opacity = 255, .scaleX = 1, .onFace = true},
            {.wear = Wear::Lipstick, .image = "MV_UseItem_5_2.png", .at = {244, 475}, .z = 3, .visible = false, .opacity = 255, .scaleX = 1, .onFace = true},
            {.wear = Wear::Blush, .image = "MV_UseItem_2_8.png", .at = {242, 528}, .z = 3, .visible = false, .opacity = 255, .scaleX = 1, .onFace = true},
            {.wear = Wear::EyeLash, .image = "MV_UseItem_4_0.png", .at = {242, 630}, .z = 4, .visible = true, .opacity = 255, .scaleX = 1, .onFace = true},
            {.wear = Wear::Earing, .image = "MV_Earing1.png", .at = {232, 490}, .z = 4, .visible = false, .opacity = 255, .scaleX = 1, .onFace = true},
            {.wear = Wear::Bindi, .image = "MV_Bindi1.png", .at = {240, 757}, .z = 4, .visible = false, .opacity = 255, .scaleX = 1, .onFace = true},
            {.wear = Wear::Hair, .image = "MV_Hair0.png", .at = {250, 345}, .z = 4, .visible = true, .opacity = 255, .scaleX = 1, .onFace = true},
            // clang-format on
        },
    .blink = Blink::Lashes,

    .bottomOwnLayer = true,
    .downPanel = nullptr,
    .downPanelY = 0,
    .downPanelScaleY = 1,
    .downPanelFlipX = false,
    .thumbnailFrame = "HM_penal.png",
    .bottomPaged = true,
    .bottomPages = 2,
    .bottomNextAt = {62, 290},
    .bottomPreviousAt = {62, 975},
    .bottomArrowsUpright = true,
    .bottomSlidesOut = true,

    .panelAt = {70, 641},
    .panelFlipX = true,
    .panelScaleY = 1.2f,
    .sideNextAt = {62, 210},
    .sidePreviousAt = {62, 999},
    .sidePreviousDimmedAtStart = true,
    .hasClose = true,
    .closeAt = {161, 982},
    .rowY = {863, 631, 405},

    .categories =
        {
            // clang-format off
            {.number = 1, .thumbnail = "MV_panel_tools_1.png", .thumbnailAt = {64, 843}, .page = 0, .items = "MV_panelItem_1_%d.png", .itemScale = 1.0f, .itemX = 64, .wear = Wear::Hair, .sparkles = {{388, 906}}},
            {.number = 2, .thumbnail = "GDV_Panel_item_2.png", .thumbnailAt = {64, 631}, .page = 0, .items = "GDV_SidePanel2_Item%d.png", .itemScale = 1.0f, .itemX = 64, .wear = Wear::Dress, .sparkles = {{389, 545}}, .lock = 11},
            {.number = 3, .thumbnail = "MV_panel_tools_7.png", .thumbnailAt = {64, 405}, .page = 0, .items = "MV_panelItem_7_%d.png", .itemScale = 1.0f, .itemX = 64, .wear = Wear::Earing, .sparkles = {{386, 738}}},
            {.number = 4, .thumbnail = "MV_panel_tools_9.png", .thumbnailAt = {64, 843}, .page = 1, .items = "MV_Bindi%d.png", .itemScale = 1.0f, .itemX = 64, .wear = Wear::Bindi, .sparkles = {{349, 853}}},
            {.number = 5, .thumbnail = "MV_panel_tools_2.png", .thumbnailAt = {64, 631}, .page = 1, .items = "MV_UseItem_2_%d.png", .itemScale = 0.7f, .itemX = 24, .wear = Wear::Blush, .sparkles = {{357, 794}}},
            {.number = 6, .thumbnail = "MV_panel_tools_5.png", .thumbnailAt = {64, 405}, .page = 1, .items = "MV_panelItem_5_%d.png", .itemScale = 1.0f, .itemX = 64, .wear = Wear::Lipstick, .sparkles = {{357, 794}}},
            // clang-format on
        },

    .steps = {PanelStep::Thumbnails, PanelStep::BottomArrows, PanelStep::Items,
              PanelStep::SideArrows, PanelStep::Close},
    .panelsTakeTurns = true,
    .itemThreshold = 0,
    .itemTapLightsItem = true,
    .itemTapSounds = false,
    .bounceBeforeLock = false,
    .homeHold = 0,
    .homeStopsEffects = true,
    .nextHold = 0,
    .nextSoundsAsItem = false,

    .pausesBackground = false,
    .marksApplied = false,
    .usesGlobals = true,
    .target = 6,
    .pulsesFromStart = false,
    .pulseEach = 1.0f,
};

}  // namespace

// The scene keeps a reference to the look, not a copy, so the look must outlive it; kBride has
// static storage and lasts as long as the program.
DressupView::DressupView() : DressupScene(kBride) {}

SHAADI_REGISTER_SCENE(DressupView);
