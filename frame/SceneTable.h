// One row per level scene: its level number, background, touch delay,
// home and next buttons and where the next button leads.
#pragma once

#include <string>

#include "engine/core/Math.h"

struct ButtonSpot {
    // y values are written without the tall-screen offset T; `addT` adds it.
    eng::Vec2 landscape;
    eng::Vec2 portrait;
    int z = 0;
    bool addT = true;
    eng::Vec2 at(float T) const;
};

struct SceneRow {
    const char* className = "";
    int level = 0;                // written to whichLevel
    const char* background = "";  // may be a pattern the scene fills in
    float touchDelay = 0;         // seconds before setTouchRegister
    ButtonSpot home;
    ButtonSpot next;
    const char* nextScene = "";  // "" = no way forward
};

// nullptr for an unknown class.
const SceneRow* sceneRow(const std::string& className);

// The level map's level -> first scene and lock (0 = none).
struct LevelRow {
    int level = 0;
    const char* firstScene = "";
    int lockNumber = 0;  // VideoLock_<n>
};
const LevelRow* levelRow(int level);

inline constexpr float kTallOffset = 130.0f;  // T
