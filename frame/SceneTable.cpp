/*
 * Holds the fixed data of the level scenes and finds it by class name or level number. A scene's
 * row gives its level, background, touch delay, button spots and following scene, so the rows form
 * a chain from View4_MemoryGame to BedRoom. Lookups return pointers into static arrays, which stay
 * valid for the whole run, or null when nothing matches.
 */
#include "frame/SceneTable.h"

#include <cstring>

#include "app/Globals.h"

eng::Vec2 ButtonSpot::at(float T) const {
    eng::Vec2 p = LP(eng::Vec2{xLandscape, yLandscape}, eng::Vec2{xPortrait, yPortrait});
    // On a tall screen the spot moves up with the frame: kHome in portrait has y 924, and T = 130
    // makes it 1054.
    if (addT) p.y += T;
    return p;
}

namespace {

// The standard frame buttons: home top-left, next top-right.
constexpr ButtonSpot kHome{60, 668, 60, 924, 100};
constexpr ButtonSpot kNext{964, 668, 708, 924, 100};
// Far outside the frame in both orientations, with addT off so that T is not added.
constexpr ButtonSpot kNone{100000, 100000, 100000, 100000, 100, false};

// Level numbers repeat here: View4_MemoryGame and RingExchange are both level 1, so a row is
// identified by its class name. CallView's background is a pattern with %d, to be filled in before
// it can name an image.
const SceneRow kScenes[] = {
    {"View4_MemoryGame", 1, "RMV_BG.png", 6.0f, {48, 869, 48, 869, 100}, kNone, "RingExchange"},
    {"RingExchange", 1, "RE_Bg.png", 2.0f, kHome, kNext, "CallView"},
    {"CallView", 2, "Call_%d_Bg.png", 2.0f, kHome, {974, 668, 718, 924, 100}, "CardView"},
    {"CardView", 3, "Card_Bg.png", 1.0f, kHome, kNext, "MenSpa"},
    {"MenSpa", 4, "BSV_BG.png", 2.0f, kHome, kNext, "MenHaldi"},
    {"MenHaldi", 5, "MH_BG.png", 2.0f, kHome, kNext, "MenDressup"},
    {"MenDressup",
     6,
     "MD_Bg.png",
     2.0f,
     {70, 708, 70, 964, 100},
     {700, 708, 700, 964, 10},
     "HandMehandi"},
    {"HandMehandi",
     7,
     "HM_bg.png",
     0.2f,
     {364, 675, 364, 675, 10},
     {364, 575, 364, 575, 10},
     "LegMehandi"},
    {"LegMehandi",
     8,
     "LM_Bg.png",
     0.2f,
     {364, 675, 364, 675, 10},
     {924, 675, 668, 675, 10},
     "SpaView"},
    {"SpaView", 9, "SV_bg.png", 2.0f, kHome, kNext, "Haldi"},
    {"Haldi", 10, "H_BG.png", 2.0f, kHome, kNext, "MakeupView"},
    {"MakeupView", 11, "MV_BG.png", 1.0f, kHome, {600, 668, 600, 924, 100}, "DressupView"},
    {"DressupView", 12, "DV_bg.png", 2.0f, kHome, {924, 668, 668, 924, 100}, "CarView"},
    {"CarView",
     13,
     "Car_BG.png",
     2.0f,
     {53, 860, 53, 860, 10},
     {709, 860, 709, 860, 10},
     "BaratSwagat"},
    {"BaratSwagat", 14, "Barat_bg.png", 2.0f, kHome, kNext, "Nikah"},
    {"Nikah", 15, "Nikah_Bg2.png", 2.0f, kHome, kNext, "Bidaai"},
    {"Bidaai", 16, "bidai_bg.png", 2.0f, kHome, kNext, "BedRoom"},
    {"BedRoom", 17, "Bed_bg.png", 2.0f, kHome, kNext, ""},
};

// One row for each level. RingExchange has none: level 1 leads to View4_MemoryGame, whose row
// above names RingExchange as its next scene.
const LevelRow kLevels[] = {
    {1, "View4_MemoryGame", 0}, {2, "CallView", 0},     {3, "CardView", 1},
    {4, "MenSpa", 0},           {5, "MenHaldi", 0},     {6, "MenDressup", 2},
    {7, "HandMehandi", 0},      {8, "LegMehandi", 0},   {9, "SpaView", 0},
    {10, "Haldi", 3},           {11, "MakeupView", 0},  {12, "DressupView", 0},
    {13, "CarView", 0},         {14, "BaratSwagat", 0}, {15, "Nikah", 4},
    {16, "Bidaai", 0},          {17, "BedRoom", 5},
};

}  // namespace

const SceneRow* sceneRow(const std::string& className) {
    for (const auto& r : kScenes)
        if (className == r.className) return &r;
    return nullptr;
}

const LevelRow* levelRow(int level) {
    // Compares the level field rather than using it as an index, so 0 or 18 gives null and the
    // order of the rows does not matter.
    for (const auto& r : kLevels)
        if (r.level == level) return &r;
    return nullptr;
}
