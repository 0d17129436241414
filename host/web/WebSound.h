// The page's sound engine on Web Audio (host/web/shaadi.js). MP3s are
// decoded by the browser once and cached by name. The browser keeps sound
// off until the first gesture: music asked for before it waits and starts
// then; effects from before it are dropped (they would all sound at once).
#pragma once

#include "engine/media/Sound.h"

class WebSoundEngine : public eng::SoundEngine {
  public:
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

  private:
    float musicVolume_ = 1, effectsVolume_ = 1;
    unsigned nextId_ = 1;
};
