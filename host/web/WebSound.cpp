/*
 * Passes each sound request on to the page's script and keeps the little state the engine must
 * answer for: the two volumes and the next effect id. File names are first turned into asset
 * paths, and an empty name plays nothing.
 */
#include "host/web/WebSound.h"

#include <algorithm>

#include "engine/media/Assets.h"

// Implemented in shaadi.js.
extern "C" {
// The paths passed here come from temporary strings that die when the call returns, so the script
// has to copy the text during the call.
void shaadi_audio_music_play(const char* path, int loop);
void shaadi_audio_music_stop();
void shaadi_audio_music_pause();
void shaadi_audio_music_resume();
void shaadi_audio_music_volume(float v);
void shaadi_audio_effect_play(unsigned id, const char* path, int loop, float pitch, float pan,
                              float gain);
void shaadi_audio_effect_stop(unsigned id);
void shaadi_audio_effects_stop();
void shaadi_audio_effects_pause();
void shaadi_audio_effects_resume();
void shaadi_audio_effects_volume(float v);
}

namespace {
std::string pathOf(const std::string& file) {
    return eng::Assets::instance().pathOf(file);
}
}  // namespace

void WebSoundEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) return;
    shaadi_audio_music_play(pathOf(file).c_str(), loop ? 1 : 0);
}
void WebSoundEngine::stopBackgroundMusic() {
    shaadi_audio_music_stop();
}
void WebSoundEngine::pauseBackgroundMusic() {
    shaadi_audio_music_pause();
}
void WebSoundEngine::resumeBackgroundMusic() {
    shaadi_audio_music_resume();
}
void WebSoundEngine::setBackgroundMusicVolume(float v) {
    // Stored after clamping, so the getter reports what was really set: 1.5 is kept as 1.
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    shaadi_audio_music_volume(musicVolume_);
}
unsigned WebSoundEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    // 0 means that nothing plays; ids count up from 1, so stopEffect can ignore 0.
    if (file.empty()) return 0;
    unsigned id = nextId_++;
    shaadi_audio_effect_play(id, pathOf(file).c_str(), loop ? 1 : 0, pitch, pan, gain);
    return id;
}
void WebSoundEngine::stopEffect(unsigned id) {
    if (id) shaadi_audio_effect_stop(id);
}
void WebSoundEngine::stopAllEffects() {
    shaadi_audio_effects_stop();
}
void WebSoundEngine::pauseAllEffects() {
    shaadi_audio_effects_pause();
}
void WebSoundEngine::resumeAllEffects() {
    shaadi_audio_effects_resume();
}
void WebSoundEngine::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    shaadi_audio_effects_volume(effectsVolume_);
}
