// The level map: pages and arrows, the opening page, the video locks, the
// progress overlay and LevelRedirect, home and back.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/LevelScreen.h"
#include "engine/core/ParticleSystem.h"
#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"
#include "engine/store/KeyValueStore.h"
#include "frame/SceneRegistry.h"
#include "frame/SceneTable.h"
#include "shell_fixture.h"

using namespace shell_test;

namespace {

// The order carries meaning: the position, counted from 1, is the number in the store key, so 3
// goes with VideoLock_1, 6 with VideoLock_2 and 17 with VideoLock_5.
const int kLockedLevels[] = {3, 6, 10, 15, 17};

// Gives null when there is no scene or its first child is not a map. The scene must have at least
// one child, since front() is called unchecked.
LevelScreen* mapOf(Harness& h) {
    return h.scene() ? dynamic_cast<LevelScreen*>(h.scene()->getChildren().front()) : nullptr;
}

// The map built afresh with `level` in whichLevel (as after leaving a level).
void openMap(Harness& h, int level) {
    // Set before the scene is built, because the map picks its opening page from whichLevel.
    whichLevel = level;
    eng::Director::instance().replaceScene(LevelScreen::createScene());
    // The frame lets the director carry out the swap before a test looks at the new map. Pointers
    // taken from the old one are stale from here on.
    h.frame();
}

class LevelMap : public ::testing::Test {
  protected:
    explicit LevelMap(HarnessOptions o = options("LevelScreen")) : h(std::move(o)) {}
    // Looked up on each call and not stored, since openMap() puts a new map in place during a
    // test.
    LevelScreen* map() { return mapOf(h); }
    // A new map takes no input for its first two seconds; 2.1 s gets past that.
    void live() { h.advance(2.1); }
    // Waits out the arrow's tap bounce.
    void settle() { h.advance(0.45); }
    void tapNext() { h.tap(centre(map()->nextArrow)); }
    void tapPrevious() { h.tap(centre(map()->previousArrow)); }
    // Levels count from 1 and the cards from 0, so level 3 is cards[2].
    eng::Sprite* card(int level) { return map()->cards[level - 1]; }
    // Turns pages forward until `level`'s card is shown.
    void pageTo(int level) {
        // Level 6 is page 5, five turns from the first page. The settle() in each pass matters,
        // since an arrow ignores taps while it bounces. A map already beyond the level is not
        // turned back.
        while (map()->page < level - 1) {
            tapNext();
            settle();
        }
        h.advance(1);  // the card's grow
    }
    // The dispatcher's own switch, which is separate from the map's refusal to react while a level
    // loads.
    bool inputOn() const { return eng::Director::instance().events().isEnabled(); }
    Harness h;
};

}  // namespace

TEST_F(LevelMap, FreshStoreBadgesTheFiveVideoLevelsAndHoldsNoLockKey) {
    for (int n = 1; n <= LevelScreen::kLevels; ++n) {
        bool locked = std::find(std::begin(kLockedLevels), std::end(kLockedLevels), n) !=
                      std::end(kLockedLevels);
        // Each card has a badge, locked or not; opacity alone shows or hides it.
        EXPECT_EQ(map()->badges[n - 1]->getOpacity(), locked ? 255 : 0) << "level " << n;
        EXPECT_EQ(map()->badges[n - 1]->getParent(), card(n));
    }
    // A missing key is the locked state. A key appears when its level is unlocked, so a fresh
    // store has none.
    for (int k = 1; k <= 11; ++k)
        EXPECT_FALSE(h.store().contains("VideoLock_" + std::to_string(k)));
    EXPECT_EQ(map()->page, 0);
    EXPECT_EQ(card(1)->getScale(), 1.0f);
    // The cards share one spot, and scale 0 is what hides all but the current one.
    EXPECT_EQ(card(2)->getScale(), 0.0f);
    // Opacity 150 marks an arrow that cannot be used, 255 one that can.
    EXPECT_EQ(map()->previousArrow->getOpacity(), 150);
    EXPECT_TRUE(map()->previousArrow->isFlippedX());
    EXPECT_EQ(map()->nextArrow->getOpacity(), 255);
    EXPECT_FLOAT_EQ(map()->background->getScaleY(), 1.32f);
    EXPECT_EQ(map()->popup->layer->getLocalZOrder(), 20);
    // The overlay exists from the start and is hidden by its scale.
    EXPECT_EQ(map()->progress->getScale(), 0.0f);
    EXPECT_EQ(map()->progressText1->getPosition(), (eng::Vec2{384, 900}));
}

