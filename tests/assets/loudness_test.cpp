// Every sound of the pack, decoded as a player's device would (mpg123), plays
// at one loudness with the music and never clips.
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue.h"

using namespace assetgen;

namespace {

struct Level {
    double rmsDb = -200, peakDb = -200;
    size_t samples = 0;
};

// mpg123 writes the decoded samples, 16-bit signed, native order, to stdout.
Level measure(const std::string& mp3) {
    std::string cmd = "mpg123 -q -s '";
    for (char c : mp3)
        cmd += c == '\'' ? std::string("'\\''") : std::string(1, c);
    cmd += "' 2>/dev/null";
    Level l;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return l;
    double sum = 0, peak = 0;
    int16_t buf[4096];
    for (size_t n; (n = fread(buf, sizeof buf[0], 4096, p)) > 0;) {
        for (size_t k = 0; k < n; ++k) {
            const double v = buf[k] / 32768.0;
            sum += v * v;
            peak = std::max(peak, std::fabs(v));
        }
        l.samples += n;
    }
    pclose(p);
    if (l.samples == 0) return l;
    l.rmsDb = 10 * std::log10(sum / static_cast<double>(l.samples));
    l.peakDb = 20 * std::log10(std::max(peak, 1e-9));
    return l;
}

}  // namespace

TEST(Loudness, EverySoundAtOneLevelWithHeadroom) {
    if (std::system("mpg123 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "mpg123 missing";
    double quietest = 0, loudest = -200;
    std::string quietName, loudName;
    for (const Entry& e : expand()) {
        if (!isSound(e)) continue;
        SCOPED_TRACE(e.name);
        const Level l = measure(std::string(ASSETS_DIR) + "/" + e.name);
        ASSERT_GT(l.samples, 0u) << e.name << " did not decode";
        EXPECT_LT(l.peakDb, -1.0) << e.name << " peaks at " << l.peakDb << " dBFS";
        EXPECT_GT(l.rmsDb, -21.0) << e.name << " is quiet: " << l.rmsDb << " dB RMS";
        EXPECT_LT(l.rmsDb, -15.0) << e.name << " is loud: " << l.rmsDb << " dB RMS";
        if (l.rmsDb < quietest) quietest = l.rmsDb, quietName = e.name;
        if (l.rmsDb > loudest) loudest = l.rmsDb, loudName = e.name;
    }
    // speech, effects and the music within a few dB of one another
    EXPECT_LT(loudest - quietest, 3.0)
        << loudName << " " << loudest << " dB, " << quietName << " " << quietest << " dB";
}
