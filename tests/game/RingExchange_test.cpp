// The ring exchange: its timeline and its frame buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/core/Layer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/media/Sound.h"
#include "host/Harness.h"
#include "scenes/story/RingExchange.h"
#include "tests/support/Support.h"

namespace {

// Uses the bounds at the moment of the call, so for a moving or pulsing node it must be called
// right before the tap.
eng::Vec2 centre(const eng::Node* n) {
    eng::Rect r = n->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

int countEffect(Harness& h, const std::string& file) {
    return testsupport::plays(h.sound(), file);
}

// True for one call or more. Tests clear the log before they leave the scene, so an earlier ad
// cannot satisfy it.
bool interstitialShown() {
    const auto& calls = BridgeClass::calls();
    return std::any_of(calls.begin(), calls.end(),
                       [](const HostCall& c) { return c.method == "ShowInterstitialAd"; });
}

// The harness is made in SetUp and not in a constructor because the fatal ASSERT there returns
// from its function, which a constructor does not allow. When it fails, GoogleTest skips the test
// body.
struct RingExchangeTest : ::testing::Test {
    void SetUp() override {
        HarnessOptions o;
        o.scene = "RingExchange";
        h = std::make_unique<Harness>(o);
        // Looks for the scene's layer by type, so its place among the children does not matter.
        for (eng::Node* c : h->scene()->getChildren())
            if (auto* r = dynamic_cast<RingExchange*>(c)) scene = r;
        ASSERT_NE(scene, nullptr);
    }
    // Runs to `t` seconds after the scene was built.
    void at(double t) { h->advance(t - h->time()); }

    std::unique_ptr<Harness> h;
    // Does not own the layer, which belongs to the scene held by the harness. Tests that move on
    // to another scene read nothing through it afterwards.
    RingExchange* scene = nullptr;
};

TEST_F(RingExchangeTest, BuildsTheStageOffScreenAndWaiting) {
    // A global that this scene sets to 1; the phone call that follows is expected to set it to 2.
    EXPECT_EQ(whichLevel, 1);
    const auto& g = scene->girl();
    const auto& b = scene->boy();
    EXPECT_EQ(g.hand->getPosition(), (eng::Vec2{-339, 512}));
    EXPECT_EQ(g.ringHand->getPosition(), (eng::Vec2{1208, 512}));
    // Each ring is drawn twice: here as a child of the hand that brings it, at z -1 and so behind
    // that hand, and again as an invisible copy on the receiving finger. Positions are relative to
    // the parent, so both copies travel with their hands.
    EXPECT_EQ(g.ring->getParent(), g.ringHand);
    EXPECT_EQ(g.ring->getPosition(), (eng::Vec2{17.5f, 162}));
    EXPECT_EQ(g.ring->getLocalZOrder(), -1);
    EXPECT_EQ(g.onFinger->getParent(), g.hand);
    EXPECT_EQ(g.onFinger->getPosition(), (eng::Vec2{273, 82}));
    EXPECT_EQ(b.hand->getPosition(), (eng::Vec2{1053, 533}));
    EXPECT_EQ(b.ringHand->getPosition(), (eng::Vec2{-455, 550}));
    EXPECT_EQ(b.ring->getPosition(), (eng::Vec2{593.5f, 30.5f}));
    EXPECT_EQ(b.onFinger->getPosition(), (eng::Vec2{128, 91}));
    for (auto* onFinger : {g.onFinger, b.onFinger})
        EXPECT_EQ(onFinger->getOpacity(), 0);

    auto* flowers = scene->flowerFall();
    EXPECT_EQ(flowers->getFile(), "flowerFall_Main.plist");
    EXPECT_FALSE(flowers->isEmitting());
    EXPECT_EQ(flowers->getPosition(), (eng::Vec2{384, 130 + 1024}));
    EXPECT_EQ(flowers->getScaleY(), -1);
    EXPECT_EQ(flowers->getLocalZOrder(), 100);

    // Scale 0 hides the whole layer with its children, although the congratulation sprite in it is
    // already running its action.
    EXPECT_EQ(scene->finalLayer()->getScale(), 0);
    EXPECT_EQ(scene->finalLayer()->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(h->findByImage("RE_Bg.png")->getScaleY(), 1.27f);
    EXPECT_FLOAT_EQ(h->findByImage("RE_Bg1.png")->getScaleY(), 1.27f);
    EXPECT_EQ(h->findByImage("RE_ring-box.png")->getPosition(), (eng::Vec2{384, 682}));
    EXPECT_EQ(h->findByImage("RE_cougratlation.png")->getNumberOfRunningActions(), 1);
    EXPECT_EQ(scene->nextButton()->getScale(), 0);
    EXPECT_EQ(scene->nextButton()->getPosition(), (eng::Vec2{708, 130 + 924}));

    // Nothing moves, and nothing takes a tap, until the two-second start
    // delay is over.
    at(1.5);
    h->tap(centre(h->findByImage("setting_Menu.png")));
    // Tag 1 is the loading overlay that a leave adds, so its absence proves the tap was ignored.
    EXPECT_EQ(scene->getChildByTag(1), nullptr);
    at(1.95);
    EXPECT_EQ(g.hand->getPosition(), (eng::Vec2{-339, 512}));
}

// Both parts follow one pattern, counted from their start at 2 s and 7.7 s: the receiving hand is
// in by 0.95 s, the ring hand by 2.95 s, it still rests at 4.65 s, and both are out by 5.65 s. The
// ring hand comes in by 600 but leaves by only 500, so it ends at 1108 and not at its first x of
// 1208.
TEST_F(RingExchangeTest, HandsReachTheirMarksAndLeave) {
    const auto& g = scene->girl();
    const auto& b = scene->boy();
    struct Check {
        double t;  // seconds after building
        eng::Sprite* node;
        eng::Vec2 pos;
    };
    // The bride's part starts at 2 s, the groom's at 7.7 s.
    const Check checks[] = {
        {2.95, g.hand, {161, 528}},      {4.95, g.ringHand, {608, 478}},
        {6.65, g.ringHand, {608, 478}},  {7.65, g.hand, {-339, 528}},
        {7.65, g.ringHand, {1108, 478}}, {8.65, b.hand, {553, 533}},
        {10.65, b.ringHand, {145, 550}}, {12.35, b.ringHand, {145, 550}},
        {13.35, b.hand, {1053, 533}},    {13.35, b.ringHand, {-355, 550}},
    };
    for (const auto& c : checks) {
        // Rows must be sorted by time, as the clock only moves forward.
        at(c.t);
        EXPECT_NEAR(c.node->getPositionX(), c.pos.x, 0.01) << c.t;
        EXPECT_NEAR(c.node->getPositionY(), c.pos.y, 0.01) << c.t;
    }
}

TEST_F(RingExchangeTest, RingsPassToTheFingersAndTheNextButtonPulses) {
    const auto& g = scene->girl();
    const auto& b = scene->boy();
    auto* flowers = scene->flowerFall();
    struct Event {
        double t;
        bool girlOnFinger, boyOnFinger, flowers, nextPulsing;
    };
    // The ring passes to the finger at 2.9 s of each part; the flowers fall
    // from 0.9 s to 4.7 s of each part and again from the finale on.
    const Event events[] = {
        {2.85, false, false, false, false}, {2.95, false, false, true, false},
        {4.85, false, false, true, false},  {4.95, true, false, true, false},
        {6.65, true, false, true, false},   {6.75, true, false, false, false},
        {8.55, true, false, false, false},  {8.65, true, false, true, false},
        {10.55, true, false, true, false},  {10.65, true, true, true, false},
        {12.35, true, true, true, false},   {12.45, true, true, false, false},
        {13.35, true, true, false, false},  {13.45, true, true, true, true},
    };
    for (const auto& e : events) {
        at(e.t);
        // Passing a ring is a swap of opacity between its two copies, so at each check exactly one
        // of them is visible.
        EXPECT_EQ(g.onFinger->getOpacity(), e.girlOnFinger ? 255 : 0) << e.t;
        EXPECT_EQ(g.ring->getOpacity(), e.girlOnFinger ? 0 : 255) << e.t;
        EXPECT_EQ(b.onFinger->getOpacity(), e.boyOnFinger ? 255 : 0) << e.t;
        EXPECT_EQ(b.ring->getOpacity(), e.boyOnFinger ? 0 : 255) << e.t;
        EXPECT_EQ(flowers->isEmitting(), e.flowers) << e.t;
        EXPECT_EQ(scene->nextButton()->getScale() > 0, e.nextPulsing) << e.t;
    }
    EXPECT_EQ(countEffect(*h, "sparkle.mp3"), 1);

    // The finale pops up and the button keeps pulsing between 0.9 and 1.0.
    at(14.0);
    EXPECT_NEAR(scene->finalLayer()->getScale(), 1.0, 1e-4);
    // Both start outside the possible range, so the first frame replaces them. The 60 frames must
    // cover a whole pulse, or one of the ends would be missed.
    float lo = 2, hi = 0;
    for (int i = 0; i < 60; ++i) {
        h->frame();
        lo = std::min(lo, scene->nextButton()->getScale());
        hi = std::max(hi, scene->nextButton()->getScale());
    }
    EXPECT_NEAR(lo, 0.9, 0.01);
    EXPECT_NEAR(hi, 1.0, 0.01);
}

TEST_F(RingExchangeTest, TapsOnTheStageDoNothing) {
    at(5.0);
    // Counts every logged sound call, so a button click or any other reaction to the taps below
    // would change it.
    int sounds = static_cast<int>(h->sound().calls().size());
    // The casts give the list one element type, which a braced list in a range-for needs.
    for (eng::Node* n : {static_cast<eng::Node*>(scene->girl().hand),
                         static_cast<eng::Node*>(scene->girl().ringHand),
                         static_cast<eng::Node*>(scene->girl().ring)})
        h->tap(centre(n));
    // The hidden next button's place takes no tap either.
    h->tap(centre(scene->nextButton()));
    EXPECT_EQ(static_cast<int>(h->sound().calls().size()), sounds);
    EXPECT_EQ(scene->getChildByTag(1), nullptr);
    // The ring has still passed to the finger, so the taps did not disturb the timeline.
    at(7.65);
    EXPECT_EQ(scene->girl().onFinger->getOpacity(), 255);
}

TEST_F(RingExchangeTest, NextLeadsToThePhoneCallWithoutItsVoice) {
    at(14.0);
    // Drops earlier bridge calls so that the ad found later must come from this leave.
    BridgeClass::clearCalls();
    h->tap(centre(scene->nextButton()));
    EXPECT_EQ(countEffect(*h, "next level.mp3"), 0);
    EXPECT_EQ(countEffect(*h, "buttonup.mp3"), 1);
    EXPECT_NE(scene->getChildByTag(1), nullptr) << "loading overlay";
    at(14.0 + 7.1);
    EXPECT_TRUE(interstitialShown());
    EXPECT_EQ(h->sceneName(), "CallView");
    EXPECT_EQ(whichLevel, 2);
}

// The tap comes at 4 s, before the first ring passes, and the leave takes 7 s. At 11.2 s the
// finale at 13.4 s has not been reached, so the new scene is due to the tap and not to the
// animation running out.
TEST_F(RingExchangeTest, LeavingDuringTheAnimationEndsIt) {
    at(4.0);
    BridgeClass::clearCalls();
    h->tap(centre(h->findByImage("setting_Menu.png")));
    EXPECT_EQ(countEffect(*h, "buttonup.mp3"), 1);
    EXPECT_NE(scene->getChildByTag(1), nullptr);
    at(11.2);
    EXPECT_TRUE(interstitialShown());
    EXPECT_EQ(h->sceneName(), "LevelScreen");
}

}  // namespace