TEST_F(LevelMap, PagesWithDimmedArrowsAtBothEnds) {
    live();
    tapPrevious();
    EXPECT_EQ(map()->page, 0) << "the previous arrow is dimmed on page 0";
    EXPECT_EQ(countPlays(h, "Back.mp3"), 0);

    tapNext();
    EXPECT_EQ(map()->page, 1);
    EXPECT_EQ(countPlays(h, "nextbutton.mp3"), 1);
    // One tap sound for two taps: the dimmed arrow did not even click.
    EXPECT_EQ(countPlays(h, "buttonup.mp3"), 1);
    EXPECT_EQ(card(1)->getScale(), 0.0f);
    EXPECT_EQ(map()->previousArrow->getOpacity(), 255);
    tapNext();
    EXPECT_EQ(map()->page, 1) << "ignored during the arrow's tap bounce";
    // The bounce takes 0.4 s, so the next tap counts, yet it still falls within a second of the
    // first paging sound.
    settle();
    tapNext();
    EXPECT_EQ(map()->page, 2);
    EXPECT_EQ(countPlays(h, "nextbutton.mp3"), 1) << "at most one paging sound a second";
    // Lets the card finish growing and the hold on the paging sound run out, so that the previous
    // arrow is heard next.
    h.advance(1);
    EXPECT_EQ(card(3)->getScale(), 1.0f);

    tapPrevious();
    EXPECT_EQ(map()->page, 1);
    EXPECT_EQ(countPlays(h, "Back.mp3"), 1);

    pageTo(17);
    EXPECT_EQ(map()->page, 16);
    EXPECT_EQ(map()->nextArrow->getOpacity(), 150);
    tapNext();
    EXPECT_EQ(map()->page, 16) << "the next arrow is dimmed on the last page";
    EXPECT_EQ(card(17)->getScale(), 1.0f);
}

TEST_F(LevelMap, OpensOnThePageOfTheLevelPlayedLast) {
    struct Case {
        int whichLevel, page;
        int previous, next;
    };
    // A level opens on the page one below its number. Level 0, nothing played yet, shares page 0
    // with level 1. 16 and 17 check that the next arrow dims on the last page and not one too
    // early.
    for (const Case& c : {Case{0, 0, 150, 255}, Case{1, 0, 150, 255}, Case{3, 2, 255, 255},
                          Case{16, 15, 255, 255}, Case{17, 16, 255, 150}}) {
        openMap(h, c.whichLevel);
        EXPECT_EQ(map()->page, c.page) << "whichLevel " << c.whichLevel;
        EXPECT_EQ(card(c.page + 1)->getScale(), 1.0f) << "whichLevel " << c.whichLevel;
        EXPECT_EQ(map()->previousArrow->getOpacity(), c.previous) << "whichLevel " << c.whichLevel;
        EXPECT_EQ(map()->nextArrow->getOpacity(), c.next) << "whichLevel " << c.whichLevel;
        EXPECT_EQ(whichLevel, c.whichLevel) << "the map does not change it";
    }
}

TEST_F(LevelMap, LockedCardOpensThePopupAndDismissKeepsTheLock) {
    live();
    pageTo(3);
    h.tap(centre(card(3)));
    // The tap writes whichLevel before the lock matters, and dismissing does not take it back.
    // That is why the map opened below lands on page 2.
    EXPECT_EQ(whichLevel, 3);
    EXPECT_TRUE(map()->popup->isShown());
    EXPECT_EQ(map()->progress->getScale(), 0.0f) << "the level does not start";

    h.tap(centre(map()->popup->dismissButton));
    EXPECT_FALSE(map()->popup->isOpen());
    EXPECT_EQ(map()->badges[2]->getOpacity(), 255);
    EXPECT_FALSE(h.store().contains("VideoLock_1"));
    EXPECT_EQ(whichLevel, 3);
    // Looks through the host calls of the whole run, since dismissing must not have started a
    // video at any point.
    for (const auto& m : hostMethods())
        EXPECT_NE(m, "ShowRewardedVideo");

    openMap(h, whichLevel);
    EXPECT_EQ(map()->page, 2) << "the next map opens on the locked level's page";
}

