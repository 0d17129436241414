/*
 * Holds the bride's version of the face spa as one constant table of pictures, positions, pages
 * and rule settings. The constructor passes that table to the shared scene class, which does the
 * work, so a change to her layout is made here and not in code.
 */
#include "scenes/spa/SpaView.h"

#include "frame/SceneRegistry.h"

namespace {

// openEyes and closedEyes are indexes into parts, and snapshotParts counts from its front: 3
// leaves SV_Character41.png, index 3, out of the snapshot. Reordering parts means changing all
// three. The pages between them show slots 0 to 17 once each; slots 12 and 13 have no opacity
// entry, so they keep what they had.
const SpaLook kBride{
    .className = "SpaView",
    .parts = {{"SV_Character1.png", {378, 464}, 0, 0},
              {"SV_Character2.png", {370, 676}, 0, 0},
              {"SV_Character3.png", {372, 842}, 0, 8},
              {"SV_Character41.png", {371, 666}, 7, 8}},
    .snapshotParts = 3,
    .openEyes = 1,
    .closedEyes = 3,
    .closedOpacityEyesOpen = 0,
    .dust = {"SV_dust.png", {370, 643}},
    .blackDots = {"SV_blackDot.png", {382, 546}},
    .darkPatches = {{{"SV_eyeDarkPart_1.png", {283, 640}}, {"SV_eyeDarkPart_2.png", {453, 641}}}},
    .hairPattern = "SV_Eyebrow%d.png",
    .hairs = {{340, 701},
              {330, 711},
              {307, 721},
              {283, 726},
              {420, 698},
              {453, 716},
              {489, 720},
              {507, 725}},
    .drops = {{{273, 741}, {305, 748}, {329, 761}, {355, 782}, {380, 778}, {407, 753},
               {440, 740}, {330, 725}, {355, 732}, {383, 730}, {360, 682}, {358, 634},
               {361, 594}, {361, 558}, {220, 607}, {243, 595}, {271, 590}, {298, 591},
               {330, 587}, {330, 587}, {244, 548}, {274, 544}, {304, 548}, {272, 500},
               {299, 472}, {328, 436}, {396, 588}, {430, 585}, {459, 588}, {493, 589},
               {402, 548}, {435, 544}, {469, 545}, {445, 499}, {366, 430}, {396, 430}}},
    .masks = {{{"SV_FaceMask1.png", {370, 600}},
               {"SV_FaceMask2.png", {370, 600}},
               {"SV_FaceMask3.png", {370, 600}}}},
    .slotChanges = {},
    .bottle3At = {110, 136},
    .tweezerRotation = 30,
    .pages = {{{0, 1, 2}, {{0, 255}, {1, 100}, {2, 100}}, 0},
              {{3, 4, 5}, {{3, 255}, {4, 100}, {5, 100}}, 1},
              {{6, 7, 8}, {{6, 255}, {7, 255}, {8, 255}}, -1},
              {{9, 10, 11}, {{9, 255}, {10, 100}, {11, 100}}, 2},
              {{12, 13, 14, 15}, {{14, 100}, {15, 100}}, 3},
              {{16, 17}, {}, -1, 0.7f}},
    .tweezerHold = {20, 30},
    .tweezerTip = {30, 20},
    .waterWhileSpraying = {-65, 55},
    .secondSliceOnEye = {20, 25},
    .stepsToFinish = 17,
    .bannerAfterHomeLeave = true,
};

}  // namespace

// The base class stores a reference to the table, not a copy, so kBride has to outlive the scene;
// its static storage sees to that.
SpaView::SpaView() : SpaScene(kBride) {}

SHAADI_REGISTER_SCENE(SpaView);
