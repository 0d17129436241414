/*
 * Supplies the data for the groom's face spa and passes it to SpaScene, which runs the play.
 * Places of face parts, hairs and drops are in the scene layer's space, while those of icons and
 * bottles are in the down panel's. The slot numbers in slotChanges and pages index SpaScene's own
 * tool table, so both tables have to change together.
 */
#include "scenes/spa/MenSpa.h"

#include "frame/SceneRegistry.h"

namespace {

// stepsToFinish has to equal the number of flags these pages can set: the three towels give 0-2,
// 3-5 and 12-15, the steamer 6, the tweezer 8 and the two lights 16 and 17, so 3 + 3 + 4 + 1 + 1 +
// 2 = 14. Slots 9-11 are on no page and add nothing. With a higher number the next button would
// never show.
const SpaLook kGroom{
    .className = "MenSpa",
    // No open-eye face of its own: only the closed eyes blink over part one.
    .parts = {{"MSV_Character1.png", {379, 393}, 0, 0}, {"BoySpa_MenEb.png", {373, 689}, 8, 8}},
    .snapshotParts = 1,
    .openEyes = -1,
    .closedEyes = 1,
    .closedOpacityEyesOpen = 255,
    .dust = {"MSV_dust.png", {388, 635}},
    .blackDots = {"SV_blackDot.png", {374, 557}},
    .darkPatches = {{{"SV_eyeDarkPart_1.png", {286, 670}}, {"SV_eyeDarkPart_2.png", {461, 670}}}},
    .hairPattern = "BoySpa_Eyebrow%d.png",
    .hairs = {{356, 734},
              {348, 726},
              {314, 718},
              {422, 728},
              {293, 722},
              {466, 739},
              {498, 726},
              {508, 722},
              {529, 722},
              {466, 729}},
    .drops = {{{269, 615}, {291, 606}, {319, 602}, {344, 604}, {374, 607}, {384, 697},
               {388, 659}, {390, 621}, {395, 582}, {288, 574}, {315, 564}, {343, 565},
               {371, 565}, {418, 606}, {444, 603}, {467, 610}, {488, 615}, {513, 629},
               {420, 570}, {450, 567}, {472, 572}, {497, 585}, {514, 596}, {399, 573},
               {320, 535}, {334, 509}, {355, 486}, {379, 485}, {406, 481}, {432, 484},
               {457, 508}, {467, 540}, {480, 520}, {491, 551}, {511, 563}, {421, 578}}},
    // The third mask is never shown; its place is where sprayer 4 aims.
    .masks = {{{"MSV_FaceMask1.png", {374, 679}},
               {"MSV_FaceMask2.png", {374, 679}},
               {"MSV_FaceMask2.png", {374, 679}}}},
    .slotChanges = {{8, nullptr, nullptr, {605, 111}},
                    {9, nullptr, nullptr, {220, 200}},
                    {16, "MSV_PanelBottle1.png", "MSV_UseBottle1.png", {230, 140}},
                    {17, "MSV_PanelBottle2.png", "MSV_UseBottle2.png", {538, 160}}},
    .bottle3At = {170, 166},
    .tweezerRotation = 0,
    .pages = {{{0, 1, 2}, {{0, 255}, {1, 100}, {2, 100}}, 0},
              {{3, 4, 5}, {{3, 255}, {4, 100}, {5, 100}}, 1},
              {{6, 7, 8}, {{6, 255}, {7, 255}, {8, 255}}, -1},
              {{12, 13, 14, 15}, {{14, 100}, {15, 100}}, 3},
              {{16, 17}, {}, -1, 0.7f}},
    .tweezerHold = {0, 0},
    .tweezerTip = {0, 0},
    .waterWhileSpraying = {-75, 35},
    .secondSliceOnEye = {0, 25},
    .stepsToFinish = 14,
    .bannerAfterHomeLeave = false,
};

}  // namespace

MenSpa::MenSpa() : SpaScene(kGroom) {}

SHAADI_REGISTER_SCENE(MenSpa);
