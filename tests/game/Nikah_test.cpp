/*
 * Runs the Nikah scene inside a harness with its own clock and checks what a player would see and
 * hear. Tests move time on with advance() or frame(), send touches and keys, then read nodes, the
 * sound log and the bridge log. The timeline drives everything: voices and popups run first, then
 * the certificate opens and its two pens accept drags, and after both signatures the celebration
 * and the next button appear. Helpers look nodes up afresh by image on each call, and expected
 * times are seconds since the scene was built, so a change in the scene's timing moves many of the
 * numbers below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/BridgeClass.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "host/Harness.h"
#include "tests/support/Support.h"

namespace {

// The certificate opens 25.61 s in and takes 0.3 s to grow.
constexpr double kCertificateOpen = 26.0;
// Far outside the design frame. The spare background stands here from the start and a used pen is
// moved here, so tests compare against it exactly.
const eng::Vec2 kParked{100000, 100000};

class NikahTest : public ::testing::Test {
  protected:
    // options() is static because it runs in the initializer list, before the fixture is complete.
    // Each test builds its own harness, so every one starts at the beginning of the ceremony.
    NikahTest() : h(options()) {}
    static HarnessOptions options() {
        HarnessOptions o;
        o.scene = "Nikah";
        return o;
    }

    eng::Node* layer() const { return h.scene()->getChildren().front(); }
    // Both pens use the same image, so j picks the match: 0 is the pen at x 295, 1 the one at x
    // 669. The signatures have an image each and need no index.
    eng::Node* pen(int j) const { return h.findByImage("Nikah_Certipen.png", j); }
    eng::Node* signature(int j) const {
        return h.findByImage(j == 0 ? "Nikah_Sign1.png" : "Nikah_Sign2.png");
    }
    eng::Node* nextButton() const { return h.findByImage("setting_next.png"); }
    // Layer-space points to the design frame the harness taps in (the layer
    // is squeezed about its centre).
    eng::Vec2 frame(eng::Vec2 p) const { return layer()->convertToWorldSpace(p); }
    int celebrations() const { return h.countParticles("flowerFall_Main1.plist"); }

    // Takes pen j where it stands and brings it down on its line in one move.
    void putPenOnLine(int j) {
        eng::Vec2 from = pen(j)->getPosition();
        eng::Vec2 line = signature(j)->getPosition();
        h.down(frame(from));
        h.move(frame({line.x, line.y + 60}));
    }
    void release(int j) { h.up(frame(pen(j)->getPosition())); }

    int plays(const std::string& file, double after = 0) {
        return testsupport::plays(h.sound(), file, after);
    }

    Harness h;
};

// One row of the expected layout, in the coordinates of the sprite's own parent.
struct Placed {
    const char* image;
    bool onCertificate;  // else in the ceremony layer
    eng::Vec2 at;
    int z;
    float scaleX, scaleY;
    eng::Vec2 anchor;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Placed. Without it a failing row would be printed as raw bytes.
void PrintTo(const Placed& p, std::ostream* os) {
    *os << p.image;
}

class NikahBuildTest : public NikahTest, public ::testing::WithParamInterface<Placed> {};

TEST_P(NikahBuildTest, SpriteSitsInItsLayerAsBuilt) {
    const Placed& want = GetParam();
    // Without an index the first match is returned. The pen and second background images both
    // occur twice, so their rows describe the first copy; the other copies are checked in the next
    // test.
    eng::Node* n = h.findByImage(want.image);
    ASSERT_NE(n, nullptr);
    // Ceremony layer, delay layer, sign layer: the first three children.
    const auto& kids = layer()->getChildren();
    // Fatal, because index 2 is read on the next line.
    ASSERT_GE(kids.size(), 3u);
    EXPECT_EQ(n->getParent(), kids[want.onCertificate ? 2 : 0]);
    EXPECT_EQ(n->getPosition(), want.at);
    EXPECT_EQ(n->getLocalZOrder(), want.z);
    EXPECT_FLOAT_EQ(n->getScaleX(), want.scaleX);
    EXPECT_FLOAT_EQ(n->getScaleY(), want.scaleY);
    EXPECT_EQ(n->getAnchorPoint(), want.anchor);
}

const eng::Vec2 kMiddle{0.5f, 0.5f};
// Rows with a zero scale are the starting states of things that grow later. Popups start at zero
// on both axes. Signatures start at zero width only, and their anchor at x 0 fixes the left end,
// so they widen to the right as if written.
INSTANTIATE_TEST_SUITE_P(
    Sprites, NikahBuildTest,
    ::testing::Values(Placed{"Nikah_Bg1.png", false, {384, 512}, 1, 1, 1.27f, kMiddle},
                      Placed{"Nikah_1_1Character.png", false, {269, 207}, 1, 1, 1, kMiddle},
                      Placed{"Nikah_Popup0.png", false, {494, 231}, 2, 0, 0, {0.2f, 0}},
                      Placed{"Nikah_Bg2.png", false, {384, 512}, 1, 1, 1.27f, kMiddle},
                      Placed{"Nikah_2_1Character.png", false, {585, 619}, 1, 1, 1, kMiddle},
                      Placed{"Nikah_Popup1.png", false, {393, 721}, 2, 0, 0, {0.8f, 0}},
                      Placed{"Certi_bg.png", true, {384, 512}, 0, 1, 1.27f, kMiddle},
                      Placed{"Nikah_Certi.png", true, {384, 512}, 0, 1, 1, kMiddle},
                      Placed{"Nikah_Certipen.png", true, {295, 350}, 0, 1, 1, kMiddle},
                      Placed{"Nikah_Sign1.png", true, {124, 338}, 0, 0, 1, {0, 0.5f}},
                      Placed{"Nikah_Sign2.png", true, {518, 338}, 0, 0, 1, {0, 0.5f}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and advises
        // against underscores, so the extension goes and each underscore becomes an x:
        // Nikah_1_1Character.png gives Nikahx1x1Character. Names must stay unique across the rows.
        std::string n = info.param.image;
        n = n.substr(0, n.find('.'));
        for (char& c : n)
            if (c == '_') c = 'x';
        return n;
    });

TEST_F(NikahTest, LayersAndTheFramesOwnBackgroundAsBuilt) {
    const auto& kids = layer()->getChildren();
    ASSERT_GE(kids.size(), 3u);
    EXPECT_EQ(kids[0]->getLocalZOrder(), 0);
    EXPECT_EQ(kids[1]->getLocalZOrder(), 0);
    EXPECT_TRUE(kids[1]->getChildren().empty());  // the delay layer only runs a delay
    EXPECT_EQ(kids[2]->getLocalZOrder(), 1);
    EXPECT_EQ(kids[2]->getScaleX(), 0);
    // Compares the whole list, so an extra, missing or swapped child fails. The order is not by z:
    // the first popup at z 2 comes before the second background at z 1.
    std::vector<std::string> order;
    for (eng::Node* c : kids[0]->getChildren())
        order.push_back(dynamic_cast<eng::Sprite*>(c)->getTexture());
    const std::vector<std::string> ceremony = {"Nikah_Bg1.png",          "Nikah_1_1Character.png",
                                               "Nikah_Popup0.png",       "Nikah_Bg2.png",
                                               "Nikah_2_1Character.png", "Nikah_Popup1.png"};
    EXPECT_EQ(order, ceremony);
    EXPECT_EQ(h.findByImage("Nikah_Bg1.png")->getTag(), -1);
    EXPECT_EQ(h.findByImage("Nikah_Bg2.png")->getTag(), -1);

    // Index 1 is the second sprite with this image. It hangs directly on the scene's layer, not in
    // the ceremony layer like the first.
    eng::Node* parked = h.findByImage("Nikah_Bg2.png", 1);
    ASSERT_NE(parked, nullptr);
    EXPECT_EQ(parked->getParent(), layer());
    EXPECT_EQ(parked->getPosition(), kParked);
    EXPECT_EQ(parked->getLocalZOrder(), 1);

    // Only the first pen pulses.
    EXPECT_GT(pen(0)->getNumberOfRunningActions(), 0);
    EXPECT_EQ(pen(1)->getNumberOfRunningActions(), 0);
    EXPECT_EQ(pen(1)->getPosition(), (eng::Vec2{669, 350}));
}

// Each character keeps its eyes open 3.0 to 4.0 s, then closes them for one
// 0.1-s frame, over and over with the same rhythm.
TEST_F(NikahTest, CharactersBlinkForOneFrameEveryThreeToFourSeconds) {
    auto* bride = dynamic_cast<eng::Sprite*>(h.findByImage("Nikah_1_1Character.png"));
    auto* groom = dynamic_cast<eng::Sprite*>(h.findByImage("Nikah_2_1Character.png"));
    struct Eyes {
        eng::Sprite* who;
        std::string closed;
        std::vector<double> closings, openings;
        bool shut = false;
    };
    std::vector<Eyes> eyes = {{bride, "Nikah_1_2Character.png", {}, {}},
                              {groom, "Nikah_2_2Character.png", {}, {}}};
    // Nine seconds are enough for two closings even in the slowest case: eyes open 4.0 s, shut 0.1
    // s, open 4.0 s again, so the second closing comes at 8.1 s.
    while (h.time() < 9.0) {
        h.frame();
        for (Eyes& e : eyes) {
            const bool shut = e.who->getTexture() == e.closed;
            // Only changes are recorded, not every frame with shut eyes, so each entry is the
            // first frame on which the new texture was seen.
            if (shut && !e.shut) e.closings.push_back(h.time());
            if (!shut && e.shut) e.openings.push_back(h.time());
            e.shut = shut;
        }
    }
    for (const Eyes& e : eyes) {
        ASSERT_GE(e.closings.size(), 2u) << e.closed;
        ASSERT_GE(e.openings.size(), 1u) << e.closed;
        EXPECT_GE(e.closings[0], 2.95) << e.closed;
        EXPECT_LE(e.closings[0], 4.05) << e.closed;
        EXPECT_NEAR(e.openings[0] - e.closings[0], 0.1, 0.02) << e.closed;
        // The first closing time equals the open time, as the clock starts at 0. If it is 3.5 s,
        // the eyes reopen at 3.6 s and must close again at 7.1 s, a gap of 3.6 s or 3.5 + 0.1. A
        // fresh random wait per blink would fail here.
        EXPECT_NEAR(e.closings[1] - e.closings[0], e.closings[0] + 0.1, 0.04) << e.closed;
    }
}

TEST_F(NikahTest, CeremonyPlaysSixQuestionsAndAnswersThenOpensTheCertificate) {
    const char* brideQ = "Are you want to do nikah with zuvan kelo.mp3";
    const char* groomQ = "Are You Want to do nikah with mirel kelo.mp3";
    struct Voice {
        double t;
        const char* file;
    };
    // The bride's yes follows her question by 2.47 s and the next question comes 1.30 s later; for
    // the groom it is 2.60 s and 1.50 s. The certificate opens 1.50 s after the last yes, at 25.61
    // s.
    const std::vector<Voice> expected = {
        {1.00, brideQ},  {3.47, "GirlYes.mp3"},  {4.77, brideQ},  {7.24, "GirlYes.mp3"},
        {8.54, brideQ},  {11.01, "GirlYes.mp3"}, {13.31, groomQ}, {15.91, "BoyYes.mp3"},
        {17.41, groomQ}, {20.01, "BoyYes.mp3"},  {21.51, groomQ}, {24.11, "BoyYes.mp3"},
    };
    eng::Node* signLayer = pen(0)->getParent();
    // Stops 0.11 s before the certificate opens, so its layer must still have no width.
    h.advance(25.5);
    EXPECT_EQ(signLayer->getScaleX(), 0);
    std::vector<std::pair<double, std::string>> voices;
    for (const auto& c : h.sound().calls())
        if (c.op == "effect.play") voices.emplace_back(c.t, c.file);
    // Fatal, since the loop indexes both lists. It also catches any extra effect played before
    // 25.5 s.
    ASSERT_EQ(voices.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(voices[i].second, expected[i].file) << i;
        EXPECT_NEAR(voices[i].first, expected[i].t, 0.05) << i;
    }
    h.advance(0.5);
    EXPECT_EQ(signLayer->getScaleX(), 1);
}

TEST_F(NikahTest, PopupsPopWithTheirAnswer) {
    eng::Node* bridePopup = h.findByImage("Nikah_Popup0.png");
    eng::Node* groomPopup = h.findByImage("Nikah_Popup1.png");
    // Turns a time on the scene clock into a step from now, so the calls must go forward in time.
    auto at = [&](double t) { h.advance(t - h.time()); };
    at(3.4);
    EXPECT_EQ(bridePopup->getScale(), 0);
    at(4.4);  // an elastic grow to 1 over 1 s from 3.47 s
    // An elastic grow swings around its target, so a loose lower bound is used 0.93 s in, not an
    // exact scale.
    EXPECT_GT(bridePopup->getScale(), 0.5f);
    EXPECT_EQ(groomPopup->getScale(), 0);
    // The first popup is gone at 3.47 + 2.5 = 5.97 s and the next yes comes at 7.24 s, so the
    // check must fall between the two.
    at(6.5);  // ... held 0.5 s and shrunk over 1 s
    EXPECT_EQ(bridePopup->getScale(), 0);
    at(16.8);  // the groom's first yes came at 15.91 s
    EXPECT_GT(groomPopup->getScale(), 0.5f);
    EXPECT_EQ(bridePopup->getScale(), 0);
}

TEST_F(NikahTest, PensIgnoreTouchesBeforeTheCertificateOpens) {
    h.advance(3.0);
    const eng::Vec2 home = pen(0)->getPosition();
    putPenOnLine(0);
    release(0);
    // Longer than a signature needs to draw, so a drag that had been accepted would show by now.
    h.advance(3.0);
    EXPECT_EQ(pen(0)->getPosition(), home);
    EXPECT_EQ(signature(0)->getScaleX(), 0);
    EXPECT_GT(pen(0)->getNumberOfRunningActions(), 0);  // still pulsing
}

TEST_F(NikahTest, PenReleasedShortGlidesBackAndCanBeTakenAgain) {
    h.advance(kCertificateOpen);
    const eng::Vec2 home = pen(0)->getPosition();
    h.down(frame(home));
    // The touch goes 60 left and 60 up. The pen follows sideways to x 235, still short of the line
    // at 124, and the 60 it hangs below the touch cancels the rise, so its y stays at 350.
    h.move(frame({home.x - 60, home.y + 60}));
    EXPECT_EQ(pen(0)->getPosition(), (eng::Vec2{home.x - 60, home.y}));
    EXPECT_EQ(signature(0)->getScaleX(), 0);
    h.up(frame({home.x - 60, home.y + 60}));
    h.advance(0.1);
    EXPECT_EQ(pen(0)->getPosition(), home);

    putPenOnLine(0);
    h.advance(2.1);
    EXPECT_EQ(signature(0)->getScaleX(), 1);
}

TEST_F(NikahTest, SignedPenStaysOutOfSightAndCannotBeTakenAgain) {
    h.advance(kCertificateOpen);
    const eng::Vec2 home = pen(0)->getPosition();
    putPenOnLine(0);
    // Past the touch block that a signature starts, so the drag below fails because the pen is
    // gone and not because touches are blocked.
    h.advance(6.1);
    EXPECT_EQ(pen(0)->getPosition(), kParked);

    h.down(frame(home));
    h.move(frame({home.x, home.y + 100}));
    h.up(frame({home.x, home.y + 100}));
    h.advance(0.2);
    EXPECT_EQ(pen(0)->getPosition(), kParked);
    EXPECT_EQ(signature(0)->getScaleX(), 1);
}

TEST_F(NikahTest, OtherPenCannotBeTakenWhileASignatureDraws) {
    h.advance(kCertificateOpen);
    const eng::Vec2 home = pen(1)->getPosition();
    putPenOnLine(0);
    for (double wait : {0.5, 3.0, 2.4}) {  // 0.5, 3.5 and 5.9 s into the block
        h.advance(wait);
        h.down(frame(home));
        h.move(frame({home.x, home.y + 100}));
        EXPECT_EQ(pen(1)->getPosition(), home) << wait;
        h.up(frame({home.x, home.y + 100}));
    }
    // Brings the total to 6.1 s. With the refusal at 5.9 s this pins the end of the block between
    // the two; the same drag now lifts the pen by 100 - 60 = 40.
    h.advance(0.2);
    h.down(frame(home));
    h.move(frame({home.x, home.y + 100}));
    EXPECT_EQ(pen(1)->getPosition(), (eng::Vec2{home.x, home.y + 40}));
}

// The pair holds the pen signed first and the pen signed second.
class NikahOrderTest : public NikahTest,
                       public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(NikahOrderTest, CelebrationComesThreePointTwoSecondsAfterTheSecondPen) {
    auto [first, second] = GetParam();
    h.advance(kCertificateOpen);
    putPenOnLine(first);
    h.advance(6.1);
    EXPECT_EQ(celebrations(), 0);
    EXPECT_EQ(nextButton()->getScale(), 0);

    putPenOnLine(second);
    // Checks at 3.1 s and 3.3 s after the second pen bracket the expected 3.2 s.
    h.advance(3.1);
    EXPECT_EQ(celebrations(), 0);
    EXPECT_EQ(nextButton()->getNumberOfRunningActions(), 0);
    h.advance(0.2);
    EXPECT_EQ(celebrations(), 1);
    EXPECT_EQ(signature(0)->getScaleX(), 1);
    EXPECT_EQ(signature(1)->getScaleX(), 1);
    h.advance(3.0);  // past the touch block
    EXPECT_GT(nextButton()->getScale(), 0.85f);

    // Read just before the tap because the button is pulsing; its scene change needs 7 s, hence
    // the 7.1 s below.
    eng::Rect next = nextButton()->getWorldBoundingBox();
    h.tap({next.midX(), next.midY()});
    h.advance(7.1);
    EXPECT_EQ(h.sceneName(), "Bidaai");
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, NikahOrderTest,
                         ::testing::Values(std::pair{0, 1}, std::pair{1, 0}));

TEST_F(NikahTest, BackKeyLeavesAtOnceWithoutGuardWhileTheVoicesGoOn) {
    h.advance(2.5);
    h.keyBack();
    h.frame();
    EXPECT_NE(layer()->getChildByTag(1), nullptr);  // the loading overlay, at once
    h.advance(0.5);
    h.keyBack();  // no 2-s guard: a second leave starts too
    h.frame();
    // Each leave adds its own overlay with tag 1, so counting them shows how many leaves have
    // started.
    int overlays = 0;
    for (eng::Node* c : layer()->getChildren())
        overlays += c->getTag() == 1;
    EXPECT_EQ(overlays, 2);

    h.advance(4.0);
    // The clock is near 7.0 s: the yes at 3.47 s counts and the one at 7.24 s is still to come.
    EXPECT_EQ(plays("GirlYes.mp3", 2.5), 1);  // the ceremony carries on meanwhile
    for (const auto& c : h.sound().calls())
        EXPECT_NE(c.op, "effect.stopAll");

    h.advance(2.6);  // the first leave ends 7 s after the first key
    int interstitials = 0;
    for (const auto& c : BridgeClass::calls())
        interstitials += c.method == "ShowInterstitialAd";
    // About 7.1 s have passed since the first key but only 6.6 s since the second, so just the
    // first leave has finished.
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}

// Unlike the back key, this button logs a stop of all effects. Steps of the ceremony that are
// already scheduled still run, so the yes at 3.47 s is played after the stop.
TEST_F(NikahTest, HomeButtonStopsTheVoicesButNotTheCeremonyChain) {
    h.advance(2.5);
    eng::Rect home = h.findByImage("setting_Menu.png")->getWorldBoundingBox();
    h.tap({home.midX(), home.midY()});
    h.frame();
    bool stoppedAll = false;
    for (const auto& c : h.sound().calls())
        stoppedAll = stoppedAll || c.op == "effect.stopAll";
    EXPECT_TRUE(stoppedAll);
    EXPECT_NE(layer()->getChildByTag(1), nullptr);
    h.advance(2.0);
    EXPECT_EQ(plays("GirlYes.mp3", 2.5), 1);
}

}  // namespace
