// The shared helpers every scene draws, taps, sounds and celebrates through.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/run/Director.h"
#include "shell_fixture.h"

using namespace shell_test;

namespace {

// The recording engine, keeping also what each effect was asked to play with.
struct SpySound : eng::RecordingSoundEngine {
    // The clock is handed to the base as a callable, so the director's time is read when the
    // engine asks for it and not frozen at construction.
    SpySound() : RecordingSoundEngine([] { return eng::Director::instance().getTime(); }) {}
    struct Args {
        float pitch, pan, gain;
    };
    // Grows by one entry per playEffect and by none for a stop, so its indexes do not line up with
    // calls(); read args.back() right after a play.
    std::vector<Args> args;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override {
        args.push_back({pitch, pan, gain});
        return RecordingSoundEngine::playEffect(file, loop, pitch, pan, gain);
    }
};

class Helpers : public ::testing::Test {
  protected:
    // The harness launches with its own engine and the spy takes over afterwards, so the launch
    // music stays out of spy.calls(). The fresh root node keeps what a test adds apart from the
    // launched scene's own children.
    explicit Helpers(eng::Size window = {768, 1024}) : h(withWindow(window)) {
        eng::Director::instance().setSound(&spy);
        root = eng::Node::create();
        h.scene()->addChild(root);
    }
    // Members are destroyed in reverse order, spy before h. Giving the director the harness's
    // engine back first keeps it from pointing at a dead spy while h is torn down.
    ~Helpers() override { eng::Director::instance().setSound(&h.sound()); }
    // Static because it runs inside h's own initialiser, before the fixture's members exist.
    static HarnessOptions withWindow(eng::Size w) {
        HarnessOptions o = options();
        o.window = w;
        return o;
    }
    // Plays are written with their file and other calls with their sound id, as in "effect.play
    // Nice.mp3" and "effect.stop 5", so one comparison checks kind, target and order together.
    std::vector<std::string> ops() const {
        std::vector<std::string> v;
        for (const auto& c : spy.calls())
            v.push_back(c.op == "effect.play" ? c.op + " " + c.file
                                              : c.op + " " + std::to_string(c.id));
        return v;
    }
    // Gives the first particle system under root, or null when there is none, so callers assert on
    // it before use.
    eng::ParticleSystem* particle() const {
        for (eng::Node* c : root->getChildren())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(c)) return p;
        return nullptr;
    }
    // A seed whose first draw gives r = draw % 10.
    static uint32_t seedFor(uint32_t r) {
        // The search leaves the generator one draw past the seed it found, so a caller must seed
        // again with the result before running the code under test. The loop has no upper bound: r
        // has to lie in 0 to 9.
        for (uint32_t seed = 1;; ++seed) {
            eng::Random::instance().seed(seed);
            if (eng::Random::instance().next() % 10 == r) return seed;
        }
    }
    Harness h;
    SpySound spy;
    eng::Node* root = nullptr;
};

class HelpersLandscape : public Helpers {
  protected:
    HelpersLandscape() : Helpers({1024, 768}) {}
};

}  // namespace

TEST_F(Helpers, CreateSpritePlacesAddsAndScales) {
    struct Case {
        const char* file;
        eng::Vec2 at;
        unsigned z;
        float sx, sy;
    };
    for (const Case& c :
         {Case{"setting_Menu.png", {60, 1054}, 100, 1, 1}, Case{"Policy.png", {-5, 7.5f}, 0, 0, 0},
          Case{"rate-us.png", {100000, 100000}, 7, -1, 1.32f}}) {
        eng::Sprite* s = createSprite(root, c.file, c.at, c.z, c.sx, c.sy);
        ASSERT_NE(s, nullptr) << c.file;
        EXPECT_EQ(s->getParent(), root) << c.file;
        EXPECT_EQ(s->getTexture(), c.file);
        EXPECT_EQ(s->getPosition(), c.at) << c.file;
        EXPECT_EQ(s->getLocalZOrder(), static_cast<int>(c.z)) << c.file;
        EXPECT_EQ(s->getScaleX(), c.sx) << c.file;
        EXPECT_EQ(s->getScaleY(), c.sy) << c.file;
        // With no action running, the scale was set at once and not animated, for scale 0 and the
        // mirrored -1 as well.
        EXPECT_EQ(s->getNumberOfRunningActions(), 0) << c.file;
    }
}

