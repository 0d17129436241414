// The category and item panels the three dress-up scenes share: the side
// panel sliding in, paging with dimmed arrows at both ends, locked items and
// the video popup, the completion target and the frame buttons.
#include <string>
#include <vector>

#include "Dressup_fixture.h"
#include "app/Globals.h"
#include "engine/store/KeyValueStore.h"
#include "frame/VideoPopup.h"

using namespace dressup_test;

namespace {

// One row describes a scene, and the whole DressupPanels suite runs against it. Behaviour that
// differs between scenes is held here as data, so the test bodies stay shared.
struct SceneCase {
    const char* scene;
    int level;
    // The category the popup and unlock tests open. It must also appear in lockedCategories, and
    // item 2 in it must be locked.
    int lockedCategory;
    int lock;  // VideoLock_<n>
    // In these categories the even-numbered items start locked and the odd ones open.
    std::vector<int> lockedCategories;
    int plainCategory;  // these two unlocked and on the first bottom page
    // The tests tap its thumbnail and turn its pages but apply no item from it, so a category with
    // locked even items, like 1 in the MakeupView row, works here too.
    int otherCategory;
    int slideSounds;  // "object in.mp3" when the side panel first comes in
    // True where tapping a locked item raises it from opacity 150 to 255. False where it stays at
    // 150 and bounces instead.
    bool lockedItemLights;
    // Expected after the next button if hasScene() knows the scene; otherwise the test expects
    // LevelScreen.
    const char* nextScene;
};

const SceneCase kScenes[] = {
    {"MakeupView", 11, 1, 9, {1, 7}, 2, 1, 1, true, "DressupView"},
    {"DressupView", 12, 2, 11, {2}, 1, 3, 2, true, "CarView"},
    {"MenDressup", 6, 1, 6, {1}, 2, 3, 1, false, "HandMehandi"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// SceneCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.scene;
}

// Becomes the last part of the test name, as in
// Scenes/DressupPanels.SidePagesStopAtBothEnds/MakeupView. GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
std::string caseName(const ::testing::TestParamInfo<SceneCase>& i) {
    return i.param.scene;
}

class DressupPanels : public ::testing::TestWithParam<SceneCase> {};

// Items on show, by their number, in the category.
std::vector<int> shownItems(DressupScene* s, int category) {
    // An item off the current page still exists at scale 0, so a scale above 0 is what counts as
    // shown. An item that is still growing counts too. The result is in ascending order, so it can
    // be compared directly with a literal list.
    std::vector<int> v;
    for (int n = 1; n <= kItemsPerCategory; ++n)
        if (s->item(category, n)->getScale() > 0) v.push_back(n);
    return v;
}

}  // namespace

TEST_P(DressupPanels, BuildsWithTheSidePanelOutOfSightAndLocksMarked) {
    const SceneCase& c = GetParam();
    Play r(c.scene);
    ASSERT_NE(r.s, nullptr);
    EXPECT_EQ(r.h.dump()["missingAssets"], nlohmann::json::array());
    EXPECT_EQ(whichLevel, c.level);
    EXPECT_EQ(r.s->sideLayer()->getPosition(), eng::Vec2(1300, 0));
    EXPECT_EQ(r.s->currentCategory(), 0);
    for (const DressupCategory& cat : r.s->look().categories) {
        for (int n = 1; n <= kItemsPerCategory; ++n) {
            SCOPED_TRACE(testing::Message() << "category " << cat.number << " item " << n);
            EXPECT_EQ(r.s->item(cat.number, n)->getScale(), 0);
            // Works out the expected lock from the row. For MakeupView, category 1 item 2 is
            // marked (item 150, badge 255), while category 1 item 3 and category 2 item 2 are not
            // (item 255, badge 0).
            bool marked = false;
            for (int k : c.lockedCategories)
                marked = marked || (k == cat.number && n % 2 == 0);
            EXPECT_EQ(r.s->item(cat.number, n)->getOpacity(), marked ? 150 : 255);
            EXPECT_EQ(r.s->badge(cat.number, n)->getOpacity(), marked ? 255 : 0);
            EXPECT_EQ(r.s->isLocked(cat.number, n), marked);
        }
    }
    EXPECT_EQ(r.s->popup().layer->getScale(), 0);
    EXPECT_EQ(r.s->popup().layer->getLocalZOrder(), 20);
    // The store holds no lock key until the first unlock.
    EXPECT_FALSE(r.h.store().toJson().contains(videoLockKey(c.lock)));
}

TEST_P(DressupPanels, TapsBeforeTheTouchDelayAreLost) {
    const SceneCase& c = GetParam();
    // Uses a bare Harness because a Play hands over the scene with touch already live, which would
    // skip the delay under test.
    Harness h(sceneOptions(c.scene));
    DressupScene* s = dressupScene(h);
    ASSERT_NE(s, nullptr);
    const double wait = sceneRow(c.scene)->touchDelay;
    // The two advances straddle the end of the delay. With a delay of 2.0 s the first tap would
    // land at 1.9 s and the second at 2.1 s.
    h.advance(wait - 0.1);
    h.tap(centre(s->thumbnail(c.plainCategory)));
    h.advance(0.2);
    // Touch is live by now and the category is still 0, so the early tap was dropped and not held
    // back for later.
    EXPECT_EQ(s->currentCategory(), 0);
    h.tap(centre(s->thumbnail(c.plainCategory)));
    EXPECT_EQ(s->currentCategory(), c.plainCategory);
}

TEST_P(DressupPanels, FirstCategorySlidesThePanelInWhileTouchIsHeld) {
    const SceneCase& c = GetParam();
    Play r(c.scene);
    r.tap(r.s->thumbnail(c.plainCategory));
    r.h.advance(0.1);
    EXPECT_EQ(r.s->currentCategory(), c.plainCategory);
    EXPECT_NE(r.s->sideLayer()->getPositionX(), 0);
    EXPECT_EQ(r.plays("object in.mp3"), c.slideSounds);
    // Touch is off for the slide: another thumbnail is not taken.
    r.tap(r.s->thumbnail(c.otherCategory));
    EXPECT_EQ(r.s->currentCategory(), c.plainCategory);
    // Completes the slide: 0.1 s of kSlideIn has already passed above.
    r.h.advance(kSlideIn - 0.1);
    EXPECT_TRUE(r.sideIn());
    // In the other scenes the category panel is not expected to leave, so its position is not
    // checked.
    if (r.s->look().bottomSlidesOut) {
        EXPECT_EQ(r.s->bottomLayer()->getPositionX(), -500);
    }
    EXPECT_EQ(shownItems(r.s, c.plainCategory), (std::vector<int>{1, 2, 3}));
    const float scale = r.s->category(c.plainCategory)->itemScale;
    for (int n = 1; n <= 3; ++n)
        EXPECT_FLOAT_EQ(r.s->item(c.plainCategory, n)->getScale(), scale);
    EXPECT_EQ(r.s->sideStrip().previous->getOpacity(), kArrowDimmed);
    EXPECT_EQ(r.s->sideStrip().next->getOpacity(), kArrowLit);
    EXPECT_EQ(r.s->firstVisibleItem(), 1);
    EXPECT_EQ(r.s->lastVisibleItem(), 3);
}

TEST_P(DressupPanels, SidePagesStopAtBothEnds) {
    const SceneCase& c = GetParam();
    Play r(c.scene);
    r.choose(c.plainCategory);
    const int k = c.plainCategory;

    // Page 0: the previous arrow is dimmed and takes no tap.
    const int taps = r.plays("buttonup.mp3");
    r.tap(r.s->sideStrip().previous);
    r.h.advance(kItemGrow);
    EXPECT_EQ(r.s->sideStrip().page, 0);
    // An arrow that takes a tap plays this sound, so an unchanged count shows the tap was ignored,
    // not merely that the page stayed at 0.
    EXPECT_EQ(r.plays("buttonup.mp3"), taps);
    EXPECT_EQ(shownItems(r.s, k), (std::vector<int>{1, 2, 3}));

    // Ten items at three to a page: page p starts at item 3p + 1, so page 2 shows 7, 8 and 9, and
    // page 3 has just item 10.
    struct Page {
        int page;
        std::vector<int> items;
        int previous, next;
    };
    const Page pages[] = {
        {1, {4, 5, 6}, kArrowLit, kArrowLit},
        {2, {7, 8, 9}, kArrowLit, kArrowLit},
        {3, {10}, kArrowLit, kArrowDimmed},
    };
    // The rows depend on their order, since each tap moves on from the page the previous row left.
    for (const Page& p : pages) {
        SCOPED_TRACE(testing::Message() << "page " << p.page);
        r.tap(r.s->sideStrip().next);
        r.h.advance(kItemGrow);
        EXPECT_EQ(r.s->sideStrip().page, p.page);
        EXPECT_EQ(shownItems(r.s, k), p.items);
        EXPECT_EQ(r.s->sideStrip().previous->getOpacity(), p.previous);
        EXPECT_EQ(r.s->sideStrip().next->getOpacity(), p.next);
    }
    // The last page does not wrap round to the first.
    r.tap(r.s->sideStrip().next);
    r.h.advance(kItemGrow);
    EXPECT_EQ(r.s->sideStrip().page, 3);
    EXPECT_EQ(shownItems(r.s, k), (std::vector<int>{10}));

    r.sidePage(0);
    EXPECT_EQ(shownItems(r.s, k), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.s->sideStrip().previous->getOpacity(), kArrowDimmed);
}

TEST_P(DressupPanels, ChoosingACategoryAlwaysStartsAtItsFirstPage) {
    const SceneCase& c = GetParam();
    Play r(c.scene);
    r.choose(c.plainCategory);
    r.sidePage(2);
    r.choose(c.otherCategory);
    EXPECT_EQ(r.s->sideStrip().page, 0);
    EXPECT_EQ(shownItems(r.s, c.otherCategory), (std::vector<int>{1, 2, 3}));
    // Switching must also shrink the old category's items to 0, or two sets would be on show in
    // the same panel.
    EXPECT_TRUE(shownItems(r.s, c.plainCategory).empty());
    r.sidePage(1);
    // Choosing the category that is already open resets the page as well, here from 1 to 0.
    r.choose(c.otherCategory);
    EXPECT_EQ(r.s->sideStrip().page, 0);
    EXPECT_EQ(shownItems(r.s, c.otherCategory), (std::vector<int>{1, 2, 3}));
}

TEST_P(DressupPanels, LockedItemOpensThePopupAndNothingBeneathReacts) {
    const SceneCase& c = GetParam();
    Play r(c.scene);
    r.choose(c.lockedCategory);
    // Items 1 and 2 are both on the first page; the even one is locked and the odd one is open.
    eng::Sprite* locked = r.s->item(c.lockedCategory, 2);
    eng::Sprite* open = r.s->item(c.lockedCategory, 1);
    r.tap(locked);
    const VideoPopup& popup = r.s->popup();
    EXPECT_EQ(popup.layer->getScale(), 1);
    EXPECT_EQ(locked->getOpacity(), c.lockedItemLights ? 255 : 150);
    // The groom's item bounces before the lock is asked about.
    EXPECT_EQ(locked->getNumberOfRunningActions() > 0, !c.lockedItemLights);
    EXPECT_EQ(r.sparkles(), 0);
    r.h.advance(kBounce);

    // Under the open popup: no item, no thumbnail, no home button.
    r.tap(open);
    r.tap(r.s->thumbnail(c.plainCategory));
    r.tap(r.s->homeButton());
    // Longer than the roughly 7 s the home button takes to change scene, so a home tap that got
    // through the popup would show up in the scene name below.
    r.h.advance(7.5);
    EXPECT_EQ(r.sparkles(), 0);
    EXPECT_EQ(r.s->currentCategory(), c.lockedCategory);
    EXPECT_EQ(r.h.sceneName(), c.scene);

    // Dismissed: the lock and its badge stay, the item keeps its opacity,
    // and it asks again.
    const int taps = r.plays("buttonup.mp3");
    r.tap(popup.dismissButton);
    EXPECT_EQ(popup.layer->getScale(), 0);
    EXPECT_EQ(r.plays("buttonup.mp3"), taps + 1);
    EXPECT_EQ(popup.dismissButton->getNumberOfRunningActions(), 1);
    EXPECT_EQ(locked->getOpacity(), c.lockedItemLights ? 255 : 150);
    EXPECT_EQ(r.s->badge(c.lockedCategory, 2)->getOpacity(), 255);
    EXPECT_TRUE(r.s->isLocked(c.lockedCategory, 2));
    // Dismissing must not ask the host for a video; that belongs to the watch button.
    EXPECT_EQ(r.hostCalls("ShowRewardedVideo"), 0);
    r.h.advance(kBounce);
    r.tap(locked);
    EXPECT_EQ(popup.layer->getScale(), 1);
    EXPECT_EQ(r.sparkles(), 0);
}

TEST_P(DressupPanels, WatchingUnlocksTheWholeCategoryForGood) {
    const SceneCase& c = GetParam();
    // Declared outside the block so that the store file outlives the first run. The block ends
    // that run before the second one opens the same path.
    TempStore store;
    {
        Play r(c.scene, store.path());
        r.choose(c.lockedCategory);
        r.tap(r.s->item(c.lockedCategory, 2));
        r.h.advance(kBounce);
        const int taps = r.plays("buttonup.mp3");
        r.tap(r.s->popup().watchButton);
        EXPECT_EQ(r.s->popup().layer->getScale(), 0);
        EXPECT_EQ(r.plays("buttonup.mp3"), taps + 1);
        EXPECT_EQ(r.s->popup().watchButton->getNumberOfRunningActions(), 1);
        EXPECT_EQ(r.hostCalls("ShowRewardedVideo"), 1);
        // Checked right after the tap with no time advanced: the key is stored at once, not when a
        // video would have ended.
        EXPECT_TRUE(r.h.store().getBoolForKey(videoLockKey(c.lock), false));
        // Covers all the items, not just the tapped one, because a single key unlocks the whole
        // category.
        for (int n = 1; n <= kItemsPerCategory; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(r.s->badge(c.lockedCategory, n)->getOpacity(), 0);
            EXPECT_EQ(r.s->item(c.lockedCategory, n)->getOpacity(), 255);
            EXPECT_FALSE(r.s->isLocked(c.lockedCategory, n));
        }
        // The unlocked item is not applied by the watch; the next tap applies it.
        EXPECT_EQ(r.sparkles(), 0);
        r.h.advance(kBounce);
        r.tap(r.s->item(c.lockedCategory, 2));
        EXPECT_EQ(r.sparkles() >= 1, true);
        EXPECT_EQ(r.s->selectedItem(), 2);
        EXPECT_TRUE(r.s->used(c.lockedCategory));
    }
    // A later run starts unlocked, whatever the video did.
    Play again(c.scene, store.path());
    // Steps through the even items, since the odd ones were never locked and would prove nothing.
    for (int n = 2; n <= kItemsPerCategory; n += 2) {
        EXPECT_EQ(again.s->badge(c.lockedCategory, n)->getOpacity(), 0);
        EXPECT_EQ(again.s->item(c.lockedCategory, n)->getOpacity(), 255);
    }
}

TEST_P(DressupPanels, TargetCelebratesOnceThenTheNextButtonLeadsOn) {
    const SceneCase& c = GetParam();
    Play r(c.scene);
    const auto& cats = r.s->look().categories;
    const int target = r.s->look().target;
    // The loop below relies on this: with as many categories as the target, leaving out the last
    // one stops exactly one short. In DressupView that is five of six.
    ASSERT_EQ(static_cast<int>(cats.size()), target);
    eng::Sprite* next = r.s->nextButton();

    for (size_t i = 0; i + 1 < cats.size(); ++i) {
        r.apply(cats[i].number, 1);
        r.apply(cats[i].number, 3);  // a category counts once
    }
    EXPECT_EQ(r.s->usedCount(), target - 1);
    EXPECT_FALSE(r.s->done());
    EXPECT_EQ(r.celebrations(), 0);
    // Not live before the target: the tap leads nowhere.
    r.h.tap(next->getParent()->convertToWorldSpace(next->getPosition()));
    r.h.advance(7.5);
    EXPECT_EQ(r.h.sceneName(), c.scene);
    EXPECT_EQ(r.plays("next level.mp3"), 0);

    r.apply(cats.back().number, 1);
    EXPECT_TRUE(r.s->done());
    EXPECT_EQ(r.celebrations(), 1);
    // A button that pulses from the start is checked by its opacity. Elsewhere it starts at scale
    // 0 and has to grow, so its scale is checked.
    if (r.s->look().pulsesFromStart) {
        EXPECT_EQ(next->getOpacity(), 255);
    } else {
        EXPECT_GT(next->getScale(), 0);
    }
    EXPECT_EQ(next->getNumberOfRunningActions(), 1);

    // Later items still change the character, without a second celebration.
    const int sparkles = r.sparkles();
    // Items 1, 3 and 5 are used in this test because odd items are never locked, so no popup gets
    // in the way.
    r.apply(cats.front().number, 5);
    EXPECT_GT(r.sparkles(), sparkles);
    EXPECT_EQ(r.celebrations(), 1);

    r.h.advance(1.0);
    r.tap(next);
    EXPECT_EQ(r.plays("next level.mp3"), 1);
    r.h.advance(7.2);
    EXPECT_EQ(r.h.sceneName(), hasScene(c.nextScene) ? c.nextScene : "LevelScreen");
    // One ad for the whole run, so neither the early tap on the button nor the celebration asked
    // for another.
    EXPECT_EQ(r.hostCalls("ShowInterstitialAd"), 1);
}

TEST_P(DressupPanels, HomeButtonAndBackKeyLeadToTheLevelMap) {
    const SceneCase& c = GetParam();
    {
        Play r(c.scene);
        r.tap(r.s->homeButton());
        // The checks at 6.9 s and 7.1 s pin the scene change between them.
        r.h.advance(6.9);
        EXPECT_EQ(r.h.sceneName(), c.scene);
        r.h.advance(0.2);
        EXPECT_EQ(r.h.sceneName(), "LevelScreen");
    }
    Play r(c.scene);
    r.h.keyBack();
    r.h.advance(1.0);
    r.h.keyBack();  // within the 2-s guard
    r.h.advance(8.1);
    EXPECT_EQ(r.h.sceneName(), "LevelScreen");
    // Two presses one second apart must give a single ad, so the second press does not start
    // another exit.
    EXPECT_EQ(r.hostCalls("ShowInterstitialAd"), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DressupPanels, ::testing::ValuesIn(kScenes), caseName);

// Bottom paging, in the two scenes whose category panel has pages.
struct BottomCase {
    const char* scene;
    // Category numbers by page: pages[p] lists the thumbnails expected at full scale on page p.
    std::vector<std::vector<int>> pages;
};

void PrintTo(const BottomCase& c, std::ostream* os) {
    *os << c.scene;
}

class DressupBottomPaging : public ::testing::TestWithParam<BottomCase> {};

TEST_P(DressupBottomPaging, PagesShowTheirCategoriesAndStopAtBothEnds) {
    const BottomCase& c = GetParam();
    Play r(c.scene);
    // Kept as a reference so that expectPage reads the strip's current page after each tap.
    const PagedStrip& strip = r.s->bottomStrip();
    const int last = static_cast<int>(c.pages.size()) - 1;
    ASSERT_EQ(strip.lastPage, last);
    auto expectPage = [&](int page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        EXPECT_EQ(strip.page, page);
        // Goes through all of the scene's categories, so a thumbnail left over from another page
        // fails as surely as a missing one.
        for (const DressupCategory& cat : r.s->look().categories) {
            bool on = false;
            for (int k : c.pages[page])
                on = on || k == cat.number;
            EXPECT_FLOAT_EQ(r.s->thumbnail(cat.number)->getScale(), on ? 1.0f : 0.0f)
                << "category " << cat.number;
        }
        EXPECT_EQ(strip.previous->getOpacity(), page == 0 ? kArrowDimmed : kArrowLit);
        EXPECT_EQ(strip.next->getOpacity(), page == last ? kArrowDimmed : kArrowLit);
    };
    expectPage(0);
    r.tap(strip.previous);
    r.h.advance(kBounce);
    expectPage(0);
    for (int p = 1; p <= last; ++p) {
        r.tap(strip.next);
        r.h.advance(kBounce);
        expectPage(p);
    }
    r.tap(strip.next);
    r.h.advance(kBounce);
    expectPage(last);
    for (int p = last - 1; p >= 0; --p) {
        r.tap(strip.previous);
        r.h.advance(kBounce);
        expectPage(p);
    }
    // A category of another page, hidden at scale 0, takes no tap.
    const int hidden = c.pages[1][0];
    eng::Sprite* t = r.s->thumbnail(hidden);
    // The point comes from the parent's transform, so the thumbnail's own zero scale does not
    // affect where the tap lands.
    r.h.tap(t->getParent()->convertToWorldSpace(t->getPosition()));
    r.h.advance(kSlideIn);
    // Compares with the hidden category and not with 0, because a visible thumbnail of page 0 may
    // lie at the same spot and rightly take the tap.
    EXPECT_NE(r.s->currentCategory(), hidden);
}

// MakeupView's numbers skip 8, which is why the test matches thumbnails by category number and not
// by index.
INSTANTIATE_TEST_SUITE_P(Scenes, DressupBottomPaging,
                         ::testing::Values(BottomCase{"MakeupView",
                                                      {{1, 2}, {3, 4}, {5, 6}, {7, 9}}},
                                           BottomCase{"DressupView", {{1, 2, 3}, {4, 5, 6}}}),
                         [](const auto& i) { return std::string(i.param.scene); });
