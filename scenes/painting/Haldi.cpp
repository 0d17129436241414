/*
 * Supplies the bride's pictures, positions and marker points for the haldi stroke and registers
 * the scene. The behaviour comes from HaldiScene, which reads this table while it builds the scene
 * and again when a stroke completes.
 */
#include "scenes/painting/Haldi.h"

#include "frame/SceneRegistry.h"

namespace {

// HaldiScene keeps a reference to this table, not a copy, so it must outlive the scene.
const HaldiLook kBride{
    .className = "Haldi",
    .backgroundAt = {384, 512},
    .downPanelAt = {383, 78, true},
    .bowlAt = {394, 160, true},
    .bowlLeafAt = {473, 190, true},
    .character = "H_Carecter1.png",
    .characterAt = {380, 495},
    .blink = HaldiLook::Blink::Frames,
    .blinkFrame = "H_Carecter2.png",
    .eyes = nullptr,
    .eyesAt = {0, 0},
    .painted = "H_haldi.png",
    .paintedAt = {378, 491},
    .handLeafZ = 6,
    .characterScaleUp = 0.2,
    .markers = {{{385, 814}, {358, 743}, {423, 744}, {308, 642}, {309, 604}, {314, 567}, {316, 529},
                 {316, 492}, {314, 455}, {312, 419}, {310, 377}, {485, 630}, {482, 588}, {478, 547},
                 {480, 507}, {480, 467}, {483, 428}, {484, 391}, {356, 460}, {355, 418}, {358, 375},
                 {361, 334}, {364, 295}, {435, 451}, {432, 413}, {434, 374}, {431, 338}, {431, 299},
                 {447, 476}, {343, 484}, {366, 268}}},
    .praiseFirst = false,
};

}  // namespace

Haldi::Haldi() : HaldiScene(kBride) {}

SHAADI_REGISTER_SCENE(Haldi);
