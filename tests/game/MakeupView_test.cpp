// The makeup scene: its face as built, what each category puts on it and
// into the selection globals, the face rebuilt from the globals on a later
// visit (shown, not counted), its two independent video locks, the pause
// that keeps the back key off after each item, and the home button's hold.
#include <algorithm>
#include <string>
#include <vector>

#include "Dressup_fixture.h"
#include "app/Globals.h"
#include "engine/store/KeyValueStore.h"
#include "frame/VideoPopup.h"

using namespace dressup_test;

namespace {

// One row ties a category to what the tests need to drive it and check the result. The rows below
// are filled by position, so a field added or moved here has to be added or moved in each row too.
struct CategoryCase {
    int category;
    Wear wear;
    // A printf pattern for the picture worn on the face, filled in by numbered(): with item 5 the
    // hair row gives "MV_Hair5.png". The items pattern below can name a different picture for the
    // same item.
    const char* pattern;
    // The address of the selection global rather than its value, so a test can read what the scene
    // stored and can also plant a choice before a visit.
    int* global;
    // Sparkles added by applying one item. The same number is expected of "effect.stop" calls,
    // because each sparkle's praise first stops the tracked sound.
    int sparkles;
    // The side panel: item pictures, where the rows stand, the scale items show at.
    const char* items;
    // Shared by the items of a category; the height comes from kRowY, so an item's place is fully
    // known from its category and number.
    float itemX;
    float shown;
    // The category's thumbnail in the bottom strip.
    eng::Vec2 thumbnailAt;
    // Zero-based page of the bottom strip. Thumbnails on page 0 start at scale 1 and the others at
    // scale 0.
    int page;
};

// The order of the rows matters to the tests that walk this table. The sparkle points are indexed
// by it, and the last row is the one that completes the scene in the second-visit test. The
// category number is not the index: category 9 stands at index 7.
const CategoryCase kCategories[] = {
    {1,
     Wear::Hair,
     "MV_Hair%d.png",
     &WhichHairTouch,
     1,
     "MV_panelItem_1_%d.png",
     689,
     1.0f,
     {213, 105},
     0},
    {2,
     Wear::Blush,
     "MV_UseItem_2_%d.png",
     &WhichBlushTouch,
     1,
     "MV_UseItem_2_%d.png",
     679,
     0.5f,
     {501, 85},
     0},
    {3,
     Wear::EyeShadow,
     "MV_UseItem_3_%d.png",
     &WhichEyeShadowTouch,
     1,
     "MV_panelItem_3_%d.png",
     689,
     1.0f,
     {245, 67},
     1},
    {4,
     Wear::EyeLash,
     "MV_UseItem_4_%d.png",
     &WhichEyeLashTouch,
     1,
     "MV_panelItem_4_%d.png",
     689,
     1.0f,
     {508, 115},
     1},
    {5,
     Wear::Lipstick,
     "MV_UseItem_5_%d.png",
     &WhichLipstickTouch,
     1,
     "MV_panelItem_5_%d.png",
     689,
     1.0f,
     {219, 115},
     2},
    {6,
     Wear::EyeBall,
     "MV_EyeBallUsed%d.png",
     &WhichEyeBallTouch,
     2,
     "MV_panelItem_6_%d.png",
     689,
     1.0f,
     {504, 59},
     2},
    {7,
     Wear::Earing,
     "MV_Earing%d.png",
     &WhichEaringTouch,
     1,
     "MV_panelItem_7_%d.png",
     689,
     1.0f,
     {221, 100},
     3},
    {9,
     Wear::Bindi,
     "MV_Bindi%d.png",
     &WhichBindiTouch,
     1,
     "MV_Bindi%d.png",
     689,
     0.85f,
     {527, 57},
     3},
};

// Rows of the side panel: items 1, 4, 7, 10 / 2, 5, 8 / 3, 6, 9.
constexpr float kRowY[] = {840, 650, 440};

}  // namespace

// Checks the scene before any item is applied. The next button is already pulsing but has opacity
// 0, so its running action says nothing about whether the player can see it.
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
    // The eye liner is not one of the Wear pieces checked above, so it is looked up by its
    // picture. The assertion ends the test here if the lookup fails, before the pointer is used.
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

