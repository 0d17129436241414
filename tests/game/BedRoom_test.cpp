#include <gtest/gtest.h>

#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/media/Sound.h"
#include "host/Harness.h"

namespace {

constexpr float T = 130;
const eng::Vec2 kParked{100000, 100000};
const eng::Vec2 kGlassHome{182, 192 - T};
const eng::Vec2 kGiftHome{229, 497 - T};

class BedRoomTest : public ::testing::Test {
  protected:
    BedRoomTest() : h(options()) { h.advance(2.1); }  // touch is live after 2 s
    static HarnessOptions options() {
        HarnessOptions o;
        o.scene = "BedRoom";
        return o;
    }

    eng::Node* layer() const { return h.scene()->getChildren().front(); }
    eng::Node* node(const char* image) const { return h.findByImage(image); }
    eng::Node* glass() const { return node("Bed_Glass.png"); }
    eng::Node* milk() const { return node("Bed_milk.png"); }
    eng::Node* chocolate() const { return node("Bed_Chocolate.png"); }
    eng::Node* chocolateInHand() const { return node("Bed_UseChocolate.png"); }
    eng::Node* gift() const { return node("Bed_PanelGift.png"); }
    eng::Node* closing() const { return node("RZ_PopUp1.png"); }
    // The pointer is animated, so find it by its place among the layer's
    // children rather than by picture.
    eng::Node* pointer() const {
        for (eng::Node* c : layer()->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(c);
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
    int doneLines() const {
        int n = 0;
        for (const auto& l : eng::Log::instance().lines())
            n += l.rfind("Level", 0) == 0;
        return n;
    }
    eng::Vec2 pointerOnGift() const {
        return {gift()->getPositionX(), gift()->getPositionY() + 40};
    }

    // Picks the item up and moves the finger so that the item lands on the
    // pointer (the chocolate and the gift ride 100 units above the finger).
    void deliver(eng::Node* item, float lift) {
        h.down(centreOf(item));
        eng::Vec2 target = pointer()->getPosition();
        h.move(frame({target.x, target.y - lift}));
        h.up(frame({target.x, target.y - lift}));
    }
    void giveChocolate() { deliver(chocolate(), 100); }
    void drinkMilk() { deliver(glass(), 0); }
    void giveGift() { deliver(gift(), 100); }

    Harness h;
};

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
        EXPECT_EQ(pointer()->getPosition(), pointerAt);
    }
    h.tap(centreOf(node("Bed_swich.png")));
    EXPECT_EQ(celebrations(), 1);
}

TEST_F(BedRoomTest, ChocolateGivenTwiceWithoutTheMilkClosesTheCurtains) {
    giveChocolate();
    h.advance(1.1);
    EXPECT_EQ(doneLines(), 1);
    EXPECT_EQ(pointer()->getPosition(), pointerOnGift());
    EXPECT_EQ(chocolateInHand()->getPosition(), kParked);
    EXPECT_EQ(chocolateInHand()->getScale(), 1);  // ready to be taken again
    EXPECT_EQ(node("Bed_Curtain1.png")->getPosition(), (eng::Vec2{-130, 561}));
    EXPECT_EQ(celebrations(), 0);

    giveChocolate();
    h.advance(1.3);  // 1 s to eat it, 0.2 s to draw the curtains
    EXPECT_EQ(doneLines(), 2);
    EXPECT_EQ(milk()->getScaleY(), 1);
    EXPECT_EQ(node("Bed_Curtain1.png")->getPosition(), (eng::Vec2{190, 561}));
    EXPECT_EQ(node("Bed_Curtain2.png")->getPosition(), (eng::Vec2{575, 561}));
    EXPECT_EQ(celebrations(), 1);
    h.advance(0.5);
    EXPECT_EQ(node("Bed_congratulation.png")->getOpacity(), 255);
    EXPECT_GT(node("Bed_congratulation.png")->getScale(), 0.9f);
}

struct Drop {
    const char* name;
    const char* image;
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
    h.move(frame({384, 700}));
    h.up(frame({384, 700}));
    EXPECT_EQ(pointer()->getPosition(), kParked);
    if (d.glidesHome) {
        EXPECT_NE(item->getPosition(), d.home);
        h.advance(0.2);
        EXPECT_EQ(item->getPosition(), d.home);
    } else {
        EXPECT_EQ(chocolateInHand()->getPosition(), kParked);
        EXPECT_EQ(chocolate()->getPosition(), d.home);  // the shelf one stays
    }
    h.advance(1.0);
    EXPECT_EQ(pointer()->getPosition(), kParked);
    EXPECT_EQ(doneLines(), 0);

