#include "app/Globals.h"

#include <nlohmann/json.hpp>

#include "engine/actions/Action.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"

int Music = 1;
int whichLevel = 0;
unsigned int SFX = 0;
bool isIphone5 = false;
int WhichHairTouch = 0;
int WhichBlushTouch = 0;
int WhichEyeShadowTouch = 0;
int WhichEyeLashTouch = 0;
int WhichLipstickTouch = 0;
int WhichEyeBallTouch = 0;
int WhichNecklaceTouch = 0;
int WhichEaringTouch = 0;
int WhichDressTouch = 0;
int WhichBindiTouch = 0;
int WhichNoseRingTouch = 0;

namespace {
struct Selection {
    const char* name;
    int* value;
};
const Selection kSelections[] = {
    {"WhichHairTouch", &WhichHairTouch},           {"WhichBlushTouch", &WhichBlushTouch},
    {"WhichEyeShadowTouch", &WhichEyeShadowTouch}, {"WhichEyeLashTouch", &WhichEyeLashTouch},
    {"WhichLipstickTouch", &WhichLipstickTouch},   {"WhichEyeBallTouch", &WhichEyeBallTouch},
    {"WhichNecklaceTouch", &WhichNecklaceTouch},   {"WhichEaringTouch", &WhichEaringTouch},
    {"WhichDressTouch", &WhichDressTouch},         {"WhichBindiTouch", &WhichBindiTouch},
    {"WhichNoseRingTouch", &WhichNoseRingTouch},
};

eng::SoundEngine& sound() {
    return eng::Director::instance().sound();
}

unsigned playOnce(const std::string& file) {
    return sound().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
}  // namespace

void resetGlobals() {
    Music = 1;
    whichLevel = 0;
    SFX = 0;
    isIphone5 = false;
    for (const auto& s : kSelections)
        *s.value = 0;
}

nlohmann::json globalsJson() {
    nlohmann::json j{
        {"Music", Music}, {"whichLevel", whichLevel}, {"SFX", SFX}, {"isIphone5", isIphone5}};
    for (const auto& s : kSelections)
        j[s.name] = *s.value;
    return j;
}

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
    SFX = playOnce(file);
}

void StopSFX() {
    sound().stopEffect(SFX);
}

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
    uint32_t r = eng::Random::instance().next() % 10;
    if (r < 6) SFX = playOnce(kPraise[r]);
}
