// The recording sound engine of headless runs: every call is logged with its
// arguments; effect ids start at 1; an empty file name plays nothing and
// stopping an unknown id is harmless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/Sound.h"

namespace {

TEST(RecordingSound, LogsEveryCallWithItsArguments) {
    double now = 0;
    eng::RecordingSoundEngine s([&] { return now; });
    s.playBackgroundMusic("BackGround.mp3", true);
    now = 1.5;
    unsigned a = s.playEffect("sparkle.mp3", false, 1, 0, 1);
    unsigned b = s.playEffect("rub.mp3", true, 1, 0, 1);
    unsigned none = s.playEffect("", false, 1, 0, 1);
    s.stopEffect(a);
    s.stopEffect(999);  // unknown: recorded, nothing else
    s.stopEffect(a);    // already stopped
    s.setBackgroundMusicVolume(0);
    s.setEffectsVolume(0.5f);
    s.pauseAllEffects();
    s.resumeAllEffects();
    s.stopAllEffects();
    s.pauseBackgroundMusic();
    s.resumeBackgroundMusic();
    s.stopBackgroundMusic();
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(none, 0u);
    EXPECT_FLOAT_EQ(s.getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(s.getEffectsVolume(), 0.5f);
    EXPECT_FALSE(s.musicPlaying());
    std::vector<std::string> ops;
    for (const auto& c : s.calls())
        ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<std::string>{
                       "music.play", "effect.play", "effect.play", "effect.play", "effect.stop",
                       "effect.stop", "effect.stop", "music.volume", "effect.volume",
                       "effect.pauseAll", "effect.resumeAll", "effect.stopAll", "music.pause",
                       "music.resume", "music.stop"}));
    const auto& c = s.calls();
    EXPECT_EQ(c[0].file, "BackGround.mp3");
    EXPECT_TRUE(c[0].loop);
    EXPECT_EQ(c[0].t, 0);
    EXPECT_EQ(c[2].file, "rub.mp3");
    EXPECT_TRUE(c[2].loop);
    EXPECT_EQ(c[2].id, 2u);
    EXPECT_EQ(c[2].t, 1.5);
    EXPECT_EQ(c[5].id, 999u);
    EXPECT_FLOAT_EQ(c[8].volume, 0.5f);
}

}  // namespace