TEST_F(LevelMap, WatchUnlocksAtOnceButDoesNotStartTheLevel) {
    live();
    pageTo(6);
    h.tap(centre(card(6)));
    ASSERT_TRUE(map()->popup->isShown());
    // A time mark, so that host calls from launching and opening the map stay out of the
    // comparison.
    double t = h.time();
    h.tap(centre(map()->popup->watchButton));
    EXPECT_FALSE(map()->popup->isOpen());
    EXPECT_EQ(map()->badges[5]->getOpacity(), 0);
    EXPECT_EQ(hostMethodsSince(t), std::vector<std::string>{"ShowRewardedVideo"});
    // Level 6 is the second locked level, hence key 2. It is written at the tap, before the video
    // has ended.
    EXPECT_TRUE(h.store().getBoolForKey("VideoLock_2"));
    EXPECT_FALSE(h.store().getBoolForKey("RewardedVideoAdStatus"));
    // Checked beside the value, because a missing key could read as false as well: the status has
    // to be written as false.
    EXPECT_TRUE(h.store().contains("RewardedVideoAdStatus"));
    EXPECT_EQ(map()->progress->getScale(), 0.0f);
    // The other locks stay.
    EXPECT_EQ(map()->badges[2]->getOpacity(), 255);
    EXPECT_FALSE(h.store().contains("VideoLock_1"));

    h.advance(1.5);  // the desktop host's video ends
    EXPECT_TRUE(h.store().getBoolForKey("RewardedVideoAdStatus"));
    EXPECT_TRUE(h.store().getBoolForKey("isVideoCompleted"));

    // The same card again: with the lock gone the tap goes to the progress overlay and not to the
    // popup.
    h.tap(centre(card(6)));
    EXPECT_FALSE(map()->popup->isOpen());
    h.advance(0.25);
    EXPECT_EQ(map()->progress->getScale(), 1.0f) << "the next tap starts the level";
}

TEST_F(LevelMap, WhileThePopupIsShownOtherTapsStillPageAndGoHome) {
    live();
    pageTo(3);
    h.tap(centre(card(3)));
    ASSERT_TRUE(map()->popup->isShown());
    tapNext();
    EXPECT_EQ(map()->page, 3);
    EXPECT_TRUE(map()->popup->isShown());
    h.tap(centre(map()->homeButton));
    EXPECT_TRUE(eng::Director::instance().isInTransition());
    // While a fade runs sceneName() already gives the scene being opened, so the name and
    // isInTransition() hold at the same time.
    EXPECT_EQ(h.sceneName(), "MainScreen");
}

class LevelMapVideoFails : public LevelMap {
  protected:
    LevelMapVideoFails() : LevelMap(failing()) {}
    // Static because its result is passed to the base constructor, before this object is built.
    static HarnessOptions failing() {
        HarnessOptions o = options("LevelScreen");
        o.videoFails = true;
        return o;
    }
};

TEST_F(LevelMapVideoFails, AFailedVideoStillUnlocks) {
    live();
    pageTo(3);
    h.tap(centre(card(3)));
    h.tap(centre(map()->popup->watchButton));
    h.advance(1.5);
    // The unlock was stored when the watch button was tapped, so the outcome of the video shows in
    // the two status keys and leaves the lock key alone.
    EXPECT_TRUE(h.store().getBoolForKey("VideoLock_1"));
    EXPECT_FALSE(h.store().getBoolForKey("RewardedVideoAdStatus"));
    EXPECT_FALSE(h.store().getBoolForKey("isVideoCompleted"));
}

TEST(LevelMapStore, AnUnlockLastsIntoTheNextRun) {
    // A writable array and not a literal pointer, because mkdtemp fills in the X characters in
    // place.
    char tmpl[] = "/tmp/shaadi-shell-store-XXXXXX";
    std::string dir = ::mkdtemp(tmpl);
    HarnessOptions o = options("LevelScreen");
    o.storePath = dir + "/store.json";
    {
        // The inner scope ends the first run completely before the second harness opens the same
        // file.
        Harness h(o);
        h.advance(2.1);
        LevelScreen* m = mapOf(h);
        // Two turns from page 0 lead to page 2, the card of level 3. The wait after each outlasts
        // the arrow's bounce.
        for (int i = 0; i < 2; ++i) {
            h.tap(centre(m->nextArrow));
            h.advance(0.45);
        }
        h.advance(1);
        h.tap(centre(m->cards[2]));
        h.tap(centre(m->popup->watchButton));
    }
    {
        Harness h(o);
        LevelScreen* m = mapOf(h);
        EXPECT_EQ(m->badges[2]->getOpacity(), 0);
        // Level 6 was left alone and stays locked, so the file brought back one unlock and not a
        // general one.
        EXPECT_EQ(m->badges[5]->getOpacity(), 255);
        EXPECT_FALSE(LevelScreen::isLevelLocked(3));
        EXPECT_TRUE(LevelScreen::isLevelLocked(6));
    }
    std::filesystem::remove_all(dir);
}

