// The baraat welcome: holding the lights over the procession, the ribbon
// cut, the flower shower's guard, and the one celebration when the fourth
// tool counts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/media/Sound.h"
#include "host/Harness.h"
#include "scenes/story/BaratSwagat.h"
#include "tests/support/Support.h"

namespace {

// Parking spot far outside the layer. The tests read a carried tool or the marker at exactly this
// position as being out of play.
const eng::Vec2 kOff{100000, 100000};
// Layer-space touch points: over the procession and high enough, over it
// but too low, and beside it.
const eng::Vec2 kOver{401, 450};
// A second spot that counts as over the procession, so a test can move the finger without leaving
// the target.
const eng::Vec2 kOverToo{460, 520};
// Shares its x with kOver, so height is the only difference between the two.
const eng::Vec2 kTooLow{401, 300};
const eng::Vec2 kBeside{30, 450};
// The tool is carried 100 above the finger, so this puts it on the marker.
const eng::Vec2 kOnMarker{404, 392};

// Looks at direct children of the layer only. One emitter can be left out through except; passing
// nullptr leaves none out.
int particles(const eng::Node* layer, const std::string& file, const eng::Node* except) {
    int n = 0;
    for (const eng::Node* c : layer->getChildren())
        if (auto* p = dynamic_cast<const eng::ParticleSystem*>(c))
            n += p != except && p->getFile() == file;
    return n;
}

// Runs the scene in the harness and works on the live BaratSwagat node inside it. The helpers take
// layer points and convert them through frame(), so test bodies can use the same coordinates as
// the scene's own nodes.
class BaratTest : public ::testing::Test {
  protected:
    // b stays null if no child of the scene is a BaratSwagat, which is why the tests begin with
    // ASSERT_NE on it. options() is static because it is called here before the members have been
    // built.
    BaratTest() : h(options()) {
        for (eng::Node* c : h.scene()->getChildren())
            if (auto* v = dynamic_cast<BaratSwagat*>(c)) b = v;
        h.advance(2.1);  // past the touch delay
    }
    static HarnessOptions options() {
        HarnessOptions o;
        o.scene = "BaratSwagat";
        return o;
    }
    // Layer space (where the scene places things) to the design frame the harness taps.
    eng::Vec2 frame(eng::Vec2 layerPoint) const { return b->convertToWorldSpace(layerPoint); }
    // Tools are numbered from 1. This is the position of the tool in its frame, not of the copy
    // that is carried.
    eng::Vec2 toolAt(int k) const { return b->panelTool(k)->getPosition(); }
    void down(eng::Vec2 p) { h.down(frame(p)); }
    void move(eng::Vec2 p) { h.move(frame(p)); }
    void up(eng::Vec2 p) { h.up(frame(p)); }

    // Holds 0.1 s longer than needed so that the light has counted before the finger lifts. The
    // last 0.6 s covers the trip home, which takes about half a second, so the next tool starts
    // from a settled scene.
    void useLight(int k) {
        down(toolAt(k));
        move(kOver);
        h.advance(BaratSwagat::kLightHold + 0.1);
        up(kOver);
        h.advance(0.6);
    }
    // The snip is over well within the 0.5 s, so the lift comes when touch answers again. The
    // further second lets the scissors get home.
    void cutRibbon() {
        down(toolAt(BaratSwagat::kRibbonTool));
        move(kOnMarker);
        h.advance(0.5);
        up(kOnMarker);
        h.advance(1.0);
    }
    // A tap is enough, as the flowers count on touch down. The wait outlasts the 0.5 s guard, so a
    // following call is a new throw and not a swallowed double tap.
    void throwFlowers() {
        h.tap(frame(toolAt(BaratSwagat::kFlowerTool)));
        h.advance(0.6);
    }
    // The basket's own shower is left out so that thrown petals are not mistaken for a
    // celebration.
    int celebrations() const { return particles(b, "flowerFall_Main1.plist", b->flowerShower()); }
    // Works as a running total: the tests rely on spent sparkle emitters staying among the layer's
    // children.
    int sparkles() const { return particles(b, "ToolCompleteParticle.plist", nullptr); }
    int plays(const std::string& file) { return testsupport::plays(h.sound(), file); }
    eng::Node* next() const { return h.findByImage("setting_next.png"); }

