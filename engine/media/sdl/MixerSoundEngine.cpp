/*
 * Plays music and effects through SDL_mixer. open brings up the audio device, falling back to a
 * silent driver, and the engine then keeps loaded files by name in chunks_ and music_ until
 * releaseUnused or the destructor frees them. An effect id leads to its sound through channels_,
 * whose index is the mixer's channel number: playEffect writes the slot and channelOf searches for
 * it. A file that fails to load stays in its map as a null pointer, so code that walks the maps
 * has to expect nulls.
 */
#include "engine/media/sdl/MixerSoundEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/media/Assets.h"

namespace eng {

namespace {

constexpr int kChannels = 32;

bool openDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("Mix_OpenAudio: ") + Mix_GetError();
        // Undoes the init above, so that a second attempt starts the audio subsystem afresh and
        // reads SDL_AUDIODRIVER again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Nothing to play on: no sound card and no sound server. Probing ALSA then
// only fills the terminal with its complaints before the fallback.
bool nothingToPlayOn() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (::getenv("SDL_AUDIODRIVER") || ::getenv("PULSE_SERVER")) return false;
    if (fs::exists("/dev/snd", ec)) return false;
    if (const char* run = ::getenv("XDG_RUNTIME_DIR")) {
        const fs::path dir(run);
        if (fs::exists(dir / "pulse" / "native", ec) || fs::exists(dir / "pipewire-0", ec))
            return false;
    }
    return true;
}

int toMixVolume(float v) {
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.3 gives 38.4, then 38.9, and
    // is cut to 38, while 0.7 gives 89.6, then 90.1, and becomes 90.
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<MixerSoundEngine> MixerSoundEngine::open(std::string& error) {
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (nothingToPlayOn()) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!openDevice(error)) {
        // No sound card (CI, a container): the dummy driver still runs the
        // mixer, so the game behaves the same, silently.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string again;
        if (!openDevice(again)) {
            error += "; dummy driver: " + again;
            Mix_Quit();
            return nullptr;
        }
    }
    std::unique_ptr<MixerSoundEngine> e(new MixerSoundEngine());
    const char* drv = SDL_GetCurrentAudioDriver();
    e->driver_ = drv ? drv : "";
    Mix_AllocateChannels(kChannels);
    e->channels_.resize(kChannels);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    return e;
}

MixerSoundEngine::~MixerSoundEngine() {
    // Playback stops first, then the sounds are freed, and the device closes after that, since
    // chunks and music must be freed while the mixer is still open.
    end();
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [name, m] : music_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSoundEngine::end() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
}

void MixerSoundEngine::releaseUnused() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // A file that failed stays known as failed, so it is reported once.
        bool playing = !it->second;
        // Both tests are needed: Mix_GetChunk may still name the last chunk of a channel that has
        // finished. Paused channels count as playing, so a paused effect keeps its chunk.
        for (int c = 0; c < static_cast<int>(channels_.size()) && !playing; ++c)
            playing = Mix_Playing(c) && Mix_GetChunk(c) == it->second;
        if (playing) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second);
        it = chunks_.erase(it);
    }
    for (auto it = music_.begin(); it != music_.end();) {
        // musicFile_ is not reset when a track ends, so the name alone does not show that it is
        // playing.
        if (!it->second || (it->first == musicFile_ && Mix_PlayingMusic())) {
            ++it;
            continue;
        }
        Mix_FreeMusic(it->second);
        it = music_.erase(it);
    }
}

LoadedSounds MixerSoundEngine::loaded() const {
    LoadedSounds l;
    for (const auto& [name, c] : chunks_) {
        if (!c) continue;
        ++l.sounds;
        l.soundBytes += c->alen;
    }
    for (const auto& [name, m] : music_)
        if (m) ++l.sounds;
    return l;
}

// --- music -----------------------------------------------------------------

void MixerSoundEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) return;
    auto it = music_.find(file);
    if (it == music_.end()) {
        Mix_Music* m = Mix_LoadMUS(Assets::instance().pathOf(file).c_str());
        if (!m) Assets::instance().recordMiss(file, std::string("music: ") + Mix_GetError());
        it = music_.emplace(file, m).first;
    }
    if (!it->second) return;
    // Mix_PlayMusic counts plays, so 1 means once; Mix_PlayChannel in playEffect counts repeats,
    // where 0 means once. In both, -1 loops without end.
    if (Mix_PlayMusic(it->second, loop ? -1 : 1) == 0) {
        musicFile_ = file;
        Mix_VolumeMusic(toMixVolume(musicVolume_));
    }
}

void MixerSoundEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
}
void MixerSoundEngine::pauseBackgroundMusic() {
    Mix_PauseMusic();
}
void MixerSoundEngine::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

void MixerSoundEngine::setBackgroundMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    Mix_VolumeMusic(toMixVolume(musicVolume_));
}

bool MixerSoundEngine::isMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}
bool MixerSoundEngine::isMusicPaused() const {
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() != 0;
}

// --- effects ---------------------------------------------------------------

Mix_Chunk* MixerSoundEngine::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(Assets::instance().pathOf(file).c_str());
    if (!c) Assets::instance().recordMiss(file, std::string("effect: ") + Mix_GetError());
    chunks_.emplace(file, c);
    return c;
}

int MixerSoundEngine::channelOf(unsigned id) const {
    if (id == 0) return -1;
    // A slot keeps its id after the sound has ended, until the channel is reused, so a match
    // counts only while the channel is still playing or paused.
    for (int c = 0; c < static_cast<int>(channels_.size()); ++c)
        if (channels_[size_t(c)].id == id) return Mix_Playing(c) ? c : -1;
    return -1;
}

void MixerSoundEngine::applyVolume(int c) {
    // Master volume and gain multiply: 0.5 and 0.5 give 0.25, which is 32 of 128.
    Mix_Volume(c, toMixVolume(effectsVolume_ * channels_[size_t(c)].gain));
}

unsigned MixerSoundEngine::playEffect(const std::string& file, bool loop, float /*pitch*/,
                                      float pan, float gain) {
    if (file.empty()) return 0;
    // Every named request gets its id, playable or not, so ids are the same
    // sequence as the recording engine's.
    unsigned id = nextId_++;
    Mix_Chunk* c = chunk(file);
    if (!c) return id;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(channels_.size())) return id;  // every channel busy
    // Replaces the id of the sound that had this channel before, so the old id no longer finds
    // anything. The gain is kept for setEffectsVolume to apply again.
    channels_[size_t(ch)] = {id, std::clamp(gain, 0.0f, 1.0f)};
    applyVolume(ch);
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning lowers the far side and leaves the near one full: a pan of 0.5 gives left 127 and
    // right 255, and 0 gives 255 on both.
    auto left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - p));
    auto right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + p));
    Mix_SetPanning(ch, left, right);
    return id;
}

void MixerSoundEngine::stopEffect(unsigned id) {
    int c = channelOf(id);
    if (c >= 0) Mix_HaltChannel(c);
}
void MixerSoundEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
}
void MixerSoundEngine::pauseAllEffects() {
    Mix_Pause(-1);
}
void MixerSoundEngine::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerSoundEngine::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    for (int c = 0; c < static_cast<int>(channels_.size()); ++c)
        applyVolume(c);
}

bool MixerSoundEngine::isEffectPlaying(unsigned id) const {
    // A paused effect counts as playing too.
    return channelOf(id) >= 0;
}
bool MixerSoundEngine::isEffectPaused(unsigned id) const {
    int c = channelOf(id);
    return c >= 0 && Mix_Paused(c) != 0;
}

}  // namespace eng
