// One row per level scene: its level number, background, touch delay,
// home and next buttons and where the next button leads.
#pragma once

#include <string>

#include "engine/core/Math.h"

struct ButtonSpot {
    // y values are written without the tall-screen offset T; `addT` adds it.
    float xLandscape, yLandscape, xPortrait, yPortrait;
    int z;
    bool addT = true;
    eng::Vec2 at(float T) const;
};

struct SceneRow {
    const char* className;
    int level;               // written to whichLevel
    const char* background;  // may be a pattern the scene fills in
    float touchDelay;        // seconds before setTouchRegister
    ButtonSpot home;
    ButtonSpot next;
    const char* nextScene;  // "" = no way forward
};

// nullptr for an unknown class.
const SceneRow* sceneRow(const std::string& className);

// The level map's level -> first scene and lock (0 = none).
struct LevelRow {
    int level;
    const char* firstScene;
    int lockNumber;  // VideoLock_<n>
};
const LevelRow* levelRow(int level);

inline constexpr float kTallOffset = 130.0f;  // T
