// Particle systems from property lists: the loaded settings, start / stop
// (emission ends, live particles finish their lives) / reset, a duration
// that ends emission, the settings scenes change after loading, broken files,
// and the same particles for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/ParticleSystem.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;

// Builds a property list from plain text pairs. Values are pasted in without escaping, so they
// must not contain characters such as & or <.
std::string plist(const std::map<std::string, std::string>& values) {
    std::string s = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
)";
    for (auto& [k, v] : values) {
        // The first character picks the element: a letter makes a string, as in "dot.png", and
        // anything else a real, as in "-1" or "0.5". A number must therefore not begin with a
        // letter. The cast is needed because isalpha is undefined for negative char values.
        bool text = !v.empty() && (std::isalpha(static_cast<unsigned char>(v[0])) != 0);
        s += "  <key>" + k + "</key>" + (text ? "<string>" : "<real>") + v +
             (text ? "</string>" : "</real>") + "\n";
    }
    return s + "</dict></plist>\n";
}

// 40 particles a second living 0.5 s each, straight up at 100 units/s.
std::map<std::string, std::string> fountain() {
    return {{"maxParticles", "50"},
            {"duration", "-1"},
            {"emissionRate", "40"},
            {"particleLifespan", "0.5"},
            {"angle", "90"},
            {"speed", "100"},
            {"startParticleSize", "12"},
            {"finishParticleSize", "-1"},
            {"startColorRed", "1"},
            {"startColorGreen", "0.5"},
            {"startColorBlue", "0.25"},
            {"startColorAlpha", "1"},
            {"finishColorRed", "1"},
            {"finishColorGreen", "0.5"},
            {"finishColorBlue", "0.25"},
            {"finishColorAlpha", "1"},
            {"gravityx", "3"},
            {"gravityy", "-4"},
            {"sourcePositionVariancex", "0"},
            {"sourcePositionVariancey", "0"},
            {"textureFileName", "dot.png"}};
}

class Particles : public EngineTest {
  protected:
    eng::ParticleSystem* load(const std::map<std::string, std::string>& values,
                              const char* file = "fx.plist") {
        // The file has to exist before create() reads it. The system then joins the layer so that
        // ticks reach it.
        assets_.write(file, plist(values));
        auto* p = eng::ParticleSystem::create(file);
        layer()->addChild(p);
        return p;
    }
    // Counts how often a name was recorded as missing, not just whether it was, so a repeated
    // report shows up too.
    int missesOf(const std::string& name) {
        auto m = eng::Assets::instance().misses();
        return static_cast<int>(std::count(m.begin(), m.end(), name));
    }
};

TEST_F(Particles, LoadsTheFilesSettings) {
    // Only this test supplies the texture. The others load the same settings without it, and the
    // system is still valid and emits.
    enginetest::writeTestPng(assets_, "dot.png", 4, 4);
    auto* p = load(fountain());
    ASSERT_TRUE(p->isValid());
    EXPECT_TRUE(p->isEmitting());
    EXPECT_EQ(p->getFile(), "fx.plist");
    const auto& s = p->settings();
    EXPECT_EQ(s.maxParticles, 50);
    EXPECT_FLOAT_EQ(s.emissionRate, 40);
    EXPECT_FLOAT_EQ(s.life, 0.5f);
    EXPECT_FLOAT_EQ(s.speed, 100);
    EXPECT_FLOAT_EQ(s.startSize, 12);
    EXPECT_FLOAT_EQ(s.startColor.g, 0.5f);
    EXPECT_EQ(s.gravity, (eng::Vec2{3, -4}));
    EXPECT_EQ(s.texture, "dot.png");
    EXPECT_EQ(p->particleCount(), 0);
    tick(15);  // 0.25 s at 40 a second
    // 40 * 0.25 = 10 particles are due. The range allows 9, since rounding may leave the last one
    // for the next frame.
    EXPECT_GE(p->particleCount(), 9);
    EXPECT_LE(p->particleCount(), 10);
}

