/*
 * Defines the game's global variables and the small helpers for sprites, taps and sound that the
 * scenes call. One macro list is expanded three times, into definitions, a reset and a JSON dump,
 * so the three cannot drift apart. The helpers' sounds go through playOnce; playSFX and
 * Appreciation keep the returned id in SFX, the single slot StopSFX can stop, while the other
 * callers drop it.
 */
#include "app/Globals.h"

#include <nlohmann/json.hpp>

#include "engine/actions/Action.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Resettable.h"
#include "engine/core/Sprite.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"

// Every global with its load value: the one list that resets and dumps them,
// so a new global is added in one place.
#define SHAADI_GLOBALS(X)          \
    X(int, Music, 1)               \
    X(int, whichLevel, 0)          \
    X(unsigned int, SFX, 0)        \
    X(bool, isIphone5, false)      \
    X(int, WhichHairTouch, 0)      \
    X(int, WhichBlushTouch, 0)     \
    X(int, WhichEyeShadowTouch, 0) \
    X(int, WhichEyeLashTouch, 0)   \
    X(int, WhichLipstickTouch, 0)  \
    X(int, WhichEyeBallTouch, 0)   \
    X(int, WhichNecklaceTouch, 0)  \
    X(int, WhichEaringTouch, 0)    \
    X(int, WhichDressTouch, 0)     \
    X(int, WhichBindiTouch, 0)     \
    X(int, WhichNoseRingTouch, 0)

#define SHAADI_DEFINE_GLOBAL(type, name, initial) type name = initial;
SHAADI_GLOBALS(SHAADI_DEFINE_GLOBAL)
#undef SHAADI_DEFINE_GLOBAL

void resetGlobals() {
#define SHAADI_RESET_GLOBAL(type, name, initial) name = initial;
    SHAADI_GLOBALS(SHAADI_RESET_GLOBAL)
#undef SHAADI_RESET_GLOBAL
}

nlohmann::json globalsJson() {
    nlohmann::json j = nlohmann::json::object();
// The stringised name is the JSON key, so renaming a variable also renames its entry in the dump.
#define SHAADI_DUMP_GLOBAL(type, name, initial) j[#name] = name;
    SHAADI_GLOBALS(SHAADI_DUMP_GLOBAL)
#undef SHAADI_DUMP_GLOBAL
    return j;
}

namespace {
const eng::Resettable kGlobalsReset{"game globals", resetGlobals};
}  // namespace

namespace {
eng::SoundEngine& sound() {
    return eng::Director::instance().sound();
}

unsigned playOnce(const std::string& file) {
    return sound().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
}  // namespace

bool isLandscape() {
    eng::View* v = eng::Director::instance().getOpenGLView();
    if (!v) return false;
    eng::Size f = v->getFrameSize();
    return f.width > f.height;
}

eng::Vec2 frameCentre() {
    return LP(eng::Vec2{512, 384}, eng::Vec2{384, 512});
}

eng::Sprite* createSprite(eng::Node* parent, const std::string& file, eng::Vec2 position,
                          unsigned z, float scaleX, float scaleY) {
    auto* s = eng::Sprite::create(file);
    if (parent) parent->addChild(s, static_cast<int>(z));
    s->setPosition(position);
    s->setScaleX(scaleX);
    s->setScaleY(scaleY);
    return s;
}

void TapEffect(eng::Node* node) {
    if (!node) return;
    // The scale read here is the one the bounce ends on: 1.0 grows to 1.1 in 0.2 s and is back at
    // 1.0 after 0.4 s.
    float s = node->getScale();
    float up = static_cast<float>(static_cast<double>(s) + 0.1);
    node->runAction(eng::act::sequence(eng::act::scaleTo(0.2f, up), eng::act::scaleTo(0.2f, s)));
}

void TapItem() {
    playOnce("buttonup.mp3");
}
void TapButton() {
    playOnce("buttonup.mp3");
}
void playSound(const std::string& file) {
    playOnce(file);
}
void playSFX(const std::string& file) {
    // Replaces the id of an effect that may still be playing, which StopSFX then can no longer
    // reach.
    SFX = playOnce(file);
}

void StopSFX() {
    sound().stopEffect(SFX);
}

// With celebrate set, position is ignored and no praise is played; the particles sit at a fixed
// place for each orientation.
void setParticle(eng::Node* parent, eng::Vec2 position, bool celebrate) {
    playOnce("sparkle.mp3");
    if (celebrate) {
        auto* p = eng::ParticleSystem::create("flowerFall_Main1.plist");
        if (parent) parent->addChild(p, 1000);
        p->setScaleY(-1);
        p->setPosition(LP(512, 384), LP(888, 1144));
        return;
    }
    auto* p = eng::ParticleSystem::create("ToolCompleteParticle.plist");
    if (parent) parent->addChild(p, 1000);
    p->setPosition(position);
    Appreciation();
}

void Appreciation() {
    StopSFX();
    static const char* const kPraise[] = {"fantastic.mp3", "Good Job.mp3",   "Nice.mp3",
                                          "Osm.mp3",       "verry good.mp3", "well done.mp3"};
    // Six of the ten remainders pick a clip: a draw of 42 gives 2 and Nice.mp3, 47 gives 7 and
    // silence, leaving SFX at the id just stopped.
    uint32_t r = eng::Random::instance().next() % 10;
    if (r < 6) SFX = playOnce(kPraise[r]);
}
