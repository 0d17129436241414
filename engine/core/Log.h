// Debug lines: to standard error and kept in memory for the dump. Memory
// keeps the most recent lines only (a long session on the phone logs every
// touch); how many older ones were let go is counted.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Bounded.h"

namespace eng {

class Log {
  public:
    // Far above what any scripted run or test writes.
    static constexpr size_t kCapacity = 50000;

    static Log& instance();
    // Safe from any thread.
    void write(const std::string& line);
    std::vector<std::string> lines() const;
    // Lines let go since the last clear() to keep memory bounded.
    long dropped() const;
    void clear();
    void setEcho(bool on) { echo_.store(on); }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    long dropped_ = 0;
    std::atomic<bool> echo_{true};
};

// printf-style shortcut.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
