/*
 * Supplies the hand level's pictures, tool positions and paint points to MehandiScene, which holds
 * the behaviour, and registers the scene.
 */
#include "scenes/painting/HandMehandi.h"

#include "frame/SceneRegistry.h"

namespace {

// MehandiScene keeps a reference to this table, so it must outlive the scene. Nail picture 1 is
// loaded at the start but stays hidden until a colour is picked. dropShift moves the water drops
// of the first 40 points right and the others left: point 0 at x 18 gets its drop at 48, point 40
// at x 462 gets it at 432. The order of the points therefore matters.
const MehandiLook kHand{
    .className = "HandMehandi",
    .lockNumber = 7,
    .skin = {{"HM_Hand.png", {384, 320}}},
    .design = "HM_Mehandi%d.png",
    .redDesign = "HM_RedMehandi%d.png",
    .designAt = {385, 293},
    .nails = "HM_Nail%d.png",
    .nailsAt = {384, 554},
    .nailsAtStart = 1,
    .nailsShownAtStart = false,
    .overlays = {},
    .applicatorHome = {382, 200},
    .designThumb = "HM_MehandiThumb%d.png",
    .designBadgeAt = {56, 67},
    .designCloseAt = {42, 805},
    .nailThumb = "Nail_Thumb%d.png",
    .dropShift = 30,
    .blowerPeriod = 0.85f,
    .yellowLightHold = 1.0f,
    .home = MehandiLook::Home::Frame,
    .points = {{{18, 458},  {39, 404},  {50, 346},  {55, 285},  {70, 234},  {87, 186},  {98, 130},
                {103, 75},  {94, 573},  {94, 520},  {101, 467}, {99, 411},  {104, 353}, {106, 300},
                {118, 250}, {134, 198}, {144, 144}, {152, 89},  {161, 601}, {158, 543}, {158, 489},
                {156, 434}, {159, 382}, {157, 322}, {166, 267}, {183, 216}, {196, 161}, {206, 114},
                {217, 76},  {220, 570}, {223, 519}, {222, 467}, {222, 410}, {223, 359}, {212, 307},
                {230, 255}, {239, 208}, {311, 367}, {290, 319}, {278, 268}, {462, 363}, {478, 319},
                {498, 275}, {510, 233}, {533, 185}, {550, 140}, {560, 86},  {546, 575}, {546, 522},
                {547, 466}, {550, 412}, {546, 363}, {539, 307}, {558, 256}, {580, 201}, {601, 153},
                {606, 107}, {643, 76},  {607, 612}, {609, 563}, {612, 511}, {612, 458}, {612, 413},
                {602, 364}, {591, 311}, {611, 262}, {631, 210}, {650, 169}, {669, 123}, {676, 557},
                {675, 500}, {671, 442}, {663, 387}, {647, 329}, {658, 274}, {679, 228}, {747, 463},
                {728, 405}, {721, 353}, {696, 307}, {719, 264}, {689, 184}}},
};

}  // namespace

HandMehandi::HandMehandi() : MehandiScene(kHand) {}

SHAADI_REGISTER_SCENE(HandMehandi);
