/*
 * Simulates and draws a particle effect whose settings come from a property list or from the
 * caller. Loading fills settings_ and turns emission on; entering the scene schedules update(),
 * which emits through emitOne(), moves and ages the live particles and removes the expired. draw()
 * turns the survivors into quads. A system draws from its own generator, seeded from a
 * process-wide base and a running count, so setSeedBase() has to run before the systems it should
 * affect are created.
 */
#include "engine/core/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/media/Assets.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
uint32_t g_seedBase = 1;
// More than any effect needs; a broken file cannot ask for unbounded memory.
constexpr int kMaxParticles = 10000;
uint32_t g_systems = 0;

// Reads the number at the start of the text and ignores what follows, so "12abc" gives 12. A
// missing key or text with no leading number gives def.
float num(const PlistDict& d, const char* key, float def) {
    auto it = d.find(key);
    if (it == d.end()) return def;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    // "nan", "inf" and overflowing numbers fall back to the default.
    return end == it->second.c_str() || !std::isfinite(v) ? def : v;
}

// A count or a GL enum from the file, kept inside the integer's range so
// that a broken file cannot make the conversion undefined.
template <class Int>
Int whole(const PlistDict& d, const char* key, float def, float lo, float hi) {
    return static_cast<Int>(std::clamp(num(d, key, def), lo, hi));
}

Color4F color(const PlistDict& d, const char* prefix, Color4F def) {
    std::string p = prefix;
    return {num(d, (p + "Red").c_str(), def.r), num(d, (p + "Green").c_str(), def.g),
            num(d, (p + "Blue").c_str(), def.b), num(d, (p + "Alpha").c_str(), def.a)};
}
}  // namespace

void ParticleSystem::setSeedBase(uint32_t seed) {
    g_seedBase = seed;
    g_systems = 0;
}

// With base 1 the first system is seeded with 2654435762 and the second with 2654435763, so the
// same base and order of creation replay the same streams.
ParticleSystem::ParticleSystem() : rng_(g_seedBase * 2654435761u + (++g_systems)) {
    anchor_ = {0.5f, 0.5f};
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto* p = make<ParticleSystem>();
    p->loadFile(file);
    return p;
}

ParticleSystem* ParticleSystem::createWithSettings(const ParticleSettings& s) {
    auto* p = make<ParticleSystem>();
    p->settings_ = s;
    p->valid_ = true;
    p->emitting_ = true;
    return p;
}

