// The sound engine contract, run on every backend: the recording engine and
// SDL2_mixer on the dummy device. Then what only a real device shows: ids
// map to channels only while they play, pause and resume reach the mixer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/media/Assets.h"
#include "engine/media/Sound.h"
#ifdef SHAADI_HAVE_MIXER
#include "engine/media/sdl/MixerSoundEngine.h"
#endif

namespace {

// A mono 16-bit WAV of a sine tone.
void writeWav(const std::string& path, double seconds) {
    // The sample count is the length in seconds times the rate, cut to a whole number: 0.02 s
    // gives 441 samples, 3 s gives 66150.
    const int rate = 22050;
    const auto n = static_cast<uint32_t>(seconds * rate);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Both helpers write the bytes as they lie in memory, so the header is correct only on a
    // little-endian host, which is the order WAV uses.
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts all that follows this field: 36 bytes of header plus 2 per sample, so
    // 918 for the 441-sample file.
    u32(36 + n * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    std::fwrite("data", 1, 4, f);
    u32(n * 2);
    // The peak of 8000 stays well inside 16 bits. Each value goes through int16_t first, because
    // converting a negative double straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < n; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    std::fclose(f);
}

// googletest calls SetUp once before the first test and TearDown once after the last, so the tests
// share these two files and must not change them.
class SoundFiles : public ::testing::Environment {
  public:
    void SetUp() override {
        char tmpl[] = "/tmp/shaadi-sound-XXXXXX";
        // mkdtemp overwrites the X characters in place, which is why the template is a writable
        // array and is copied to dir only afterwards.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        writeWav(dir + "/short.wav", 0.02);
        writeWav(dir + "/long.wav", 3.0);
        // With the root set here, the tests can name files without a path. The driver is then set
        // without overwriting, so a value already in the environment wins.
        eng::Assets::instance().setRoot(dir);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports failure through ec instead of throwing, so a failed
        // cleanup does not end the run.
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};
// The initializer runs before main, early enough for RUN_ALL_TESTS to see it. googletest takes
// ownership of the environment, so nothing here may delete it.
const auto* g_files = ::testing::AddGlobalTestEnvironment(new SoundFiles);

struct Recording {
    static std::unique_ptr<eng::SoundEngine> make() {
        return std::make_unique<eng::RecordingSoundEngine>([] { return 0.0; });
    }
};
#ifdef SHAADI_HAVE_MIXER
struct Mixer {
    static std::unique_ptr<eng::SoundEngine> make() {
        std::string err;
        auto m = eng::MixerSoundEngine::open(err);
        // A failed open shows up as a null pointer with its reason in err. This check only records
        // the failure; the ASSERT in the fixture's SetUp is what stops the test.
        EXPECT_TRUE(m) << err;
        return m;
    }
};
#endif

// Each test body below is compiled once per backend and gets a fresh engine each time, so ids
// begin at 1 again and volumes are back at their defaults.
template <class Backend>
class SoundContract : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = Backend::make();
        ASSERT_TRUE(engine_);
    }
    std::unique_ptr<eng::SoundEngine> engine_;
};

#ifdef SHAADI_HAVE_MIXER
using Backends = ::testing::Types<Recording, Mixer>;
#else
using Backends = ::testing::Types<Recording>;
#endif
TYPED_TEST_SUITE(SoundContract, Backends);

// The expected ids depend on the order of the calls. The empty name returns 0 and uses up no
// number, so the next effect gets 2 and not 3.
TYPED_TEST(SoundContract, EffectIdsStartAtOneAndEmptyNamesGetNone) {
    auto& s = *this->engine_;
    EXPECT_EQ(s.playEffect("long.wav", true, 1, 0, 1), 1u);
    EXPECT_EQ(s.playEffect("", false, 1, 0, 1), 0u);
    EXPECT_EQ(s.playEffect("short.wav", false, 1, 0, 1), 2u);
    // A file that does not exist still takes the next id and plays nothing.
    EXPECT_EQ(s.playEffect("missing.wav", false, 1, 0, 1), 3u);
    EXPECT_EQ(s.playEffect("long.wav", false, 1, 0.5f, 0.5f), 4u);
    s.stopAllEffects();
}

// There are no expectations here: the test passes if every call returns, including stops of
// unknown ids and repeated stops.
TYPED_TEST(SoundContract, DoNothingCasesNeverFail) {
    auto& s = *this->engine_;
    s.stopEffect(0);
    s.stopEffect(12345);  // never handed out
    unsigned id = s.playEffect("long.wav", false, 1, 0, 1);
    s.stopEffect(id);
    s.stopEffect(id);  // already stopped
    s.playBackgroundMusic("", true);
    s.playBackgroundMusic("missing.mp3", true);
    s.pauseBackgroundMusic();
    s.resumeBackgroundMusic();
    s.stopBackgroundMusic();
    s.stopBackgroundMusic();
    s.pauseAllEffects();
    s.resumeAllEffects();
    s.stopAllEffects();
    s.end();
}

TYPED_TEST(SoundContract, VolumesReadBackWhatWasSet) {
    auto& s = *this->engine_;
    // The defaults have to be read before the loop, since it overwrites both volumes.
    EXPECT_FLOAT_EQ(s.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(s.getEffectsVolume(), 1.0f);
    for (float v : {0.0f, 0.25f, 1.0f}) {
        s.setBackgroundMusicVolume(v);
        s.setEffectsVolume(v);
        EXPECT_FLOAT_EQ(s.getBackgroundMusicVolume(), v);
        EXPECT_FLOAT_EQ(s.getEffectsVolume(), v);
    }
}

TYPED_TEST(SoundContract, MusicPlaysPausesResumesAndStops) {
    auto& s = *this->engine_;
    s.playBackgroundMusic("long.wav", true);
    s.pauseBackgroundMusic();
    s.resumeBackgroundMusic();
    s.setBackgroundMusicVolume(0.5f);
    s.stopBackgroundMusic();
    // The volume belongs to the engine and not to the track, so a value set during playback is
    // still there after the stop.
    EXPECT_FLOAT_EQ(s.getBackgroundMusicVolume(), 0.5f);
}

#ifdef SHAADI_HAVE_MIXER

class MixerDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string err;
        mixer_ = eng::MixerSoundEngine::open(err);
        ASSERT_TRUE(mixer_) << err;
    }
    // Waits (bounded) until `done` holds; the dummy device plays in real time.
    template <class F>
    bool eventually(F done) {
        for (int i = 0; i < 500 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The condition is evaluated once more after at most 500 waits of 10 ms, about 5 s, so a
        // change during the last wait still counts.
        return done();
    }
    std::unique_ptr<eng::MixerSoundEngine> mixer_;
};

// The variable is process-wide, so it is set back to dummy at the end for the tests that open a
// mixer later.
TEST(MixerFallback, WithoutAUsableDeviceItOpensTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string err;
    auto m = eng::MixerSoundEngine::open(err);
    ASSERT_TRUE(m) << err;
    EXPECT_EQ(m->driver(), "dummy");
    unsigned id = m->playEffect("long.wav", false, 1, 0, 1);
    EXPECT_TRUE(m->isEffectPlaying(id));
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(MixerDevice, EffectsPlayStopPauseAndResume) {
    auto& m = *mixer_;
    EXPECT_FALSE(m.driver().empty());
    unsigned a = m.playEffect("long.wav", true, 1, 0, 1);
    unsigned b = m.playEffect("long.wav", false, 1, -1, 1);
    EXPECT_TRUE(m.isEffectPlaying(a));
    EXPECT_TRUE(m.isEffectPlaying(b));
    m.pauseAllEffects();
    EXPECT_TRUE(m.isEffectPaused(a));
    EXPECT_TRUE(m.isEffectPaused(b));
    m.resumeAllEffects();
    EXPECT_FALSE(m.isEffectPaused(a));
    m.stopEffect(a);
    EXPECT_FALSE(m.isEffectPlaying(a));
    EXPECT_TRUE(m.isEffectPlaying(b));
    m.stopAllEffects();
    EXPECT_FALSE(m.isEffectPlaying(b));
    // The missing file does get an id, but that id maps to no playing channel.
    EXPECT_FALSE(m.isEffectPlaying(m.playEffect("missing.wav", false, 1, 0, 1)));
}

TEST_F(MixerDevice, AFinishedIdNeverStopsTheSoundThatTookItsChannel) {
    auto& m = *mixer_;
    unsigned first = m.playEffect("short.wav", false, 1, 0, 1);
    // short.wav lasts only 20 ms; the test has to wait until its channel is free before it starts
    // the next sound.
    ASSERT_TRUE(eventually([&] { return !m.isEffectPlaying(first); }));
    unsigned next = m.playEffect("long.wav", false, 1, 0, 1);  // the same free channel
    m.stopEffect(first);
    EXPECT_TRUE(m.isEffectPlaying(next));
    m.stopEffect(next);
    EXPECT_FALSE(m.isEffectPlaying(next));
}

TEST_F(MixerDevice, MusicStateReachesTheMixer) {
    auto& m = *mixer_;
    m.playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(m.isMusicPlaying());
    m.pauseBackgroundMusic();
    EXPECT_TRUE(m.isMusicPaused());
    m.resumeBackgroundMusic();
    EXPECT_FALSE(m.isMusicPaused());
    m.stopBackgroundMusic();
    EXPECT_FALSE(m.isMusicPlaying());
    m.playBackgroundMusic("missing.mp3", true);
    EXPECT_FALSE(m.isMusicPlaying());
}

TEST_F(MixerDevice, TheRecordingEngineForwardsAndKeepsTheRealIds) {
    // The recorder gets a plain pointer to the mixer. It is a local, so it is gone before the
    // fixture releases mixer_.
    eng::RecordingSoundEngine rec([] { return 0.0; }, mixer_.get());
    unsigned id = rec.playEffect("long.wav", true, 1, 0, 1);
    EXPECT_EQ(id, 1u);
    EXPECT_TRUE(mixer_->isEffectPlaying(id));
    rec.stopEffect(id);
    EXPECT_FALSE(mixer_->isEffectPlaying(id));
    // Only the play and the stop went through the recorder; the isEffectPlaying queries went
    // straight to the mixer and leave no entry.
    ASSERT_EQ(rec.calls().size(), 2u);
    EXPECT_EQ(rec.calls()[0].id, 1u);
}

#endif

}  // namespace
