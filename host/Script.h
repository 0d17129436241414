// Scripted runs: one command a line, '#' starts a comment. Parsing is done
// up front, so a malformed line fails the run before anything happens.
#pragma once

#include <string>
#include <vector>

class Harness;

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<double> nums;
    std::vector<std::string> words;
};

// Parses the whole script; on failure returns false with "line N: ..." in error.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// The whole frames an `advance` of `seconds` runs. The clock moves in whole
// frames; what one advance cannot use is kept in `owed` for the next, so a
// script's seconds add up (0.125 twice is 15 frames of 1/60 s, not 16).
long advanceFrames(double seconds, double frameSeconds, double& owed);

// Runs the commands; stops early when the game ends its loop. Returns false
// with a message naming the line if a command cannot be carried out.
bool runScript(Harness& h, const std::vector<ScriptCommand>& cmds, std::string& error);