TEST_F(LevelMap, OpenCardRunsTheProgressOverlayThenRedirectsWithAOneSecondFade) {
    live();
    double t = h.time();
    h.tap(centre(card(1)));
    EXPECT_EQ(whichLevel, 1);
    // Input is off for the whole director from the tap on, and is back on by 0.55 s.
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(countPlays(h, "sparkle.mp3"), 1);
    EXPECT_EQ(hostMethodsSince(t), (std::vector<std::string>{"hide_banner", "showAd_rect"}));
    bool particle = false;
    // The sparkle is looked for by file and position, since the map has many other children. It
    // has to sit on the tapped card.
    for (eng::Node* c : map()->getChildren())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(c))
            particle = particle || (p->getFile() == "ToolCompleteParticle.plist" &&
                                    p->getPosition() == card(1)->getPosition());
    EXPECT_TRUE(particle);

    h.advance(0.25);
    EXPECT_EQ(map()->progress->getScale(), 1.0f);
    h.advance(0.3);
    EXPECT_TRUE(inputOn());
    // Input is on again by now, so what ignores this tap is the map's own guard.
    int page = map()->page;
    tapNext();
    EXPECT_EQ(map()->page, page) << "nothing else reacts while a level loads";

    h.advance(3.4);  // ~4.0 s after the tap: 0.2 s delay, then 3.8 of 7.5 s
    // The bar starts after the 0.2 s delay, so 3.8 of 7.5 s is about 50.7 percent. The tolerance
    // of 1.5 points equals roughly 0.11 s, enough for frame rounding.
    EXPECT_NEAR(map()->progressBar->getPercentage(), 100 * 3.8 / 7.5, 1.5);
    h.advance(3.6);  // 7.6 s
    EXPECT_LT(map()->progressBar->getPercentage(), 100);
    // Still the two calls from the tap: the banners are swapped back when the bar is full and not
    // before.
    EXPECT_EQ(hostMethodsSince(t).size(), 2u);
    h.advance(0.15);  // 7.75 s: full, banners swapped back, overlay shrinking
    EXPECT_EQ(map()->progressBar->getPercentage(), 100);
    EXPECT_EQ(hostMethodsSince(t), (std::vector<std::string>{"hide_banner", "showAd_rect",
                                                             "hide_banner_rect", "showAd"}));
    h.advance(0.25);  // 8.0 s
    EXPECT_EQ(map()->progress->getScale(), 0.0f);
    EXPECT_EQ(h.sceneName(), "LevelScreen");

    h.advance(0.25);  // 8.25 s: LevelRedirect has run
    auto calls = hostMethodsSince(t);
    // Guards the index below. Four banner calls come first, so the interstitial request is the
    // fifth.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[4], "loadInterstitialAd");
    bool stopped = false;
    // Starts at 8 s so that an earlier stop cannot pass for the one that LevelRedirect makes.
    for (const auto& c : audioSince(h, t + 8))
        stopped = stopped || c.op == "effect.stopAll";
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(eng::Director::instance().isInTransition());
    EXPECT_EQ(h.sceneName(), "View4_MemoryGame");
    // The running scene changes when the fade ends, while sceneName() is already ahead of it.
    EXPECT_EQ(sceneClassName(eng::Director::instance().getRunningScene()), "LevelScreen");
    h.advance(0.9);
    EXPECT_TRUE(eng::Director::instance().isInTransition()) << "the fade lasts 1.0 s";
    h.advance(0.15);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_EQ(sceneClassName(eng::Director::instance().getRunningScene()), "View4_MemoryGame");
}

TEST_F(LevelMap, ALevelWhoseSceneIsNotBuiltYetStaysOnTheMap) {
    // A build without level 2's first scene (an open level).
    const int level = 2;
    // A locked level would open the popup instead and never reach the missing scene.
    ASSERT_FALSE(LevelScreen::isLevelLocked(level));
    const std::string name = levelRow(level)->firstScene;
    // Registers the factory again when the test leaves, also through a failed assertion. The
    // registry outlives the test, so later tests would otherwise miss the scene.
    struct PutBack {
        std::string name;
        SceneFactory f;
        ~PutBack() { registerScene(name, std::move(f)); }
    } putBack{name, unregisterScene(name)};
    // An empty factory means there was nothing to take out, and the rest would prove nothing.
    ASSERT_TRUE(putBack.f) << name << " was not registered";
    live();
    pageTo(level);
    h.tap(centre(card(level)));
    // Past the 8.2 s at which the redirect runs, so its refusal is already in the log.
    h.advance(8.4);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    std::string line = "level " + std::to_string(level) + ": scene \"" +
                       levelRow(level)->firstScene + "\" is not available";
    EXPECT_TRUE(logHas(line)) << line;
    tapNext();
    // Level 2 is on page 1, so one turn gives page 2, the same number as the level. A guard left
    // on after the failed start would keep it at 1.
    EXPECT_EQ(map()->page, level) << "the map is usable again";
}