TEST_F(Particles, StopEndsEmissionAndLetsLiveParticlesFinish) {
    auto* p = load(fountain());
    // Half a second emits about 20 particles, and the oldest are only just reaching the end of
    // their lives.
    tick(30);
    int live = p->particleCount();
    ASSERT_GT(live, 15);
    p->stop();
    EXPECT_FALSE(p->isEmitting());
    tick(1);
    EXPECT_GT(p->particleCount(), 0);
    EXPECT_LE(p->particleCount(), live);
    // With the frame before, 32 frames have passed since stop(), about 0.53 s against a life of
    // 0.5 s, so even the youngest particle is gone.
    tick(31);  // longer than a life
    EXPECT_EQ(p->particleCount(), 0);
    tick(30);
    EXPECT_EQ(p->particleCount(), 0);

    p->start();
    EXPECT_TRUE(p->isEmitting());
    tick(15);
    EXPECT_GT(p->particleCount(), 0);

    // Unlike stop(), this drops the live particles at once, and it leaves the system emitting.
    p->reset();
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isEmitting());
    tick(15);
    EXPECT_GT(p->particleCount(), 0);
}

TEST_F(Particles, ADurationEndsEmission) {
    auto values = fountain();
    values["duration"] = "0.25";
    auto* p = load(values);
    // The duration of 0.25 s is 15 frames. Checking after 14 and after 16 keeps rounding at the
    // exact boundary out of the result.
    tick(14);
    EXPECT_TRUE(p->isEmitting());
    tick(2);
    EXPECT_FALSE(p->isEmitting());
    int peak = p->particleCount();
    EXPECT_GT(peak, 0);
    tick(1);
    EXPECT_LE(p->particleCount(), peak);
    tick(30);
    EXPECT_EQ(p->particleCount(), 0);
    // reset() runs the whole duration again.
    p->reset();
    tick(10);
    EXPECT_TRUE(p->isEmitting());
    EXPECT_GT(p->particleCount(), 0);
}

TEST_F(Particles, SettingsChangedAfterLoadingShapeNewParticles) {
    auto* p = load(fountain());
    p->setStartSize(33);
    p->setGravity({0, -1000});
    p->setPosVar({50, 0});
    p->setSpeedVar(60);
    p->setAngleVar(30);
    eng::Color4F green{0, 1, 0, 1};
    p->setStartColor(green);
    p->setEndColor(green);
    // The setters must reach the particles made from here on. After 20 frames about 13 of them
    // exist, and none is old enough to have died.
    p->reset();
    tick(20);
    ASSERT_GT(p->particleCount(), 5);
    float minX = 1e9f, maxX = -1e9f, minSpeed = 1e9f, maxSpeed = 0;
    for (const auto& q : p->particles()) {
        // Particles of different ages all have the start size, so with this file's finish size of
        // -1 the size does not change over a life.
        EXPECT_FLOAT_EQ(q.size, 33);
        EXPECT_FLOAT_EQ(q.color.r, 0);
        EXPECT_FLOAT_EQ(q.color.g, 1);
        minX = std::min(minX, q.pos.x);
        maxX = std::max(maxX, q.pos.x);
        float speed = q.dir.length();
        minSpeed = std::min(minSpeed, speed);
        maxSpeed = std::max(maxSpeed, speed);
    }
    // Positions spread sideways; speeds and directions vary; gravity pulls
    // the older ones down.
    EXPECT_LT(maxX - minX, 50 * 2 + 100);
    EXPECT_GT(maxX - minX, 5);
    EXPECT_GT(maxSpeed - minSpeed, 5);
    auto oldest =
        std::min_element(p->particles().begin(), p->particles().end(),
                         [](const auto& a, const auto& b) { return a.timeToLive < b.timeToLive; });
    // Lifespans are equal here, so the least time left marks the oldest particle. In about a third
    // of a second gravity takes some 330 units/s off its upward speed, more than the 160 it can
    // start with, so it must be falling.
    EXPECT_LT(oldest->dir.y, 0);

    // With the variances back at 0 every new particle is the same.
    p->setPosVar({0, 0});
    p->setSpeedVar(0);
    p->setAngleVar(0);
    p->setGravity({0, 0});
    // Without this reset the particles made with the old variances would still be alive and fail
    // the checks below.
    p->reset();
    tick(20);
    for (const auto& q : p->particles()) {
        EXPECT_NEAR(q.pos.x, 0, 1e-3f);
        EXPECT_NEAR(q.dir.length(), 100, 1e-3f);
    }
}