TEST_F(Helpers, TapEffectBouncesATenthAboveTheScaleItFindsAndBack) {
    // 0.08 + 0.1 rounds differently in single and double precision: the sum
    // is taken in double and narrowed.
    for (float s : {1.0f, 0.08f, 1.32f}) {
        eng::Sprite* b = createSprite(root, "Policy.png", {100, 100}, 0, s, s);
        TapEffect(b);
        EXPECT_EQ(b->getNumberOfRunningActions(), 1);
        // The bounce is 0.2 s up and 0.2 s down. A tick of exactly 0.2 lands on the peak, so for s
        // = 1 the scale reads 1.1f and needs no tolerance.
        eng::Director::instance().tick(0.2f);
        EXPECT_EQ(b->getScaleX(), static_cast<float>(static_cast<double>(s) + 0.1)) << s;
        EXPECT_EQ(b->getScaleY(), b->getScaleX()) << s;
        eng::Director::instance().tick(0.2f);
        EXPECT_EQ(b->getScaleX(), s);
        EXPECT_EQ(b->getNumberOfRunningActions(), 0) << s;
        b->removeFromParent();
    }
}

TEST_F(Helpers, TapEffectDuringABounceSettlesAtTheMomentaryScale) {
    eng::Sprite* b = createSprite(root, "Policy.png", {100, 100}, 0, 1, 1);
    TapEffect(b);
    h.advance(0.1);
    float momentary = b->getScaleX();
    ASSERT_GT(momentary, 1.0f);
    // The second call takes the scale it finds halfway up as its resting scale, so the sprite ends
    // at that value and not at 1.
    TapEffect(b);
    h.advance(1);
    EXPECT_EQ(b->getScaleX(), momentary);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0);
}

TEST_F(Helpers, SoundHelpersPlayOneShotsAndOnlyPlaySFXKeepsTheId) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* file;
        bool tracked;
    };
    const Case cases[] = {
        {"TapItem", [] { TapItem(); }, "buttonup.mp3", false},
        {"TapButton", [] { TapButton(); }, "buttonup.mp3", false},
        {"playSound", [] { playSound("sparkle.mp3"); }, "sparkle.mp3", false},
        {"playSFX", [] { playSFX("next level.mp3"); }, "next level.mp3", true},
        {"playSFX again", [] { playSFX("Scrub.mp3"); }, "Scrub.mp3", true},
    };
    for (const Case& c : cases) {
        // Read afresh for each case, because SFX carries over between them: "playSFX again" starts
        // with the id of the play before it and must replace that id without stopping the sound.
        unsigned before = SFX;
        size_t n = spy.calls().size();
        c.call();
        ASSERT_EQ(spy.calls().size(), n + 1) << c.name << ": one play, nothing stopped";
        const eng::SoundCall& play = spy.calls().back();
        EXPECT_EQ(play.op, "effect.play") << c.name;
        EXPECT_EQ(play.file, c.file) << c.name;
        EXPECT_FALSE(play.loop) << c.name;
        EXPECT_EQ(spy.args.back().pitch, 1.0f) << c.name;
        EXPECT_EQ(spy.args.back().pan, 0.0f) << c.name;
        EXPECT_EQ(spy.args.back().gain, 1.0f) << c.name;
        EXPECT_EQ(SFX, c.tracked ? play.id : before) << c.name;
    }
}

TEST_F(Helpers, StopSFXStopsTheTrackedIdEvenBeforeAnyWasPlayed) {
    // SFX is still 0 here, and the stop goes out all the same: StopSFX does not check whether
    // anything was played.
    StopSFX();
    playSFX("next level.mp3");
    unsigned id = SFX;
    // An untracked play between the tracked one and the stop; the last stop must still name the
    // sound of playSFX.
    playSound("sparkle.mp3");
    StopSFX();
    EXPECT_EQ(ops(), (std::vector<std::string>{"effect.stop 0", "effect.play next level.mp3",
                                               "effect.play sparkle.mp3",
                                               "effect.stop " + std::to_string(id)}));
    EXPECT_EQ(h.sound().calls().size(), 1u) << "only the launch music went to the harness";
}

