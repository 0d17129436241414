// The bride's dress-up: her look as built and as carried over from the
// makeup level, what each category puts on her, the category column and the
// side panel taking turns, the blink, and the next button pulsing into view.
#include <string>
#include <vector>

#include "Dressup_fixture.h"
#include "app/Globals.h"

using namespace dressup_test;

namespace {

struct CategoryCase {
    int category;
    Wear wear;
    const char* pattern;
    int* global;
    eng::Vec2 sparkle;
};

const CategoryCase kCategories[] = {
    {1, Wear::Hair, "MV_Hair%d.png", &WhichHairTouch, {388, 906}},
    {2, Wear::Dress, "GDV_Dress%d.png", &WhichDressTouch, {389, 545}},
    {3, Wear::Earing, "MV_Earing%d.png", &WhichEaringTouch, {386, 738}},
    {4, Wear::Bindi, "MV_Bindi%d.png", &WhichBindiTouch, {349, 853}},
    {5, Wear::Blush, "MV_UseItem_2_%d.png", &WhichBlushTouch, {357, 794}},
    {6, Wear::Lipstick, "MV_UseItem_5_%d.png", &WhichLipstickTouch, {357, 794}},
};

// What the makeup level can hand over, and how the bride shows it.
struct CarriedCase {
    int makeupCategory;
    Wear wear;
    const char* pattern;
};

const CarriedCase kCarried[] = {
    {1, Wear::Hair, "MV_Hair%d.png"},
    {2, Wear::Blush, "MV_UseItem_2_%d.png"},
    {3, Wear::EyeShadow, "MV_UseItem_3_%d.png"},
    {4, Wear::EyeLash, "MV_UseItem_4_%d.png"},
    {5, Wear::Lipstick, "MV_UseItem_5_%d.png"},
    {6, Wear::EyeBall, "MV_EyeBallUsed%d.png"},
    {7, Wear::Earing, "MV_Earing%d.png"},
    {9, Wear::Bindi, "MV_Bindi%d.png"},
};

}  // namespace

