// Debug lines: to standard error and kept in memory for the dump.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Log {
  public:
    static Log& instance();
    // Safe from any thread.
    void write(const std::string& line);
    std::vector<std::string> lines() const;
    void clear();
    void setEcho(bool on) { echo_ = on; }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    bool echo_ = true;
};

// printf-style shortcut.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
