/*
 * Holds two fixed tables and the lookups that read them: one row per level scene, and one row per
 * level number. Scene rows are found by class name and form a chain, since each nextScene is the
 * className of another row until BedRoom's empty one ends it. Level rows lead into that chain
 * through firstScene. Button positions are stored without the tall-screen offset, and
 * ButtonSpot::at() adds it when a position is asked for. The names linking the rows are plain
 * strings, so a misspelt one still compiles and shows up only as a failed lookup at run time.
 */
#include "frame/SceneTable.h"

#include <cstring>

#include "app/Globals.h"

// Works out the position afresh on each call, so the same spot serves either orientation and any
// offset. Autoplay finds the next button by comparing its position with this result for exact
// equality, so a scene that places the button elsewhere hides it from the player.
eng::Vec2 ButtonSpot::at(float T) const {
    eng::Vec2 p = LP(landscape, portrait);
    // Only the local copy is raised, so repeated calls do not add up. With T = 130, a portrait y
    // of 924 becomes 1054; x never changes.
    if (addT) p.y += T;
    return p;
}

namespace {

// The standard frame buttons: home top-left, next top-right.
constexpr ButtonSpot kHome{.landscape = {60, 668}, .portrait = {60, 924}, .z = 100};
// Shared by many rows, so an edit here moves the button in all of them. A scene that needs a
// different place gets its own spot(), as CallView does with x 974 instead of 964 in landscape.
constexpr ButtonSpot kNext{.landscape = {964, 668}, .portrait = {708, 924}, .z = 100};
// For a scene without a visible way on by button. addT is false so that the position stays exactly
// kParked whatever T is.
constexpr ButtonSpot kNone{.landscape = kParked, .portrait = kParked, .z = 100, .addT = false};

// Leaves addT at its default of true, so the y values passed in must not already include T.
// Passing the same point twice, as HandMehandi does, makes the position independent of
// orientation.
constexpr ButtonSpot spot(eng::Vec2 landscape, eng::Vec2 portrait, int z) {
    return {.landscape = landscape, .portrait = portrait, .z = z};
}

// clang-format off
const SceneRow kScenes[] = {
    {.className = "View4_MemoryGame", .level = 1,  .background = "RMV_BG.png",     .touchDelay = 6.0f, .home = spot({48, 869}, {48, 869}, 100),   .next = kNone,                             .nextScene = "RingExchange"},
    {.className = "RingExchange",     .level = 1,  .background = "RE_Bg.png",      .touchDelay = 2.0f, .home = kHome,                             .next = kNext,                             .nextScene = "CallView"},
    {.className = "CallView",         .level = 2,  .background = "Call_%d_Bg.png", .touchDelay = 2.0f, .home = kHome,                             .next = spot({974, 668}, {718, 924}, 100), .nextScene = "CardView"},
    {.className = "CardView",         .level = 3,  .background = "Card_Bg.png",    .touchDelay = 1.0f, .home = kHome,                             .next = kNext,                             .nextScene = "MenSpa"},
    {.className = "MenSpa",           .level = 4,  .background = "BSV_BG.png",     .touchDelay = 2.0f, .home = kHome,                             .next = kNext,                             .nextScene = "MenHaldi"},
    {.className = "MenHaldi",         .level = 5,  .background = "MH_BG.png",      .touchDelay = 2.0f, .home = kHome,                             .next = kNext,                             .nextScene = "MenDressup"},
    {.className = "MenDressup",       .level = 6,  .background = "MD_Bg.png",      .touchDelay = 2.0f, .home = spot({70, 708}, {70, 964}, 100),   .next = spot({700, 708}, {700, 964}, 10),  .nextScene = "HandMehandi"},
    {.className = "HandMehandi",      .level = 7,  .background = "HM_bg.png",      .touchDelay = 0.2f, .home = spot({364, 675}, {364, 675}, 10),  .next = spot({364, 575}, {364, 575}, 10),  .nextScene = "LegMehandi"},
    {.className = "LegMehandi",       .level = 8,  .background = "LM_Bg.png",      .touchDelay = 0.2f, .home = spot({364, 675}, {364, 675}, 10),  .next = spot({924, 675}, {668, 675}, 10),  .nextScene = "SpaView"},
    {.className = "SpaView",          .level = 9,  .background = "SV_bg.png",      .touchDelay = 2.0f, .home = kHome,                             .next = kNext,                             .nextScene = "Haldi"},
    {.className = "Haldi",            .level = 10, .background = "H_BG.png",       .touchDelay = 2.0f, .home = kHome,                             .next = kNext,                             .nextScene = "MakeupView"},
    {.className = "MakeupView",       .level = 11, .background = "MV_BG.png",      .touchDelay = 1.0f, .home = kHome,                             .next = spot({600, 668}, {600, 924}, 100), .nextScene = "DressupView"},
    {.className = "DressupView",      .level = 12, .background = "DV_bg.png",      .touchDelay = 2.0f, .home = kHome,                             .next = spot({924, 668}, {668, 924}, 100), .nextScene = "CarView"},
    {.className = "CarView",          .level = 13, .background = "Car_BG.png",     .touchDelay = 2.0f, .home = spot({53, 860}, {53, 860}, 10),    .next = spot({709, 860}, {709, 860}, 10),  .nextScene = "BaratSwagat"},
    {.className = "BaratSwagat",      .level = 14, .background = "Barat_bg.png",   .touchDelay = 2.0f, .home = kHome,                             .next = kNext,                             .nextScene = "Nikah"},
    {.className = "Nikah",            .level = 15, .background = "Nikah_Bg2.png",  .touchDelay = 2.0f, .home = kHome,                             .next = kNext,                             .nextScene = "Bidaai"},
    {.className = "Bidaai",           .level = 16, .background = "bidai_bg.png",   .touchDelay = 2.0f, .home = kHome,                             .next = kNext,                             .nextScene = "BedRoom"},
    {.className = "BedRoom",          .level = 17, .background = "Bed_bg.png",     .touchDelay = 2.0f, .home = kHome,                             .next = kNext,                             .nextScene = ""},
};

// Level 1 covers two scenes, View4_MemoryGame and RingExchange, so only the first appears here.
// Lock numbers are part of the stored key: level 10 depends on "VideoLock_3", and renumbering it
// would tie players' saved unlocks to the wrong level.
const LevelRow kLevels[] = {
    {.level = 1,  .firstScene = "View4_MemoryGame", .lockNumber = 0},
    {.level = 2,  .firstScene = "CallView",         .lockNumber = 0},
    {.level = 3,  .firstScene = "CardView",         .lockNumber = 1},
    {.level = 4,  .firstScene = "MenSpa",           .lockNumber = 0},
    {.level = 5,  .firstScene = "MenHaldi",         .lockNumber = 0},
    {.level = 6,  .firstScene = "MenDressup",       .lockNumber = 2},
    {.level = 7,  .firstScene = "HandMehandi",      .lockNumber = 0},
    {.level = 8,  .firstScene = "LegMehandi",       .lockNumber = 0},
    {.level = 9,  .firstScene = "SpaView",          .lockNumber = 0},
    {.level = 10, .firstScene = "Haldi",            .lockNumber = 3},
    {.level = 11, .firstScene = "MakeupView",       .lockNumber = 0},
    {.level = 12, .firstScene = "DressupView",      .lockNumber = 0},
    {.level = 13, .firstScene = "CarView",          .lockNumber = 0},
    {.level = 14, .firstScene = "BaratSwagat",      .lockNumber = 0},
    {.level = 15, .firstScene = "Nikah",            .lockNumber = 4},
    {.level = 16, .firstScene = "Bidaai",           .lockNumber = 0},
    {.level = 17, .firstScene = "BedRoom",          .lockNumber = 5},
};
// clang-format on

}  // namespace

// The returned pointer refers to static data, so callers may keep it but must not free it.
const SceneRow* sceneRow(const std::string& className) {
    // Compares the text, not the pointers, and case matters: "carview" does not find CarView.
    for (const auto& r : kScenes)
        if (className == r.className) return &r;
    return nullptr;
}

// Matches on the level field rather than using the number as an index, so row order does not
// matter.
const LevelRow* levelRow(int level) {
    for (const auto& r : kLevels)
        if (r.level == level) return &r;
    // Reached for numbers outside 1 to 17, such as 0 or 18, so callers must check before
    // dereferencing.
    return nullptr;
}