TEST_F(Particles, MissingOrBrokenFilesGiveASystemThatNeverEmits) {
    // The cut falls inside the dict, so the tags before it are never closed.
    assets_.write("cut.plist", plist(fountain()).substr(0, 200));
    assets_.write("nodict.plist", "<plist version=\"1.0\"><array/></plist>");
    // The explicit length is needed because the text contains a zero byte, at which a plain
    // literal would end: eight characters plus three bytes make 11.
    assets_.write("binary.plist", std::string("bplist00\0\x01\x02", 11));
    for (const char* file : {"missing.plist", "cut.plist", "nodict.plist", "binary.plist"}) {
        auto* a = eng::ParticleSystem::create(file);
        // A second system from the same file shows that a failure is recorded once per file and
        // not once per system, as the count at the end of the loop expects.
        auto* b = eng::ParticleSystem::create(file);
        layer()->addChild(a);
        EXPECT_FALSE(a->isValid()) << file;
        EXPECT_FALSE(a->isEmitting()) << file;
        EXPECT_EQ(a->getFile(), file);
        EXPECT_FALSE(b->isValid()) << file;  // b is freed with this frame
        // Neither call may bring a failed system to life; both are made before the ticks so that
        // any emission would show in the count.
        a->start();
        a->reset();
        tick(30);
        EXPECT_EQ(a->particleCount(), 0) << file;
        EXPECT_FALSE(a->isEmitting()) << file;
        EXPECT_EQ(missesOf(file), 1) << file;
    }
}

TEST_F(Particles, OutOfRangeNumbersAreTamed) {
    auto values = fountain();
    // This is far beyond what an int can hold, and in C++ converting such a value directly is
    // undefined. The test fixes no exact result, only that the cap is not negative and is
    // respected.
    values["maxParticles"] = "1e30";
    values["blendFuncSource"] = "-5";
    values["blendFuncDestination"] = "1e20";
    // A negative lifespan still has to load as a positive one.
    values["particleLifespan"] = "-2";
    auto* p = load(values);
    EXPECT_TRUE(p->isValid());
    EXPECT_GE(p->settings().maxParticles, 0);
    EXPECT_GT(p->settings().life, 0);
    tick(5);
    EXPECT_LE(p->particleCount(), p->settings().maxParticles);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    auto values = fountain();
    values["angleVariance"] = "40";
    values["speedVariance"] = "30";
    values["sourcePositionVariancex"] = "20";
    assets_.write("fx.plist", plist(values));
    auto run = [&](uint32_t seed) {
        // The base is set again right before each create(), so a run does not depend on how many
        // systems were made earlier.
        eng::ParticleSystem::setSeedBase(seed);
        auto* p = eng::ParticleSystem::create("fx.plist");
        layer()->addChild(p);
        tick(20);
        std::vector<float> out;
        // Positions and directions are copied out as plain numbers before the system is removed,
        // so runs can be compared exactly after their particles are gone.
        for (const auto& q : p->particles())
            out.insert(out.end(), {q.pos.x, q.pos.y, q.dir.x, q.dir.y});
        p->removeFromParent();
        return out;
    };
    auto a = run(9);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, run(9));
    EXPECT_NE(a, run(10));
}

}  // namespace
