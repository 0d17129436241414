// Runs the built `shaadi` binary, for the checks that are about the binary
// itself: its options, its dump writer, its window, record and replay.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace accept {

struct Exit {
    int status = -1;  // the exit status, -1 when it did not exit normally
    std::string out, err;
};

// Runs the binary with `args` (and `env`, "NAME=value" each) from `dir`.
Exit runShaadi(const std::vector<std::string>& args, const std::string& dir,
               const std::vector<std::string>& env = {});

// The same in a window on an X server of its own under xvfb-run. Leak
// checking is off: X11, dbus and the GL driver keep allocations to the end of
// the process (the renderer and the game are leak-checked in-process).
// `server` is the X display number tried first, one per test so that runs
// in parallel do not race for the same one.
Exit runWindow(int server, const std::vector<std::string>& args, const std::string& dir,
               const std::vector<std::string>& env = {});
bool haveXvfb();

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
// A dump file as JSON (null when it is absent or not JSON).
nlohmann::json readJson(const std::string& path);

}  // namespace accept