// Checks the layout from the tables alone, without a tap, so the side panel's contents are
// compared in their own layer's space while that layer is still out of view.
TEST(MakeupView, PanelsStandWhereTheyBelong) {
    Play r("MakeupView");
    DressupScene* s = r.s;
    // No category 8 or 10 in this scene.
    EXPECT_EQ(s->category(8), nullptr);
    EXPECT_EQ(s->category(10), nullptr);
    // The sizes must agree before the loop means anything: a category added to the scene without a
    // row in the table fails here instead of going unchecked.
    ASSERT_EQ(s->look().categories.size(), std::size(kCategories));
    for (const CategoryCase& c : kCategories) {
        SCOPED_TRACE(testing::Message() << "category " << c.category);
        eng::Sprite* t = s->thumbnail(c.category);
        EXPECT_EQ(t->getTexture(), numbered("MV_panel_tools_%d.png", c.category));
        EXPECT_EQ(t->getPosition(), c.thumbnailAt);
        EXPECT_EQ(t->getParent(), s);
        EXPECT_EQ(t->getLocalZOrder(), 0);
        EXPECT_EQ(t->getScale(), c.page == 0 ? 1 : 0);
        for (int n = 1; n <= kItemsPerCategory; ++n) {
            SCOPED_TRACE(n);
            eng::Sprite* it = s->item(c.category, n);
            EXPECT_EQ(it->getTexture(), numbered(c.items, n));
            // The row repeats every three items: item 5 gives (5 - 1) % 3 = 1, so y is 650, the
            // same place as items 2 and 8. Items that share a place belong to different pages.
            EXPECT_EQ(it->getPosition(), eng::Vec2(c.itemX, kRowY[(n - 1) % 3]));
            EXPECT_EQ(it->getParent(), s->sideLayer());
            eng::Sprite* b = s->badge(c.category, n);
            EXPECT_EQ(b->getTexture(), "video-button.png");
            EXPECT_EQ(b->getParent(), it);
            EXPECT_EQ(b->getPosition(),
                      eng::Vec2(it->getContentSize().width / 2, it->getContentSize().height / 2));
        }
    }

    struct ArrowCase {
        const char* what;
        eng::Sprite* arrow;
        eng::Vec2 at;
        float rotation;
        bool flipped;
        int opacity;
        const eng::Node* parent;
    };
    // The bottom strip mirrors its previous arrow, while the side strip turns the same picture by
    // 90 and -90 degrees. On the first page the bottom previous arrow is dimmed to 150, but the
    // side one is expected at full opacity.
    const ArrowCase arrows[] = {
        {"bottom next", s->bottomStrip().next, {718, 150}, 0, false, 255, s},
        {"bottom previous", s->bottomStrip().previous, {49, 150}, 0, true, 150, s},
        {"side next", s->sideStrip().next, {700, 311}, 90, false, 255, s->sideLayer()},
        {"side previous", s->sideStrip().previous, {700, 980}, -90, false, 255, s->sideLayer()},
    };
    for (const ArrowCase& a : arrows) {
        SCOPED_TRACE(a.what);
        EXPECT_EQ(a.arrow->getTexture(), "Next.png");
        EXPECT_EQ(a.arrow->getPosition(), a.at);
        EXPECT_EQ(a.arrow->getRotation(), a.rotation);
        EXPECT_EQ(a.arrow->isFlippedX(), a.flipped);
        EXPECT_EQ(a.arrow->getOpacity(), a.opacity);
        EXPECT_EQ(a.arrow->getParent(), a.parent);
    }
    // Pages count from 0. Eight categories at two a page fill pages 0 to 3, and ten items at three
    // a page also end on page 3, which then holds one item.
    EXPECT_EQ(s->bottomStrip().lastPage, 3);
    EXPECT_EQ(s->sideStrip().lastPage, 3);
    EXPECT_EQ(s->closeButton(), nullptr);

    auto* panel = dynamic_cast<eng::Sprite*>(r.h.findByImage("SP_panel.png"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), s->sideLayer());
    EXPECT_EQ(panel->getPosition(), eng::Vec2(692, 650));
    EXPECT_FALSE(panel->isFlippedX());
    EXPECT_EQ(panel->getScaleY(), 1);
    eng::Node* down = r.h.findByImage("down-panel.png");
    EXPECT_EQ(down->getPosition(), eng::Vec2(384, -53));
    EXPECT_EQ(down->getParent(), s);

    const VideoPopup& popup = s->popup();
    EXPECT_EQ(popup.layer->getParent(), s);
    EXPECT_EQ(popup.dim->getPosition(), eng::Vec2(0, -130));
    EXPECT_EQ(popup.dim->getContentSize().width, 768);
    EXPECT_FLOAT_EQ(popup.dim->getContentSize().height, 1300.48f);
    EXPECT_EQ(popup.dim->getOpacity(), 150);
    EXPECT_EQ(popup.panel->getTexture(), "Videopoup.png");
    EXPECT_EQ(popup.panel->getPosition(), eng::Vec2(384, 512));
    EXPECT_EQ(popup.watchButton->getTexture(), "VideoButton1.png");
    EXPECT_EQ(popup.watchButton->getPosition(), eng::Vec2(240, 440));
    EXPECT_EQ(popup.dismissButton->getTexture(), "VideoButton2.png");
    EXPECT_EQ(popup.dismissButton->getPosition(), eng::Vec2(500, 440));
}

