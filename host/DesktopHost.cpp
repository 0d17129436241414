/*
 * Answers the game's bridge calls on the desktop. A video request is queued with a due time on the
 * game clock, and poll later runs what is due. A mutex guards the queue between them.
 */
#include "host/DesktopHost.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/run/Director.h"

bool DesktopHost::callStatic(const std::string& method) {
    eng::log("host: %s", method.c_str());
    if (method == "ShowRewardedVideo") {
        double due = eng::Director::instance().getTime() + videoSeconds;
        bool ok = !videoFails;
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back({due, [ok] {
                                callSetRewardedVideoCompleted(ok);
                                callSetRewardedVideoClosed(ok);
                            }});
    }
    return true;
}

void DesktopHost::poll(double now) {
    std::vector<Pending> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Moves due entries to the front in request order; the 1e-9 lets in one held back only by
        // rounding of the clock.
        auto it = std::stable_partition(pending_.begin(), pending_.end(),
                                        [now](const Pending& p) { return p.due <= now + 1e-9; });
        due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(it));
        pending_.erase(pending_.begin(), it);
    }
    // Delivered unlocked: a callback may well call the host again.
    for (auto& p : due)
        p.fn();
}
