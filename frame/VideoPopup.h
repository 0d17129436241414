// The rewarded-video popup and the video locks. A lock is a bool key
// "VideoLock_<n>" in the store: false or absent = locked; only ever set to
// true, so an unlock lasts for every later run.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

inline constexpr int kVideoLocks = 11;

bool isVideoUnlocked(int lockNumber);
// Stores the key as true and flushes; a number outside 1 to 11 (no lock)
// writes nothing.
void unlockVideo(int lockNumber);
// "VideoLock_<n>"
std::string videoLockKey(int lockNumber);

class VideoPopup {
  public:
    // Builds the popup hidden (scale 0) as a child of `owner` at z 20: the
    // dim layer (lowered by the tall-screen offset), the panel, the watch
    // and the dismiss buttons.
    explicit VideoPopup(eng::Node* owner);

    void show();  // scale 1 at once
    void hide();  // actions stopped, scale 0
    // Shown means the layer's horizontal scale is exactly 1.
    bool isShown() const;
    // Not fully hidden (horizontal scale above 0).
    bool isOpen() const;

    // While shown: the watch button (TapItem, TapEffect, hide, `hideBadges`,
    // ShowRewardedVideo, unlock, flush) or the dismiss button (TapItem,
    // TapEffect, hide). A button busy with an action ignores the touch.
    // `p` is in the owner's space; `lockNumber` is the lock the owner had
    // the popup opened for. Returns true if either button handled the touch.
    bool handleTouch(eng::Vec2 p, int lockNumber, const std::function<void()>& hideBadges);

    // The two button actions on their own (no hit test).
    void watch(int lockNumber, const std::function<void()>& hideBadges);
    void dismiss();

    eng::Layer* layer = nullptr;
    eng::LayerColor* dim = nullptr;
    eng::Sprite* panel = nullptr;
    eng::Sprite* watchButton = nullptr;
    eng::Sprite* dismissButton = nullptr;
};