TEST_F(LevelMap, LevelRedirectIgnoresALevelOutsideTheTable) {
    // 0 and 18 lie just outside the levels 1 to 17, and -1 covers a negative index.
    for (int level : {0, 18, -1}) {
        whichLevel = level;
        size_t before = BridgeClass::calls().size();
        map()->LevelRedirect();
        h.frame();
        EXPECT_EQ(h.sceneName(), "LevelScreen") << level;
        // The request goes out before the level is looked up, so a bad level still costs one host
        // call.
        EXPECT_EQ(BridgeClass::calls().size(), before + 1) << "only the interstitial request";
    }
}

TEST_F(LevelMap, HomeFadesToTheMenuInOneSecondAndBackInHalfASecond) {
    struct Case {
        bool home;
        double fade;
    };
    for (const Case& c : {Case{true, 1.0}, Case{false, 0.5}}) {
        // The round before ended on the menu, so each case needs a map of its own.
        openMap(h, 1);
        live();
        if (c.home) {
            h.tap(centre(map()->homeButton));
        } else {
            h.keyBack();
            h.frame();
        }
        ASSERT_TRUE(eng::Director::instance().isInTransition());
        EXPECT_EQ(h.sceneName(), "MainScreen");
        // Checks 0.1 s before the end of the fade and 0.05 s after it, which pins the length for
        // either way out.
        h.advance(c.fade - 0.1);
        EXPECT_TRUE(eng::Director::instance().isInTransition());
        h.advance(0.15);
        EXPECT_FALSE(eng::Director::instance().isInTransition());
        EXPECT_EQ(sceneClassName(eng::Director::instance().getRunningScene()), "MainScreen");
        EXPECT_EQ(whichLevel, 1);
    }
}

class LevelMapAfterBedRoom : public LevelMap {
  protected:
    LevelMapAfterBedRoom() : LevelMap(options("BedRoom")) {}
};

TEST_F(LevelMapAfterBedRoom, BackFromTheLastLevelOpensItsPage) {
    if (!hasScene("BedRoom")) GTEST_SKIP();
    h.advance(2.1);
    h.keyBack();
    h.advance(7.1);
    ASSERT_EQ(h.sceneName(), "LevelScreen");
    // BedRoom belongs to level 17, so the map opens on page 16, where the next arrow is dimmed.
    EXPECT_EQ(map()->page, 16);
    EXPECT_EQ(map()->nextArrow->getOpacity(), 150);
}

namespace {

struct LevelCase {
    int level;
    const char* firstScene;
    const char* lockKey;  // "" = open from the first launch
};

// Written out here and not read from levelRow(), so a wrong row in the app's table shows up as a
// difference.
const LevelCase kLevelTable[] = {
    {1, "View4_MemoryGame", ""},
    {2, "CallView", ""},
    {3, "CardView", "VideoLock_1"},
    {4, "MenSpa", ""},
    {5, "MenHaldi", ""},
    {6, "MenDressup", "VideoLock_2"},
    {7, "HandMehandi", ""},
    {8, "LegMehandi", ""},
    {9, "SpaView", ""},
    {10, "Haldi", "VideoLock_3"},
    {11, "MakeupView", ""},
    {12, "DressupView", ""},
    {13, "CarView", ""},
    {14, "BaratSwagat", ""},
    {15, "Nikah", "VideoLock_4"},
    {16, "Bidaai", ""},
    {17, "BedRoom", "VideoLock_5"},
};

// The VideoLock_* keys the store holds.
std::vector<std::string> lockKeysIn(Harness& h) {
    std::vector<std::string> keys;
    // Kept in a named variable because items() refers to the object it is called on; a temporary
    // would be gone before the loop body ran. The keys come out sorted.
    const nlohmann::json all = h.store().toJson();
    for (const auto& [k, v] : all.items())
        if (k.rfind("VideoLock_", 0) == 0) keys.push_back(k);
    return keys;
}

}  // namespace

