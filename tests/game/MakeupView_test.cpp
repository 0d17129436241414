// The makeup scene: its face as built, what each category puts on it and
// into the selection globals, the face rebuilt from the globals on a later
// visit (shown, not counted), its two independent video locks, the pause
// that keeps the back key off after each item, and the home button's hold.
#include <string>
#include <vector>

#include "Dressup_fixture.h"
#include "app/Globals.h"
#include "engine/store/KeyValueStore.h"
#include "frame/VideoPopup.h"

using namespace dressup_test;

namespace {

struct CategoryCase {
    int category;
    Wear wear;
    const char* pattern;
    int* global;
    int sparkles;
};

const CategoryCase kCategories[] = {
    {1, Wear::Hair, "MV_Hair%d.png", &WhichHairTouch, 1},
    {2, Wear::Blush, "MV_UseItem_2_%d.png", &WhichBlushTouch, 1},
    {3, Wear::EyeShadow, "MV_UseItem_3_%d.png", &WhichEyeShadowTouch, 1},
    {4, Wear::EyeLash, "MV_UseItem_4_%d.png", &WhichEyeLashTouch, 1},
    {5, Wear::Lipstick, "MV_UseItem_5_%d.png", &WhichLipstickTouch, 1},
    {6, Wear::EyeBall, "MV_EyeBallUsed%d.png", &WhichEyeBallTouch, 2},
    {7, Wear::Earing, "MV_Earing%d.png", &WhichEaringTouch, 1},
    {9, Wear::Bindi, "MV_Bindi%d.png", &WhichBindiTouch, 1},
};

}  // namespace

