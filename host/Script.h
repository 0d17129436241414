// Scripted runs: one command a line, '#' starts a comment. Parsing is done
// up front, so a malformed line fails the run before anything happens. One
// player carries the commands out for the headless runner and the window
// alike, through the input sink each of them implements.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

class Harness;

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<double> nums;
    std::vector<std::string> words;
};

// The largest wait a script may ask for in one line, and the largest
// coordinate (design units) it may name: beyond them a value is a typo.
inline constexpr double kScriptMaxSeconds = 86400;
inline constexpr double kScriptMaxCoordinate = 1e6;

// Parses the whole script; on failure returns false with "line N: ..." in error.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// Reads and parses the script at `path`, which must be a readable regular
// file. On failure returns false with a message naming the path or the line.
bool loadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

// The whole frames an `advance` of `seconds` runs. The clock moves in whole
// frames; what one advance cannot use is kept in `owed` for the next, so a
// script's seconds add up (0.125 twice is 15 frames of 1/60 s, not 16).
long advanceFrames(double seconds, double frameSeconds, double& owed);

// Where a script's input and output go: the headless harness or the window.
// Points are design units (origin bottom-left). Each returns false with a
// message when it cannot be carried out.
class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void down(eng::Vec2 p) = 0;
    virtual void move(eng::Vec2 p) = 0;
    virtual void up(eng::Vec2 p) = 0;
    virtual void cancel(eng::Vec2 p) = 0;
    virtual void keyBack() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual bool hostCallback(const std::string& name, const std::string& arg,
                              std::string& error) = 0;
    virtual bool writeDump(const std::string& path, std::string& error) = 0;
    virtual bool screenshot(const std::string& path, std::string& error) = 0;
    // The game has ended its loop: nothing more is carried out.
    virtual bool ended() const = 0;
};

// Plays parsed commands frame by frame. The owner runs the frames: before
// each one it calls beforeFrame() (the input due before it), then, unless
// finished(), runs the frame and calls afterFrame() (a dump or screenshot
// right after a wait sees that frame).
class ScriptPlayer {
  public:
    ScriptPlayer(std::vector<ScriptCommand> cmds, double frameSeconds);
    bool beforeFrame(InputSink& sink);
    bool afterFrame(InputSink& sink);
    // Every command has been carried out and no wait is left.
    bool finished() const { return waiting_ == 0 && next_ >= cmds_.size(); }
    // "line N: ..." after a command failed.
    const std::string& error() const { return error_; }

  private:
    // Carries out the next piece of the current command.
    bool step(InputSink& sink);

    std::vector<ScriptCommand> cmds_;
    double frameSeconds_;
    size_t next_ = 0;
    long phase_ = 0;  // progress inside a tap or drag
    long waiting_ = 0;
    double owed_ = 0;
    eng::Vec2 last_;  // where the finger last was, for a bare `cancel`
    std::string error_;
};

// Runs the commands headless; stops early when the game ends its loop.
// Returns false with a message naming the line if a command cannot be
// carried out.
bool runScript(Harness& h, const std::vector<ScriptCommand>& cmds, std::string& error);