    Harness h;
    BaratSwagat* b = nullptr;
};

}  // namespace

TEST_F(BaratTest, ToolsWaitInTheirFramesAndOneBouncesEveryThreeSeconds) {
    ASSERT_NE(b, nullptr);
    const eng::Vec2 at[] = {{129, 395}, {124, 285}, {653, 438}, {631, 273}};
    for (int k = 1; k <= BaratSwagat::kTools; ++k) {
        EXPECT_EQ(toolAt(k), at[k - 1]);
        EXPECT_EQ(b->draggedTool(k)->getPosition(), kOff);
        EXPECT_FALSE(b->used(k));
    }
    // The emitters exist from the start but must stay silent until their tool is used.
    EXPECT_FALSE(b->light(3)->isEmitting());
    EXPECT_FALSE(b->light(4)->isEmitting());
    EXPECT_FALSE(b->flowerShower()->isEmitting());
    for (double t : {3.0, 6.0, 9.0}) {
        // Aims at an absolute time, so the 0.5 s spent at the end of a round does not push the
        // next check late. The first round advances 3.1 - 2.1 = 1.0 s.
        h.advance(t + 0.1 - h.time());
        int bouncing = 0;
        for (int k = 1; k <= BaratSwagat::kTools; ++k)
            bouncing += b->panelTool(k)->getNumberOfRunningActions();
        // The sum over the four tools is 1 only if a single tool moves, whichever one the draw
        // picked.
        EXPECT_EQ(bouncing, 1) << "at " << t;
        // Lets the bounce finish so that it is not counted again in the next round.
        h.advance(0.5);
    }
}

TEST_F(BaratTest, TheHintBouncesTheToolOfTheDrawsTwoLowestBits) {
    ASSERT_NE(b, nullptr);
    const eng::Random& rnd = eng::Random::instance();
    for (double t : {3.0, 6.0, 9.0, 12.0}) {
        // Stops 0.1 s short of the hint, while its random draw is still to come.
        h.advance(t - 0.1 - h.time());
        // Replay the game's source to see the coming draw.
        std::mt19937 replay(rnd.seedValue());
        // Skips the numbers already used, which puts the copy at the same point in the sequence as
        // the game. This holds only while nothing else draws between here and the hint.
        replay.discard(rnd.draws());
        // The two lowest bits give 0 to 3, and adding 1 gives a tool number. A draw of 14 is 1110
        // in binary, its low bits are 2, so tool 3 bounces.
        const int expected = static_cast<int>(replay() & 3u) + 1;
        // Goes from 0.1 s before the hint to 0.1 s after it, in the middle of the bounce.
        h.advance(0.2);
        for (int k = 1; k <= BaratSwagat::kTools; ++k)
            EXPECT_EQ(b->panelTool(k)->getNumberOfRunningActions(), k == expected ? 1 : 0)
                << "tool " << k << " at " << t;
        h.advance(0.5);
        // The bounce must end at the exact starting scale, or repeated hints would slowly resize
        // the tool.
        EXPECT_EQ(b->panelTool(expected)->getScale(), 1.0f);
    }
}