TEST(MakeupView, BuildsTheFaceAndAPulsingTransparentNextButton) {
    Play r("MakeupView");
    ASSERT_NE(r.s, nullptr);
    EXPECT_GE(r.soundOps("effect.stopAll"), 1);
    EXPECT_EQ(r.s->characterLayer()->getPosition(), eng::Vec2(50, -20));
    expectPieces(r.s,
                 {
                     {Wear::EyeBall, "MV_EyeBallUsed0.png", {243, 616}, 3, true},
                     {Wear::EyeShadow, "MV_UseItem_3_1.png", {245, 637}, 3, true},
                     {Wear::Lipstick, "MV_UseItem_5_2.png", {244, 475}, 3, false},
                     {Wear::Blush, "MV_UseItem_2_8.png", {251, 528}, 3, false},
                     {Wear::EyeLash, "MV_UseItem_4_0.png", {242, 630}, 4, true},
                     {Wear::Earing, "MV_Earing1.png", {238, 490}, 4, false},
                     {Wear::Bindi, "MV_Bindi1.png", {240, 757}, 4, false},
                     {Wear::Hair, "MV_Hair0.png", {250, 345}, 4, true},
                 },
                 r.s->characterLayer());
    auto* liner = dynamic_cast<eng::Sprite*>(r.h.findByImage("MV_eye-liner.png"));
    ASSERT_NE(liner, nullptr);
    EXPECT_FLOAT_EQ(liner->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(r.s->background()->getScaleY(), 1.27f);
    EXPECT_FLOAT_EQ(r.h.findByImage("down-panel.png")->getScaleY(), 1.8f);

    eng::Sprite* next = r.s->nextButton();
    EXPECT_EQ(next->getOpacity(), 0);
    EXPECT_EQ(next->getNumberOfRunningActions(), 1);
    EXPECT_EQ(next->getPosition(), eng::Vec2(600, 130 + 924));
    // 1.1 s after the build the pulse has grown it to 1.1 and turned back.
    EXPECT_NEAR(next->getScale(), 1.1f, 0.02f);
}

TEST(MakeupView, EachCategoryDressesItsOwnLayerAndRemembersTheChoice) {
    Play r("MakeupView");
    for (const CategoryCase& c : kCategories) {
        SCOPED_TRACE(testing::Message() << "category " << c.category);
        const int before = r.sparkles();
        r.apply(c.category, 5);
        eng::Sprite* s = r.s->piece(c.wear);
        EXPECT_EQ(s->getTexture(), numbered(c.pattern, 5));
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(*c.global, 5);
        EXPECT_EQ(r.sparkles(), before + c.sparkles);
        EXPECT_TRUE(r.s->used(c.category));
    }
    // Eyeballs sparkle twice, at the face and at the eyes.
    std::vector<eng::Vec2> at = sparklePoints(r.s);
    ASSERT_EQ(at.size(), 9u);
    EXPECT_EQ(at[5], eng::Vec2(359, 581));
    EXPECT_EQ(at[6], eng::Vec2(454, 627));
    // Nothing else on the face changed.
    EXPECT_EQ(r.h.findByImage("MV_eye-liner.png")->isVisible(), true);
    EXPECT_NE(r.h.findByImage("MV_BodyPart.png"), nullptr);
    EXPECT_NE(r.h.findByImage("MV_CharacterBody.png"), nullptr);
    EXPECT_EQ(WhichDressTouch, 0);
}

TEST(MakeupView, AnotherVisitShowsTheLastChoicesButCountsNoneOfThem) {
    Play r("MakeupView");
    for (const CategoryCase& c : kCategories)
        *c.global = c.category + 1;
    r.enter("MakeupView");
    ASSERT_NE(r.s, nullptr);
    for (const CategoryCase& c : kCategories) {
        SCOPED_TRACE(testing::Message() << "category " << c.category);
        EXPECT_EQ(r.s->piece(c.wear)->getTexture(), numbered(c.pattern, c.category + 1));
        EXPECT_TRUE(r.s->piece(c.wear)->isVisible());
    }
    EXPECT_EQ(r.s->usedCount(), 0);
    // Seven categories applied in this visit are still one short.
    for (size_t i = 0; i + 1 < std::size(kCategories); ++i)
        r.apply(kCategories[i].category, 1);
    EXPECT_FALSE(r.s->done());
    EXPECT_EQ(r.s->nextButton()->getOpacity(), 0);
    r.apply(kCategories[7].category, 1);
    EXPECT_TRUE(r.s->done());
    EXPECT_EQ(r.s->nextButton()->getOpacity(), 255);
}

TEST(MakeupView, HairAndEarringsHaveTheirOwnLocks) {
    TempStore store;
    Play r("MakeupView", store.path());
    r.choose(1);
    r.tap(r.s->item(1, 2));
    r.h.advance(kBounce);
    r.tap(r.s->popup().watchButton);
    EXPECT_TRUE(r.h.store().getBoolForKey("VideoLock_9", false));
    EXPECT_FALSE(r.h.store().toJson().contains("VideoLock_10"));
    EXPECT_FALSE(r.s->isLocked(1, 4));
    EXPECT_TRUE(r.s->isLocked(7, 4));
    EXPECT_EQ(r.s->badge(7, 4)->getOpacity(), 255);
    EXPECT_EQ(r.s->item(7, 4)->getOpacity(), 150);

    r.h.advance(kBounce);
    r.choose(7);
    r.tap(r.s->item(7, 2));
    EXPECT_EQ(r.s->popup().layer->getScale(), 1);
    r.h.advance(kBounce);
    r.tap(r.s->popup().watchButton);
    EXPECT_TRUE(r.h.store().getBoolForKey("VideoLock_10", false));
    EXPECT_EQ(r.hostCalls("ShowRewardedVideo"), 2);
}

TEST(MakeupView, BackKeyWaitsWhileTheBackgroundPauses) {
    Play r("MakeupView");
    r.apply(2, 1);
    ASSERT_EQ(r.s->background()->getNumberOfRunningActions(), 1);
    r.h.keyBack();
    r.h.advance(9.5);  // past the longest pause (8 s) and any leave
    EXPECT_EQ(r.h.sceneName(), "MakeupView");
    // The pause is not renewed by items applied while it runs.
    r.apply(2, 2);
    EXPECT_EQ(r.s->background()->getNumberOfRunningActions(), 1);
    r.h.advance(8.1);
    EXPECT_EQ(r.s->background()->getNumberOfRunningActions(), 0);
    r.h.keyBack();
    r.h.advance(9.1);
    EXPECT_EQ(r.h.sceneName(), "LevelScreen");
}

TEST(MakeupView, PausesLastThreeToEightSeconds) {
    // Seeds give different draws; every pause lies in 3..8 s.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        HarnessOptions o = sceneOptions("MakeupView");
        o.seed = seed;
        Harness h(o);
        DressupScene* s = dressupScene(h);
        h.advance(1.1);
        h.tap(centre(s->thumbnail(2)));
        h.advance(kSlideIn);
        h.tap(centre(s->item(2, 1)));
        h.advance(2.9);
        EXPECT_EQ(s->background()->getNumberOfRunningActions(), 1);
        h.advance(5.2);
        EXPECT_EQ(s->background()->getNumberOfRunningActions(), 0);
    }
}

TEST(MakeupView, SideArrowsOutOfSightTakeNoTaps) {
    Play r("MakeupView");
    // Where the side arrows will stand once the panel is in.
    const eng::Vec2 next = r.s->convertToWorldSpace(r.s->look().sideNextAt);
    const eng::Vec2 previous = r.s->convertToWorldSpace(r.s->look().sidePreviousAt);
    r.h.tap(next);
    r.h.tap(previous);
    r.h.advance(kSlideIn);
    EXPECT_EQ(r.s->sideLayer()->getPosition(), eng::Vec2(1300, 0));
    EXPECT_EQ(r.s->sideStrip().page, 0);
    EXPECT_EQ(r.plays("buttonup.mp3"), 0);
}

TEST(MakeupView, HomeHoldsTouchForHalfASecond) {
    Play r("MakeupView");
    r.tap(r.s->homeButton());
    EXPECT_FALSE(r.s->touchListener()->isEnabled());
    r.h.advance(0.5);
    EXPECT_TRUE(r.s->touchListener()->isEnabled());
    r.h.advance(7);
    EXPECT_EQ(r.h.sceneName(), "LevelScreen");
}
