// The game's process-wide state and the shared helpers every scene uses.
// Nothing here is saved: every launch starts from the load values.
#pragma once

#include <cstdio>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

extern int Music;         // 1 = background music on
extern int whichLevel;    // current level, 1..17 (0 before any)
extern unsigned int SFX;  // id of the one effect the game may stop later
extern bool isIphone5;    // tall-screen layout; true for the whole run
extern int WhichHairTouch;
extern int WhichBlushTouch;
extern int WhichEyeShadowTouch;
extern int WhichEyeLashTouch;
extern int WhichLipstickTouch;
extern int WhichEyeBallTouch;
extern int WhichNecklaceTouch;
extern int WhichEaringTouch;
extern int WhichDressTouch;
extern int WhichBindiTouch;
extern int WhichNoseRingTouch;

// Back to the load values (tests and a fresh launch in one process).
void resetGlobals();
// The globals as the dump shows them.
nlohmann::json globalsJson();

// The window is wider than high; a square window counts as portrait.
bool isLandscape();
// landscape ? l : p
inline float LP(float l, float p) {
    return isLandscape() ? l : p;
}
inline eng::Vec2 LP(eng::Vec2 l, eng::Vec2 p) {
    return isLandscape() ? l : p;
}
// Off every screen: where a node waits until it is wanted.
inline constexpr eng::Vec2 kParked{100000, 100000};

// A name from a printf pattern and its numbers: numbered("Car_UseCar%d.png", 2).
template <class... More>
std::string numbered(const char* pattern, int n, More... more) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, n, more...);
    return name;
}

// Centre of the design frame.
eng::Vec2 frameCentre();

eng::Sprite* createSprite(eng::Node* parent, const std::string& file, eng::Vec2 position,
                          unsigned z, float scaleX, float scaleY);
void TapEffect(eng::Node* node);
void TapItem();
void TapButton();
void playSound(const std::string& file);
void playSFX(const std::string& file);
void StopSFX();
void setParticle(eng::Node* parent, eng::Vec2 position, bool celebrate);
void Appreciation();
