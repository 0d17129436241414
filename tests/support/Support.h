// What the scenario tests share: where they may write, and counts over the
// recorded sound calls.
#pragma once

#include <filesystem>
#include <string>

#include "engine/media/Sound.h"

namespace testsupport {

// A folder under the build tree for the files a test leaves behind
// (created on first use); never the current folder.
inline std::string outputDir() {
    static const std::string dir = [] {
        std::filesystem::create_directories(SHAADI_TEST_OUT);
        return std::string(SHAADI_TEST_OUT);
    }();
    return dir;
}
inline std::string outputPath(const std::string& name) {
    return outputDir() + "/" + name;
}

// How many times `file` was started as an effect at or after game time `after`.
inline int plays(const eng::RecordingSoundEngine& sound, const std::string& file,
                 double after = 0) {
    int n = 0;
    for (const auto& c : sound.calls())
        n += c.op == "effect.play" && c.file == file && c.t >= after;
    return n;
}

}  // namespace testsupport