// Runs through the table within a single visit, so sounds and sparkles pile up. Both counts are
// therefore read afresh before each item, and only the difference is compared with the row.
TEST(MakeupView, EachCategoryDressesItsOwnLayerAndRemembersTheChoice) {
    Play r("MakeupView");
    for (const CategoryCase& c : kCategories) {
        SCOPED_TRACE(testing::Message() << "category " << c.category);
        const int before = r.sparkles();
        const int stops = r.soundOps("effect.stop");
        r.apply(c.category, 5);
        // Items grew to their category's scale (and settled after the bounce).
        EXPECT_FLOAT_EQ(r.s->item(c.category, 5)->getScale(), c.shown);
        // Item 4 shares the side page with item 5 but was not tapped, so this shows that the scale
        // belongs to the page's items and not just to the chosen one.
        EXPECT_FLOAT_EQ(r.s->item(c.category, 4)->getScale(), c.shown);
        // Each sparkle's praise first cuts off the tracked sound.
        EXPECT_EQ(r.soundOps("effect.stop"), stops + c.sparkles);
        eng::Sprite* s = r.s->piece(c.wear);
        EXPECT_EQ(s->getTexture(), numbered(c.pattern, 5));
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(*c.global, 5);
        EXPECT_EQ(r.sparkles(), before + c.sparkles);
        EXPECT_TRUE(r.s->used(c.category));
    }
    // Eyeballs sparkle twice, at the face and at the eyes.
    std::vector<eng::Vec2> at = sparklePoints(r.s);
    // Seven categories give one sparkle and the eyeballs give two, which makes 9. The five rows
    // before the eyeballs take indices 0 to 4, so theirs are 5 and 6. The size is asserted first
    // because the next lines index into the vector.
    ASSERT_EQ(at.size(), 9u);
    EXPECT_EQ(at[5], eng::Vec2(359, 581));
    EXPECT_EQ(at[6], eng::Vec2(454, 627));
    // Nothing else on the face changed.
    EXPECT_EQ(r.h.findByImage("MV_eye-liner.png")->isVisible(), true);
    EXPECT_NE(r.h.findByImage("MV_BodyPart.png"), nullptr);
    EXPECT_NE(r.h.findByImage("MV_CharacterBody.png"), nullptr);
    // No row of the table points at this global, so it has to keep its 0 through all the applied
    // items.
    EXPECT_EQ(WhichDressTouch, 0);
}

TEST(MakeupView, AnotherVisitShowsTheLastChoicesButCountsNoneOfThem) {
    Play r("MakeupView");
    // Each global gets a different number, from 2 for hair to 10 for the bindi, so a piece rebuilt
    // from another category's global would show the wrong picture.
    for (const CategoryCase& c : kCategories)
        *c.global = c.category + 1;
    r.enter("MakeupView");
    ASSERT_NE(r.s, nullptr);
    for (const CategoryCase& c : kCategories) {
        SCOPED_TRACE(testing::Message() << "category " << c.category);
        EXPECT_EQ(r.s->piece(c.wear)->getTexture(), numbered(c.pattern, c.category + 1));
        EXPECT_TRUE(r.s->piece(c.wear)->isVisible());
    }
    // The pieces are on the face, yet nothing counts as used: progress belongs to the visit, while
    // the look comes from the globals.
    EXPECT_EQ(r.s->usedCount(), 0);
    // Seven categories applied in this visit are still one short.
    for (size_t i = 0; i + 1 < std::size(kCategories); ++i)
        r.apply(kCategories[i].category, 1);
    EXPECT_FALSE(r.s->done());
    EXPECT_EQ(r.s->nextButton()->getOpacity(), 0);
    // Index 7 is the bindi row, the one the loop above left out. With it the eighth category is
    // used, so the scene is done and the next button turns opaque.
    r.apply(kCategories[7].category, 1);
    EXPECT_TRUE(r.s->done());
    EXPECT_EQ(r.s->nextButton()->getOpacity(), 255);
}

