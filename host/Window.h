// The desktop window: SDL2 with a GLES 2.0 context, mouse as the finger,
// Escape / Backspace as the back key, focus as background / foreground.
#pragma once

#include "host/Options.h"

// Plays the game in a window until it is closed or the game ends its loop.
// Returns the process exit status.
int runWindow(const RunOptions& options);