TEST_F(Helpers, AppreciationStopsTheTrackedSoundThenPraisesSixTimesInTen) {
    // Indexed by draw % 10. The six names stand for 0 to 5, the four nulls for the silent draws 6
    // to 9.
    const char* const praise[] = {"fantastic.mp3",  "Good Job.mp3",  "Nice.mp3", "Osm.mp3",
                                  "verry good.mp3", "well done.mp3", nullptr,    nullptr,
                                  nullptr,          nullptr};
    for (uint32_t r = 0; r < 10; ++r) {
        uint32_t seed = seedFor(r);
        eng::Random::instance().seed(seed);
        // A marker id that shows up in the stop call, and that must survive a silent draw
        // unchanged.
        SFX = 77;
        size_t n = spy.calls().size();
        Appreciation();
        // The count restarts with seed(): one draw is expected although seedFor() has been drawing
        // just before.
        EXPECT_EQ(eng::Random::instance().draws(), 1u) << "r " << r;
        ASSERT_GE(spy.calls().size(), n + 1) << "r " << r;
        EXPECT_EQ(spy.calls()[n].op, "effect.stop") << "r " << r;
        EXPECT_EQ(spy.calls()[n].id, 77u) << "r " << r;
        if (praise[r]) {
            ASSERT_EQ(spy.calls().size(), n + 2) << "r " << r;
            EXPECT_EQ(spy.calls()[n + 1].file, praise[r]) << "r " << r;
            EXPECT_EQ(SFX, spy.calls()[n + 1].id) << "r " << r;
        } else {
            EXPECT_EQ(spy.calls().size(), n + 1) << "r " << r << ": silence";
            EXPECT_EQ(SFX, 77u) << "r " << r;
        }
    }
}

TEST_F(Helpers, ToolParticleSparklesAtThePositionThenPraises) {
    SFX = 5;
    eng::Random::instance().seed(seedFor(2));
    setParticle(root, {123, 456}, false);
    // The sparkle is untracked, so the stop that follows names the old id 5. The seed gives r = 2,
    // which picks the third praise.
    EXPECT_EQ(ops(), (std::vector<std::string>{"effect.play sparkle.mp3", "effect.stop 5",
                                               "effect.play Nice.mp3"}));
    eng::ParticleSystem* p = particle();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getFile(), "ToolCompleteParticle.plist");
    EXPECT_EQ(p->getLocalZOrder(), 1000);
    EXPECT_EQ(p->getPosition(), (eng::Vec2{123, 456}));
    EXPECT_EQ(p->getScaleY(), 1.0f);
}

namespace {
void expectCelebration(eng::ParticleSystem* p, const std::vector<std::string>& ops, eng::Vec2 at) {
    EXPECT_EQ(ops, std::vector<std::string>{"effect.play sparkle.mp3"}) << "no praise";
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getFile(), "flowerFall_Main1.plist");
    EXPECT_EQ(p->getLocalZOrder(), 1000);
    EXPECT_EQ(p->getScaleY(), -1.0f);
    EXPECT_EQ(p->getScaleX(), 1.0f);
    EXPECT_EQ(p->getPosition(), at) << "120 above the frame's top, whatever was passed";
    // No draw at all means the praise was not even rolled for, which tells this apart from a
    // silent roll.
    EXPECT_EQ(eng::Random::instance().draws(), 0u);
}
}  // namespace

TEST_F(Helpers, CelebrationFallsFromAboveTheFrameIgnoringThePosition) {
    eng::Random::instance().seed(1);
    setParticle(root, {10, 20}, true);
    // Half the width is 768 / 2 = 384, and 1024 + 120 gives 1144.
    expectCelebration(particle(), ops(), {384, 1144});
}

TEST_F(HelpersLandscape, CelebrationFallsFromAboveTheFrameIgnoringThePosition) {
    eng::Random::instance().seed(1);
    setParticle(root, {10, 20}, true);
    // In landscape the same rule gives 1024 / 2 = 512 and 768 + 120 = 888.
    expectCelebration(particle(), ops(), {512, 888});
}

TEST(Globals, LaunchTouchesOnlyTheTallScreenFlag) {
    Harness h(options());
    nlohmann::json want{{"Music", 1}, {"whichLevel", 0}, {"SFX", 0}, {"isIphone5", true}};
    for (const char* s :
         {"WhichHairTouch", "WhichBlushTouch", "WhichEyeShadowTouch", "WhichEyeLashTouch",
          "WhichLipstickTouch", "WhichEyeBallTouch", "WhichNecklaceTouch", "WhichEaringTouch",
          "WhichDressTouch", "WhichBindiTouch", "WhichNoseRingTouch"})
        want[s] = 0;
    // A second of the running splash must leave the globals alone too.
    h.advance(1);
    EXPECT_EQ(globalsJson(), want);
    want["isIphone5"] = false;
    resetGlobals();
    EXPECT_EQ(globalsJson(), want) << "the load values";
}
