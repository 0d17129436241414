// The sound engine: one background music track and any number of effects.
// Effect ids start at 1; stopping an unknown or finished id, or playing an
// empty name, does nothing. Backends: SDL2_mixer, and a recording engine
// for headless runs that logs every call with its arguments.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Decoded sounds an engine keeps (streamed music counts with no bytes).
struct LoadedSounds {
    int sounds = 0;
    long long soundBytes = 0;
};

class SoundEngine {
  public:
    virtual ~SoundEngine() = default;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float v) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void end() {}
    // Sounds are decoded on first play and kept until the director, at a
    // scene switch, lets go of every one that is not playing.
    virtual void releaseUnused() {}
    virtual LoadedSounds loaded() const { return {}; }
};

// Plays nothing and remembers only the volumes: the engine when there is
// no sound at all.
class SilentSoundEngine : public SoundEngine {
  public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void setBackgroundMusicVolume(float v) override { music_ = v; }
    float getBackgroundMusicVolume() const override { return music_; }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float v) override { effects_ = v; }
    float getEffectsVolume() const override { return effects_; }

  private:
    float music_ = 1.0f;
    float effects_ = 1.0f;
};

struct SoundCall {
    double t = 0;
    std::string op;  // "music.play", "effect.play", ...
    std::string file;
    bool loop = false;
    unsigned id = 0;
    float volume = 0;
};

// Records calls; optionally forwards them to a real engine.
class RecordingSoundEngine : public SoundEngine {
  public:
    explicit RecordingSoundEngine(std::function<double()> clock, SoundEngine* forward = nullptr)
        : clock_(std::move(clock)), forward_(forward) {}
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float v) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float v) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    // Not a game call: passed on, never recorded.
    void releaseUnused() override {
        if (forward_) forward_->releaseUnused();
    }
    LoadedSounds loaded() const override { return forward_ ? forward_->loaded() : LoadedSounds{}; }

    // The latest calls (a bounded tail: see kCapacity) and how many older
    // ones were let go.
    static constexpr size_t kCapacity = 50000;
    const std::vector<SoundCall>& calls() const { return calls_; }
    long dropped() const { return dropped_; }
    std::string musicFile() const { return music_; }
    bool musicPlaying() const { return musicPlaying_; }

  private:
    SoundCall& log(const char* op);
    std::function<double()> clock_;
    SoundEngine* forward_;
    std::vector<SoundCall> calls_;
    long dropped_ = 0;
    unsigned nextId_ = 1;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::string music_;
    bool musicPlaying_ = false;
};

}  // namespace eng