    // The next CheckLevelDone brings it back to the gift.
    h.down(centreOf(chocolate()));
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

TEST_F(BedRoomTest, GlassCannotBeTakenOnceTheMilkIsDrunk) {
    drinkMilk();
    EXPECT_EQ(glass()->getPosition(), (eng::Vec2{260, 554 - T}));
    EXPECT_EQ(pointer()->getPosition(), kParked);

    // Touch comes back after 1 s while the milk still drains on the bed.
    h.advance(1.5);
    EXPECT_GT(milk()->getScaleY(), 0);
    const eng::Vec2 onBed = glass()->getPosition();
    h.down(centreOf(glass()));
    h.move(frame({384, 700}));
    EXPECT_EQ(glass()->getPosition(), onBed);
    h.up(frame({384, 700}));

    h.advance(0.8);
    EXPECT_EQ(milk()->getScaleY(), 0);
    EXPECT_EQ(glass()->getPosition(), kGlassHome);
    EXPECT_EQ(doneLines(), 1);
    EXPECT_EQ(pointer()->getPosition(), pointerOnGift());

    h.down(centreOf(glass()));
    EXPECT_EQ(pointer()->getPosition(), pointerOnGift());
    h.move(frame({384, 700}));
    h.up(frame({384, 700}));
    h.advance(0.3);
    EXPECT_EQ(glass()->getPosition(), kGlassHome);
    EXPECT_EQ(doneLines(), 1);
}

TEST_F(BedRoomTest, GiftCannotBeTakenOnceGivenAndDoesNotCount) {
    auto taps = [&] {
        int n = 0;
        for (const auto& c : h.sound().calls())
            n += c.op == "effect.play" && c.file == "buttonup.mp3";
        return n;
    };
    giveGift();
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(gift()->getPosition(), (eng::Vec2{507, 475 - T}));
    EXPECT_EQ(pointer()->getPosition(), kParked);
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
    EXPECT_EQ(pointer()->getPosition(), kParked);
}

TEST_F(BedRoomTest, NextButtonNeverShowsThroughTheWholeEvening) {
    eng::Node* next = node("setting_next.png");
    const eng::Vec2 nextSpot = frame(next->getPosition());
    drinkMilk();
    h.advance(2.3);
    giveGift();
    giveChocolate();
    h.advance(1.1);
    EXPECT_EQ(celebrations(), 1);  // the ending
    giveChocolate();               // a third treat
    h.advance(1.1);
    EXPECT_EQ(doneLines(), 3);
    h.tap(nextSpot);  // its touch end brings the last celebration
    EXPECT_EQ(celebrations(), 2);
    h.tap(frame({384, 700}));
    EXPECT_EQ(celebrations(), 2);
    h.tap(centreOf(node("Bed_swich.png")));
    EXPECT_EQ(celebrations(), 3);

    h.advance(1.0);
    EXPECT_EQ(next->getScale(), 0);
    EXPECT_EQ(next->getNumberOfRunningActions(), 0);
    for (const auto& c : h.sound().calls())
        EXPECT_NE(c.file, "next level.mp3");
    EXPECT_EQ(layer()->getChildByTag(1), nullptr);

    h.keyBack();
    h.frame();
    EXPECT_NE(layer()->getChildByTag(1), nullptr);
    h.advance(7.1);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}

}  // namespace