TEST_F(BaratTest, EachManBlinksForAFifthOfASecondAtHisOwnSteadyPace) {
    ASSERT_NE(b, nullptr);
    // The sprite shows closed eyes, so opened holds the times a blink began and shut holds how
    // long each one lasted.
    std::vector<double> opened[5], shut[5];
    // A blink already under way counts from the next one.
    bool open[5];
    for (int i = 0; i < 5; ++i)
        open[i] = b->blinker(i)->getOpacity() == 255;
    while (h.time() < 20) {
        h.frame();
        for (int i = 0; i < 5; ++i) {
            bool now = b->blinker(i)->getOpacity() == 255;
            if (now && !open[i]) opened[i].push_back(h.time());
            // Without the check for an empty list, a blink already running at the start would call
            // back() on an empty vector.
            if (!now && open[i] && !opened[i].empty())
                shut[i].push_back(h.time() - opened[i].back());
            open[i] = now;
        }
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b->blinker(i)->getTexture(), "Men_Eb.png");
        // Three starts give two gaps, the least needed to compare one with another. Even at the
        // longest pace of 4.2 s, the time from 2.1 s to 20 s holds four.
        ASSERT_GE(opened[i].size(), 3u);
        const double period = opened[i][1] - opened[i][0];
        // A cycle is a wait of 2 to 4 s plus the 0.2 s blink. The slack is one and a half frames
        // at 60 per second, 0.025 s, because times are only sampled once a frame.
        EXPECT_GE(period, 2.0 + 0.2 - 1.5 / 60);
        EXPECT_LT(period, 4.0 + 0.2 + 1.5 / 60);
        for (size_t n = 2; n < opened[i].size(); ++n)
            EXPECT_NEAR(opened[i][n] - opened[i][n - 1], period, 1.5 / 60);
        for (double s : shut[i])
            EXPECT_NEAR(s, 0.2, 1.5 / 60);
    }
}

TEST_F(BaratTest, LightsGlowGreenAndSparkleAtTheCentre) {
    ASSERT_NE(b, nullptr);
    for (int k : {BaratSwagat::kFirstLight, BaratSwagat::kSecondLight}) {
        SCOPED_TRACE(k);
        const eng::ParticleSettings& s = b->light(k)->settings();
        for (const eng::Color4F& c : {s.startColor, s.endColor}) {
            EXPECT_EQ(c.r, 0);
            EXPECT_EQ(c.g, 1);
            EXPECT_EQ(c.b, 0);
            EXPECT_EQ(c.a, 1);
        }
        EXPECT_EQ(b->light(k)->getLocalZOrder(), 9);
        useLight(k);
        // Sparkles from earlier rounds are still children, so the last match is the one this light
        // just made.
        const eng::ParticleSystem* last = nullptr;
        for (const eng::Node* c : b->getChildren())
            if (auto* p = dynamic_cast<const eng::ParticleSystem*>(c);
                p && p->getFile() == "ToolCompleteParticle.plist")
                last = p;
        ASSERT_NE(last, nullptr);
        // The sparkle belongs at the centre of the scene, not where the light was held.
        EXPECT_EQ(last->getPosition(), eng::Vec2(384, 512));
    }
}

TEST_F(BaratTest, LiftingTheFingerDoesNotInterruptTheCut) {
    ASSERT_NE(b, nullptr);
    const int k = BaratSwagat::kRibbonTool;
    down(toolAt(k));
    move(kOnMarker);
    // Short enough to still be in the middle of the snip.
    h.advance(0.1);
    up(kOnMarker);  // lost: touch is held off while the scissors snip
    EXPECT_EQ(b->currentTool(), k);
    EXPECT_EQ(b->draggedTool(k)->getNumberOfRunningActions(), 1);
    // Brings the time since the snip began to 0.45 s, by which it has finished and the tool has
    // been let go.
    h.advance(0.35);
    EXPECT_TRUE(b->used(k));
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(b->currentTool(), 0);
    EXPECT_EQ(b->draggedTool(k)->getTexture(), "Barat_UseTool1.png");
    h.advance(0.6);
    EXPECT_EQ(b->draggedTool(k)->getPosition(), kOff);
    EXPECT_EQ(b->panelTool(k)->getOpacity(), 255);
}

