/*
 * Writes down sound calls with their time in a bounded list, and passes them on to another engine
 * when one was given. log adds an entry and the methods fill in the fields that matter to them,
 * while volumes and music state are kept here so that they can be read back without a forward
 * engine.
 */
#include "engine/media/Sound.h"

#include "engine/core/Bounded.h"
#include "engine/media/Assets.h"

namespace eng {

SoundCall& RecordingSoundEngine::log(const char* op) {
    SoundCall c;
    c.t = clock_ ? clock_() : 0;
    c.op = op;
    appendBounded(calls_, std::move(c), kCapacity, dropped_);
    // The reference points into calls_, so a caller must fill in its fields before the next log
    // call, which may move or drop entries.
    return calls_.back();
}

// Headless runs check each sound as the window's mixer would load it, so a
// broken file shows among the dump's missing assets.
void RecordingSoundEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Assets::instance().checkSound(file);
    auto& c = log("music.play");
    c.file = file;
    c.loop = loop;
    music_ = file;
    musicPlaying_ = !file.empty();
    if (forward_) forward_->playBackgroundMusic(file, loop);
}

void RecordingSoundEngine::stopBackgroundMusic() {
    log("music.stop");
    musicPlaying_ = false;
    if (forward_) forward_->stopBackgroundMusic();
}

void RecordingSoundEngine::pauseBackgroundMusic() {
    log("music.pause");
    if (forward_) forward_->pauseBackgroundMusic();
}

void RecordingSoundEngine::resumeBackgroundMusic() {
    log("music.resume");
    if (forward_) forward_->resumeBackgroundMusic();
}

void RecordingSoundEngine::setBackgroundMusicVolume(float v) {
    log("music.volume").volume = v;
    musicVolume_ = v;
    if (forward_) forward_->setBackgroundMusicVolume(v);
}

unsigned RecordingSoundEngine::playEffect(const std::string& file, bool loop, float pitch,
                                          float pan, float gain) {
    Assets::instance().checkSound(file);
    // With a forward engine, its id is the one recorded and returned, so that a later stopEffect
    // names the same sound there. Otherwise ids count up from 1, and an empty name gets 0 without
    // using up a number.
    unsigned id = forward_ ? forward_->playEffect(file, loop, pitch, pan, gain) : 0;
    if (!forward_) id = file.empty() ? 0 : nextId_++;
    auto& c = log("effect.play");
    c.file = file;
    c.loop = loop;
    c.id = id;
    return id;
}

void RecordingSoundEngine::stopEffect(unsigned id) {
    log("effect.stop").id = id;
    if (forward_) forward_->stopEffect(id);
}

void RecordingSoundEngine::stopAllEffects() {
    log("effect.stopAll");
    if (forward_) forward_->stopAllEffects();
}

void RecordingSoundEngine::pauseAllEffects() {
    log("effect.pauseAll");
    if (forward_) forward_->pauseAllEffects();
}

void RecordingSoundEngine::resumeAllEffects() {
    log("effect.resumeAll");
    if (forward_) forward_->resumeAllEffects();
}

void RecordingSoundEngine::setEffectsVolume(float v) {
    log("effect.volume").volume = v;
    effectsVolume_ = v;
    if (forward_) forward_->setEffectsVolume(v);
}

}  // namespace eng
