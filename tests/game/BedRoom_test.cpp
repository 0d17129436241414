/*
 * Plays the bedroom scene through the harness and checks it by the positions, opacity, log lines
 * and effects that result. Some tests look at the scene as built; others wait until touch is live
 * and then carry the glass, the chocolate or the gift to the pointer. Picking an item up moves the
 * pointer to that item's target, so a delivery reads the target only after the touch down.
 * Finished milk and chocolate each add a "Level" line to the log, and the second one brings the
 * ending, while the gift adds none. Counts of lines and celebrations are totals since the start of
 * a test, so the order of the steps within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "bridge/BridgeClass.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/media/Sound.h"
#include "host/Harness.h"
#include "tests/support/Support.h"

namespace {

// Vertical shift used in the expected positions: subtracted for things such as the bed and the
// shelf, added for the switch and the top buttons. The glass, for example, rests at y 192 - 130 =
// 62.
constexpr float T = 130;
// Where the pointer and the chocolate in hand wait while they are not shown.
const eng::Vec2 kParked{100000, 100000};
const eng::Vec2 kGlassHome{182, 192 - T};
const eng::Vec2 kGiftHome{229, 497 - T};

// Fixture for the tests that touch the scene. Positions from getPosition() are in layer space and
// must go through frame() before they reach the harness, while centreOf() already returns world
// space.
class BedRoomTest : public ::testing::Test {
  protected:
    BedRoomTest() : h(options()) { h.advance(2.1); }  // touch is live after 2 s
    static HarnessOptions options() {
        HarnessOptions o;
        o.scene = "BedRoom";
        return o;
    }

    // Takes the scene's first child to be the layer that holds the content, so the scene must have
    // at least one child.
    eng::Node* layer() const { return h.scene()->getChildren().front(); }
    eng::Node* node(const char* image) const { return h.findByImage(image); }
    eng::Node* glass() const { return node("Bed_Glass.png"); }
    eng::Node* milk() const { return node("Bed_milk.png"); }
    eng::Node* chocolate() const { return node("Bed_Chocolate.png"); }
    // The chocolate has two sprites: the one on the shelf never moves, and this one is carried in
    // its place.
    eng::Node* chocolateInHand() const { return node("Bed_UseChocolate.png"); }
    eng::Node* gift() const { return node("Bed_PanelGift.png"); }
    eng::Node* closing() const { return node("RZ_PopUp1.png"); }
    // The pointer is animated, so find it by its place among the layer's
    // children rather than by picture.
    eng::Node* pointer() const {
        for (eng::Node* c : layer()->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(c);
            // rfind with position 0 tests for a prefix, so whichever picture of the animation is
            // showing will match.
            if (s && s->getTexture().rfind("Indication", 0) == 0) return s;
        }
        return nullptr;
    }
    eng::Vec2 frame(eng::Vec2 p) const { return layer()->convertToWorldSpace(p); }
    eng::Vec2 centreOf(eng::Node* n) const {
        eng::Rect r = n->getWorldBoundingBox();
        return {r.midX(), r.midY()};
    }
    int celebrations() const { return h.countParticles("flowerFall_Main1.plist"); }
    // Counts log lines that begin with "Level", one for each finished treat. The log is shared by
    // the program, so the exact totals in the tests need it to hold no such line when a test
    // starts.
    int doneLines() const {
        int n = 0;
        for (const auto& l : eng::Log::instance().lines())
            n += l.rfind("Level", 0) == 0;
        return n;
    }
    // Worked out from where the gift is now, so it equals the starting spot only while the gift is
    // at home: (229, 367) gives (229, 407).
    eng::Vec2 pointerOnGift() const {
        return {gift()->getPositionX(), gift()->getPositionY() + 40};
    }

    // Picks the item up and moves the finger so that the item lands on the
    // pointer (the chocolate and the gift ride 100 units above the finger).
    void deliver(eng::Node* item, float lift) {
        h.down(centreOf(item));
        // Read after the touch down, because picking the item up has just moved the pointer. For
        // the chocolate it is then at (499, 448), so with a lift of 100 the finger goes to (499,
        // 348).
        eng::Vec2 target = pointer()->getPosition();
        h.move(frame({target.x, target.y - lift}));
        h.up(frame({target.x, target.y - lift}));
    }
    void giveChocolate() { deliver(chocolate(), 100); }
    void drinkMilk() { deliver(glass(), 0); }
    void giveGift() { deliver(gift(), 100); }

    Harness h;
};

// Expected state of one sprite right after the scene is built.
struct Placed {
    const char* image;
    bool onCouple;  // else in the scene layer
    eng::Vec2 at;
    int z;
    float scaleX, scaleY;
    // A negative value skips the check; the groom's eyes use it because they are already blinking.
    int opacity;
};

// Found by GoogleTest when a case fails, so that the report shows the picture's name and not the
// raw bytes of the struct.
void PrintTo(const Placed& p, std::ostream* os) {
    *os << p.image;
}

// Leaves out the 2.1 s wait of BedRoomTest, since these tests need the scene before time has
// changed it.
class BedRoomBuildTest : public ::testing::TestWithParam<Placed> {
  protected:
    static HarnessOptions options() {
        HarnessOptions o;
        o.scene = "BedRoom";
        return o;
    }
    eng::Node* layer() const { return h.scene()->getChildren().front(); }
    Harness h{options()};
};

TEST_P(BedRoomBuildTest, SpriteAsBuilt) {
    const Placed& want = GetParam();
    // A single frame, so that animations have hardly begun when the values are compared.
    h.frame();
    eng::Node* n = h.findByImage(want.image);
    ASSERT_NE(n, nullptr);
    eng::Node* couple = h.findByImage("Bed_Character1_Item1.png");
    // The eyes are children of the couple's sprite, so their expected positions are relative to it
    // and not to the layer.
    EXPECT_EQ(n->getParent(), want.onCouple ? couple : layer());
    EXPECT_EQ(n->getPosition(), want.at);
    EXPECT_EQ(n->getLocalZOrder(), want.z);
    EXPECT_FLOAT_EQ(n->getScaleX(), want.scaleX);
    EXPECT_FLOAT_EQ(n->getScaleY(), want.scaleY);
    if (want.opacity >= 0) {
        EXPECT_EQ(n->getOpacity(), want.opacity);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, BedRoomBuildTest,
    ::testing::Values(Placed{"Bed_bg.png", false, {384, 512}, 0, 1, 1.3f, 255},
                      Placed{"Bed_bed.png", false, {395, 369 - T}, 1, 1, 1, 255},
                      Placed{"Bed_Character1_Item1.png", false, {426, 403 - T}, 1, 1, 1, 255},
                      Placed{"Bed_Curtain1.png", false, {-130, 561}, 8, 1, 1.27f, 255},
                      Placed{"Bed_Curtain2.png", false, {1268, 561}, 8, 1, 1.27f, 255},
                      Placed{"Bed_congratulation.png", false, {384, 512}, 9, 0, 0, 255},
                      Placed{"Men_Eb.png", true, {154, 616}, 0, 0.8f, 0.8f, -1},
                      Placed{"Girl-Eb.png", true, {393, 584}, 0, 0.75f, 0.75f, 0},
                      Placed{"Bed_swich.png", false, {159, T + 838}, 1, 1, 1, 255},
                      Placed{"down-panel.png", false, {383, 90 - T}, 1, 1, 1, 255},
                      Placed{"Bed_Glass.png", false, kGlassHome, 1, 0.7f, 0.7f, 255},
                      Placed{"Bed_Chocolate.png", false, {524, 153 - T}, 1, 1, 1, 255},
                      Placed{"Bed_UseChocolate.png", false, kParked, 1, 1, 1, 255},
                      Placed{"RZ_PopUp1.png", false, {384, 512}, 15, 1, 1, 0},
                      Placed{"Indication1.png", false, {229, 497 - T + 40}, 7, 1.3f, 1.3f, 255},
                      Placed{"Bed_PanelGift.png", false, kGiftHome, 1, 0.7f, 0.7f, 255},
                      Placed{"setting_next.png", false, {708, T + 924}, 100, 0, 0, 255},
                      Placed{"setting_Menu.png", false, {60, T + 924}, 100, 1, 1, 255}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names. The extension is
        // cut off and the other marks become x, so "Girl-Eb.png" turns into "GirlxEb".
        std::string n = info.param.image;
        n = n.substr(0, n.find('.'));
        for (char& c : n)
            if (c == '_' || c == '-') c = 'x';
        return n;
    });

// Shares the build fixture but takes no parameter, so tests on it use TEST_F and must not call
// GetParam().
class BedRoomFreshTest : public BedRoomBuildTest {};

TEST_F(BedRoomFreshTest, ContentInBuildOrderAfterTheBannerCallsThenTheInterstitialRequest) {
    std::vector<std::string> order;
    for (eng::Node* c : layer()->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(c)) order.push_back(s->getTexture());
    // Index of a picture in build order, or order.size() when it is not there.
    auto at = [&](const char* image) {
        return std::find(order.begin(), order.end(), image) - order.begin();
    };
    const char* chain[] = {"Bed_bg.png",        "Bed_bed.png",          "Bed_Character1_Item1.png",
                           "Bed_Curtain1.png",  "Bed_Curtain2.png",     "Bed_congratulation.png",
                           "Bed_swich.png",     "down-panel.png",       "Bed_Glass.png",
                           "Bed_Chocolate.png", "Bed_UseChocolate.png", "RZ_PopUp1.png",
                           "Indication1.png",   "Bed_PanelGift.png"};
    // Comparing neighbours is enough to fix the whole order, and other sprites may still stand
    // between them.
    for (size_t i = 1; i < std::size(chain); ++i)
        EXPECT_LT(at(chain[i - 1]), at(chain[i])) << chain[i];
    eng::Node* milk = h.findByImage("Bed_milk.png");
    EXPECT_EQ(milk->getParent(), h.findByImage("Bed_Glass.png"));
    EXPECT_EQ(milk->getPosition(), (eng::Vec2{41, 11}));
    // Anchored at the middle of its bottom edge, so the milk sinks towards the bottom of the glass
    // as its height shrinks.
    EXPECT_EQ(milk->getAnchorPoint(), (eng::Vec2{0.5f, 0}));

    std::vector<std::string> calls;
    for (const auto& c : BridgeClass::calls())
        calls.push_back(c.method);
    // Must come first: with fewer than three calls, end() - 3 would point before the start of the
    // vector.
    ASSERT_GE(calls.size(), 3u);
    // Only the last three calls are compared, so earlier ones do not matter.
    const std::vector<std::string> last(calls.end() - 3, calls.end());
    EXPECT_EQ(last, (std::vector<std::string>{"hide_banner_rect", "showAd", "loadInterstitialAd"}));
}

// The groom's eyes close first thing, the bride's only after her first
// open spell; each then closes for 0.2 s once every 2.2 to 4.2 s.
TEST_F(BedRoomFreshTest, ClosedEyesBlinkEachWithItsOwnRhythm) {
    struct Eyes {
        const char* image;
        bool closedAtStart;
        std::vector<double> closings, openings;
        // Starts as open, so eyes that are already closed on the first frame are recorded as a
        // closing there.
        bool shut = false;
    };
    std::vector<Eyes> eyes = {{"Men_Eb.png", true, {}, {}}, {"Girl-Eb.png", false, {}, {}}};
    // Enough even for the slowest rhythm: with a cycle of 4.2 s the bride's eyes close at about
    // 4.0, 8.2 and 12.4 s, which gives the three closings asked for below.
    while (h.time() < 14.0) {
        h.frame();
        for (Eyes& e : eyes) {
            const bool shut = h.findByImage(e.image)->getOpacity() == 255;
            if (shut && !e.shut) e.closings.push_back(h.time());
            if (!shut && e.shut) e.openings.push_back(h.time());
            e.shut = shut;
        }
    }
    for (const Eyes& e : eyes) {
        ASSERT_GE(e.closings.size(), 3u) << e.image;
        ASSERT_GE(e.openings.size(), 2u) << e.image;
        // Measured from closing to closing, so it is the open spell plus the 0.2 s with the eyes
        // shut.
        const double period = e.closings[1] - e.closings[0];
        EXPECT_GE(period, 2.2 - 0.02) << e.image;
        EXPECT_LT(period, 4.2 + 0.02) << e.image;
        EXPECT_NEAR(e.closings[2] - e.closings[1], period, 0.04) << e.image;
        EXPECT_NEAR(e.openings[0] - e.closings[0], 0.2, 0.04) << e.image;
        if (e.closedAtStart) {
            EXPECT_LT(e.closings[0], 0.05) << e.image;
        } else {
            // Her first open spell is a whole cycle less the blink: with a cycle of 3.0 s her eyes
            // first close at 2.8 s.
            EXPECT_NEAR(e.closings[0], period - 0.2, 0.04) << e.image;
        }
    }
}

TEST_F(BedRoomTest, BuildsWithThePointerOnTheGiftAndTheCurtainsOpen) {
    EXPECT_EQ(pointer()->getPosition(), pointerOnGift());
    EXPECT_EQ(node("Bed_Curtain1.png")->getPosition(), (eng::Vec2{-130, 561}));
    EXPECT_EQ(node("Bed_Curtain2.png")->getPosition(), (eng::Vec2{1268, 561}));
    EXPECT_EQ(node("Bed_congratulation.png")->getScale(), 0);
    EXPECT_EQ(node("Bed_bg.png")->getScaleY(), 1.3f);
    EXPECT_EQ(closing()->getOpacity(), 0);
}

TEST_F(BedRoomTest, WallSwitchFirstEndsTheInteractionAndTheShelfIgnoresTouches) {
    h.tap(centreOf(node("Bed_swich.png")));
    // The pop-up is in the scene from the start, fully transparent, so its opacity is what shows
    // that the evening has ended.
    EXPECT_EQ(closing()->getOpacity(), 255);
    EXPECT_EQ(celebrations(), 1);

    const eng::Vec2 pointerAt = pointer()->getPosition();
    for (eng::Node* item : {glass(), chocolate(), gift()}) {
        const eng::Vec2 at = item->getPosition();
        h.down(centreOf(item));
        h.move(frame({384, 600}));
        h.up(frame({384, 600}));
        h.advance(0.3);
        EXPECT_EQ(item->getPosition(), at);
        EXPECT_EQ(chocolateInHand()->getPosition(), kParked);
        // A pick-up would move the pointer and a missed drop would park it, so an unmoved pointer
        // means the touch never took the item.
        EXPECT_EQ(pointer()->getPosition(), pointerAt);
    }
    h.tap(centreOf(node("Bed_swich.png")));
    // The switch ends the evening once; a second press brings no new celebration.
    EXPECT_EQ(celebrations(), 1);
}

TEST_F(BedRoomTest, ChocolateGivenTwiceWithoutTheMilkClosesTheCurtains) {
    giveChocolate();
    // Checked right after the drop, before time moves on. The reset puts the sprite back at its
    // parking spot and full size when the shrinking is done.
    EXPECT_EQ(chocolateInHand()->getNumberOfRunningActions(), 2);  // shrink and reset
    h.advance(1.1);
    EXPECT_EQ(doneLines(), 1);
    EXPECT_EQ(pointer()->getPosition(), pointerOnGift());
    EXPECT_EQ(chocolateInHand()->getPosition(), kParked);
    EXPECT_EQ(chocolateInHand()->getScale(), 1);  // ready to be taken again
    // One treat is not enough, so the curtains stay where they were built.
    EXPECT_EQ(node("Bed_Curtain1.png")->getPosition(), (eng::Vec2{-130, 561}));
    EXPECT_EQ(celebrations(), 0);

    giveChocolate();
    h.advance(1.3);  // 1 s to eat it, 0.2 s to draw the curtains
    EXPECT_EQ(doneLines(), 2);
    // The milk is untouched, so it was two servings of chocolate that closed the curtains: treats
    // are counted, not different items.
    EXPECT_EQ(milk()->getScaleY(), 1);
    EXPECT_EQ(node("Bed_Curtain1.png")->getPosition(), (eng::Vec2{190, 561}));
    EXPECT_EQ(node("Bed_Curtain2.png")->getPosition(), (eng::Vec2{575, 561}));
    EXPECT_EQ(celebrations(), 1);
    h.advance(0.5);
    EXPECT_EQ(node("Bed_congratulation.png")->getOpacity(), 255);
    EXPECT_GT(node("Bed_congratulation.png")->getScale(), 0.9f);
}

// One item let go away from its target, with what should become of it.
struct Drop {
    const char* name;
    const char* image;
    // Where the pointer goes while this item is held, a different spot for each of the three.
    eng::Vec2 pointerWhileHeld;
    bool glidesHome;  // else the chocolate in hand vanishes
    eng::Vec2 home;
};

void PrintTo(const Drop& d, std::ostream* os) {
    *os << d.name;
}

class BedRoomDropTest : public BedRoomTest, public ::testing::WithParamInterface<Drop> {};

TEST_P(BedRoomDropTest, ItemDroppedOffThePointerGoesBackAndThePointerHides) {
    const Drop& d = GetParam();
    eng::Node* item = node(d.image);
    h.down(centreOf(item));
    EXPECT_EQ(pointer()->getPosition(), d.pointerWhileHeld);
    // Far from the three pointer spots, so the drop is a miss whichever item is held.
    h.move(frame({384, 700}));
    h.up(frame({384, 700}));
    EXPECT_EQ(pointer()->getPosition(), kParked);
    if (d.glidesHome) {
        // Just after the lift the item is still on its way; the glide is over 0.2 s later.
        EXPECT_NE(item->getPosition(), d.home);
        h.advance(0.2);
        EXPECT_EQ(item->getPosition(), d.home);
    } else {
        EXPECT_EQ(chocolateInHand()->getPosition(), kParked);
        EXPECT_EQ(chocolate()->getPosition(), d.home);  // the shelf one stays
    }
    h.advance(1.0);
    // The pointer does not come back with time alone, and a missed drop does not count as a treat.
    EXPECT_EQ(pointer()->getPosition(), kParked);
    EXPECT_EQ(doneLines(), 0);

    // The next CheckLevelDone brings it back to the gift.
    h.down(centreOf(chocolate()));
    // The chocolate rides 100 above the finger, so this places it at (499, 448), right on its
    // target.
    h.move(frame({499, 578 - T - 100}));
    h.up(frame({499, 578 - T - 100}));
    h.advance(1.1);
    EXPECT_EQ(doneLines(), 1);
    EXPECT_EQ(pointer()->getPosition(), pointerOnGift());
}

INSTANTIATE_TEST_SUITE_P(
    Items, BedRoomDropTest,
    ::testing::Values(Drop{"Glass", "Bed_Glass.png", {256, 609 - T}, true, kGlassHome},
                      Drop{"Chocolate", "Bed_Chocolate.png", {499, 578 - T}, false, {524, 153 - T}},
                      Drop{"Gift", "Bed_PanelGift.png", {516, 504 - T}, true, kGiftHome}),
    [](const auto& info) { return std::string(info.param.name); });

// One delivery, with the time and place of its sparkle.
struct Treat {
    const char* name;
    const char* image;
    float lift;        // how far above the finger the item rides
    double sparkleAt;  // seconds after the drop
    eng::Vec2 sparkle;
    int done;  // CheckLevelDone lines once it has sparkled
};

void PrintTo(const Treat& t, std::ostream* os) {
    *os << t.name;
}

class BedRoomTreatTest : public BedRoomTest, public ::testing::WithParamInterface<Treat> {
  protected:
    // Searches the whole tree below the layer, since the sparkle need not be a direct child.
    // Returns null while there is none. The position compared later is relative to the sparkle's
    // own parent.
    const eng::Node* sparkle() const {
        std::vector<const eng::Node*> stack{layer()};
        while (!stack.empty()) {
            const eng::Node* n = stack.back();
            stack.pop_back();
            auto* p = dynamic_cast<const eng::ParticleSystem*>(n);
            if (p && p->getFile() == "ToolCompleteParticle.plist") return p;
            for (const eng::Node* c : n->getChildren())
                stack.push_back(c);
        }
        return nullptr;
    }
};

TEST_P(BedRoomTreatTest, SparklesWhereAndWhenItsDeliveryEnds) {
    const Treat& t = GetParam();
    deliver(node(t.image), t.lift);
    // Brackets the moment: nothing 0.05 s before it, present 0.05 s after. For the milk that means
    // 2.15 s and 2.25 s. A time of 0 is checked at once, without advancing.
    if (t.sparkleAt > 0) {
        h.advance(t.sparkleAt - 0.05);
        EXPECT_EQ(sparkle(), nullptr);
        h.advance(0.1);
    }
    ASSERT_NE(sparkle(), nullptr);
    EXPECT_EQ(sparkle()->getPosition(), t.sparkle);
    // The gift sparkles too but leaves the count at 0.
    EXPECT_EQ(doneLines(), t.done);
}

INSTANTIATE_TEST_SUITE_P(
    Items, BedRoomTreatTest,
    ::testing::Values(Treat{"Milk", "Bed_Glass.png", 0, 2.2, kGlassHome, 1},
                      Treat{"Chocolate", "Bed_Chocolate.png", 100, 1.0, {539, 738 - T}, 1},
                      Treat{"Gift", "Bed_PanelGift.png", 100, 0, {507, 475}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BedRoomTest, GlassCannotBeTakenOnceTheMilkIsDrunk) {
    drinkMilk();
    // The glass snaps to its place on the bed, (260, 424), instead of staying on the pointer.
    EXPECT_EQ(glass()->getPosition(), (eng::Vec2{260, 554 - T}));
    EXPECT_EQ(pointer()->getPosition(), kParked);

    // Touch comes back after 1 s while the milk still drains on the bed.
    h.advance(1.5);
    // Makes sure the draining is still under way, or the next touch would not test what it is
    // meant to.
    EXPECT_GT(milk()->getScaleY(), 0);
    const eng::Vec2 onBed = glass()->getPosition();
    h.down(centreOf(glass()));
    h.move(frame({384, 700}));
    EXPECT_EQ(glass()->getPosition(), onBed);
    h.up(frame({384, 700}));

    // Brings the time since the drop to 2.3 s, just past the 2.2 s at which the milk is finished.
    h.advance(0.8);
    EXPECT_EQ(milk()->getScaleY(), 0);
    EXPECT_EQ(glass()->getPosition(), kGlassHome);
    EXPECT_EQ(doneLines(), 1);
    EXPECT_EQ(pointer()->getPosition(), pointerOnGift());

    h.down(centreOf(glass()));
    // A pick-up would have moved the pointer to the bed at this point, so the empty glass was not
    // taken.
    EXPECT_EQ(pointer()->getPosition(), pointerOnGift());
    h.move(frame({384, 700}));
    h.up(frame({384, 700}));
    h.advance(0.3);
    EXPECT_EQ(glass()->getPosition(), kGlassHome);
    EXPECT_EQ(doneLines(), 1);
}

TEST_F(BedRoomTest, GiftCannotBeTakenOnceGivenAndDoesNotCount) {
    // Counts the pick-up sound, which tells a touch that took the gift from one that was ignored.
    auto taps = [&] { return testsupport::plays(h.sound(), "buttonup.mp3"); };
    giveGift();
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(gift()->getPosition(), (eng::Vec2{507, 475 - T}));
    EXPECT_EQ(pointer()->getPosition(), kParked);
    // The gift fades where it was put down and keeps its position, so it could still be touched
    // there if opacity alone were meant to stop it.
    h.advance(2.1);
    EXPECT_EQ(gift()->getOpacity(), 0);

    const eng::Vec2 at = gift()->getPosition();
    h.down(centreOf(gift()));
    h.move(frame({384, 700}));
    h.up(frame({384, 700}));
    EXPECT_EQ(gift()->getPosition(), at);
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(doneLines(), 0);

    // With the gift gone the pointer no longer returns to it.
    giveChocolate();
    h.advance(1.1);
    EXPECT_EQ(doneLines(), 1);
    // After the same delivery with the gift still on the shelf, the pointer would be back on it.
    EXPECT_EQ(pointer()->getPosition(), kParked);
}

TEST_F(BedRoomTest, NextButtonNeverShowsThroughTheWholeEvening) {
    eng::Node* next = node("setting_next.png");
    // Taken from the position, because the button has scale 0 and so no box of any size to find a
    // centre in.
    const eng::Vec2 nextSpot = frame(next->getPosition());
    drinkMilk();
    h.advance(2.3);
    // Adds no treat. The chocolate that follows is the second one after the milk, and that brings
    // the ending.
    giveGift();
    giveChocolate();
    h.advance(1.1);
    EXPECT_EQ(celebrations(), 1);  // the ending
    giveChocolate();               // a third treat
    h.advance(1.1);
    EXPECT_EQ(doneLines(), 3);
    h.tap(nextSpot);  // its touch end brings the last celebration
    // The ending gave the first celebration and this touch gives the second. The tap after it adds
    // none, so a touch end alone is not enough a second time.
    EXPECT_EQ(celebrations(), 2);
    h.tap(frame({384, 700}));
    EXPECT_EQ(celebrations(), 2);
    h.tap(centreOf(node("Bed_swich.png")));
    // The switch still has its one celebration to give, even though the evening has already ended
    // by treats.
    EXPECT_EQ(celebrations(), 3);

    h.advance(1.0);
    // Zero scale with no action running means that the button is neither visible nor on its way
    // in.
    EXPECT_EQ(next->getScale(), 0);
    EXPECT_EQ(next->getNumberOfRunningActions(), 0);
    for (const auto& c : h.sound().calls())
        EXPECT_NE(c.file, "next level.mp3");
    EXPECT_EQ(layer()->getChildByTag(1), nullptr);

    // The back key is the way out here: it adds a child with tag 1, absent just before, and the
    // level screen follows within the 7.1 s allowed.
    h.keyBack();
    h.frame();
    EXPECT_NE(layer()->getChildByTag(1), nullptr);
    h.advance(7.1);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}

}  // namespace
