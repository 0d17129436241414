// The desktop stand-in for the phone's host activity: logs every bridge
// call, and simulates the rewarded video, whose outcome reaches the game
// through the same callbacks as on the phone, on the main thread, after a
// short delay on the game clock. `videoFails` makes every video fail.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/BridgeClass.h"

class DesktopHost : public HostInterface {
  public:
    bool callStatic(const std::string& method) override;
    // Delivers what is due at game time `now` (call once per frame).
    void poll(double now);

    bool videoFails = false;
    double videoSeconds = 1.0;  // how long the simulated video lasts

  private:
    struct Pending {
        double due;
        std::function<void()> fn;
    };
    std::mutex mutex_;  // bridge calls may come from the host's threads
    std::vector<Pending> pending_;
};
