// Command-line options of the `shaadi` executable.
#pragma once

#include <string>

#include "host/Harness.h"

struct RunOptions {
    bool headless = false;
    HarnessOptions harness;
    bool seedGiven = false;
    std::string script;     // --script FILE
    std::string record;     // --record FILE (window): the session as a script
    std::string finalDump;  // --final-dump FILE: a dump when the run ends
    double seconds = -1;    // --seconds S: headless run length without a script
    bool autoplay = false;  // --autoplay: the game plays itself to the bedroom's end
};

// Returns false with a message on a bad command line; `help` is set for --help.
bool parseOptions(int argc, char** argv, RunOptions& out, std::string& error, bool& help);
const char* usageText();
