// The sound engine on SDL2_mixer: one streamed music track and effects on
// 32 mixing channels. Files are asset names (Assets::pathOf); effects are
// decoded once and cached by name, MP3 through mpg123. An effect id (from 1)
// maps to a channel only while that channel still plays it, so stopping a
// finished id never stops a newer sound. An unknown file, an empty name or a
// finished id do nothing. Without a sound card it opens SDL's dummy driver.
// Pitch is not supported (SDL_mixer has no resampling per channel); pan is.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/Sound.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

class MixerSoundEngine : public SoundEngine {
  public:
    // Opens the audio device (the dummy driver if no other opens); nullptr
    // only if not even that works, with the reason in `error`.
    static std::unique_ptr<MixerSoundEngine> open(std::string& error);
    ~MixerSoundEngine() override;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float v) override;  // 0..1
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float v) override;  // 0..1
    float getEffectsVolume() const override { return effectsVolume_; }
    void end() override;
    void releaseUnused() override;
    LoadedSounds loaded() const override;

    // For tests: what the device is doing.
    bool isMusicPlaying() const;  // playing or paused
    bool isMusicPaused() const;
    bool isEffectPlaying(unsigned id) const;  // playing or paused
    bool isEffectPaused(unsigned id) const;
    const std::string& driver() const { return driver_; }

  private:
    MixerSoundEngine() = default;
    Mix_Chunk* chunk(const std::string& file);
    int channelOf(unsigned id) const;  // -1 when the id no longer plays
    void applyVolume(int channel);

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not load
    std::unordered_map<std::string, _Mix_Music*> music_;
    std::string musicFile_;
    struct Channel {
        unsigned id = 0;
        float gain = 1;
    };
    std::vector<Channel> channels_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::string driver_;
};

}  // namespace eng
