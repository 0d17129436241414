// What the spa tests and the autoplay share about the spa's tool
// slots: which kind of tool a slot holds and where the held tool does its
// work, measured from the finger.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"
#include "scenes/spa/SpaScene.h"

namespace spa_tools {

enum class Kind { Brush, Sprayer, Towel, Steamer, Tweezer, Slice, Light, None };

inline Kind kindOf(int slot) {
    switch (slot) {
        case 0:
        case 3:
        case 9:
            return Kind::Brush;
        case 1:
        case 4:
        case 10:
        case 14:
            return Kind::Sprayer;
        case 2:
        case 5:
        case 11:
        case 15:
            return Kind::Towel;
        case 6:
            return Kind::Steamer;
        case 8:
            return Kind::Tweezer;
        case 12:
        case 13:
            return Kind::Slice;
        case 16:
        case 17:
            return Kind::Light;
        default:
            return Kind::None;
    }
}

// `tweezerTip` is where the tweezer's tip lies in its picture (per scene).
inline eng::Vec2 workOffset(const SpaScene* s, int slot, eng::Vec2 tweezerTip) {
    const eng::Vec2 a = s->adjustPosition();
    const eng::Size size = s->held(slot)->getContentSize();
    switch (kindOf(slot)) {
        case Kind::Brush: {
            const float k = slot == 3 ? 35.0f : 25.0f;
            return a + eng::Vec2{k - size.width / 2, size.height / 2 - 25};  // the stamp
        }
        case Kind::Sprayer:
            return a + eng::Vec2{-100, -25};  // centre of the wetting square
        case Kind::Towel:
            return a + eng::Vec2{0, 5};
        case Kind::Steamer:
            return a + eng::Vec2{0, size.height / 4};
        case Kind::Tweezer:
            return a + eng::Vec2{-size.width / 2, size.height / 2} + tweezerTip;
        default:
            return a;
    }
}

}  // namespace spa_tools
