/*
 * Formats printf-style lines and appends them, under one mutex, to a bounded in-memory list shared
 * by the process, echoing them to standard error.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/core/Resettable.h"

namespace eng {

Log& Log::instance() {
    static Log l;
    return l;
}

namespace {
const Resettable kLogReset{"log", [] { Log::instance().clear(); }};
}  // namespace

void Log::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    // With 50000 lines held, the oldest 12500 go first, so the list falls to 37501 and dropped_
    // grows by 12500.
    appendBounded(lines_, line, kCapacity, dropped_);
    if (echo_.load()) std::fprintf(stderr, "%s\n", line.c_str());
}

std::vector<std::string> Log::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

long Log::dropped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

void Log::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
    dropped_ = 0;
}

void log(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    // Text past 1023 characters is cut off.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    Log::instance().write(buf);
}

}  // namespace eng