TEST_F(BaratTest, LightLiftedEarlyGoesBackUncounted) {
    ASSERT_NE(b, nullptr);
    const int k = BaratSwagat::kFirstLight;
    down(toolAt(k));
    EXPECT_EQ(b->currentTool(), k);
    EXPECT_EQ(b->panelTool(k)->getOpacity(), 0);
    // The carried copy rides 100 above the finger from the first touch, before any move.
    EXPECT_EQ(b->draggedTool(k)->getPosition(), toolAt(k) + eng::Vec2(0, 100));
    EXPECT_TRUE(b->light(k)->isEmitting());
    move(kOver);
    EXPECT_EQ(b->draggedTool(k)->getPosition(), kOver + eng::Vec2(0, 100));
    EXPECT_EQ(b->draggedTool(k)->getLocalZOrder(), 10);
    EXPECT_EQ(b->light(k)->getPosition(), b->draggedTool(k)->getPosition());
    // Half a second short of the full hold.
    h.advance(1.5);
    up(kOver);
    EXPECT_EQ(b->currentTool(), 0);
    EXPECT_FALSE(b->light(k)->isEmitting());
    // The panel tool is still hidden at 0.45 s and back at 0.55 s, which pins the trip home to
    // about half a second.
    h.advance(0.45);
    EXPECT_EQ(b->panelTool(k)->getOpacity(), 0);
    h.advance(0.1);
    EXPECT_EQ(b->panelTool(k)->getOpacity(), 255);
    EXPECT_EQ(b->draggedTool(k)->getPosition(), kOff);
    // Long enough for the hold to have run out if lifting the finger had left its timer going.
    h.advance(2);
    EXPECT_FALSE(b->used(k));
    EXPECT_EQ(sparkles(), 0);
}

namespace {
// One way of leaving the target, with the name used for the test case.
struct AwayCase {
    const char* name;
    eng::Vec2 away;
};
const AwayCase kAways[] = {{"below_350", kTooLow}, {"off_the_procession", kBeside}};
}  // namespace

class BaratHold : public BaratTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(BaratHold, LeavingCancelsAndComingBackRestartsTheFullTwoSeconds) {
    ASSERT_NE(b, nullptr);
    const int k = BaratSwagat::kSecondLight;
    eng::Sprite* tool = b->draggedTool(k);
    down(toolAt(k));
    move(kOver);
    h.advance(1.5);
    move(GetParam().away);
    if (GetParam().away == kTooLow) {
        // Still over the procession: only the height rule stops it.
        EXPECT_TRUE(tool->getBoundingBox().intersectsRect(b->procession()->getBoundingBox()));
    } else {
        // At this spot the height is fine, as it is the same as kOver's, and only the missing
        // overlap stops the hold.
        EXPECT_FALSE(tool->getBoundingBox().intersectsRect(b->procession()->getBoundingBox()));
    }
    // 1.5 s and 1.0 s would add up to more than the hold if the wait went on while the light was
    // away.
    h.advance(1.0);
    EXPECT_FALSE(b->used(k));
    move(kOver);
    h.advance(1.0);
    move(kOverToo);  // moving about over the procession keeps the same wait
    // 1.9 s since coming back, still too early. The next 0.2 s makes 2.1 s and crosses the limit,
    // which also shows that the move to kOverToo did not restart the wait.
    h.advance(0.9);
    EXPECT_FALSE(b->used(k));
    EXPECT_EQ(sparkles(), 0);
    h.advance(0.2);
    EXPECT_TRUE(b->used(k));
    EXPECT_EQ(sparkles(), 1);
    // It goes home by itself while the finger is still down.
    EXPECT_EQ(b->currentTool(), 0);
    h.advance(0.6);
    EXPECT_EQ(tool->getPosition(), kOff);
    EXPECT_EQ(b->panelTool(k)->getOpacity(), 255);
    // The tool has already gone home, so this late lift must do nothing.
    up(kOverToo);
    EXPECT_EQ(celebrations(), 0);
}