TEST_F(LevelMap, EveryCardStartsItsLevelsFirstSceneAfterItsOwnUnlock) {
    // The rounds share one store, so unlocks add up: when level 6 comes, VideoLock_1 is already
    // there.
    for (const LevelCase& c : kLevelTable) {
        SCOPED_TRACE(c.level);
        openMap(h, c.level);
        live();
        ASSERT_EQ(map()->page, c.level - 1);
        const bool locked = *c.lockKey != '\0';
        EXPECT_EQ(LevelScreen::isLevelLocked(c.level), locked);
        EXPECT_EQ(map()->badges[c.level - 1]->getOpacity(), locked ? 255 : 0);
        std::vector<std::string> before = lockKeysIn(h);
        if (locked) {
            h.tap(centre(card(c.level)));
            ASSERT_TRUE(map()->popup->isShown());
            EXPECT_EQ(map()->progress->getScale(), 0.0f);
            h.tap(centre(map()->popup->watchButton));
            EXPECT_EQ(map()->badges[c.level - 1]->getOpacity(), 0);
            // The new key is added to what was there before and sorted to match the order of
            // lockKeysIn(). A second key, or one under a wrong number, would fail the comparison.
            before.push_back(c.lockKey);
            std::sort(before.begin(), before.end());
            EXPECT_EQ(lockKeysIn(h), before) << "exactly this level's key is written";
            EXPECT_TRUE(h.store().getBoolForKey(c.lockKey));
            settle();
        }
        h.tap(centre(card(c.level)));
        EXPECT_EQ(whichLevel, c.level);
        EXPECT_FALSE(map()->popup->isOpen());
        // Just past the redirect at 8.2 s, so the new scene is named although its fade still runs.
        h.advance(8.25);
        EXPECT_EQ(h.sceneName(), c.firstScene);
        EXPECT_EQ(lockKeysIn(h), before) << "starting a level writes no lock";
        // Outlasts the one-second fade, so the next round does not replace a scene in
        // mid-transition.
        h.advance(1.1);
    }
}

