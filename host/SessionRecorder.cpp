/*
 * Holds elapsed frames as a count and writes them as one advance line just before the next input,
 * so the script keeps the order in which frames and inputs happened.
 */
#include "host/SessionRecorder.h"

bool SessionRecorder::open(const std::string& path, float interval) {
    (void)close();
    file_ = std::fopen(path.c_str(), "w");
    interval_ = interval;
    pending_ = 0;
    if (file_) std::fprintf(file_, "# a played shaadi session; replay with --script\n");
    return file_ != nullptr;
}

void SessionRecorder::flushFrames() {
    if (!file_ || pending_ == 0) return;
    // Replay rounds seconds / interval to whole frames, so this comes back exact.
    std::fprintf(file_, "advance %.9g\n", static_cast<double>(pending_) * interval_);
    pending_ = 0;
}

void SessionRecorder::command(const std::string& line) {
    if (!file_) return;
    flushFrames();
    std::fprintf(file_, "%s\n", line.c_str());
}

void SessionRecorder::point(const char* verb, eng::Vec2 p) {
    if (!file_) return;
    flushFrames();
    std::fprintf(file_, "%s %.9g %.9g\n", verb, static_cast<double>(p.x), static_cast<double>(p.y));
}

bool SessionRecorder::close() {
    if (!file_) return true;
    flushFrames();
    // Buffered text may fail to reach the disk only at the flush or at fclose, so both results
    // count; fclose runs even after a failed flush.
    bool ok = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}