// Hair keeps its lock under VideoLock_9 and the earrings under VideoLock_10. The store is declared
// before the Play object, so it is destroyed after it and the path stays valid for the whole run.
TEST(MakeupView, HairAndEarringsHaveTheirOwnLocks) {
    TempStore store;
    Play r("MakeupView", store.path());
    r.choose(1);
    r.tap(r.s->item(1, 2));
    r.h.advance(kBounce);
    r.tap(r.s->popup().watchButton);
    EXPECT_TRUE(r.h.store().getBoolForKey("VideoLock_9", false));
    // Asks for the key itself, not its value: a read with a default of false could not tell an
    // unwritten lock from one stored as false.
    EXPECT_FALSE(r.h.store().toJson().contains("VideoLock_10"));
    // Item 2 was tapped but item 4 is checked: one video opens the whole category. The earrings'
    // item 4 must still be locked, with its badge visible and its picture dimmed to 150.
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
    // One rewarded video for each of the two locks; the hair video did not pay for the earrings.
    EXPECT_EQ(r.hostCalls("ShowRewardedVideo"), 2);
}

// An action running on the background marks the pause. A back key pressed meanwhile is dropped,
// not kept for later: the scene is still there after 9.5 s, when the pause itself is over.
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
    // Slightly more than the longest pause of 8 s, so the background is idle whatever length was
    // drawn, and the next back key gets through.
    r.h.advance(8.1);
    EXPECT_EQ(r.s->background()->getNumberOfRunningActions(), 0);
    r.h.keyBack();
    r.h.advance(9.1);
    EXPECT_EQ(r.h.sceneName(), "LevelScreen");
}

// Builds its own harness for every seed, because the seed must be set in the options before the
// scene starts.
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
        // The two waits bracket the allowed range: at 2.9 s the pause must still run, and at 2.9 +
        // 5.2 = 8.1 s it must be over.
        h.advance(2.9);
        EXPECT_EQ(s->background()->getNumberOfRunningActions(), 1);
        h.advance(5.2);
        EXPECT_EQ(s->background()->getNumberOfRunningActions(), 0);
    }
}

// No thumbnail is tapped, so the side panel stays parked at x 1300. The points are converted
// through the scene rather than the side layer; the arrows' own centres would give their parked
// places and miss the case.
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

// The hold ends while the scene is still leaving: the touch listener is back after half a second,
// but the level map is expected only after the further 7 s.
TEST(MakeupView, HomeHoldsTouchForHalfASecond) {
    Play r("MakeupView");
    r.tap(r.s->homeButton());
    EXPECT_FALSE(r.s->touchListener()->isEnabled());
    r.h.advance(0.5);
    EXPECT_TRUE(r.s->touchListener()->isEnabled());
    r.h.advance(7);
    EXPECT_EQ(r.h.sceneName(), "LevelScreen");
}

// Follows the sound log of one eyeball item. The expected order is a stop of the sound tracked so
// far, a possible praise, a stop of that praise, and a possible second praise.
TEST(MakeupView, EyeballPraiseCutsOffThePraiseBeforeIt) {
    const std::vector<std::string> praise = {"fantastic.mp3", "Good Job.mp3",   "Nice.mp3",
                                             "Osm.mp3",       "verry good.mp3", "well done.mp3"};
    bool cut = false;  // some seed has the first praise heard and cut by the second
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        HarnessOptions o = sceneOptions("MakeupView");
        o.seed = seed;
        Harness h(o);
        DressupScene* s = dressupScene(h);
        h.advance(1.1);
        for (int i = 0; i < 2; ++i) {  // the eyes are on the third page
            h.tap(centre(s->bottomStrip().next));
            h.advance(kBounce);
        }
        h.tap(centre(s->thumbnail(6)));
        h.advance(kSlideIn);
        const size_t from = h.sound().calls().size();
        // Starts as the sound tracked before the tap and then follows each praise that plays, so
        // every stop can be compared with the sound that should be current at that moment.
        unsigned tracked = SFX;
        h.tap(centre(s->item(6, 1)));
        ASSERT_EQ(s->piece(Wear::EyeBall)->getTexture(), "MV_EyeBallUsed1.png");
        int stops = 0;
        bool heard = false;
        const auto& calls = h.sound().calls();
        for (size_t i = from; i < calls.size(); ++i) {
            const auto& c = calls[i];
            if (c.op == "effect.stop") {
                EXPECT_EQ(c.id, tracked);
                // At the second stop the counter still reads 1, so this is true only if a praise
                // was heard between the two stops. It has to be tested before the counter is
                // raised.
                cut = cut || (heard && stops == 1);
                ++stops;
            } else if (c.op == "effect.play" &&
                       std::find(praise.begin(), praise.end(), c.file) != praise.end()) {
                tracked = c.id;
                heard = heard || stops == 1;
            }
        }
        EXPECT_EQ(stops, 2);
        EXPECT_EQ(SFX, tracked);
    }
    // A seed whose first sparkle plays no praise meets the checks above without a cut, so at least
    // one of the eight must have shown a real one.
    EXPECT_TRUE(cut);
}
