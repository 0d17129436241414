// The groom's dress-up: three garment parts that each must be applied (the
// first counts only once chosen, though it shows from the start), the side
// panel that closes on its own while the strip stays, the blink, and the
// next button's touch hold.
#include <string>
#include <vector>

#include "Dressup_fixture.h"
#include "app/Globals.h"

using namespace dressup_test;

namespace {

// One row per garment part. The pattern takes the item number in place of %d, and the sparkle is
// the spot where applying the part should show its effect. That spot lies 30 to the right of the
// position the build test expects for the piece, at the same height: part 1 is built at x 335 and
// sparkles at x 365.
struct PartCase {
    int category;
    Wear wear;
    const char* pattern;
    eng::Vec2 sparkle;
};

const PartCase kParts[] = {
    {1, Wear::GroomPart1, "MDV_Panel1_UI%d.png", {365, 505}},
    {2, Wear::GroomPart2, "MDV_Panel2_UI%d.png", {364, 705}},
    {3, Wear::GroomPart3, "MDV_Panel3_UI%d.png", {365, 975}},
};

}  // namespace

TEST(MenDressup, BuildsTheGroomInHisFirstPart) {
    Play r("MenDressup");
    ASSERT_NE(r.s, nullptr);
    // Building must not stop any effect, so the single stop that the home test counts can come
    // only from its tap.
    EXPECT_EQ(r.soundOps("effect.stopAll"), 0);
    EXPECT_EQ(r.s->characterLayer()->getPosition(), eng::Vec2(50, 0));
    EXPECT_FLOAT_EQ(r.s->characterLayer()->getScale(), 1.2f);
    expectPieces(r.s,
                 {
                     {Wear::ClosedEyes, "SV_Character4.png", {331, 895}, 3, true},
                     {Wear::GroomPart1, "MDV_Panel1_UI0.png", {335, 505}, 3, true, 255},
                     {Wear::GroomPart2, "MDV_Panel2_UI1.png", {334, 705}, 3, false, 255},
                     {Wear::GroomPart3, "MDV_Panel3_UI1.png", {335, 975}, 3, false, 255},
                 },
                 r.s->characterLayer());
    eng::Node* face = r.h.findByImage("MD_Face.png");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getLocalZOrder(), 2);
    EXPECT_EQ(face->getPosition(), eng::Vec2(333, 875));
    // Among equal z the later one is drawn on top.
    const std::vector<std::string> order = {"MD_Face.png", "SV_Character4.png",
                                            "MDV_Panel1_UI0.png", "MDV_Panel2_UI1.png",
                                            "MDV_Panel3_UI1.png"};
    std::vector<std::string> made;
    // Children that are no sprites are skipped. The lists are compared whole, so an extra sprite
    // fails the test just as a wrong order does.
    for (const eng::Node* c : r.s->characterLayer()->getChildren())
        if (auto* sp = dynamic_cast<const eng::Sprite*>(c)) made.push_back(sp->getTexture());
    EXPECT_EQ(made, order);
    auto* panel = dynamic_cast<eng::Sprite*>(r.h.findByImage("down-panel.png"));
    EXPECT_TRUE(panel->isFlippedX());
    EXPECT_FLOAT_EQ(panel->getScaleY(), 1.1f);
    EXPECT_EQ(panel->getPositionY(), -80);

    eng::Sprite* next = r.s->nextButton();
    EXPECT_EQ(next->getPosition(), eng::Vec2(700, 130 + 964));
    EXPECT_EQ(next->getLocalZOrder(), 10);
    // The button is built unseen but already has one action running, so its opacity, not its
    // presence, tells whether the groom is finished.
    EXPECT_EQ(next->getOpacity(), 0);
    EXPECT_EQ(next->getNumberOfRunningActions(), 1);
    EXPECT_EQ(r.s->homeButton()->getPosition(), eng::Vec2(70, 130 + 964));
    // Selections are the bride's alone.
    r.apply(2, 3);
    EXPECT_EQ(globalsJson()["WhichDressTouch"], 0);
    EXPECT_EQ(globalsJson()["WhichHairTouch"], 0);
}

TEST(MenDressup, EveryPartMustBeAppliedEvenTheOneOnShow) {
    Play r("MenDressup");
    // Parts 2 and 3 are applied twice with different items, first 1 and 5, then 2 and 6. That
    // makes four applications for three parts, so a plain count of applications would wrongly
    // finish the groom here.
    for (int round = 0; round < 2; ++round) {
        r.apply(2, 1 + round);
        r.apply(3, 5 + round);
    }
    EXPECT_FALSE(r.s->done());
    EXPECT_EQ(r.s->nextButton()->getOpacity(), 0);
    EXPECT_EQ(r.celebrations(), 0);
    EXPECT_EQ(r.s->piece(Wear::GroomPart1)->getOpacity(), 255);

    for (const PartCase& p : kParts) {
        SCOPED_TRACE(p.pattern);
        r.apply(p.category, 9);
        eng::Sprite* s = r.s->piece(p.wear);
        EXPECT_EQ(s->getTexture(), numbered(p.pattern, 9));
        // A part on show from the build has opacity 255 and an applied one 254. This small
        // difference separates "shown" from "chosen" for part 1.
        EXPECT_EQ(s->getOpacity(), 254);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(lastSparkle(r.s), p.sparkle);
    }
    EXPECT_TRUE(r.s->done());
    EXPECT_EQ(r.s->nextButton()->getOpacity(), 255);
    // The set is complete on the first pass, because parts 2 and 3 were put on before the loop.
    // The two later passes and the change to item 7 below must not celebrate again.
    EXPECT_EQ(r.celebrations(), 1);
    r.apply(1, 7);
    EXPECT_EQ(r.celebrations(), 1);
    EXPECT_EQ(r.s->piece(Wear::GroomPart1)->getTexture(), "MDV_Panel1_UI7.png");
}