INSTANTIATE_TEST_SUITE_P(Barat, BaratHold, ::testing::ValuesIn(kAways),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaratTest, RibbonIsCutOnceOnly) {
    ASSERT_NE(b, nullptr);
    const int k = BaratSwagat::kRibbonTool;
    down(toolAt(k));
    EXPECT_EQ(b->marker()->getPosition(), eng::Vec2(404, 492));
    move(kOnMarker);
    // The scissors snap to the cutting spot. Following the finger they would be at (404, 492), the
    // marker's own position.
    EXPECT_EQ(b->draggedTool(k)->getPosition(), eng::Vec2(358, 462));
    EXPECT_EQ(b->marker()->getPosition(), kOff);
    // The snip runs with touch held off: moving the finger does not drag.
    move(kOver);
    EXPECT_EQ(b->draggedTool(k)->getPosition(), eng::Vec2(358, 462));
    h.advance(0.45);
    EXPECT_TRUE(b->used(k));
    EXPECT_EQ(sparkles(), 1);
    h.advance(1.6);
    EXPECT_EQ(b->ribbon(1)->getOpacity(), 0);
    for (int n = 2; n <= 3; ++n) {
        EXPECT_EQ(b->ribbon(n)->getOpacity(), 255);
        // The two cut pieces fall 800 from y 496 and end at -304, below the layer.
        EXPECT_EQ(b->ribbon(n)->getPosition(), eng::Vec2(402, 496 - 800));
    }
    up(kOver);
    h.advance(0.6);

    // Again: the marker shows, but the cut ribbon stays as it is.
    down(toolAt(k));
    EXPECT_EQ(b->marker()->getPosition(), eng::Vec2(404, 492));
    move(kOnMarker);
    // This time the scissors keep following the finger and do not snap to (358, 462), so no second
    // cut has begun.
    EXPECT_EQ(b->draggedTool(k)->getPosition(), kOnMarker + eng::Vec2(0, 100));
    EXPECT_EQ(b->draggedTool(k)->getNumberOfRunningActions(), 0);
    h.advance(1.0);
    EXPECT_EQ(sparkles(), 1);
    for (int n = 2; n <= 3; ++n)
        EXPECT_EQ(b->ribbon(n)->getPosition(), eng::Vec2(402, 496 - 800));
    up(kOnMarker);
    EXPECT_EQ(b->marker()->getPosition(), kOff);
    h.advance(0.6);
    EXPECT_EQ(b->panelTool(k)->getOpacity(), 255);
    EXPECT_EQ(b->draggedTool(k)->getPosition(), kOff);
}

TEST_F(BaratTest, DoubleTapOnTheFlowersStartsOneShower) {
    ASSERT_NE(b, nullptr);
    const int k = BaratSwagat::kFlowerTool;
    eng::ParticleSystem* shower = b->flowerShower();
    eng::Node* background = h.findByImage("Barat_bg.png");
    ASSERT_NE(background, nullptr);
    h.tap(frame(toolAt(k)));
    EXPECT_TRUE(b->used(k));
    EXPECT_TRUE(shower->isEmitting());
    // The action on the background is the guard's timer, so its count tells whether a tap would be
    // ignored.
    EXPECT_EQ(background->getNumberOfRunningActions(), 1);
    h.advance(0.2);
    const int falling = shower->particleCount();
    ASSERT_GT(falling, 0);
    h.tap(frame(toolAt(k)));
    // The second tap still clicks; the guard blocks only the shower.
    EXPECT_EQ(plays("buttonup.mp3"), 2);
    // Not started over: the petals in the air stay.
    EXPECT_GE(shower->particleCount(), falling);
    // The guard ends 0.5 s after the first tap, not the second.
    h.advance(0.5 - 0.2 - 2.0 / 60);
    // Had the second tap restarted the guard, about 0.2 s of it would still be left here.
    EXPECT_EQ(background->getNumberOfRunningActions(), 0);
    // The basket never left its frame.
    EXPECT_EQ(b->panelTool(k)->getOpacity(), 255);
    EXPECT_EQ(toolAt(k), eng::Vec2(124, 285));
    h.advance(0.5);
    EXPECT_EQ(b->draggedTool(k)->getPosition(), kOff);
    // After the guard a tap showers again.
    h.tap(frame(toolAt(k)));
    EXPECT_EQ(background->getNumberOfRunningActions(), 1);
    // A fresh shower starts from few petals, so a lower count than before proves that it was
    // restarted.
    EXPECT_LT(shower->particleCount(), falling);
}

