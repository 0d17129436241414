/*
 * Holds one fixed table describing the files to generate, and turns it into a flat list of single
 * named entries. A row can stand for a whole numbered family of files: its pattern carries up to
 * two %d slots, and two ranges say which numbers go into them. expand() walks the table in order,
 * fills in the numbers through expandName(), and gives every resulting entry a pointer back to the
 * row it came from. isImage(), isSound() and isPlist() then read that row to sort entries into
 * kinds. The table is const, so the functions share it without changing it.
 */
#include "catalogue.h"

#include <cstdio>

#include "art.h"

namespace assetgen {
namespace {

// Marks a range column as not used. A pattern without %d, such as "Policy.png", has it in both
// columns, and a pattern with one %d, such as "Level%d.png", has it in the second. expand() tests
// for it with empty() and runs that loop once with the number 0, so a row with two unused ranges
// still yields one file. Keep the used ranges in step with the %d slots: a used range without a
// slot would list the same name once per number, and a slot without a range would be printed as 0.
constexpr Range N{};
// Builds a used range, with both ends included: R(1, 17) on "Level%d.png" gives Level1.png to
// Level17.png. A range with equal ends, such as R(1, 1), pins one number, which lets files of the
// same pattern have different settings. RE_GirlHand0.png is 340 x 220 while RE_GirlHand1.png is
// 723 x 280, so they need two rows. Rows that share a pattern must keep their ranges apart,
// because expand() does not look for duplicates and an overlap would list the same file name
// twice.
constexpr Range R(int lo, int hi) {
    // The values go in by position and are neither checked nor swapped, so the smaller number must
    // come first. expand() counts upwards from lo and stops after hi.
    return Range{lo, hi};
}

// Rig placement: the sprite's position, scale and anchor in its character's space.
constexpr Place At(double x, double y, double sx = 1, double sy = 1, double ax = 0.5,
                   double ay = 0.5) {
    // The braces fill the fields by position: x and y first, then the two scales, then the two
    // anchors. Most rigs give only x and y and so keep scale 1 and an anchor at the picture's
    // middle, as At(389, 510) does. A stretched one adds the scales: At(381, 1143, 1, 7.1) keeps
    // its width and makes it 7.1 times as high. To change only the vertical scale, the horizontal
    // one must still be written out, since arguments can be left off only from the end.
    return Place{x, y, sx, sy, ax, ay};
}
// A rig drawn in the picture's own space (origin at its bottom-left corner).
constexpr Place Local(int w, int h) {
    // Puts the picture's middle at half its size with scale 1, which is what moves the origin to
    // the corner: Local(720, 980) gives (360, 490). Dividing by 2.0 keeps the half for odd sizes,
    // so Local(723, 280) gives 361.5, where integer division would drop to 361 and shift the
    // drawing by half a unit. The arguments repeat the width and height columns of the same row,
    // so a change of picture size has to be made in both places or the drawing is no longer
    // centred on its canvas.
    return Place{w / 2.0, h / 2.0, 1, 1, 0.5, 0.5};
}

// Fills the placement column of rows that give no placement of their own. Backgrounds, buttons,
// panels, sounds and particle systems use it, and so do a few rigs, such as the stray brow hairs
// and the dark eye patches. Its values are the defaults of Place, not a position picked for any
// one picture, so a rig that has to line up with a character needs At() or Local() instead.
constexpr Place P0{};

// Level scenes squeeze their layer to 0.8 about the centre, so the visible
// frame spans layer y -128..1152; a centred 1024-high background needs a
// vertical scale of at least 1.25 to cover it.
// clang-format off
const std::vector<Row> kRows = {
    // ---- start-up, menu, level map, loading ------------------------------
    {"splash-screen.png", N, N, 1024, 1280, Draw::Background, ThSplash, "Shaadi", P0,
     "splash layer squeezed to 0.8 with no background scale: 1280 high covers the frame"},
    {"MS_background.png", N, N, 1024, 1024, Draw::Background, ThMenu, "", P0,
     "vertical scale 1.32 in the 0.8 layer covers the frame"},
    {"MS_Character%d_Item1.png", R(1, 1), N, 720, 980, Draw::Rig, RgMenuCouple, "", Local(720, 980),
     "couple at (416,280); blink overlays sit at (318,816) bride and (622,840) groom"},
    {"Men_Eb.png", N, N, 100, 36, Draw::Rig, RgMenEyes, "", Local(100, 36),
     "groom's closed eyes for a face of unit scale: eyes 56 apart; used scaled 0.4 to 1.3"},
    {"Girl-Eb.png", N, N, 100, 36, Draw::Rig, RgGirlEyes, "", Local(100, 36),
     "bride's closed eyes, same geometry as Men_Eb"},
    {"Ms_title.png", N, N, 440, 170, Draw::Banner, BnTitle, "Shaadi", P0,
     "lands at (256,1000); stays clear of the home-row buttons"},
    {"MS_play-button.png", N, N, 180, 180, Draw::Button, SyPlay, "", P0,
     "at (411,254): 180 wide stays clear of the sound button at (250,152), even pulsing to 1.1"},
    {"Policy.png", N, N, 110, 110, Draw::Button, SyPolicy, "", P0, "top right of the menu"},
    {"more-appss.png", N, N, 120, 120, Draw::Button, SyMoreApps, "", P0,
     "at (581,163): clear of the play and rate buttons"},
    {"rate-us.png", N, N, 120, 120, Draw::Button, SyRate, "", P0,
     "at (414,73): clear of the play button above it"},
    {"Sound-On.png", N, N, 120, 120, Draw::Button, SySoundOn, "", P0,
     "at (250,152): clear of the play button"},
    {"Sound-OFF.png", N, N, 120, 120, Draw::Button, SySoundOff, "", P0, "same slot as Sound-On"},
    {"Level_bg.png", N, N, 1024, 1024, Draw::Background, ThLevelMap, "", P0,
     "vertical scale 1.32 in the 0.8 layer"},
    {"setting_next.png", N, N, 90, 90, Draw::Button, SyArrow, "", P0,
     "next button and map arrows; 90 keeps the map arrows at x 62/711 clear of the card"},
    {"home.png", N, N, 90, 90, Draw::Button, SyHouse, "", P0, "map home button at (70,1084)"},
    {"Level_title.png", N, N, 480, 120, Draw::Banner, BnRibbon, "Choose a Level", P0,
     "at (384,1014): 480 wide leaves the home button at x 25..115 free"},
    {"Level%d.png", R(1, 17), N, 440, 580, Draw::LevelCard, 0, "", P0,
     "card at the centre; 440 wide stays between the arrows (inner edges 107 and 666)"},
    {"video-button.png", N, N, 72, 72, Draw::Button, SyVideoBadge, "", P0,
     "lock badge, centred on cards and items"},
    {"Videopoup.png", N, N, 560, 420, Draw::Banner, BnPopup, "Locked!|Watch a video to unlock", P0,
     "popup at the centre; encloses both buttons at y 440"},
    {"VideoButton%d.png", R(1, 2), N, 190, 86, Draw::Button, SyWatch, "", P0,
     "1 watch at (240,440), 2 dismiss at (500,440): 190 wide, 70 apart, inside the popup"},
    {"Loadingbg.png", N, N, 1024, 1280, Draw::Background, ThLoading, "", P0,
     "overlay lies in the squeezed 0.8 layer with scale 1: 1280 high covers the frame"},
    {"LoadingText%d.png", R(1, 2), N, 520, 100, Draw::Banner, BnPlain, "Loading...|Get ready for the wedding!", P0,
     "1 at (384,950), 2 at (390,200) above the bar frame at y 130"},
    {"Loadingloding.png", N, N, 500, 60, Draw::Banner, BnBarFrame, "", P0,
     "bar frame at (390,130)"},
    {"Loadingbar.png", N, N, 470, 36, Draw::Banner, BnBar, "", P0,
     "progress bar centred in its frame"},

    // ---- frame buttons and shared panels -----------------------------------
    {"setting_Menu.png", N, N, 90, 90, Draw::Button, SyHome, "", P0,
     "home button; 90 high keeps it clear of the next button 100 below it in the mehandi scene"},
    {"Setting_Camera.png", N, N, 90, 90, Draw::Button, SyCamera, "", P0, "parked off screen"},
    {"setting_close.png", N, N, 70, 70, Draw::Button, SyClose, "", P0, "panel close button"},
    {"Next.png", N, N, 70, 70, Draw::Button, SyPanelArrow, "", P0,
     "panel arrows, also rotated 90 for the side panels"},
    {"down-panel.png", N, N, 768, 260, Draw::Panel, PnDown, "", P0,
     "bottom shelf; spa icons stand up to y 245 in its space"},
    {"SP_panel.png", N, N, 190, 740, Draw::Panel, PnSide, "", P0,
     "side panel behind three item rows ~200 apart"},
    {"HM_penal.png", N, N, 140, 150, Draw::Panel, PnFrame, "", P0,
     "tool and design frames 200 apart in the mehandi panels"},

    // ---- ring memory game ---------------------------------------------------
    {"RMV_BG.png", N, N, 1024, 1024, Draw::Background, ThMemory, "", P0, "vertical scale 1.27"},
    {"RMV_Panel.png", N, N, 700, 740, Draw::Panel, PnRmvBoard, "", P0,
     "board at (389,517) under the 4x4 grid, top below the home button"},
    {"RMV_Box.png", N, N, 140, 150, Draw::Prop, PrMemoryBox, "", P0,
     "grid slots 166 x 174 apart; the border at scale 1.1 (154 x 165) still leaves a gap"},
    {"RMV_Ring%d.png", R(1, 8), N, 110, 110, Draw::Prop, PrRing, "", P0,
     "ring face inside its box; eight distinct colours and gem shapes"},

    // ---- ring exchange ------------------------------------------------------
    {"RE_Bg.png", N, N, 1024, 1024, Draw::Background, ThRingHall, "", P0, "vertical scale 1.27"},
    {"RE_Bg1.png", N, N, 1024, 1024, Draw::Background, ThRingFinal, "", P0, "vertical scale 1.27"},
    {"RE_GirlHand%d.png", R(0, 0), N, 340, 220, Draw::Rig, RgGirlHandOpen, "", Local(340, 220),
     "bride's hand at (161,528); ring finger at (273,82), i.e. (264,500) on screen"},
    {"RE_GirlHand%d.png", R(1, 1), N, 723, 280, Draw::Rig, RgGirlHandRing, "", Local(723, 280),
     "hand at (608,478) holds the ring at (17.5,162): 723 x 280 brings it to (264,500)"},
    {"RE_GirlRing1.png", N, N, 48, 48, Draw::Prop, PrRingSmall, "", P0,
     "ring held by the hand; the hand's finger tips touch its band from the right"},
    {"RE_GirlRingONGirlHand.png", N, N, 48, 48, Draw::Prop, PrRingWorn, "", P0,
     "band across her level ring finger, clear of the giving hand"},
    {"RE_BoyHand%d.png", R(0, 0), N, 525, 287, Draw::Rig, RgBoyHandOpen, "", Local(525, 287),
     "groom's hand at (553,533); ring finger at (128,91), i.e. (418.5,480.5) on screen"},
    {"RE_BoyHand%d.png", R(1, 1), N, 640, 200, Draw::Rig, RgBoyHandRing, "", Local(640, 200),
     "hand at (145,550) holds the ring at (593.5,30.5): 640 x 200 brings it to (418.5,480.5)"},
    {"RE_BoyRing1.png", N, N, 48, 48, Draw::Prop, PrRingSmall, "groom", P0,
     "ring held by the hand (blue stone); the hand's finger tips touch its band from the left"},
    {"RE_BoyRingOnBoyHand.png", N, N, 48, 48, Draw::Prop, PrRingWorn, "groom", P0,
     "band across his level ring finger, clear of the giving hand"},
    {"RE_ring-box.png", N, N, 300, 260, Draw::Prop, PrRingBox, "", P0, "finale at (384,682)"},
    {"RE_cougratlation.png", N, N, 600, 170, Draw::Banner, BnCongrats, "Congratulations!", P0,
     "finale at (365,232), pulses to 1.1"},

    // ---- phone call ---------------------------------------------------------
    {"Call_%d_Bg.png", R(1, 2), N, 1024, 1024, Draw::Background, ThCallGroom, "", P0,
     "vertical scale 1.27; 1 the groom's room, 2 the bride's"},
    {"Call_1_%d.png", R(1, 2), N, 480, 700, Draw::Rig, RgCallGroom, "", Local(480, 700),
     "first speaker (the groom) anchored bottom-left at (131,-129); 2 = eyes closed"},
    {"Call_2_%d.png", R(1, 2), N, 480, 640, Draw::Rig, RgCallBride, "", Local(480, 640),
     "second speaker (the bride) at (485,397), top below the bubble; 2 = eyes closed"},
    {"Call_1_Popup.png", N, N, 600, 330, Draw::Banner, BnBubbleEmpty, "", P0,
     "bubble at (300,853); its body holds the 500 x 195 label at (bw/2+20, bh/2) with 30 to spare"},

    // ---- invitation card ----------------------------------------------------
    {"Card_Bg.png", N, N, 1024, 1024, Draw::Background, ThCard, "", P0, "vertical scale 1.27"},
    {"Card_Use_%d_Item_%d.png", R(1, 1), R(1, 10), 520, 760, Draw::Prop, PrCardPart, "", P0,
     "card sheet at (392,607), above the strip and below the frame buttons"},
    {"Card_Use_%d_Item_%d.png", R(2, 2), R(1, 10), 520, 760, Draw::Prop, PrCardPart, "", P0,
     "border over the sheet at (387,607)"},
    {"Card_Use_%d_Item_%d.png", R(3, 3), R(1, 10), 462, 110, Draw::Prop, PrCardPart, "", P0,
     "date plate at (481,473): the 280-wide plate at the picture's left sits on the card's middle"},
    {"Card_Use_%d_Item_%d.png", R(4, 4), R(1, 6), 200, 200, Draw::Prop, PrCardPart, "", P0,
     "centre motif at (404,615), shown at scale 1.2"},
    {"Card_Use_%d_Item_%d.png", R(5, 5), R(1, 10), 420, 130, Draw::Prop, PrCardPart, "", P0,
     "heading at (402,829)"},
    {"Card_Use_%d_Item_%d.png", R(6, 6), R(1, 6), 480, 720, Draw::Prop, PrCardPart, "", P0,
     "pattern under the border at (383,604)"},
    {"Card_PanelTool_%d.png", R(1, 6), N, 150, 120, Draw::Prop, PrCardTool, "", P0,
     "strip tools at x 213 and 566, 150 wide, shown at 0.8 and 1.0"},
    {"Card_Thumb.png", N, N, 200, 280, Draw::Panel, PnCardThumb, "", P0,
     "pedestal at y 0 behind each strip tool"},

    // ---- car decoration -----------------------------------------------------
    {"Car_BG.png", N, N, 1024, 1024, Draw::Background, ThCarStreet, "", P0, "vertical scale 1.27"},
    {"Car_PanelThumb%d.png", R(1, 2), N, 140, 130, Draw::Prop, PrCarThumb, "", P0,
     "at (646,875) and (115,875); 130 high keeps them clear of home (53,990) and next (709,990)"},
    {"Car_UseCar%d.png", R(0, 5), N, 600, 300, Draw::Prop, PrCar, "", P0,
     "car at (391,71); its roof runs along the top edge, where the girls' picture ends; 0 = plain start car"},
    {"Car_Decoration%d.png", R(1, 5), N, 600, 300, Draw::Prop, PrCarDecoration, "", P0,
     "decoration over the car at (394,96), transparent elsewhere"},
    {"Car_Girls%d.png", R(1, 2), N, 560, 360, Draw::Rig, RgCarGirls, "", Local(560, 360),
     "two girls behind the car at (415,401), their waists over its roof; 2 = waving frame"},

    // ---- baraat welcome -----------------------------------------------------
    {"Barat_bg.png", N, N, 1024, 1024, Draw::Background, ThBaratGate, "", P0, "vertical scale 1.27"},
    {"Barat_Character%d.png", R(1, 1), N, 520, 720, Draw::Rig, RgBaratGroup, "", Local(520, 720),
     "procession at (401,519); faces under the five blinkers; its box is the light tools' target"},
    {"Barat_tool.png", N, N, 150, 110, Draw::Panel, PnBaratTool, "", P0,
     "tool trays at (98,353) and (98,235): 110 high leaves them apart"},
    {"Barat_PanelTool%d.png", R(1, 1), N, 100, 100, Draw::Prop, PrScissorsIcon, "", P0,
     "scissors at (129,395): 100 high, 110 above the flowers, no overlap"},
    {"Barat_PanelTool%d.png", R(2, 2), N, 100, 100, Draw::Prop, PrFlowerBasket, "", P0,
     "flowers at (124,285); also the dragged flower tool"},
    {"Barat_PanelTool%d.png", R(3, 4), N, 90, 140, Draw::Prop, PrWandIcon, "", P0,
     "3 yellow light (653,438), 4 pink light (631,273)"},
    {"Barat_UseTool%d.png", R(1, 1), N, 160, 120, Draw::Prop, PrScissors, "", P0,
     "open scissors held 100 above the finger; meets the 80 x 80 marker"},
    {"Barat_UseTool1_1.png", N, N, 160, 120, Draw::Prop, PrScissorsClosed, "", P0, "closed scissors frame"},
    {"Barat_UseTool%d.png", R(3, 4), N, 110, 170, Draw::Prop, PrWand, "", P0,
     "light held over the procession box for 2 s"},
    {"Barat_Ribbon%d.png", R(1, 3), N, 700, 80, Draw::Prop, PrRibbon, "", P0,
     "1 whole ribbon at (384,496); 2 and 3 the cut halves at (402,496), same canvas"},
    {"Indication%d.png", R(1, 3), N, 80, 80, Draw::Prop, PrPointer, "", P0,
     "pointer frames; the ribbon marker and the bedroom target (scale 1.3)"},

    // ---- nikah ----------------------------------------------------------------
    {"Nikah_Bg%d.png", R(1, 1), N, 1024, 1024, Draw::Background, ThNikahBride, "", P0,
     "bride's side, vertical scale 1.27"},
    {"Nikah_Bg%d.png", R(2, 2), N, 1024, 1024, Draw::Background, ThNikahGroom, "", P0,
     "drawn over the bride: opaque above layer y 440 only (a flower screen), clear below"},
    {"Nikah_%d_1Character.png", R(1, 1), N, 380, 460, Draw::Rig, RgNikahBride, "", Local(380, 460),
     "bride at (269,207)"},
    {"Nikah_%d_2Character.png", R(1, 1), N, 380, 460, Draw::Rig, RgNikahBride, "closed", Local(380, 460),
     "bride, eyes closed"},
    {"Nikah_%d_1Character.png", R(2, 2), N, 340, 420, Draw::Rig, RgNikahGroom, "", Local(340, 420),
     "groom at (585,619)"},
    {"Nikah_%d_2Character.png", R(2, 2), N, 340, 420, Draw::Rig, RgNikahGroom, "closed", Local(340, 420),
     "groom, eyes closed"},
    {"Nikah_Popup%d.png", R(0, 1), N, 300, 150, Draw::Banner, BnBubble, "Qubool hai!", P0,
     "0 anchored (0.2,0) at (494,231) beside the bride; 1 anchored (0.8,0) at (393,721)"},
    {"Certi_bg.png", N, N, 1024, 1024, Draw::Background, ThCerti, "", P0, "vertical scale 1.27"},
    {"Nikah_Certi.png", N, N, 748, 820, Draw::Prop, PrCertificate, "", P0,
     "certificate at the centre; signature lines at y 338, the groom's ending at x 718 inside the "
     "border"},
    {"Nikah_Certipen.png", N, N, 60, 150, Draw::Prop, PrPen, "", P0,
     "pen; 60 wide so its box at home (295/669) misses both signature starts (x 124, 518)"},
    {"Nikah_Sign%d.png", R(1, 2), N, 200, 80, Draw::Prop, PrSignature, "", P0,
     "anchored (0,0.5) at x 124 / 518; grows from zero width; the pen slides 200 along it"},

    // ---- bidaai ---------------------------------------------------------------
    {"bidai_bg.png", N, N, 1024, 1024, Draw::Background, ThBidaai, "", P0, "vertical scale 1.27"},
    {"Bidaai_Character1.png", N, N, 720, 600, Draw::Rig, RgBidaaiFamily, "", Local(720, 600),
     "family at the centre"},
    {"bidaai_Car.png", N, N, 700, 520, Draw::Prop, PrBidaaiCar, "", P0,
     "car at (505,300), drives left; drawn in its lower part, in front of the family's feet"},

    // ---- bedroom --------------------------------------------------------------
    {"Bed_bg.png", N, N, 1024, 1024, Draw::Background, ThBedroom, "", P0, "vertical scale 1.3"},
    {"Bed_bed.png", N, N, 600, 360, Draw::Prop, PrBed, "", P0, "bed at (395,239)"},
    {"Bed_Character1_Item1.png", N, N, 520, 680, Draw::Rig, RgBedCouple, "", Local(520, 680),
     "couple at (426,273); groom's eyes at (154,616) scale 0.8, bride's at (393,584) scale 0.75"},
    {"Bed_Curtain%d.png", R(1, 2), N, 460, 940, Draw::Prop, PrCurtain, "", P0,
     "460 wide: the halves meet when closed at x 190 and 575; open, the left one shows 100; 940 "
     "high at vertical scale 1.27 about y 561, in the layer squeezed to 0.8, reaches from the "
     "floor to above the frame's top"},
    {"Bed_congratulation.png", N, N, 560, 300, Draw::Banner, BnCongrats, "Happy Married Life!", P0,
     "at the centre over the curtains"},
    {"Bed_swich.png", N, N, 70, 100, Draw::Prop, PrSwitch, "", P0, "wall switch at (159,968)"},
    {"Bed_Glass.png", N, N, 82, 130, Draw::Prop, PrGlass, "", P0,
     "glass at scale 0.7 (57 x 91 box around the finger must hold the target point)"},
    {"Bed_milk.png", N, N, 60, 100, Draw::Prop, PrMilk, "", P0,
     "milk inside the glass, anchored at its bottom (41,11)"},
    {"Bed_Chocolate.png", N, N, 120, 70, Draw::Prop, PrChocolate, "", P0, "on the shelf at (524,23)"},
    {"Bed_UseChocolate.png", N, N, 100, 80, Draw::Prop, PrChocolateBite, "", P0,
     "held 100 above the finger; its box must hold the target point"},
    {"Bed_PanelGift.png", N, N, 140, 140, Draw::Prop, PrGift, "", P0,
     "gift at scale 0.7 (98 box); must meet the pointer's 104 box"},
    {"RZ_PopUp1.png", N, N, 600, 500, Draw::Banner, BnPopup, "Good Night!|Sweet dreams to the newlyweds", P0,
     "closing picture at the centre"},

    // ---- paint surface and haldi -------------------------------------------
    {"brush.png", N, N, 64, 64, Draw::Prop, PrBrush, "", P0,
     "eraser stamp and coverage marker: 64 (51 at scale 0.8) so markers ~45-60 apart are met by a stroke between them"},
    {"Drop.png", N, N, 60, 80, Draw::Prop, PrDrop, "", P0,
     "water drop; spa drops at scale ~1 are the brush's markers, ~30 apart"},
    {"H_BG.png", N, N, 1024, 1024, Draw::Background, ThHaldi, "", P0, "vertical scale 1.27"},
    {"H_Carecter%d.png", R(1, 2), N, 360, 720, Draw::Rig, RgHaldiBride, "", At(380, 495, 1.2, 1.2),
     "bride at (380,495) scale 1.2, under the 31 markers; 2 = eyes closed"},
    {"H_haldi.png", N, N, 360, 720, Draw::Rig, RgHaldiBride, "painted", At(378, 491, 1.2, 1.2),
     "painted bride lined up with the plain one"},
    {"H_haldi-bowl.png", N, N, 240, 120, Draw::Prop, PrHaldiBowl, "", P0, "bowl at (394,30)"},
    {"H_lefe.png", N, N, 120, 70, Draw::Prop, PrBowlLeaf, "", P0, "leaf in the bowl at (473,60)"},
    {"H_leaf.png", N, N, 200, 120, Draw::Prop, PrHandLeaf, "", P0,
     "leaf in the hand; 200 wide puts the paste (offset w/2-130) 30 left of the finger"},
    {"MH_BG.png", N, N, 1024, 1100, Draw::Background, ThMenHaldi, "", P0,
     "placed at (385,568) with scale 1.27: 1100 high reaches the frame's bottom; its mirrored side bands cover x 0"},
    {"MH_Carecter1.png", N, N, 560, 820, Draw::Rig, RgHaldiGroom, "", At(389, 510),
     "groom sitting at (389,510) under the 31 markers; closed eyes at (387,771) scale 1.3"},
    {"MH_haldi.png", N, N, 560, 1060, Draw::Rig, RgHaldiGroom, "painted", At(380, 353),
     "painted groom at (380,353), lined up with the plain one"},

    // ---- hand mehandi -------------------------------------------------------
    {"HM_bg.png", N, N, 1024, 1024, Draw::Background, ThMehandi, "", P0, "vertical scale 1.27"},
    {"HM_Hand.png", N, N, 768, 900, Draw::Rig, RgHands, "", At(384, 320),
     "two hands at (384,320) under all 82 design points"},
    {"HM_Mehandi%d.png", R(1, 10), N, 768, 700, Draw::Rig, RgHandDesign, "", At(385, 293),
     "fresh design at (385,293), on the hands"},
    {"HM_RedMehandi%d.png", R(1, 10), N, 768, 700, Draw::Rig, RgHandDesign, "red", At(385, 293),
     "the washed, red look of the same design"},
    {"HM_Nail%d.png", R(1, 10), N, 768, 560, Draw::Rig, RgHandNails, "", At(384, 554),
     "nail colours at (384,554) on the fingertips: 560 high reaches the thumbs and the little "
     "fingers"},
    {"HM_PanelTool%d.png", R(1, 5), N, 110, 110, Draw::Prop, PrApplicatorIcon, "", P0,
     "icons in the frames: 1 cone, 2 dryer, 3 water, 4 light, 5 nail colour"},
    {"HM_UseTool%d.png", R(1, 1), N, 200, 200, Draw::Prop, PrApplicator, "", P0,
     "cone rotated -35 with its tip at the paint point (-25,-120 from its centre)"},
    {"HM_UseTool%d.png", R(2, 2), N, 260, 200, Draw::Prop, PrDryer, "", P0,
     "dryer; its box sweeps the water drops, the nozzle at (-130,+65)"},
    {"HM_UseTool%d.png", R(3, 3), N, 160, 200, Draw::Prop, PrSprayer, "", P0,
     "spray bottle, nozzle to the upper left where the water starts"},
    {"HM_UseTool%d.png", R(4, 4), N, 100, 160, Draw::Prop, PrLight, "", P0, "yellow lamp"},
    {"HM_UseTool%d.png", R(5, 5), N, 90, 140, Draw::Prop, PrNailBottle, "", P0, "nail colour (never shown)"},
    {"HM_MehandiThumb%d.png", R(1, 10), N, 112, 134, Draw::Item, ItMehandiThumb, "", P0,
     "design thumbnails; the badge at (56,67) is their centre"},
    {"Nail_Thumb%d.png", R(1, 10), N, 112, 134, Draw::Item, ItNailThumb, "", P0, "nail colours"},

    // ---- leg mehandi --------------------------------------------------------
    {"LM_Bg.png", N, N, 1024, 1024, Draw::Background, ThLegMehandi, "", P0, "vertical scale 1.27"},
    {"LM_Leg.png", N, N, 768, 800, Draw::Rig, RgLegs, "", At(381, 493),
     "feet and shins at (381,493) under all 82 design points"},
    {"LM_hand.png", N, N, 768, 200, Draw::Rig, RgLegHands, "", At(385, 813),
     "hands lifting the skirt at (385,813)"},
    {"LM_Mehnadi%d.png", R(1, 10), N, 768, 800, Draw::Rig, RgLegDesign, "", At(381, 504),
     "fresh design at (381,504)"},
    {"LM_RedMehandi%d.png", R(1, 10), N, 768, 800, Draw::Rig, RgLegDesign, "red", At(381, 504),
     "the washed, red look"},
    {"LM_NailPaint%d.png", R(0, 10), N, 768, 120, Draw::Rig, RgToeNails, "", At(383, 146),
     "toe nails at (383,146); 0 = bare"},
    {"LM_pent.png", N, N, 768, 232, Draw::Rig, RgLegSkirt, "", At(381, 869),
     "lifted skirt at (381,869) and mirrored at (381,1100): together they close the top"},
    {"LM_back.png", N, N, 768, 40, Draw::Rig, RgLegBack, "", At(381, 1143, 1, 7.1),
     "skirt fabric at (381,1143), stretched 7.1 high"},
    {"LM_MehandiThumb%d.png", R(1, 10), N, 112, 140, Draw::Item, ItLegMehandiThumb, "", P0,
     "design thumbnails; the badge at (56,70) is their centre"},
    {"LM_NailThumb%d.png", R(1, 10), N, 112, 134, Draw::Item, ItToeNailThumb, "", P0, "toe nail colours"},

    // ---- bride's spa --------------------------------------------------------
    {"SV_bg.png", N, N, 1024, 1024, Draw::Background, ThSpa, "", P0, "vertical scale 1.25"},
    {"SV_Character1.png", N, N, 768, 880, Draw::Rig, RgSpaBody, "", At(378, 464),
     "shoulders, towel, the hair behind the head and the whole face but its open eyes"},
    {"SV_Character2.png", N, N, 300, 80, Draw::Rig, RgSpaFace, "", At(370, 676),
     "open eyes only, at (283,666) and (459,666): the blink hides them, not the face"},
    {"SV_Character3.png", N, N, 520, 220, Draw::Rig, RgSpaHair, "", At(372, 842),
     "hair band over the forehead, above the masks"},
    {"SV_Character41.png", N, N, 300, 70, Draw::Rig, RgClosedEyes, "", At(371, 666),
     "closed eyelids only (eyes 176 apart), so the masks stay visible"},
    {"SV_Character4.png", N, N, 110, 40, Draw::Rig, RgGroomEyes, "", At(331, 895),
     "groom's closed eyes on the dress-up face"},
    {"SV_dust.png", N, N, 340, 400, Draw::Rig, RgSpaDust, "", At(370, 643), "dust on the face"},
    {"SV_blackDot.png", N, N, 260, 160, Draw::Rig, RgBlackDots, "", At(382, 546), "black dots on nose and cheeks"},
    {"SV_eyeDarkPart_%d.png", R(1, 2), N, 120, 70, Draw::Rig, RgDarkPatch, "", P0,
     "dark patch under each eye; 120 x 70 is the cucumber slice's target"},
    {"SV_Eyebrow%d.png", R(1, 8), N, 40, 34, Draw::Rig, RgEyebrowHair, "", P0,
     "stray brow hair, anchored at its bottom-right; 40 x 34 box for the tweezer tip"},
    {"SV_pimple.png", N, N, 30, 30, Draw::Rig, RgPimple, "", P0, "parked"},
    {"SV_FaceMask%d.png", R(1, 3), N, 420, 480, Draw::Rig, RgFaceMask, "", At(370, 600),
     "masks at (370,600): 1 green, 2 white, 3 brown; eye holes"},
    {"SV_SpaBrush%d_Panel.png", R(1, 3), N, 120, 140, Draw::Prop, PrSpaBrush, "", P0,
     "brush head at the upper left, where the stamp lands (K right, 25 down)"},
    {"SV_MaskBottle%d.png", R(1, 3), N, 120, 110, Draw::Prop, PrMaskBottle, "", P0, "bowl of mask paste beside the brush"},
    {"SV_PanelTowel.png", N, N, 130, 110, Draw::Prop, PrTowelIcon, "", P0, "folded towel"},
    {"SV_UseTowel.png", N, N, 140, 120, Draw::Prop, PrTowel, "", P0, "towel in the hand"},
    {"SV_PanelStimmer.png", N, N, 120, 130, Draw::Prop, PrSteamerIcon, "", P0, "steamer"},
    {"SV_UseStimmer.png", N, N, 150, 170, Draw::Prop, PrSteamer, "", P0, "steamer; its upper half must meet a drop"},
    {"SV_panelPimplerRemover.png", N, N, 100, 120, Draw::Prop, PrPimpleRemoverIcon, "", P0, "never on screen"},
    {"SV_usePimpleRemover.png", N, N, 100, 160, Draw::Prop, PrPimpleRemover, "", P0, "never picked"},
    {"SV_PanelEyebrow.png", N, N, 110, 120, Draw::Prop, PrTweezerIcon, "", P0, "tweezer icon"},
    {"SV_tweezerUse_%d.png", R(1, 2), N, 160, 160, Draw::Prop, PrTweezer, "", P0,
     "tips at the upper-left corner, where the pick point is; 2 = pinched"},
    {"SV_cucumberPlate.png", N, N, 56, 110, Draw::Prop, PrCucumberPlate, "", P0,
     "two icons 53 apart (one flipped): 56 wide so they overlap by 3 only"},
    {"SV_cucumberUSe.png", N, N, 100, 100, Draw::Prop, PrCucumberSlice, "", P0, "slice for the eye"},
    {"SV_panel_plate.png", N, N, 200, 110, Draw::Prop, PrPlate, "", P0, "dish under the cucumbers"},
    {"SV_PowderPanel.png", N, N, 130, 130, Draw::Prop, PrPowderIcon, "", P0, "shown at 0.7"},
    {"SV_PowderUse.png", N, N, 120, 120, Draw::Prop, PrPowder, "", P0, "powder puff"},
    {"SV_Shinerpanel.png", N, N, 130, 130, Draw::Prop, PrShinerIcon, "", P0, "shown at 0.7"},
    {"SV_ShinerUse.png", N, N, 100, 160, Draw::Prop, PrShiner, "", P0, "shimmer brush"},

    // ---- groom's spa --------------------------------------------------------
    {"BSV_BG.png", N, N, 1024, 1024, Draw::Background, ThMenSpa, "", P0, "vertical scale 1.25"},
    {"MSV_Character1.png", N, N, 768, 1120, Draw::Rig, RgMenSpaBody, "", At(379, 393),
     "groom's head and shoulders; eyes at (286,692) and (460,692)"},
    {"BoySpa_MenEb.png", N, N, 300, 70, Draw::Rig, RgMenSpaEyes, "", At(373, 689), "closed eyes"},
    {"MSV_dust.png", N, N, 340, 380, Draw::Rig, RgMenSpaDust, "", At(388, 635), "dust on the face"},
    {"BoySpa_Eyebrow%d.png", R(1, 10), N, 40, 34, Draw::Rig, RgEyebrowHair, "groom", P0,
     "stray brow hair, anchored at its bottom-right"},
    {"MSV_FaceMask%d.png", R(1, 2), N, 420, 460, Draw::Rig, RgFaceMask, "groom", At(374, 679),
     "masks at (374,679)"},
    {"MSV_PanelBottle%d.png", R(1, 2), N, 120, 150, Draw::Prop, PrBottleIcon, "", P0, "shown at 0.7"},
    {"MSV_UseBottle%d.png", R(1, 2), N, 110, 160, Draw::Prop, PrBottle, "", P0, "bottle in the hand"},

    // ---- makeup -------------------------------------------------------------
    {"MV_BG.png", N, N, 1024, 1024, Draw::Background, ThMakeup, "", P0, "vertical scale 1.27"},
    {"MV_BodyPart.png", N, N, 520, 420, Draw::Rig, RgMvBody, "", At(260, 268), "neck and shoulders"},
    {"MV_CharacterBody.png", N, N, 440, 540, Draw::Rig, RgMvFace, "", At(245, 622),
     "face; eyes at (157,622) and (333,622)"},
    {"MV_EyeBallUsed%d.png", R(0, 10), N, 300, 70, Draw::Rig, RgMvEyes, "", At(243, 616),
     "eyes; 0 default brown"},
    {"MV_UseItem_3_%d.png", R(1, 10), N, 300, 80, Draw::Rig, RgMvShadow, "", At(245, 637),
     "eye shadow on the lids"},
    {"MV_eye-liner.png", N, N, 340, 70, Draw::Rig, RgMvLiner, "", At(243, 617, 0.9, 1),
     "liner, shown at x scale 0.9"},
    {"MV_UseItem_4_%d.png", R(0, 10), N, 320, 90, Draw::Rig, RgMvLashes, "", At(242, 630),
     "lashes; 0 natural"},
    {"MV_UseItem_5_%d.png", R(1, 10), N, 140, 70, Draw::Rig, RgMvLips, "", At(244, 475), "lipstick"},
    {"MV_UseItem_2_%d.png", R(1, 10), N, 300, 160, Draw::Rig, RgMvBlush, "", At(251, 528),
     "blush; also its own panel item at 0.5 / 0.7, so the canvas is padded to be tappable"},
    {"MV_Earing%d.png", R(1, 10), N, 420, 220, Draw::Rig, RgMvEarrings, "", At(238, 490),
     "pair of earrings on the ears"},
    {"MV_Bindi%d.png", R(1, 10), N, 110, 110, Draw::Rig, RgMvBindi, "", At(240, 757),
     "bindi; also its own panel item at 0.85 (94 box)"},
    {"MV_Hair%d.png", R(0, 10), N, 560, 1080, Draw::Rig, RgMvHair, "", At(250, 345),
     "hair with a face-shaped opening; 0 the default"},
    {"MV_panel_tools_%d.png", R(1, 7), N, 120, 120, Draw::Item, ItMakeupTool, "", P0,
     "category thumbnails; 120 so the bride's column at x 64 stays on screen"},
    {"MV_panel_tools_%d.png", R(9, 9), N, 120, 120, Draw::Item, ItMakeupTool, "", P0, "bindi category"},
    {"MV_panelItem_%d_%d.png", R(1, 1), R(1, 10), 130, 150, Draw::Item, ItHair, "", P0,
     "side panel rows ~200 apart: 150 high leaves gaps"},
    {"MV_panelItem_%d_%d.png", R(3, 3), R(1, 10), 130, 150, Draw::Item, ItEyeShadow, "", P0, "eye shadows"},
    {"MV_panelItem_%d_%d.png", R(4, 4), R(1, 10), 130, 150, Draw::Item, ItLashes, "", P0, "lashes"},
    {"MV_panelItem_%d_%d.png", R(5, 5), R(1, 10), 130, 150, Draw::Item, ItLipstick, "", P0, "lipsticks"},
    {"MV_panelItem_%d_%d.png", R(6, 6), R(1, 10), 130, 150, Draw::Item, ItEyeBall, "", P0, "eye colours"},
    {"MV_panelItem_%d_%d.png", R(7, 7), R(1, 10), 130, 150, Draw::Item, ItEarring, "", P0, "earrings"},

    // ---- bride's dress-up ----------------------------------------------------
    {"DV_bg.png", N, N, 1024, 1024, Draw::Background, ThDressup, "", P0, "vertical scale 1.27"},
    {"GDV_Dress%d.png", R(0, 10), N, 520, 800, Draw::Rig, RgDress, "", At(384, 470),
     "dress with neck and arms, meeting the small face at its chin; 0 the default"},
    {"GDV_Panel_item_%d.png", R(2, 2), N, 120, 120, Draw::Item, ItMakeupTool, "dress", P0,
     "dress category thumbnail"},
    {"GDV_SidePanel%d_Item%d.png", R(2, 2), R(1, 10), 130, 150, Draw::Item, ItDressThumb, "", P0,
     "dress thumbnails"},

    // ---- groom's dress-up ----------------------------------------------------
    {"MD_Bg.png", N, N, 1024, 1024, Draw::Background, ThMenDressup, "", P0, "vertical scale 1.27"},
    {"MD_Face.png", N, N, 200, 260, Draw::Rig, RgGroomFace, "", At(333, 875),
     "head and neck; eyes 60 apart at (331,895)"},
    {"MDV_Panel%d_UI%d.png", R(1, 1), R(0, 10), 320, 640, Draw::Rig, RgGroomPart, "", At(335, 505),
     "kurta and trousers from the neck down; 0 the plain start"},
    {"MDV_Panel%d_UI%d.png", R(2, 2), R(1, 10), 360, 500, Draw::Rig, RgGroomPart, "", At(334, 705),
     "sherwani over the kurta"},
    {"MDV_Panel%d_UI%d.png", R(3, 3), R(1, 10), 240, 180, Draw::Rig, RgGroomPart, "", At(335, 975),
     "turban on the head"},
    {"MDV_Panel_item_%d.png", R(1, 3), N, 150, 130, Draw::Item, ItGroomTool, "", P0,
     "category thumbnails at x 140, 389, 657"},
    {"MDV_Panel%d_Thumb%d.png", R(1, 3), R(1, 10), 110, 150, Draw::Item, ItGroomThumb, "", P0,
     "side panel items at x 60: 110 wide keeps the card inside the screen's left edge"},

    // ---- particle textures --------------------------------------------------
    {"particle_petal.png", N, N, 32, 32, Draw::Texture, PrPetal, "", P0, "flower fall"},
    {"particle_star.png", N, N, 32, 32, Draw::Texture, PrStar, "", P0, "tool-complete burst"},
    {"particle_soft.png", N, N, 32, 32, Draw::Texture, PrSoft, "", P0, "steam, air and lights"},
    {"particle_drop.png", N, N, 16, 24, Draw::Texture, PrWater, "", P0, "water spray"},

    // ---- particle systems ---------------------------------------------------
    {"flowerFall_Main.plist", N, N, 0, 0, Draw::Plist, FxFlowerFallLoop, "", P0,
     "ring exchange: emits until stopped, mirrored to fall from the top"},
    {"flowerFall_Main1.plist", N, N, 0, 0, Draw::Plist, FxFlowerFallOnce, "", P0,
     "celebration: 3 s of petals over the whole width, mirrored to fall"},
    {"ToolCompleteParticle.plist", N, N, 0, 0, Draw::Plist, FxToolComplete, "", P0,
     "0.3 s star burst, never removed so it must end by itself"},
    {"steam.plist", N, N, 0, 0, Draw::Plist, FxSteam, "", P0, "steamer: rises until stopped"},
    {"water1.plist", N, N, 0, 0, Draw::Plist, FxWater, "", P0, "sprayer: until stopped"},
    {"DryerParticle.plist", N, N, 0, 0, Draw::Plist, FxDryer, "", P0,
     "dryer air, blows right (mirrored to the left) until stopped"},
    {"yellowlight1.plist", N, N, 0, 0, Draw::Plist, FxYellowLight, "", P0, "glow around a light tool"},
    {"pinklight1.plist", N, N, 0, 0, Draw::Plist, FxPinkLight, "", P0, "glow around a light tool"},

    // ---- music and sounds ----------------------------------------------------
    {"BackGround.mp3", N, N, 0, 0, Draw::Sound, 0, "music:launch", P0, "launch music, loops"},
    {"mainmusic-4.mp3", N, N, 0, 0, Draw::Sound, 0, "music:main", P0, "menu and game music, loops"},
    {"buttonup.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:tap", P0, "tap"},
    {"sparkle.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:sparkle", P0, "sparkle"},
    {"Back.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:back", P0, "page back"},
    {"nextbutton.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:forward", P0, "page forward"},
    {"object in.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:whoosh", P0, "panel slides in"},
    {"Rub Sound2.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:rub2", P0, "towel rub"},
    {"Rub Sound3.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:rub3", P0, "brush / applicator rub"},
    {"Rub Sound4.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:rub4", P0, "brush rub"},
    {"Rub Sound5.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:rub5", P0, "slow brush rub"},
    {"shower.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:shower", P0, "water spray"},
    {"blower.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:blower", P0, "dryer / steamer, loops"},
    {"View Complate Particle.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:shimmer", P0, "powder / shiner, loops"},
    {"Eye brow hair pick.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:pluck", P0, "tweezer"},
    {"Color fill tap.mp3", N, N, 0, 0, Draw::Sound, 0, "sfx:plop", P0, "cucumber on the eye"},
    {"main screen title.mp3", N, N, 0, 0, Draw::Sound, 0, "say:f:0:Shaadi! The wedding game!", P0, "title tap"},
    {"next level.mp3", N, N, 0, 0, Draw::Sound, 0, "say:f:0:Next level!", P0, "next button"},
    {"More apps.mp3", N, N, 0, 0, Draw::Sound, 0, "say:f:0:More apps", P0, "spoken"},
    {"rate us.mp3", N, N, 0, 0, Draw::Sound, 0, "say:f:0:Rate us", P0, "spoken"},
    {"fantastic.mp3", N, N, 0, 0, Draw::Sound, 0, "say:f:0:Fantastic!", P0, "praise"},
    {"Good Job.mp3", N, N, 0, 0, Draw::Sound, 0, "say:f:0:Good job!", P0, "praise"},
    {"Nice.mp3", N, N, 0, 0, Draw::Sound, 0, "say:f:0:Nice!", P0, "praise"},
    {"Osm.mp3", N, N, 0, 0, Draw::Sound, 0, "say:f:0:Awesome!", P0, "praise"},
    {"verry good.mp3", N, N, 0, 0, Draw::Sound, 0, "say:f:0:Very good!", P0, "praise"},
    {"well done.mp3", N, N, 0, 0, Draw::Sound, 0, "say:f:0:Well done!", P0, "praise"},
    {"Are you want to do nikah with zuvan kelo.mp3", N, N, 0, 0, Draw::Sound, 0,
     "say:q:2.35:Do you want to do nikah with Zuvan Kelo?", P0, "the bride's question; under 2.47 s"},
    {"Are You Want to do nikah with mirel kelo.mp3", N, N, 0, 0, Draw::Sound, 0,
     "say:q:2.5:Do you want to do nikah with Mirel Kelo?", P0, "the groom's question; under 2.6 s"},
    {"GirlYes.mp3", N, N, 0, 0, Draw::Sound, 0, "say:f:1.2:Yes! Qubool hai.", P0, "the bride's answer; under 1.3 s"},
    {"BoyYes.mp3", N, N, 0, 0, Draw::Sound, 0, "say:m:1.4:Yes! Qubool hai.", P0, "the groom's answer; under 1.5 s"},
};
// clang-format on

}  // namespace

// Gives read access to the table in its compact form, one element per row, with the %d slots still
// in the patterns. Use expand() where real file names are needed, since one row can stand for
// many: "MDV_Panel%d_Thumb%d.png" with ranges 1 to 3 and 1 to 10 is one element here and 30
// entries there. Both keep the table's order. The vector is filled during static initialisation,
// so call this once main() has started and not from another source file's static initialiser.
const std::vector<Row>& rows() {
    // Returned by reference, so nothing is copied, and element addresses match the row pointers
    // that expand() hands out. The table is never resized after it is built, which keeps the
    // reference and those pointers valid until the program shuts down.
    return kRows;
}

// Turns a row's pattern into a real file name by using it as a printf format with the two numbers.
// The first %d takes i and the second takes j, so "Card_Use_%d_Item_%d.png" with 4 and 6 becomes
// "Card_Use_4_Item_6.png". The pattern must be a non-null, null-terminated string with at most two
// conversions, both for int; a third, or one of another type such as %s, would be undefined
// behaviour. A literal percent sign in a name has to be written as %%.
std::string expandName(const char* pattern, int i, int j) {
    // Room for 255 characters and the terminating null. The patterns in the table stay below 50
    // characters and the numbers add only a few digits, so the names fit with plenty to spare.
    char buf[256];
    // Both numbers are passed whatever the pattern holds, because printf formatting ignores
    // surplus arguments. That lets one call serve all three shapes: "home.png" uses neither
    // number, "Level%d.png" uses only i, and the two-slot patterns use both. The size argument
    // limits the write to the buffer, so a longer name would be cut at 255 characters and still be
    // terminated. The result of the call is not looked at, so such a cut would pass without
    // notice.
    std::snprintf(buf, sizeof buf, pattern, i, j);
    // Builds the std::string from the characters up to the null, before the local buffer goes out
    // of scope. Returning a pointer to the buffer would leave the caller with dead storage.
    return buf;
}

// Lists every file the table stands for, one entry each, by running through all number pairs of
// each row. The order is fixed: rows as written, then the first number, then the second, so
// MDV_Panel1_Thumb10.png comes just before MDV_Panel2_Thumb1.png. Entries point into the table and
// do not own their rows. Each call builds a new list, so a caller that needs it more than once can
// keep the result. As with rows(), the table has to be initialised before the call.
std::vector<Entry> expand() {
    // Starts empty and grows as names are added. Entries are addressed by nothing in this function
    // while it grows, so a reallocation of the list does no harm, and the row pointers inside them
    // refer to the table and not to this vector.
    std::vector<Entry> out;
    // The loop variable has to stay a reference. Its address is stored in each entry below, and
    // with a copy that address would belong to a temporary object that is gone after the pass,
    // leaving the entries with dangling pointers.
    for (const Row& r : kRows) {
        // Replaces an unused range by 0 to 0, so the loop over it makes exactly one pass.
        // "Policy.png", with both ranges unused, therefore gives one entry with the numbers 0 and
        // 0. The number 0 alone does not tell an unused range from a real one: RE_GirlHand0.png
        // also has i equal to 0, because its row asks for that number. Code that needs to know the
        // difference has to look at the row's own range, which is left unchanged here.
        const Range a = r.a.empty() ? Range{0, 0} : r.a;
        const Range b = r.b.empty() ? Range{0, 0} : r.b;
        // The upper end is included, so a range that starts at 0 gives one file more than its last
        // number: "MV_Hair%d.png" with 0 to 10 makes 11 entries, where 0 is the default look. Gaps
        // in a numbering are made with separate rows: "MV_panel_tools_%d.png" has one row for 1 to
        // 7 and another for 9, so no entry is made for 8.
        for (int i = a.lo; i <= a.hi; ++i) {
            // Runs through the whole second range for each value of the first, so the second
            // number changes fastest. A row with the first range pinned, such as 4 to 4 with 1 to
            // 6 for the card's centre motif, gives six entries that differ only in j.
            for (int j = b.lo; j <= b.hi; ++j) {
                // Keeps the numbers next to the finished name, so later code can vary a drawing by
                // i and j without parsing them back out of the text. The pointer gives access to
                // size, kind, text and placement, which all files of the row share. The braces
                // fill Entry by position, so the order here must follow the order of its fields;
                // swapping i and j would still compile, since both are int.
                out.push_back(Entry{expandName(r.pattern, i, j), &r, i, j});
            }
        }
    }
    // Handed over by value, so the caller owns the list and may sort or filter it. Doing so leaves
    // the row pointers valid, because they lead to the table and not to other entries.
    return out;
}

// Tells pictures from other files by their size and not by their drawing kind. Rows for sounds and
// particle systems have 0 x 0, while pictures have a real size, so a new drawing kind for pictures
// is covered without a change here. Particle textures count as images too: particle_drop.png is 16
// x 24, whereas steam.plist has width 0 and does not. With the table as it stands, each entry
// matches exactly one of isImage(), isSound() and isPlist().
bool isImage(const Entry& e) {
    // Only the width is tested. A new sound or particle system row must therefore keep 0 in that
    // column, or it would count as an image as well as its own kind. The row pointer is followed
    // without a null check here and in the two tests below, so an entry made by hand needs a valid
    // row before it is passed in.
    return e.row->w > 0;
}
// Goes by the drawing kind in the row and not by the file's extension. It covers music, effects
// and spoken lines alike; those are told apart only by the start of the row's text, such as
// "music:", "sfx:" or "say:".
bool isSound(const Entry& e) {
    // The width cannot replace this comparison, because particle system rows have width 0 as well.
    return e.row->draw == Draw::Sound;
}
// Picks out the particle system descriptions, such as steam.plist. The small pictures named
// particle_*.png have the kind Draw::Texture and are not matched here; they fall under isImage()
// through their size.
bool isPlist(const Entry& e) {
    // Reads the kind through the row, so all entries expanded from one row get the same answer,
    // whatever their numbers are.
    return e.row->draw == Draw::Plist;
}

}  // namespace assetgen
