/*
 * Supplies the leg level's pictures, tool positions and paint points to MehandiScene, which holds
 * the behaviour, and registers the scene.
 */
#include "scenes/painting/LegMehandi.h"

#include "frame/SceneRegistry.h"

namespace {

// MehandiScene keeps a reference to this table, so it must outlive the scene. The skin is made of
// two pictures, and both go into the paint snapshot in this order. Nail picture 0 is on show from
// the start, before a colour is picked. With dropShift 0 the water drops sit exactly on the paint
// points. One skirt picture is used twice, the second time flipped vertically at y 1100, above the
// first at 869. Home::Quick leaves through a loading overlay and a fade instead of
// runLeaveSequence.
const MehandiLook kLeg{
    .className = "LegMehandi",
    .lockNumber = 8,
    .skin = {{"LM_hand.png", {385, 683, true}}, {"LM_Leg.png", {381, 493}}},
    .design = "LM_Mehnadi%d.png",
    .redDesign = "LM_RedMehandi%d.png",
    .designAt = {381, 504},
    .nails = "LM_NailPaint%d.png",
    .nailsAt = {383, 146},
    .nailsAtStart = 0,
    .nailsShownAtStart = true,
    // The lifted skirt, above the paint.
    .overlays = {{"LM_pent.png", {381, 869}, false, 1.0f},
                 {"LM_pent.png", {381, 1100}, true, 1.0f},
                 {"LM_back.png", {381, 1013, true}, false, 7.1f}},
    .applicatorHome = {382, 256},
    .designThumb = "LM_MehandiThumb%d.png",
    .designBadgeAt = {56, 70},
    .designCloseAt = {72, 805},
    .nailThumb = "LM_NailThumb%d.png",
    .dropShift = 0,
    .blowerPeriod = 1.01f,
    .yellowLightHold = 2.0f,
    .home = MehandiLook::Home::Quick,
    .points = {{{178, 693}, {190, 627}, {192, 553}, {192, 484}, {189, 421}, {174, 350}, {154, 278},
                {154, 213}, {239, 667}, {266, 604}, {248, 542}, {239, 480}, {240, 428}, {229, 370},
                {212, 318}, {198, 264}, {209, 208}, {222, 592}, {277, 504}, {277, 453}, {278, 401},
                {281, 351}, {256, 308}, {250, 254}, {258, 202}, {293, 287}, {298, 236}, {299, 183},
                {500, 671}, {497, 599}, {491, 529}, {492, 459}, {488, 401}, {483, 325}, {472, 264},
                {460, 197}, {558, 671}, {539, 619}, {569, 571}, {526, 560}, {527, 499}, {568, 519},
                {571, 472}, {539, 435}, {532, 374}, {577, 404}, {584, 351}, {537, 320}, {521, 260},
                {571, 280}, {603, 308}, {615, 244}, {572, 220}, {521, 208}, {578, 635}, {591, 707},
                {270, 651}, {232, 711}, {272, 557}, {217, 521}, {177, 306}, {198, 387}, {210, 453},
                {506, 431}, {511, 288}, {493, 362}, {489, 499}, {494, 562}, {501, 633}, {533, 651},
                {528, 594}, {574, 603}, {528, 533}, {561, 547}, {529, 468}, {578, 435}, {536, 400},
                {553, 353}, {569, 320}, {543, 244}, {488, 226}, {472, 300}}},
};

}  // namespace

LegMehandi::LegMehandi() : MehandiScene(kLeg) {}

SHAADI_REGISTER_SCENE(LegMehandi);
