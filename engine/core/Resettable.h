// Process-wide state that every run (a launch, a test) starts afresh. Each
// owner registers, next to its state, how to put it back; resetAll() runs
// them all, so a reset cannot forget one.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Resettable {
  public:
    // Registers `reset` under `name` (a static object beside the state).
    Resettable(const char* name, std::function<void()> reset);
    Resettable(const Resettable&) = delete;
    Resettable& operator=(const Resettable&) = delete;

    static void resetAll();
    // What is registered, in registration order.
    static std::vector<std::string> names();
};

}  // namespace eng