TEST_F(BaratTest, FlowersLastCelebrateWhenTheFingerLifts) {
    ASSERT_NE(b, nullptr);
    cutRibbon();
    useLight(BaratSwagat::kFirstLight);
    useLight(BaratSwagat::kSecondLight);
    EXPECT_EQ(celebrations(), 0);
    down(toolAt(BaratSwagat::kFlowerTool));
    // The flowers count on touch down, yet the celebration waits for the lift, unlike a light,
    // which completes while held.
    EXPECT_TRUE(b->used(BaratSwagat::kFlowerTool));
    EXPECT_FALSE(b->done());
    EXPECT_EQ(celebrations(), 0);
    h.advance(0.1);
    up(toolAt(BaratSwagat::kFlowerTool));
    EXPECT_TRUE(b->done());
    EXPECT_EQ(celebrations(), 1);
    for (int k = 1; k <= BaratSwagat::kTools; ++k)
        EXPECT_EQ(toolAt(k), kOff);
    // The next button swells into view: 0.9 of its size after 0.2 s and full size after 0.4 s.
    h.advance(0.2);
    EXPECT_NEAR(next()->getScale(), 0.9f, 1e-3);
    h.advance(0.2);
    EXPECT_NEAR(next()->getScale(), 1.0f, 1e-3);
}

TEST_F(BaratTest, ReusedToolsSparkleButCelebrateOnce) {
    ASSERT_NE(b, nullptr);
    useLight(BaratSwagat::kFirstLight);
    useLight(BaratSwagat::kFirstLight);
    EXPECT_EQ(sparkles(), 2);
    throwFlowers();
    throwFlowers();
    cutRibbon();
    // Five uses so far, but only three different tools, so the level is not finished.
    EXPECT_EQ(celebrations(), 0);
    EXPECT_FALSE(b->done());

    // The last light counts while the finger is still down.
    const int k = BaratSwagat::kSecondLight;
    down(toolAt(k));
    move(kOver);
    h.advance(BaratSwagat::kLightHold + 0.1);
    EXPECT_TRUE(b->done());
    EXPECT_EQ(celebrations(), 1);
    up(kOver);
    h.advance(1);
    EXPECT_EQ(celebrations(), 1);
    // Two from the first light, one from the ribbon and one from the second light. The flowers do
    // not sparkle.
    EXPECT_EQ(sparkles(), 4);

    // The tools are gone; where they stood nothing answers.
    for (eng::Vec2 p : {eng::Vec2{129, 395}, eng::Vec2{124, 285}, eng::Vec2{653, 438}}) {
        down(p);
        EXPECT_EQ(b->currentTool(), 0);
        move(kOver);
        // Longer than the hold, so a light still in hand would have counted.
        h.advance(2.2);
        up(kOver);
        h.advance(0.6);
    }
    EXPECT_EQ(sparkles(), 4);
    EXPECT_EQ(celebrations(), 1);
}

TEST_F(BaratTest, NextButtonLeadsToTheNikah) {
    ASSERT_NE(b, nullptr);
    cutRibbon();
    throwFlowers();
    useLight(BaratSwagat::kFirstLight);
    useLight(BaratSwagat::kSecondLight);
    ASSERT_TRUE(b->done());
    // The box is already in world space, so its centre goes to the harness without frame().
    eng::Rect box = next()->getWorldBoundingBox();
    h.tap({box.midX(), box.midY()});
    EXPECT_EQ(plays("next level.mp3"), 1);
    h.advance(7.1);
    EXPECT_EQ(h.sceneName(), "Nikah");
}
