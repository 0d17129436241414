/*
 * Queues the simulated video's outcome when ShowRewardedVideo is called and delivers it from a
 * later poll().
 */
#include "host/DesktopHost.h"

#include "engine/core/Log.h"
#include "engine/run/Director.h"

bool DesktopHost::callStatic(const std::string& method) {
    eng::log("host: %s", method.c_str());
    if (method == "ShowRewardedVideo") {
        double due = eng::Director::instance().getTime() + videoSeconds;
        bool ok = !videoFails;
        pending_.push_back({due, [ok] {
                                callSetRewardedVideoCompleted(ok);
                                callSetRewardedVideoClosed(ok);
                            }});
    }
    return true;
}

void DesktopHost::poll(double now) {
    // Emptying the list before running callbacks lets one that asks for another video append to
    // pending_ without disturbing this loop.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& p : due) {
        // The tolerance absorbs floating-point rounding in the game clock.
        if (p.due <= now + 1e-9) {
            p.fn();
        } else {
            pending_.push_back(std::move(p));
        }
    }
}