TEST(DressupView, FreshRunShowsTheDefaultFaceOnTheFirstDress) {
    Play r("DressupView");
    ASSERT_NE(r.s, nullptr);
    EXPECT_GE(r.soundOps("effect.stopAll"), 1);
    eng::Layer* outer = r.s->characterLayer();
    EXPECT_EQ(outer->getPosition(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(outer->getScale(), 1.2f);
    eng::Sprite* dress = r.s->piece(Wear::Dress);
    EXPECT_EQ(dress->getTexture(), "GDV_Dress0.png");
    EXPECT_EQ(dress->getPosition(), eng::Vec2(384, 470));
    EXPECT_EQ(dress->getParent(), outer);
    // The face is drawn over the dress.
    eng::Layer* face = r.s->faceLayer();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getParent(), outer);
    EXPECT_GT(face->orderOfArrival(), dress->orderOfArrival());
    EXPECT_EQ(face->getPosition(), eng::Vec2(35, 360));
    EXPECT_FLOAT_EQ(face->getScale(), 0.3f);

    expectPieces(r.s,
                 {
                     {Wear::EyeBall, "MV_EyeBallUsed0.png", {243, 616}, 3, true},
                     {Wear::ClosedEyes, "SV_Character41.png", {257, 625}, 5, true},
                     {Wear::EyeShadow, "MV_UseItem_3_1.png", {243, 629}, 3, false},
                     {Wear::Lipstick, "MV_UseItem_5_2.png", {244, 475}, 3, false},
                     {Wear::Blush, "MV_UseItem_2_8.png", {242, 528}, 3, false},
                     {Wear::EyeLash, "MV_UseItem_4_0.png", {242, 630}, 4, true},
                     {Wear::Earing, "MV_Earing1.png", {232, 490}, 4, false},
                     {Wear::Bindi, "MV_Bindi1.png", {240, 757}, 4, false},
                     {Wear::Hair, "MV_Hair0.png", {250, 345}, 4, true},
                 },
                 face);
    // Among equal z the later one is drawn on top, so the order they are made
    // in is part of the look.
    const std::vector<std::string> faceOrder = {
        "MV_EyeBallUsed0.png", "SV_Character41.png", "MV_UseItem_3_1.png", "MV_CharacterBody.png",
        "MV_UseItem_5_2.png",  "MV_UseItem_2_8.png", "MV_UseItem_4_0.png", "MV_Earing1.png",
        "MV_Bindi1.png",       "MV_Hair0.png",
    };
    std::vector<std::string> made;
    for (const eng::Node* c : face->getChildren())
        if (auto* sp = dynamic_cast<const eng::Sprite*>(c)) made.push_back(sp->getTexture());
    EXPECT_EQ(made, faceOrder);
    auto* body = dynamic_cast<eng::Sprite*>(r.h.findByImage("MV_CharacterBody.png"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition(), eng::Vec2(245, 622));
    EXPECT_EQ(body->getLocalZOrder(), 2);
    EXPECT_TRUE(body->isVisible());
    EXPECT_FLOAT_EQ(r.s->background()->getScaleY(), 1.27f);
    EXPECT_EQ(r.s->nextButton()->getScale(), 0);
    EXPECT_EQ(r.s->nextButton()->getNumberOfRunningActions(), 0);
    // Every thumbnail has its frame behind it.
    for (const DressupCategory& c : r.s->look().categories) {
        const auto& kids = r.s->thumbnail(c.number)->getChildren();
        ASSERT_EQ(kids.size(), 1u);
        EXPECT_EQ(dynamic_cast<eng::Sprite*>(kids[0])->getTexture(), "HM_penal.png");
        EXPECT_EQ(kids[0]->getLocalZOrder(), -1);
    }
    // Eye shadow, eyelashes and eyeballs are not among the categories here.
    for (const DressupCategory& c : r.s->look().categories) {
        EXPECT_NE(c.wear, Wear::EyeShadow);
        EXPECT_NE(c.wear, Wear::EyeLash);
        EXPECT_NE(c.wear, Wear::EyeBall);
    }
}

TEST(DressupView, WearsWhatTheMakeupLevelChose) {
    Play r("MakeupView");
    for (const CarriedCase& c : kCarried)
        r.apply(c.makeupCategory, c.makeupCategory == 9 ? 9 : c.makeupCategory + 2);
    ASSERT_TRUE(r.s->done());
    r.h.advance(1.0);
    r.tap(r.s->nextButton());
    r.h.advance(7.2);
    ASSERT_EQ(r.h.sceneName(), "DressupView");
    r.s = dressupScene(r.h);
    ASSERT_NE(r.s, nullptr);
    for (const CarriedCase& c : kCarried) {
        SCOPED_TRACE(c.pattern);
        const int n = c.makeupCategory == 9 ? 9 : c.makeupCategory + 2;
        EXPECT_EQ(r.s->piece(c.wear)->getTexture(), numbered(c.pattern, n));
        EXPECT_TRUE(r.s->piece(c.wear)->isVisible());
    }
    EXPECT_EQ(r.s->piece(Wear::Dress)->getTexture(), "GDV_Dress0.png");
    // Shown, not counted: all six categories are still to be applied.
    EXPECT_EQ(r.s->usedCount(), 0);
    EXPECT_FALSE(r.s->done());
    EXPECT_EQ(r.s->nextButton()->getScale(), 0);
    EXPECT_EQ(r.s->nextButton()->getNumberOfRunningActions(), 0);
    // The carried lashes still take turns with the closed eyes.
    EXPECT_EQ(r.s->piece(Wear::EyeLash)->getNumberOfRunningActions(), 1);
    EXPECT_EQ(r.s->piece(Wear::ClosedEyes)->getNumberOfRunningActions(), 1);
}

TEST(DressupView, AnySpaVisitBringsBackTheDefaultLook) {
    for (const char* spa : {"SpaView", "MenSpa"}) {
        SCOPED_TRACE(spa);
        Play r("DressupView");
        r.apply(1, 5);
        r.apply(2, 3);
        r.apply(6, 4);
        r.enter(spa);
        r.enter("DressupView");
        EXPECT_EQ(r.s->piece(Wear::Hair)->getTexture(), "MV_Hair0.png");
        EXPECT_EQ(r.s->piece(Wear::Dress)->getTexture(), "GDV_Dress0.png");
        EXPECT_FALSE(r.s->piece(Wear::Lipstick)->isVisible());
    }
}

TEST(DressupView, FrameButtons) {
    struct Case {
        bool home;
        std::vector<std::string> sounds;  // effect calls of the tap, in order
        const char* lands;
    };
    const Case cases[] = {
        {true, {"effect.play buttonup.mp3", "effect.stopAll"}, "LevelScreen"},
        {false, {"effect.play next level.mp3", "effect.play buttonup.mp3"}, "CarView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lands);
        Play r("DressupView");
        if (!c.home) {
            for (const CategoryCase& k : kCategories)
                r.apply(k.category, 1);
            r.h.advance(2.0);
        }
        const size_t from = r.h.sound().calls().size();
        r.tap(c.home ? r.s->homeButton() : r.s->nextButton());
        std::vector<std::string> sounds;
        for (size_t i = from; i < r.h.sound().calls().size(); ++i) {
            const auto& call = r.h.sound().calls()[i];
            sounds.push_back(call.file.empty() ? call.op : call.op + " " + call.file);
        }
        EXPECT_EQ(sounds, c.sounds);
        // Neither button holds touch off here.
        EXPECT_TRUE(r.s->touchListener()->isEnabled());
        r.h.advance(7.1);
        EXPECT_EQ(r.h.sceneName(), c.lands);
    }
}

TEST(DressupView, EachCategoryDressesItsLayerAndRemembersTheChoice) {
    Play r("DressupView");
    for (const CategoryCase& c : kCategories) {
        SCOPED_TRACE(testing::Message() << "category " << c.category);
        const int before = r.sparkles();
        r.apply(c.category, 7);
        eng::Sprite* s = r.s->piece(c.wear);
        EXPECT_EQ(s->getTexture(), numbered(c.pattern, 7));
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(*c.global, 7);
        EXPECT_EQ(r.sparkles(), before + 1);
        EXPECT_EQ(lastSparkle(r.s), c.sparkle);
    }
    // Hair chosen here is what the makeup level shows next.
    r.enter("MakeupView");
    EXPECT_EQ(r.s->piece(Wear::Hair)->getTexture(), "MV_Hair7.png");
    EXPECT_EQ(r.s->piece(Wear::Lipstick)->getTexture(), "MV_UseItem_5_7.png");
}

TEST(DressupView, TheColumnAndTheSidePanelTakeTurns) {
    Play r("DressupView");
    r.choose(1);
    EXPECT_EQ(r.s->bottomLayer()->getPositionX(), -500);
    EXPECT_TRUE(r.sideIn());
    EXPECT_EQ(r.plays("object in.mp3"), 2);

    // The column is away: its arrow takes no tap.
    r.tap(r.s->bottomStrip().next);
    r.h.advance(kBounce);
    EXPECT_EQ(r.s->bottomStrip().page, 0);

    // Closing swaps them back in 0.5 s; nothing on either panel reacts
    // while they move.
    const eng::Vec2 item2 = centre(r.s->item(1, 2));
    r.tap(r.s->closeButton());
    r.h.advance(0.2);
    EXPECT_NE(r.s->bottomLayer()->getPositionX(), 0);
    EXPECT_NE(r.s->sideLayer()->getPositionX(), 0);
    EXPECT_EQ(r.plays("object in.mp3"), 4);
    r.h.tap(item2);
    r.h.advance(kSlideOut);
    EXPECT_EQ(r.sparkles(), 0);
    EXPECT_EQ(WhichHairTouch, 0);
    EXPECT_EQ(r.s->currentCategory(), 1);
    EXPECT_TRUE(r.bottomIn());
    EXPECT_EQ(r.s->sideLayer()->getPositionX(), -500);

    // With the column back its thumbnails and arrows work again, and the
    // side panel comes in from the left.
    r.choose(2);
    EXPECT_EQ(r.s->currentCategory(), 2);
    EXPECT_TRUE(r.sideIn());
    r.tap(r.s->closeButton());
    r.h.advance(kSlideOut);
    r.bottomPage(1);
    EXPECT_EQ(r.s->bottomStrip().page, 1);
    r.choose(5);
    EXPECT_FLOAT_EQ(r.s->item(5, 1)->getScale(), 0.7f);
    EXPECT_EQ(r.s->item(5, 1)->getPositionX(), 24);
}

TEST(DressupView, TheBrideBlinksEveryThreePointSevenSeconds) {
    Play r("DressupView");  // 2.1 s after the build
    eng::Sprite* lashes = r.s->piece(Wear::EyeLash);
    eng::Sprite* eyes = r.s->piece(Wear::ClosedEyes);
    struct Moment {
        double at;  // seconds since the build
        int lashes, eyes;
    };
    const Moment moments[] = {
        {3.4, 255, 0}, {3.6, 0, 255}, {3.75, 255, 0}, {7.1, 255, 0}, {7.3, 0, 255}, {7.45, 255, 0},
    };
    double now = 2.1;
    for (const Moment& m : moments) {
        r.h.advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(lashes->getOpacity(), m.lashes);
        EXPECT_EQ(eyes->getOpacity(), m.eyes);
    }
}

TEST(DressupView, CompletionPulsesTheNextButtonIntoView) {
    Play r("DressupView");
    for (const CategoryCase& c : kCategories)
        r.apply(c.category, 1);
    ASSERT_TRUE(r.s->done());
    eng::Sprite* next = r.s->nextButton();
    // kBounce has passed since: the 1-s grow to 1.1 is under way.
    EXPECT_GT(next->getScale(), 0.3f);
    EXPECT_LT(next->getScale(), 1.1f);
    r.h.advance(1.0 - kBounce);
    EXPECT_NEAR(next->getScale(), 1.1f, 0.01f);
    r.h.advance(1.0);
    EXPECT_NEAR(next->getScale(), 1.0f, 0.01f);
}