bool ParticleSystem::loadFile(const std::string& file) {
    file_ = file;
    // Cleared before reading, so an early return leaves a system that does not emit and that
    // start() and reset() cannot turn on.
    valid_ = false;
    emitting_ = false;
    auto& assets = Assets::instance();
    auto text = assets.readText(file);
    if (!text) {
        assets.recordMiss(file, "missing particle file");
        return false;
    }
    std::string err;
    auto dict = parsePlist(*text, err);
    if (!dict) {
        assets.recordMiss(file, "broken particle file: " + err);
        return false;
    }
    const PlistDict& d = *dict;
    ParticleSettings s;
    s.maxParticles = whole<int>(d, "maxParticles", 100, 0, static_cast<float>(kMaxParticles));
    s.duration = num(d, "duration", -1);
    s.angle = num(d, "angle", 90);
    s.angleVariance = num(d, "angleVariance", 0);
    s.speed = num(d, "speed", 100);
    s.speedVariance = num(d, "speedVariance", 0);
    s.gravity = {num(d, "gravityx", 0), num(d, "gravityy", 0)};
    s.positionVariance = {num(d, "sourcePositionVariancex", 0),
                          num(d, "sourcePositionVariancey", 0)};
    s.life = num(d, "particleLifespan", 1);
    s.lifeVariance = num(d, "particleLifespanVariance", 0);
    s.startSize = num(d, "startParticleSize", 10);
    s.startSizeVariance = num(d, "startParticleSizeVariance", 0);
    // A negative value means no size change; emitOne() tests for it before applying the variance.
    s.endSize = num(d, "finishParticleSize", -1);
    s.endSizeVariance = num(d, "finishParticleSizeVariance", 0);
    s.startSpin = num(d, "rotationStart", 0);
    s.startSpinVariance = num(d, "rotationStartVariance", 0);
    s.endSpin = num(d, "rotationEnd", 0);
    s.endSpinVariance = num(d, "rotationEndVariance", 0);
    s.radialAccel = num(d, "radialAcceleration", 0);
    s.radialAccelVariance = num(d, "radialAccelVariance", 0);
    s.tangentialAccel = num(d, "tangentialAcceleration", 0);
    s.tangentialAccelVariance = num(d, "tangentialAccelVariance", 0);
    s.startColor = color(d, "startColor", {1, 1, 1, 1});
    s.startColorVariance = color(d, "startColorVariance", {0, 0, 0, 0});
    s.endColor = color(d, "finishColor", {1, 1, 1, 0});
    s.endColorVariance = color(d, "finishColorVariance", {0, 0, 0, 0});
    s.blend.src = whole<uint32_t>(d, "blendFuncSource", blend::SrcAlpha, 0, 65535);
    s.blend.dst = whole<uint32_t>(d, "blendFuncDestination", blend::OneMinusSrcAlpha, 0, 65535);
    s.emissionRate = num(d, "emissionRate", 0);
    if (auto it = d.find("textureFileName"); it != d.end()) s.texture = it->second;
    if (s.maxParticles < 0) s.maxParticles = 0;
    // update() divides maxParticles by life when no emission rate is given, so life must stay
    // above zero.
    if (s.life <= 0) s.life = 0.01f;
    settings_ = s;
    valid_ = true;
    emitting_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    if (!s.texture.empty()) assets.imageSize(s.texture);
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::start() {
    if (!valid_) return;
    emitting_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

// Live particles go on moving and fading, because update() advances them whether or not it emits.
void ParticleSystem::stop() {
    emitting_ = false;
    elapsed_ = settings_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::reset() {
    if (!valid_) return;
    emitting_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// A zero variance takes nothing from the generator, so turning a variance on shifts the values
// drawn after it.
float ParticleSystem::rnd(float variance) {
    if (variance == 0) return 0;
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    return d(rng_) * variance;
}

// The order of the rnd() calls is part of the replay: moving one changes the effect that a given
// seed produces.
void ParticleSystem::emitOne() {
    const auto& s = settings_;
    Particle p;
    // The floor of 0.01 s keeps the divisions by t below finite, whatever the variance draws.
    p.timeToLive = std::max(0.01f, s.life + rnd(s.lifeVariance));
    // Emitted around the node's content centre.
    Vec2 centre{contentSize_.width * 0.5f, contentSize_.height * 0.5f};
    p.pos = centre + Vec2{rnd(s.positionVariance.x), rnd(s.positionVariance.y)};
    float a = degToRad(s.angle + rnd(s.angleVariance));
    float v = s.speed + rnd(s.speedVariance);
    p.dir = {std::cos(a) * v, std::sin(a) * v};
    p.radialAccel = s.radialAccel + rnd(s.radialAccelVariance);
    p.tangentialAccel = s.tangentialAccel + rnd(s.tangentialAccelVariance);
    auto clamp01 = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
    Color4F c0{clamp01(s.startColor.r + rnd(s.startColorVariance.r)),
               clamp01(s.startColor.g + rnd(s.startColorVariance.g)),
               clamp01(s.startColor.b + rnd(s.startColorVariance.b)),
               clamp01(s.startColor.a + rnd(s.startColorVariance.a))};
    Color4F c1{clamp01(s.endColor.r + rnd(s.endColorVariance.r)),
               clamp01(s.endColor.g + rnd(s.endColorVariance.g)),
               clamp01(s.endColor.b + rnd(s.endColorVariance.b)),
               clamp01(s.endColor.a + rnd(s.endColorVariance.a))};
    p.color = c0;
    float t = p.timeToLive;
    // Change per second that takes the colour from c0 to c1 over the lifetime: alpha 1 to 0 in 2 s
    // gives -0.5.
    p.deltaColor = {(c1.r - c0.r) / t, (c1.g - c0.g) / t, (c1.b - c0.b) / t, (c1.a - c0.a) / t};
    p.size = std::max(0.0f, s.startSize + rnd(s.startSizeVariance));
    float endSize = s.endSize < 0 ? p.size : std::max(0.0f, s.endSize + rnd(s.endSizeVariance));
    p.deltaSize = (endSize - p.size) / t;
    p.rotation = s.startSpin + rnd(s.startSpinVariance);
    p.deltaRotation = (s.endSpin + rnd(s.endSpinVariance) - p.rotation) / t;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    const auto& s = settings_;
    if (emitting_ && valid_) {
        // Without an emission rate, 100 particles with a life of 1 s give 100 per second, so one
        // is due every 0.01 s.
        float rate =
            s.emissionRate > 0 ? s.emissionRate : static_cast<float>(s.maxParticles) / s.life;
        if (rate > 0) {
            emitCounter_ += dt;
            float every = 1.0f / rate;
            // Time left over stays in the counter: at one particle per 0.01 s, a 0.025 s frame
            // emits two and carries 0.005 s to the next.
            while (static_cast<int>(particles_.size()) < s.maxParticles && emitCounter_ > every) {
                emitOne();
                emitCounter_ -= every;
            }
            // At the limit the waiting time is dropped; otherwise it would build up and come out
            // as a burst once particles expire.
            if (static_cast<int>(particles_.size()) >= s.maxParticles) emitCounter_ = 0;
        }
        elapsed_ += dt;
        // Tested after emitting, so a duration of 0 still gets one update of emission, and a
        // negative one never ends.
        if (s.duration >= 0 && elapsed_ >= s.duration) emitting_ = false;
    }
    Vec2 centre{contentSize_.width * 0.5f, contentSize_.height * 0.5f};
    for (auto& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        Vec2 rel = p.pos - centre;
        float len = rel.length();
        // A particle exactly at the centre has no outward direction; the zero vector avoids
        // dividing by zero and leaves only gravity acting on it.
        Vec2 radial = len > 0 ? rel / len : Vec2{};
        Vec2 tangential{-radial.y, radial.x};
        Vec2 acc = s.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.dir += acc * dt;
        p.pos += p.dir * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0; }),
                     particles_.end());
}

void ParticleSystem::draw(RenderContext& ctx, const Affine& world) {
    if (particles_.empty()) return;
    int tex = textureId();
    for (const auto& p : particles_) {
        float half = p.size * 0.5f;
        // Negated because positive rotation is clockwise, while the matrix below turns
        // counter-clockwise for a positive angle.
        float rad = -degToRad(p.rotation);
        float cs = std::cos(rad), sn = std::sin(rad);
        Affine local{cs, sn, -sn, cs, p.pos.x, p.pos.y};
        // The innermost shift puts the particle's centre, not the quad's corner, on pos, so it
        // also spins about its centre.
        Affine corner = world * local * Affine{1, 0, 0, 1, -half, -half};
        auto c = [](float x) { return static_cast<uint8_t>(std::clamp(x, 0.0f, 1.0f) * 255.0f); };
        Color3B col{c(p.color.r), c(p.color.g), c(p.color.b)};
        int op = static_cast<int>(std::clamp(p.color.a, 0.0f, 1.0f) * 255.0f);
        // Particle alpha and node opacity multiply: alpha 0.5 gives 127, and with a node opacity
        // of 128 the quad gets 127 * 128 / 255 = 63.
        ctx.quad(corner, {p.size, p.size}, tex, -1, col, op * opacity_ / 255, settings_.blend);
    }
}

int ParticleSystem::textureId() const {
    // settings() hands out a writable reference, so the name can change without notice and is
    // compared on each call.
    if (idName_ != settings_.texture) {
        idName_ = settings_.texture;
        id_ = Assets::instance().textureId(idName_);
    }
    return id_;
}

void ParticleSystem::addTextures(std::vector<int>& out) const {
    if (int id = textureId(); id > 0) out.push_back(id);
}

void ParticleSystem::dumpFields(nlohmann::json& out) const {
    out["file"] = file_;
    out["emitting"] = emitting_;
    out["particles"] = particles_.size();
}

}  // namespace eng
