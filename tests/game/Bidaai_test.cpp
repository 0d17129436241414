/*
 * Runs the "Bidaai" scene in a harness on simulated time and checks it through the scene tree, the
 * sound log and the bridge calls. Each test starts from a newly built scene, finds its sprites by
 * image name and moves the clock forward before it looks or taps. The checks follow one timeline:
 * a zoom, the car's wait and drive, then a finale that brings up the next button. The leave tests
 * break into that timeline midway and check that the finale does not follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/ParticleSystem.h"
#include "engine/media/Sound.h"
#include "host/Harness.h"
#include "tests/support/Support.h"

namespace {

class BidaaiTest : public ::testing::Test {
  protected:
    BidaaiTest() : h(options()) {}
    static HarnessOptions options() {
        HarnessOptions o;
        o.scene = "Bidaai";
        return o;
    }

    // Takes the scene's first child, so these tests depend on the game layer being added to the
    // scene before any other node.
    eng::Node* layer() const { return h.scene()->getChildren().front(); }
    eng::Node* car() const { return h.findByImage("bidaai_Car.png"); }
    eng::Node* nextButton() const { return h.findByImage("setting_next.png"); }
    // Where the next button sits, in the design frame (it has no box at scale 0).
    eng::Vec2 nextSpot() const { return layer()->convertToWorldSpace(nextButton()->getPosition()); }
    eng::Vec2 homeSpot() const {
        return layer()->convertToWorldSpace(h.findByImage("setting_Menu.png")->getPosition());
    }
    int played(const std::string& file) { return testsupport::plays(h.sound(), file); }
    // Either sign is enough, so a finale that only sounds or only shows its particles still counts
    // as seen.
    bool finaleSeen() {
        return played("sparkle.mp3") > 0 || h.countParticles("flowerFall_Main1.plist") > 0;
    }

    Harness h;
};

struct Placed {
    const char* image;
    eng::Vec2 at;
    int z;
    float scaleX, scaleY;
};

// GoogleTest finds this by argument lookup and prints the image name in failures instead of the
// raw bytes of the struct.
void PrintTo(const Placed& p, std::ostream* os) {
    *os << p.image;
}

class BidaaiBuildTest : public BidaaiTest, public ::testing::WithParamInterface<Placed> {};

TEST_P(BidaaiBuildTest, SpriteAsBuilt) {
    const Placed& want = GetParam();
    eng::Node* n = h.findByImage(want.image);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getParent(), layer());
    EXPECT_EQ(n->getPosition(), want.at);
    EXPECT_EQ(n->getLocalZOrder(), want.z);
    EXPECT_FLOAT_EQ(n->getScaleX(), want.scaleX);
    EXPECT_FLOAT_EQ(n->getScaleY(), want.scaleY);
    EXPECT_EQ(whichLevel, 16);
}

// The next button is expected at scale 0, which is why the other tests tap its position and not
// its box.
INSTANTIATE_TEST_SUITE_P(Sprites, BidaaiBuildTest,
                         ::testing::Values(Placed{"bidai_bg.png", {384, 512}, 0, 1, 1.27f},
                                           Placed{"Bidaai_Character1.png", {384, 512}, 0, 1, 1},
                                           Placed{"bidaai_Car.png", {505, 300}, 0, 1, 1},
                                           Placed{"setting_Menu.png", {60, 130 + 924}, 100, 1, 1},
                                           Placed{"setting_next.png", {708, 130 + 924}, 100, 0, 0}),
                         [](const auto& info) {
                             std::string n = info.param.image;
                             // GoogleTest allows no dots in a parameter name and advises against
                             // underscores, so "bidai_bg.png" becomes "bidaixbg".
                             n = n.substr(0, n.find('.'));
                             for (char& c : n)
                                 if (c == '_') c = 'x';
                             return n;
                         });

TEST_F(BidaaiTest, CarWaitsThreeSecondsThenDrivesOffOverFive) {
    struct At {
        double t;
        float x;
    };
    // Halfway through the drive, 3 + 2.5 s, the car should be at 505 - 1005 = -500. It averages
    // 402 units a second, or 6.7 a frame at 60 frames a second, so the tolerance of 10 allows for
    // about one frame.
    for (At a : {At{2.9, 505}, At{5.5, 505 - 2010 * 0.5f}, At{8.05, -1505}}) {
        // The table holds scene times but advance() takes a duration, so the time already run is
        // subtracted.
        h.advance(a.t - h.time());
        EXPECT_NEAR(car()->getPositionX(), a.x, 10) << a.t;
        EXPECT_EQ(car()->getPositionY(), 300) << a.t;
    }
}

TEST_F(BidaaiTest, OpeningZoomEndsAtFullWidthAndSqueezedHeight) {
    EXPECT_EQ(layer()->getScaleX(), 2.0f);
    EXPECT_EQ(layer()->getScaleY(), 2.0f);
    // The background has its own stretch: once the layer is squeezed to 0.8, its height comes to
    // 1.27 * 0.8 = 1.016.
    EXPECT_EQ(h.findByImage("bidai_bg.png")->getScaleY(), 1.27f);
    h.advance(2.1);
    EXPECT_FLOAT_EQ(layer()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 0.8f);
}

TEST_F(BidaaiTest, NextButtonCannotBeHitBeforeTheFinale) {
    for (double at : {2.5, 5.0, 7.8}) {
        h.advance(at - h.time());
        h.tap(nextSpot());
        EXPECT_EQ(played("next level.mp3"), 0) << at;
        // The child with tag 1 appears once a leave has begun, so its absence shows that the tap
        // started nothing.
        EXPECT_EQ(layer()->getChildByTag(1), nullptr) << at;
        EXPECT_FALSE(finaleSeen()) << at;
    }
    // The 3 s wait and the 5 s drive end at 8 s; the extra 0.1 s lets the finale start.
    h.advance(8.1 - h.time());
    EXPECT_EQ(car()->getPosition(), (eng::Vec2{-1505, 300}));
    EXPECT_EQ(h.countParticles("flowerFall_Main1.plist"), 1);
    EXPECT_EQ(played("sparkle.mp3"), 1);
    h.advance(0.4);
    EXPECT_GT(nextButton()->getScale(), 0.85f);

    h.tap(nextSpot());
    EXPECT_EQ(played("next level.mp3"), 1);
    EXPECT_NE(layer()->getChildByTag(1), nullptr);
    h.advance(7.1);
    EXPECT_EQ(h.sceneName(), "BedRoom");
}

// Leaving takes 7 s, so a leave begun before 8 s ends after the car's
// departure would have ended: the car must stop when the leave begins.
struct Leave {
    const char* name;
    bool backKey;
};

void PrintTo(const Leave& l, std::ostream* os) {
    *os << l.name;
}

class BidaaiLeaveTest : public BidaaiTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(BidaaiLeaveTest, LeavingBeforeEightSecondsMeansNoFinale) {
    h.advance(4.0);
    if (GetParam().backKey) {
        h.keyBack();
    } else {
        h.tap(homeSpot());
    }
    // Read after the input, so any frame run by the tap or key is already included in the stopping
    // point.
    const eng::Vec2 stoppedAt = car()->getPosition();
    EXPECT_GT(stoppedAt.x, -1505);
    h.advance(5.9);  // 9.9 s: still on the overlay
    EXPECT_EQ(h.sceneName(), "Bidaai");
    EXPECT_EQ(car()->getPosition(), stoppedAt);
    EXPECT_EQ(nextButton()->getScale(), 0);
    EXPECT_FALSE(finaleSeen());
    // This brings the clock to 11.1 s, just past the end of a 7 s leave begun at 4 s.
    h.advance(1.2);
    EXPECT_EQ(played("sparkle.mp3"), 0);
    int interstitials = 0;
    for (const auto& c : BridgeClass::calls())
        interstitials += c.method == "ShowInterstitialAd";
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}

INSTANTIATE_TEST_SUITE_P(HomeOrBack, BidaaiLeaveTest,
                         ::testing::Values(Leave{"HomeButton", false}, Leave{"BackKey", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
