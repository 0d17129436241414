// A point-emitter particle system (gravity mode) loaded from an XML property
// list. Particles live in the system's own content space, so scaling and
// moving the node moves them all. Its random draws come from a stream of its
// own, seeded deterministically, so effects do not disturb the game's draws.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace eng {

struct ParticleSettings {
    int maxParticles = 100;
    float duration = -1;                   // seconds; -1 emits for ever
    float emissionRate = 0;                // particles per second; 0 = max / lifespan
    float angle = 90, angleVariance = 0;   // degrees, counter-clockwise from +x
    float speed = 100, speedVariance = 0;  // design units per second
    Vec2 gravity;
    Vec2 positionVariance;
    float life = 1, lifeVariance = 0;  // seconds
    float startSize = 10, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1 = same as start
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{};
    BlendFunc blend{blend::SrcAlpha, blend::OneMinusSrcAlpha};
    std::string texture;  // image file name; empty = a plain square
};

struct Particle {
    Vec2 pos, dir;
    float radialAccel = 0, tangentialAccel = 0;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
};

class ParticleSystem : public Node {
  public:
    // Loads the file; a missing or broken file gives an empty system that
    // never emits (and one log line).
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithSettings(const ParticleSettings& s);
    ParticleSystem();

    bool loadFile(const std::string& file);
    const std::string& getFile() const { return file_; }
    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    // The settings scenes change after loading.
    void setStartSize(float s) { settings_.startSize = s; }
    void setSpeedVar(float v) { settings_.speedVariance = v; }
    void setAngleVar(float v) { settings_.angleVariance = v; }
    void setGravity(Vec2 g) { settings_.gravity = g; }
    void setPosVar(Vec2 v) { settings_.positionVariance = v; }
    void setStartColor(Color4F c) { settings_.startColor = c; }
    void setEndColor(Color4F c) { settings_.endColor = c; }
    void setDuration(float d) { settings_.duration = d; }

    // Emission starts when loaded. stop() ends emission (live particles
    // finish their lives); reset() restarts emission and drops live ones.
    void start();
    void stop();
    void reset();
    bool isEmitting() const { return emitting_; }
    bool isValid() const { return valid_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void update(float dt) override;
    void onEnter() override;
    void draw(RenderContext& ctx, const Affine& world) override;
    const char* typeName() const override { return "ParticleSystem"; }
    void dumpFields(nlohmann::json& out) const override;
    void addTextures(std::vector<int>& out) const override;

    // Seeds every particle stream created afterwards (the director does this
    // from --seed).
    static void setSeedBase(uint32_t seed);

  private:
    void emitOne();
    // The settings' picture as an interned id, looked up again only when
    // the settings name another picture.
    int textureId() const;
    float rnd(float variance);  // uniform in [-variance, variance]

    std::string file_;
    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool valid_ = false;
    float elapsed_ = 0, emitCounter_ = 0;
    std::mt19937 rng_;
    mutable std::string idName_;
    mutable int id_ = 0;
};

}  // namespace eng