TEST(MenDressup, ClosingMovesOnlyTheSidePanelAndItsItemsGoWithIt) {
    Play r("MenDressup");
    r.choose(2);
    // Both centres are taken while the panel is in. Read after the slide, they would have moved
    // away with it, and the taps below would prove nothing.
    const eng::Vec2 item1 = centre(r.s->item(2, 1));
    const eng::Vec2 sideNext = centre(r.s->sideStrip().next);
    EXPECT_EQ(r.plays("object in.mp3"), 1);
    r.tap(r.s->closeButton());
    r.h.advance(kSlideOut);
    EXPECT_EQ(r.plays("object in.mp3"), 2);
    EXPECT_EQ(r.s->sideLayer()->getPositionX(), -500);
    EXPECT_EQ(r.s->bottomLayer()->getPosition(), eng::Vec2(0, 0));
    // Where the panel was, nothing answers any more.
    r.h.tap(item1);
    r.h.tap(sideNext);
    r.h.advance(kItemGrow);
    EXPECT_EQ(r.sparkles(), 0);
    EXPECT_EQ(r.s->sideStrip().page, 0);
    // A thumbnail brings the panel back from the left.
    r.tap(r.s->thumbnail(3));
    // The slide is checked on its way and at its end: it must have left -500 after 0.5 s and be in
    // place by 1.05 s.
    r.h.advance(0.5);
    EXPECT_GT(r.s->sideLayer()->getPositionX(), -500);
    r.h.advance(0.55);
    EXPECT_TRUE(r.sideIn());
    EXPECT_EQ(r.s->currentCategory(), 3);
}

TEST(MenDressup, ThumbnailTapWithThePanelInOnlyChangesTheItems) {
    Play r("MenDressup");
    r.choose(1);
    // Counted after the first choice has brought the panel in, so that its own slide sound does
    // not blur the comparison below.
    const int sounds = r.plays("object in.mp3");
    r.tap(r.s->thumbnail(2));
    // No slide, so no touch hold either.
    EXPECT_TRUE(r.s->touchListener()->isEnabled());
    r.h.advance(kItemGrow);
    EXPECT_EQ(r.plays("object in.mp3"), sounds);
    EXPECT_EQ(r.s->currentCategory(), 2);
    EXPECT_FLOAT_EQ(r.s->item(2, 1)->getScale(), 1.0f);
    EXPECT_EQ(r.s->item(1, 1)->getScale(), 0);
}

TEST(MenDressup, TheGroomBlinksAtOnceAndThenEveryThreePointSevenSeconds) {
    HarnessOptions o = sceneOptions("MenDressup");
    Harness h(o);
    DressupScene* s = dressupScene(h);
    eng::Sprite* eyes = s->piece(Wear::ClosedEyes);
    struct Moment {
        double at;
        int opacity;
    };
    // The first blink, seen at 0.1, should repeat at 0.1 + 3.7 = 3.8 and 0.1 + 7.4 = 7.5. The
    // moments between them check that the closed eyes are hidden again.
    const Moment moments[] = {{0.1, 255}, {0.3, 0}, {3.6, 0}, {3.8, 255}, {3.95, 0}, {7.5, 255}};
    double now = 0;
    for (const Moment& m : moments) {
        h.advance(m.at - now);
        now = m.at;
        EXPECT_EQ(eyes->getOpacity(), m.opacity) << "at " << m.at;
    }
}

TEST(MenDressup, NextHoldsTouchForTwoSecondsOnTheWayToTheHandMehandi) {
    Play r("MenDressup");
    for (const PartCase& p : kParts)
        r.apply(p.category, 1);
    ASSERT_TRUE(r.s->done());
    r.tap(r.s->nextButton());
    EXPECT_EQ(r.plays("next level.mp3"), 1);
    EXPECT_FALSE(r.s->touchListener()->isEnabled());
    // This second tap falls inside the hold and must not start another leave. After 0.6 s more,
    // 2.1 s have passed and touch is back, while the scene changes by 7.1 s after the first tap.
    r.h.advance(1.5);
    r.tap(r.s->nextButton());
    EXPECT_EQ(r.plays("next level.mp3"), 1);
    r.h.advance(0.6);
    EXPECT_TRUE(r.s->touchListener()->isEnabled());
    r.h.advance(5.0);
    // The expected scene depends on whether HandMehandi exists in this build; otherwise the level
    // screen is where the player should land.
    EXPECT_EQ(r.h.sceneName(), hasScene("HandMehandi") ? "HandMehandi" : "LevelScreen");
}

TEST(MenDressup, HomeStopsEveryEffect) {
    Play r("MenDressup");
    r.tap(r.s->homeButton());
    EXPECT_EQ(r.soundOps("effect.stopAll"), 1);
    r.h.advance(7.1);
    EXPECT_EQ(r.h.sceneName(), "LevelScreen");
}
