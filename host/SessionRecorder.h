// Writes a played window session as a script: the frames between two inputs
// become one "advance" line, each input one line, coordinates in design
// units with enough digits to come back as the same floats. Replayed with
// --script (headless or in the window) it gives the same frames.
#pragma once

#include <cstdio>
#include <string>

#include "engine/core/Math.h"

class SessionRecorder {
  public:
    ~SessionRecorder() { (void)close(); }
    // `interval` is the fixed step per frame in seconds.
    bool open(const std::string& path, float interval);
    bool isOpen() const { return file_ != nullptr; }
    // One frame of the game clock has run.
    void frame() { pending_ += file_ ? 1 : 0; }
    void command(const std::string& line);
    void point(const char* verb, eng::Vec2 design);
    // Writes the frames still pending and closes the file; false when some
    // of the session did not reach it (a full disk).
    bool close();

  private:
    void flushFrames();
    std::FILE* file_ = nullptr;
    float interval_ = 1.0f / 60.0f;
    long pending_ = 0;
};