TEST(LevelMapReturn, EverySceneOfLevelNReopensTheMapOnPageNMinusOne) {
    struct Case {
        const char* scene;
        int level;
    };
    // Level 1 has two scenes, View4_MemoryGame and RingExchange, and both must lead back to page
    // 0.
    const Case cases[] = {
        {"View4_MemoryGame", 1}, {"RingExchange", 1}, {"CallView", 2},     {"CardView", 3},
        {"MenSpa", 4},           {"MenHaldi", 5},     {"MenDressup", 6},   {"HandMehandi", 7},
        {"LegMehandi", 8},       {"SpaView", 9},      {"Haldi", 10},       {"MakeupView", 11},
        {"DressupView", 12},     {"CarView", 13},     {"BaratSwagat", 14}, {"Nikah", 15},
        {"Bidaai", 16},          {"BedRoom", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Harness h(options(c.scene));
        h.frame();
        ASSERT_EQ(h.sceneName(), c.scene);
        // The scene was started directly with no card tapped, so whichLevel has to come from the
        // start of the scene itself.
        EXPECT_EQ(whichLevel, c.level);
        openMap(h, whichLevel);
        EXPECT_EQ(mapOf(h)->page, c.level - 1);
        EXPECT_EQ(mapOf(h)->cards[c.level - 1]->getScale(), 1.0f);
    }
}

TEST(LevelChain, EachSceneLeadsToTheNextAcrossLevelBoundaries) {
    const char* chain[] = {
        "View4_MemoryGame", "RingExchange", "CallView",    "CardView", "MenSpa", "MenHaldi",
        "MenDressup",       "HandMehandi",  "LegMehandi",  "SpaView",  "Haldi",  "MakeupView",
        "DressupView",      "CarView",      "BaratSwagat", "Nikah",    "Bidaai", "BedRoom"};
    const size_t n = std::size(chain);
    for (size_t i = 0; i < n; ++i) {
        const SceneRow* row = sceneRow(chain[i]);
        ASSERT_NE(row, nullptr) << chain[i];
        // The last scene has an empty successor, and the i + 1 < n test keeps the lookup inside
        // the array. The names are compared as text, not as pointers.
        EXPECT_STREQ(row->nextScene, i + 1 < n ? chain[i + 1] : "") << chain[i];
    }
}

TEST_F(LevelMap, AWatchAfterTheCardUnderThePopupChangedLevelWritesNoLock) {
    live();
    pageTo(3);
    h.tap(centre(card(3)));
    ASSERT_TRUE(map()->popup->isShown());
    tapNext();  // pages under the popup to the open level 4
    h.advance(1);
    h.tap(centre(card(4)));
    // The popup lets the tap through, so whichLevel moves from 3 to 4 while it stays open. The
    // watch goes by whichLevel at that later moment, and level 4 has no key to write.
    EXPECT_EQ(whichLevel, 4);
    EXPECT_TRUE(map()->popup->isShown());
    h.advance(0.6);
    h.tap(centre(map()->popup->watchButton));
    EXPECT_FALSE(map()->popup->isOpen());
    EXPECT_EQ(lockKeysIn(h), std::vector<std::string>{}) << "level 4 has no lock key";
    EXPECT_EQ(map()->badges[2]->getOpacity(), 255) << "level 3 stays locked";
}

TEST(LevelMapLayout, PlacesEveryPieceInBothOrientations) {
    struct Case {
        eng::Size window;
        eng::Vec2 centre, title, home, dim;
    };
    // Title and home button hang from the top edge: 1024 - 10 = 1014 and 1024 + 60 = 1084, in
    // landscape 758 and 828. The dim layer is 1.27 times the height, 1300.48 or 975.36.
    for (const Case& c : {Case{{768, 1024}, {384, 512}, {384, 1014}, {70, 1084}, {768, 1300.48f}},
                          Case{{1024, 768}, {512, 384}, {512, 758}, {70, 828}, {1024, 975.36f}}}) {
        SCOPED_TRACE(c.window.width);
        HarnessOptions o = options("LevelScreen");
        o.window = c.window;
        Harness h(o);
        LevelScreen* m = mapOf(h);
        ASSERT_NE(m, nullptr);
        auto at = [](const eng::Node* n, eng::Vec2 p, int z) {
            EXPECT_FLOAT_EQ(n->getPositionX(), p.x);
            EXPECT_FLOAT_EQ(n->getPositionY(), p.y);
            EXPECT_EQ(n->getLocalZOrder(), z);
        };
        at(m->background, c.centre, 0);
        EXPECT_FLOAT_EQ(m->background->getScaleX(), 1);
        for (int n = 1; n <= LevelScreen::kLevels; ++n) {
            at(m->cards[n - 1], c.centre, 0);
            eng::Size cs = m->cards[n - 1]->getContentSize();
            // A badge is a child of its card, so half the card's own size puts it in the middle of
            // the card.
            at(m->badges[n - 1], {cs.width / 2, cs.height / 2}, 0);
        }
        // The arrows keep the same coordinates in both orientations, so in landscape they are not
        // at half the height.
        at(m->nextArrow, {711, 512}, 0);
        at(m->previousArrow, {62, 512}, 0);
        at(m->title, c.title, 0);
        at(m->homeButton, c.home, 0);

        const VideoPopup& v = *m->popup;
        at(v.layer, {0, 0}, 20);
        EXPECT_EQ(v.layer->getScale(), 0.0f);
        at(v.dim, {0, -130}, 0);
        EXPECT_EQ(v.dim->getOpacity(), 150);
        EXPECT_FLOAT_EQ(v.dim->getContentSize().width, c.dim.x);
        EXPECT_FLOAT_EQ(v.dim->getContentSize().height, c.dim.y);
        at(v.panel, c.centre, 0);
        at(v.watchButton, {240, 440}, 0);
        at(v.dismissButton, {500, 440}, 0);
        EXPECT_EQ(v.watchButton->getTexture(), "VideoButton1.png");
        EXPECT_EQ(v.dismissButton->getTexture(), "VideoButton2.png");

        at(m->progress, {0, 0}, 20);
        at(m->progressBg, c.centre, 0);
        at(m->progressText1, {384, 900}, 0);
        at(m->progressText2, {390, 200}, 0);
        at(m->progressFrame, {390, 130}, 0);
        EXPECT_EQ(m->progressBar->getParent(), m->progressFrame);
        eng::Size fs = m->progressFrame->getContentSize();
        // Relative to the frame that holds the bar, not to the screen.
        at(m->progressBar, {fs.width / 2, fs.height / 2}, 0);
        EXPECT_EQ(m->progressBar->getType(), eng::ProgressTimer::Type::Bar);
        EXPECT_EQ(m->progressBar->getMidpoint(), (eng::Vec2{0, 1}));
        EXPECT_EQ(m->progressBar->getBarChangeRate(), (eng::Vec2{1, 0}));
        // Both overlays sit at z 20; the popup, added later, draws above.
        std::vector<eng::Node*> order = m->sortedChildren();
        EXPECT_LT(std::find(order.begin(), order.end(), m->progress),
                  std::find(order.begin(), order.end(), v.layer));

        // The wobbles swing up to 1 + 14u degrees (arrows) and 1 + 4u (home).
        float arrowMax = 0, previousMax = 0, homeMax = 0;
        // A single frame could catch an arrow near upright, so the largest swing over 360 frames
        // is compared. With u at most 1 the limits are 1 + 14 = 15 and 1 + 4 = 5 degrees.
        for (int f = 0; f < 360; ++f) {
            h.frame();
            arrowMax = std::max(arrowMax, std::abs(m->nextArrow->getRotation()));
            previousMax = std::max(previousMax, std::abs(m->previousArrow->getRotation()));
            homeMax = std::max(homeMax, std::abs(m->homeButton->getRotation()));
        }
        EXPECT_GT(arrowMax, 1);
        EXPECT_LE(arrowMax, 15);
        EXPECT_GT(previousMax, 1);
        EXPECT_LE(previousMax, 15);
        EXPECT_GT(homeMax, 1);
        EXPECT_LE(homeMax, 5);
    }
}

TEST_F(LevelMap, OnlyTheNextArrowHoldsThePagingSoundForASecond) {
    live();
    tapNext();
    EXPECT_EQ(card(2)->getNumberOfRunningActions(), 1) << "the card grows in";
    // 0.45 s frees the arrow but stays within the second in which the paging sound is held.
    settle();
    EXPECT_GT(card(2)->getScale(), 0.0f);
    tapPrevious();
    EXPECT_EQ(map()->page, 0);
    EXPECT_EQ(countPlays(h, "Back.mp3"), 0) << "within the next arrow's second";
    // If the growth went on after the page change, it would bring the hidden card back into view
    // over the new one.
    EXPECT_EQ(card(2)->getNumberOfRunningActions(), 0) << "a page change stops the old card";
    EXPECT_EQ(card(2)->getScale(), 0.0f);
    h.advance(1.1);
    EXPECT_EQ(card(1)->getScale(), 1.0f);

    tapNext();
    settle();
    h.advance(1.1);
    tapPrevious();
    settle();
    // 0.45 s after Back.mp3, and the sound plays all the same. With the two earlier turns that
    // makes three.
    tapNext();
    EXPECT_EQ(map()->page, 1);
    EXPECT_EQ(countPlays(h, "Back.mp3"), 1);
    EXPECT_EQ(countPlays(h, "nextbutton.mp3"), 3) << "the previous arrow holds nothing";
}

TEST_F(LevelMap, BackKeyHasNoGuardWhileThePopupIsShownOrALevelLoads) {
    struct Case {
        int level;
        double wait;  // after the card's tap
    };
    // Level 3 is still locked, so its tap shows the popup; level 1 is open and is left 3 s into
    // loading.
    for (const Case& c : {Case{3, 0}, Case{1, 3}}) {
        openMap(h, c.level);
        live();
        h.tap(centre(card(c.level)));
        h.advance(c.wait);
        h.keyBack();
        h.frame();
        EXPECT_EQ(h.sceneName(), "MainScreen") << "level " << c.level;
        h.advance(0.6);
        EXPECT_EQ(sceneClassName(eng::Director::instance().getRunningScene()), "MainScreen");
        // For level 1 this comes to 3 + 0.6 + 6 = 9.6 s after the tap, well past the 8.2 s at
        // which the level would have started.
        h.advance(6);
        EXPECT_EQ(sceneClassName(eng::Director::instance().getRunningScene()), "MainScreen")
            << "a level left loading does not start";
    }
}

// Leaving while the map still fades out: its pending LevelRedirect (due
// 8.2 s after the card's tap) would otherwise replace the menu by level 1,
// the level the menu had just written.
TEST_F(LevelMap, ALevelLeftInItsLastMomentsOfLoadingDoesNotStartOverTheMenu) {
    struct Case {
        bool home;
        double wait;  // after the card's tap; the overlay is gone from 7.9 s
    };
    // The home button is tried once the overlay is gone. The back key is tried while it is still
    // shrinking, at 7.8 s, and 0.1 s before the redirect is due.
    for (const Case& c : {Case{true, 7.95}, Case{false, 7.8}, Case{false, 8.1}}) {
        openMap(h, 7);
        live();
        h.tap(centre(card(7)));
        h.advance(c.wait);
        double t = h.time();
        if (c.home) {
            h.tap(centre(map()->homeButton));
        } else {
            h.keyBack();
            h.frame();
        }
        EXPECT_EQ(h.sceneName(), "MainScreen") << c.home << " " << c.wait;
        // Even from 7.8 s this reaches 9.0 s, beyond both the redirect's time and the one-second
        // fade to the menu.
        h.advance(1.2);
        EXPECT_EQ(sceneClassName(eng::Director::instance().getRunningScene()), "MainScreen")
            << c.home << " " << c.wait;
        // The redirect requests an interstitial and stops the effects besides changing the scene.
        // With neither seen, it did not run at all, not even in part.
        for (const auto& m : hostMethodsSince(t))
            EXPECT_NE(m, "loadInterstitialAd") << c.home << " " << c.wait;
        for (const auto& a : audioSince(h, t))
            EXPECT_NE(a.op, "effect.stopAll");
    }
}

TEST_F(LevelMap, TakesNoTapAndNoBackKeyForItsFirstTwoSeconds) {
    h.advance(1.9);
    tapNext();
    h.tap(centre(card(1)));
    h.keyBack();
    h.frame();
    // The arrow, the card and the back key were all tried at 1.9 s, and none may leave a trace.
    EXPECT_EQ(map()->page, 0);
    EXPECT_EQ(map()->progress->getScale(), 0.0f);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    h.advance(0.2);
    tapNext();
    // Exactly one page on: the early tap was dropped and not saved up for later.
    EXPECT_EQ(map()->page, 1);
}
