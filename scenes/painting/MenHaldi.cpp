/*
 * Supplies the groom's haldi with its pictures, places and marker points and hands them to
 * HaldiScene, which holds the play; the class here adds only the constructor that passes the table
 * on.
 */
#include "scenes/painting/MenHaldi.h"

#include "frame/SceneRegistry.h"

namespace {

// The groom's marker points, each lowered by the tall-screen offset.
constexpr HaldiSpot M(float x, float y) {
    // Going through M() gives each marker the same flag, so a new point can't be left behind when
    // the offset moves the others.
    return {x, y, true};
}

// Designated initialisers must keep the member order of HaldiLook. Of the places here, only
// backgroundAt is given without the tall-screen flag.
const HaldiLook kGroom{
    .className = "MenHaldi",
    .backgroundAt = {385, 568},
    .downPanelAt = {383, 73, true},
    .bowlAt = {394, 170, true},
    .bowlLeafAt = {473, 210, true},
    .character = "MH_Carecter1.png",
    .characterAt = {389, 640, true},
    .blink = HaldiLook::Blink::Overlay,
    .blinkFrame = nullptr,
    .eyes = "Men_Eb.png",
    .eyesAt = {387, 901, true},
    .painted = "MH_haldi.png",
    .paintedAt = {380, 483, true},
    .handLeafZ = 16,
    .characterScaleUp = 0,
    .markers = {{M(345, 719), M(393, 712), M(437, 716), M(360, 699), M(259, 670), M(258, 631),
                 M(258, 582), M(255, 542), M(256, 509), M(247, 482), M(225, 470), M(204, 464),
                 M(183, 473), M(509, 685), M(518, 647), M(520, 607), M(527, 564), M(542, 522),
                 M(568, 469), M(170, 390), M(211, 366), M(269, 343), M(327, 324), M(381, 306),
                 M(606, 380), M(576, 361), M(522, 336), M(474, 325), M(436, 301), M(548, 485),
                 M(544, 350)}},
    .praiseFirst = true,
};

}  // namespace

MenHaldi::MenHaldi() : HaldiScene(kGroom) {}

SHAADI_REGISTER_SCENE(MenHaldi);
