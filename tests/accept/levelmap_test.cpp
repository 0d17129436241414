// The level map and the video locks as a player meets them: browsing the map
// (input delay, paging, dimmed arrows, the popup over a locked card, its
// dismiss and watch buttons, the progress overlay, leaving for the menu while
// a level loads); every level's first scene and the way back to its page; the
// chain of next buttons running through a locked level and the five level
// locks with their keys; and the popup of each of the five scenes that lock
// items.
//
// The map, the menu and the level scenes are squeezed to 0.8 about y = 512,
// so a point (x, y) of a layer is tapped at (x, 512 + 0.8 (y - 512)): arrows
// (711, 512) and (62, 512), the home button (70, 945), a card's centre
// (384, 512), the popup's watch button (240, 454) and dismiss (500, 454).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>

#include "tests/accept/Play.h"

namespace accept {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The video popup: where it and its pieces belong, at this scale.
void expectPopup(const Dump& d, double scale) {
    SCOPED_TRACE(d.stage() + ": the video popup at scale " + std::to_string(scale));
    Node popup = d.image("Videopoup.png").parent();
    EXPECT_THAT(popup, Has({{"x", 0}, {"y", 0}, {"z", 20}, {"scaleX", scale}, {"scaleY", scale}}));
    std::vector<Node> parts = popup.children();
    ASSERT_EQ(parts.size(), 4u) << testing::PrintToString(popup);
    EXPECT_THAT(parts[0], Has({{"type", "LayerColor"},
                               {"x", 0},
                               {"y", -130},
                               {"width", 768},
                               {"height", 1300.48},
                               {"opacity", 150},
                               {"color", nlohmann::json::array({0, 0, 0})}}));
    EXPECT_THAT(parts[1], Has({{"image", "Videopoup.png"}, {"x", 384}, {"y", 512}, {"z", 0}}));
    EXPECT_THAT(parts[2], Has({{"image", "VideoButton1.png"}, {"x", 240}, {"y", 440}, {"z", 0}}));
    EXPECT_THAT(parts[3], Has({{"image", "VideoButton2.png"}, {"x", 500}, {"y", 440}, {"z", 0}}));
}

Node card(const Dump& d, int level) {
    return d.image("Level" + std::to_string(level) + ".png");
}
// The video badge of a card or an item: its one child.
Node badge(const Node& n) {
    std::vector<Node> c = n.children();
    if (c.empty()) {
        ADD_FAILURE() << n.name() << " has no badge";
        return {};
    }
    EXPECT_EQ(c[0].image(), "video-button.png") << n.name();
    return c[0];
}

// The map shows this level's card, and only it.
void expectPage(const Dump& d, int level) {
    for (int n = 1; n <= 17; ++n) {
        Node c = card(d, n);
        if (n == level)
            EXPECT_GT(c.scaleX(), 0) << "level " << level << "'s card is hidden: " << c.name();
        else
            EXPECT_EQ(c.scaleX(), 0) << c.name() << " shows on level " << level << "'s page";
    }
}

// The video-lock keys the store holds, "n=value" each.
Strings lockKeys(const Dump& d) {
    Strings r;
    for (int n = 1; n <= 11; ++n) {
        const std::string k = "VideoLock_" + std::to_string(n);
        if (d.hasStore(k)) r.push_back(std::to_string(n) + "=" + d.store(k).dump());
    }
    return r;
}

struct Arrows {
    Node next, prev;
};
Arrows arrows(const Dump& d) {
    Arrows a;
    for (const Node& n : d.all("image", "setting_next.png"))
        (n.flag("flipX") ? a.prev : a.next) = n;
    EXPECT_TRUE(a.next.found() && a.prev.found()) << d.stage() << ": the map's two arrows";
    return a;
}

// Run 1: browsing the map on a fresh store, the host's video failing.
class MapBrowse : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        HarnessOptions o = options("LevelScreen");
        o.videoFails = true;
        run_ = new Session(o);
        run_->play(
            "advance 0.5\ndump built\n"
            "advance 1.45\ntap 711 512\n"  // 1.95 s: no listener yet
            "advance 0.1\ntap 711 512\ndump paged\n"
            "tap 711 512\n"                // during its bounce
            "advance 0.45\ntap 711 512\n"  // the sound is held for 1 s
            "advance 1.1\ndump page2\n"
            "tap 62 512\nadvance 0.45\ntap 62 512\nadvance 0.45\n"
            "tap 62 512\ndump page0\n"  // dimmed on page 0
            "advance 0.45\ntap 711 512\nadvance 0.45\ntap 711 512\nadvance 1.1\n"
            "tap 384 512\ndump popup\n"     // level 3 is locked
            "tap 500 454\ntap 384 600\n"    // dismiss, open again
            "tap 500 454\ndump reopened\n"  // dismiss still bouncing
            "advance 0.45\ntap 711 512\n"   // pages under the popup
            "advance 0.45\ntap 62 512\nadvance 1.1\n"
            "tap 240 454\nadvance 1.5\ndump watched\n"
            "tap 240 454\n"  // popup hidden: the card
            "advance 0.1\ndump loading\n"
            "advance 0.1\nkey back\n"     // input off for 0.5 s
            "advance 0.8\ntap 711 512\n"  // overlay up: ignored
            "advance 2.9\ndump half\n"
            "advance 3.8333\nkey back\n"  // 7.8 s after the card
            "advance 1\ndump menu\n"
            "advance 1.2\ntap 411 306\n"  // the menu's play button
            "advance 7.3\ndump map\n"
            "advance 2.1\ntap 70 945\ndump home\n"
            "advance 2\n");
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    static Dump dump(const std::string& name) { return run_->dump(name); }
    static Session* run_;
};
Session* MapBrowse::run_ = nullptr;

TEST_F(MapBrowse, BuiltWithEveryPieceInPlace) {
    Dump d = dump("built");
    EXPECT_EQ(d.scene(), "LevelScreen");
    EXPECT_EQ(d.level(), 0);
    Node layer = d.byClass("LevelScreen");
    EXPECT_THAT(layer, Has({{"scaleX", 1}, {"scaleY", 0.8}}));
    EXPECT_THAT(d.host().methods(),
                ElementsAre("loadInterstitialAd", "hide_banner_rect", "showAd"));
    EXPECT_THAT(lockKeys(d), IsEmpty()) << "a fresh store holds no lock";
    const struct {
        const char* image;
        double x, y, scaleX, scaleY;
    } rows[] = {
        {"Level_bg.png", 384, 512, 1, 1.32}, {"Level_title.png", 384, 1014, 1, 1},
        {"home.png", 70, 1084, 1, 1},        {"Level1.png", 384, 512, 1, 1},
        {"Level2.png", 384, 512, 0, 0},      {"Level17.png", 384, 512, 0, 0},
    };
    for (const auto& r : rows) {
        Node n = d.image(r.image);
        EXPECT_EQ(n.parent().cls(), "LevelScreen") << n.name() << " on the map layer";
        EXPECT_THAT(n, Has({{"x", r.x},
                            {"y", r.y},
                            {"z", 0},
                            {"opacity", 255},
                            {"scaleX", r.scaleX},
                            {"scaleY", r.scaleY}}));
    }
    Arrows a = arrows(d);
    EXPECT_THAT(a.next, Has({{"x", 711}, {"y", 512}, {"z", 0}, {"opacity", 255}, {"actions", 1}}));
    EXPECT_THAT(a.prev, Has({{"x", 62}, {"y", 512}, {"z", 0}, {"opacity", 150}, {"actions", 1}}));
    // The wobbles: 0.5 s into a rotate-to of (1 + u) s towards +(1 + 14u)
    // degrees (home: 4u), whatever u is drawn.
    const std::pair<Node, double> wobbles[] = {
        {a.next, 7.5}, {a.prev, 7.5}, {d.image("home.png"), 2.5}};
    for (const auto& [n, most] : wobbles) {
        EXPECT_GT(n.rotation(), 0.2) << n.name();
        EXPECT_LE(n.rotation(), most) << n.name();
    }
    bool band = false;
    for (const Node& b : d.all("z", 100)) {
        if (b.type() != "LayerColor") continue;
        EXPECT_THAT(
            b, Has({{"x", 0}, {"y", 1154}, {"width", 768}, {"height", 1024}, {"opacity", 255}}));
        band = true;
    }
    EXPECT_TRUE(band) << "no black band above the frame";
    for (int n = 1; n <= 17; ++n) {
        const bool locked = n == 3 || n == 6 || n == 10 || n == 15 || n == 17;
        EXPECT_THAT(badge(card(d, n)),
                    Has({{"x", 220}, {"y", 290}, {"z", 0}, {"opacity", locked ? 255 : 0}}))
            << "level " << n << "'s badge";
    }
    expectPopup(d, 0);
    Node progress = d.image("Loadingbg.png").parent();
    EXPECT_THAT(progress, Has({{"scaleX", 0}, {"z", 20}}));
    const struct {
        const char* image;
        double x, y;
    } overlay[] = {{"Loadingbg.png", 384, 512},
                   {"LoadingText1.png", 384, 900},
                   {"LoadingText2.png", 390, 200},
                   {"Loadingloding.png", 390, 130}};
    for (const auto& r : overlay) {
        Node n = d.image(r.image);
        EXPECT_EQ(n.parent().json(), progress.json()) << n.name() << " in the progress overlay";
        EXPECT_THAT(n, Has({{"x", r.x}, {"y", r.y}, {"z", 0}, {"scaleX", 1}}));
    }
    EXPECT_THAT(d.find("type", "ProgressTimer"),
                Has({{"image", "Loadingbar.png"}, {"x", 250}, {"y", 30}, {"percent", 0}}));
}

TEST_F(MapBrowse, Paging) {
    Dump d = dump("paged");
    EXPECT_THAT(d.audio().to(seconds(2)).files(), ElementsAre("BackGround.mp3"))
        << "a tap before 2 s is lost";
    EXPECT_THAT(d.audio().from(seconds(2)).files(), ElementsAre("nextbutton.mp3", "buttonup.mp3"));
    EXPECT_THAT(d.audio().timeOf("file", "nextbutton.mp3"),
                Within(seconds(2) + frames(4), seconds(0.02)));
    // The developer's touch-end line, from the first touch the map took.
    EXPECT_THAT(d.logMatching("touch end [0-9]+: [0-9.]+, [0-9.]+"),
                ElementsAre("touch end 0: 711.00, 512.00"));
    EXPECT_THAT(d.audio().where("file", "nextbutton.mp3").values("id"),
                ElementsAre(d.global("SFX").dump()))
        << "SFX holds the paging sound";
    expectPage(d, 2);
    EXPECT_THAT(card(d, 2), Has({{"actions", 1}}));
    Arrows a = arrows(d);
    EXPECT_THAT(a.next, Has({{"actions", 2}}));
    EXPECT_THAT(a.prev, Has({{"opacity", 255}}));
    EXPECT_THAT(d.image("Level_bg.png"), Has({{"actions", 1}}));

    Dump p2 = dump("page2");
    expectPage(p2, 3);
    EXPECT_THAT(card(p2, 3), Has({{"scaleX", 1}, {"actions", 0}}));
    EXPECT_THAT(p2.image("Level_bg.png"), Has({{"actions", 0}}));
    EXPECT_THAT(p2.audio().from(seconds(2.07)).files(), ElementsAre("buttonup.mp3"))
        << "a tap in the bounce is ignored; no paging sound within 1 s";

    Dump p0 = dump("page0");
    expectPage(p0, 1);
    EXPECT_THAT(arrows(p0).prev, Has({{"opacity", 150}}));
    EXPECT_THAT(p0.audio().from(seconds(3.6)).files(),
                ElementsAre("Back.mp3", "buttonup.mp3", "Back.mp3", "buttonup.mp3"))
        << "the previous arrow: its sound each time, none when dimmed";
}

TEST_F(MapBrowse, ThePopupOverALockedCard) {
    Dump d = dump("popup");
    expectPopup(d, 1);
    EXPECT_EQ(d.level(), 3);
    expectPage(d, 3);
    EXPECT_THAT(d.image("Loadingbg.png").parent(), Has({{"scaleX", 0}}));
    EXPECT_FALSE(d.host().has("method", "ShowRewardedVideo")) << "opening asks for no video";

    Dump re = dump("reopened");
    expectPopup(re, 1);
    EXPECT_THAT(re.image("VideoButton2.png"), Has({{"actions", 1}}));
    EXPECT_THAT(re.audio().from(d.time()).files(), ElementsAre("buttonup.mp3"))
        << "dismiss sounds once";
    EXPECT_EQ(re.level(), 3);
    EXPECT_THAT(badge(card(re, 3)), Has({{"opacity", 255}}));
    EXPECT_THAT(lockKeys(re), IsEmpty()) << "dismiss keeps the lock";

    Dump w = dump("watched");
    expectPopup(w, 0);
    EXPECT_EQ(w.scene(), "LevelScreen");
    expectPage(w, 3);
    EXPECT_EQ(w.level(), 3);
    EXPECT_THAT(badge(card(w, 3)), Has({{"opacity", 0}}));
    EXPECT_THAT(badge(card(w, 6)), Has({{"opacity", 255}}));
    // Level 3 is lock 1, unlocked whatever the video did.
    EXPECT_THAT(lockKeys(w), ElementsAre("1=true"));
    EXPECT_EQ(w.store("RewardedVideoAdStatus"), false);
    EXPECT_EQ(w.store("isVideoCompleted"), false);
    EXPECT_EQ(w.host().count("method", "ShowRewardedVideo"), 1u);
    EXPECT_TRUE(w.hasLog("reward ad closed call."));
    EXPECT_THAT(w.image("Loadingbg.png").parent(), Has({{"scaleX", 0}}));
}

TEST_F(MapBrowse, LoadingALevelThenLeavingForTheMenu) {
    Dump end = run_->now("end");
    const Time card = end.audio().timeOf("file", "sparkle.mp3", 0);
    EXPECT_THAT(card,
                Within(end.host().timeOf("method", "ShowRewardedVideo") + seconds(1.5) + frames(1),
                       seconds(0.02)))
        << "the next tap on the card starts it";

    Dump d = dump("loading");
    EXPECT_EQ(d.level(), 3);
    const double s = d.image("Loadingbg.png").parent().scaleX();
    EXPECT_TRUE(s >= 0.4 && s <= 0.7) << "the overlay 0.1 s into its 0.2-s grow: scale " << s;
    EXPECT_THAT(d.find("type", "ProgressTimer"), Has({{"percent", 0}}));
    EXPECT_THAT(d.find("file", "ToolCompleteParticle.plist"),
                Has({{"x", 384}, {"y", 512}, {"z", 1000}}));
    EXPECT_THAT(d.host().from(card).methods(), ElementsAre("hide_banner", "showAd_rect"));

    Dump half = dump("half");
    EXPECT_EQ(half.scene(), "LevelScreen");
    expectPage(half, 3);
    const double pct = half.find("type", "ProgressTimer").percent();
    EXPECT_TRUE(pct >= 48 && pct <= 52)
        << "3.95 s after the tap (0.2 s delay, 7.5 s fill): " << pct;

    Dump menu = dump("menu");
    EXPECT_EQ(menu.scene(), "MainScreen");
    EXPECT_EQ(menu.level(), 1);

    EXPECT_THAT(end.host().timeOf("method", "hide_banner_rect", 1),
                Within(card + seconds(7.7), seconds(0.02)))
        << "progress full, banners back";
    EXPECT_EQ(end.host().count("method", "loadInterstitialAd"), 1u)
        << "a level left loading never starts (the launch's request only)";
    EXPECT_FALSE(end.audio().has("op", "effect.stopAll")) << "no LevelRedirect ran";

    Dump map = dump("map");
    EXPECT_EQ(map.scene(), "LevelScreen");
    EXPECT_EQ(map.level(), 1);
    expectPage(map, 1);
    EXPECT_THAT(badge(::accept::card(map, 3)), Has({{"opacity", 0}}));

    Dump home = dump("home");
    EXPECT_EQ(home.scene(), "MainScreen");
    const Strings files = home.audio().from(map.time() + seconds(2)).files();
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files[0], "buttonup.mp3") << "home taps";
}

// Run 2: every level from its card (all five unlocked) and back by the back
// key to its own page.
TEST(MapLevels, EveryLevelFromItsCardAndBackToItsPage) {
    const std::string store = outDir() + "/unlocked.json";
    std::ofstream(store) << "{\"VideoLock_1\": true, \"VideoLock_2\": true, \"VideoLock_3\": "
                            "true, \"VideoLock_4\": true, \"VideoLock_5\": true}\n";
    const char* firstScenes[] = {
        "View4_MemoryGame", "CallView",    "CardView", "MenSpa", "MenHaldi",   "MenDressup",
        "HandMehandi",      "LegMehandi",  "SpaView",  "Haldi",  "MakeupView", "DressupView",
        "CarView",          "BaratSwagat", "Nikah",    "Bidaai", "BedRoom"};
    HarnessOptions o = options("LevelScreen");
    o.storePath = store;
    Session run(o);
    std::string script = "advance 2.1\n";
    for (int n = 1; n <= 17; ++n) {
        const std::string k = std::to_string(n);
        if (n > 1) script += "tap 711 512\nadvance 0.5\n";
        if (n == 7) {
            // Hand mehandi takes touches 0.2 s after it is built, but none
            // reach it before the 1-s fade is over: a tool tap 0.9 s in is
            // lost, 1.05 s in not.
            script +=
                "tap 384 512\nadvance 9.0833\ntap 180 933\nadvance 0.1333\ntap 180 933\ndump l" +
                k + "\n";
        } else {
            script += "tap 384 512\nadvance 9.3\ndump l" + k + "\n";
        }
        script += "advance 6\nkey back\nadvance 9.1\ndump m" + k + "\nadvance 2.1\n";
    }
    script += "tap 711 512\ndump m-end\n";
    run.play(script);

    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Dump l = run.dump("l" + std::to_string(n));
        EXPECT_EQ(l.scene(), firstScenes[n - 1]);
        EXPECT_EQ(l.level(), n);
        Dump m = run.dump("m" + std::to_string(n));
        EXPECT_EQ(m.scene(), "LevelScreen");
        expectPage(m, n);
    }

    Dump l1 = run.dump("l1");
    const Time redirect = l1.audio().timeOf("file", "sparkle.mp3", 0) + seconds(8.2);
    EXPECT_THAT(l1.host().timeOf("method", "loadInterstitialAd", 1),
                Within(redirect, seconds(0.02)))
        << "LevelRedirect 0.5 s after the overlay went";
    EXPECT_THAT(l1.audio().timeOf("op", "effect.stopAll"), Within(redirect, seconds(0.02)));
    EXPECT_FALSE(l1.host().has("method", "ShowInterstitialAd")) << "no interstitial on the way in";

    // The redirect into level 7 is the launch's request plus two per level
    // (LevelRedirect's and the scene's own) later.
    Dump l7 = run.dump("l7");
    const Time in7 = l7.host().timeOf("method", "loadInterstitialAd", 13);
    const Timeline played = l7.audio().from(in7 + seconds(0.5)).where("op", "effect.play");
    EXPECT_THAT(played.files(), ElementsAre("buttonup.mp3"))
        << "input reaches the level after its 1-s fade";
    EXPECT_THAT(played.timeOf("file", "buttonup.mp3"),
                Within(in7 + seconds(1) + frames(2), seconds(0.02)));

    Dump end = run.dump("m-end");
    Arrows a = arrows(end);
    EXPECT_THAT(a.next, Has({{"opacity", 150}}));
    EXPECT_THAT(a.prev, Has({{"opacity", 255}}));
    expectPage(end, 17);
    EXPECT_EQ(end.audio().count("file", "nextbutton.mp3"), 16u)
        << "the next arrow is dimmed on page 16";
}

// Run 3: a fresh store; the farewell's next button leads into the locked
// bedroom without a popup; its home button opens the map on page 16, and the
// five locks are watched open from there, card by card.
TEST(MapLevels, TheChainRunsThroughALockAndTheFiveLocksOpenCardByCard) {
    Session run(options("Bidaai"));
    std::string script =
        "advance 8.6\ntap 708 945\nadvance 7.2\ndump c1\n"
        "advance 2.1\ntap 60 945\nadvance 7.2\ndump c2\n"
        "advance 2.1\ntap 384 512\ntap 240 454\ndump c17\n";
    const struct {
        int level, pages, lock;
    } locks[] = {{17, 0, 5}, {15, 2, 4}, {10, 5, 3}, {6, 4, 2}, {3, 3, 1}};
    for (const auto& l : locks) {
        if (l.level == 17) continue;
        for (int i = 0; i < l.pages; ++i)
            script += "advance 0.45\ntap 62 512\n";
        const std::string k = std::to_string(l.level);
        script += "advance 1.1\ntap 384 512\ndump p" + k + "\ntap 240 454\ndump c" + k + "\n";
    }
    run.play(script);

    Dump c1 = run.dump("c1");
    EXPECT_EQ(c1.scene(), "BedRoom");
    EXPECT_EQ(c1.level(), 17);
    EXPECT_THAT(lockKeys(c1), IsEmpty());
    EXPECT_FALSE(c1.host().has("method", "ShowRewardedVideo"))
        << "the chain enters a locked level without asking";

    Dump c2 = run.dump("c2");
    EXPECT_EQ(c2.scene(), "LevelScreen");
    EXPECT_EQ(c2.level(), 17);
    expectPage(c2, 17);
    Arrows a = arrows(c2);
    EXPECT_THAT(a.next, Has({{"opacity", 150}}));
    EXPECT_THAT(a.prev, Has({{"opacity", 255}}));
    EXPECT_THAT(badge(card(c2, 17)), Has({{"opacity", 255}}));

    std::set<int> open;
    for (const auto& l : locks) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        const std::string k = std::to_string(l.level);
        if (l.level != 17) {
            Dump p = run.dump("p" + k);
            expectPopup(p, 1);
            EXPECT_EQ(p.level(), l.level);
        }
        Dump c = run.dump("c" + k);
        expectPopup(c, 0);
        expectPage(c, l.level);
        EXPECT_THAT(badge(card(c, l.level)), Has({{"opacity", 0}}));
        open.insert(l.lock);
        Strings want;
        for (int n : open)
            want.push_back(std::to_string(n) + "=true");
        EXPECT_EQ(lockKeys(c), want) << "level " << l.level << " is lock " << l.lock;
    }
    Dump last = run.dump("c3");
    for (int n = 1; n <= 17; ++n)
        EXPECT_THAT(badge(card(last, n)), Has({{"opacity", 0}})) << "level " << n;
}

// Run 4: the popups of the five scenes that lock items. Each opens on a
// locked item, stays put under taps elsewhere, closes with the dismiss button
// keeping the lock, opens again and is watched: the item group and its key
// unlock at the tap.
struct ItemLock {
    const char* scene;
    int lock;
    const char* reach;   // the script up to the locked item
    const char* item;    // where the item is tapped
    const char* prefix;  // its image's, before the item's number
    int openOpacity;     // the item's while the popup is open
};
const ItemLock kItemLocks[] = {
    {"HandMehandi", 7, "advance 0.3\ntap 180 933\nadvance 0.8", "560 933", "HM_MehandiThumb", 255},
    {"LegMehandi", 8, "advance 0.3\ntap 180 933\nadvance 0.8", "560 933", "LM_MehandiThumb", 255},
    {"MakeupView", 9, "advance 1.2\ntap 213 186\nadvance 1.1", "689 622", "MV_panelItem_1_", 255},
    {"DressupView", 11, "advance 2.1\ntap 64 607\nadvance 1.1", "64 607", "GDV_SidePanel2_Item",
     255},
    {"MenDressup", 6, "advance 2.1\ntap 140 118\nadvance 1.1", "60 598", "MDV_Panel1_Thumb", 150},
};

class ItemPopup : public testing::TestWithParam<ItemLock> {};

TEST_P(ItemPopup, OpensStaysDismissesAndUnlocksAtTheWatch) {
    const ItemLock& c = GetParam();
    HarnessOptions o = options(c.scene);
    o.storePath = outDir() + "/store.json";
    auto run = std::make_unique<Session>(o);
    const std::string item = c.item;
    run->play(std::string(c.reach) + "\ntap " + item + "\ndump open\n" +
              "tap 60 945\ntap 700 60\ndump still\n"
              "tap 500 454\nadvance 0.5\ndump dismissed\n"
              "tap " +
              item + "\nadvance 0.5\ntap 240 454\ndump watched\n");
    auto itemOf = [&](const Dump& d, const std::string& prefix, int k) {
        return d.image(prefix + std::to_string(k) + ".png");
    };

    Dump open = run->dump("open");
    EXPECT_EQ(open.scene(), c.scene);
    expectPopup(open, 1);
    EXPECT_THAT(itemOf(open, c.prefix, 2), Has({{"opacity", c.openOpacity}}));
    EXPECT_THAT(badge(itemOf(open, c.prefix, 2)), Has({{"opacity", 255}}));
    EXPECT_THAT(lockKeys(open), IsEmpty());

    // Taps beside the buttons (home included) do nothing.
    Dump still = run->dump("still");
    EXPECT_EQ(still.scene(), c.scene);
    expectPopup(still, 1);
    EXPECT_EQ(still.audio().where("op", "effect.play").values("id"),
              open.audio().where("op", "effect.play").values("id"));
    EXPECT_THAT(still.host().from(seconds(0.05)).methods(), IsEmpty());

    Dump dismissed = run->dump("dismissed");
    expectPopup(dismissed, 0);
    EXPECT_THAT(badge(itemOf(dismissed, c.prefix, 2)), Has({{"opacity", 255}}));
    EXPECT_THAT(lockKeys(dismissed), IsEmpty()) << "dismiss keeps the lock";

    Dump w = run->dump("watched");
    expectPopup(w, 0);
    EXPECT_THAT(lockKeys(w), ElementsAre(std::to_string(c.lock) + "=true"));
    EXPECT_EQ(w.store("RewardedVideoAdStatus"), false) << "reset before the video";
    EXPECT_EQ(w.store("isVideoCompleted"), false);
    EXPECT_EQ(w.host().count("method", "ShowRewardedVideo"), 1u);
    const Time video = w.host().timeOf("method", "ShowRewardedVideo");
    EXPECT_THAT(w.audio().from(video).where("op", "effect.play").files(),
                ElementsAre("buttonup.mp3"));
    for (int k = 1; k <= 10; ++k) {
        EXPECT_THAT(itemOf(w, c.prefix, k), Has({{"opacity", 255}})) << "after the watch";
        EXPECT_THAT(badge(itemOf(w, c.prefix, k)), Has({{"opacity", 0}}));
    }
    if (std::string(c.scene) == "MakeupView") {
        // Its two locks are separate: category 7 is still locked.
        for (int k : {2, 4, 10}) {
            EXPECT_THAT(itemOf(w, "MV_panelItem_7_", k), Has({{"opacity", 150}}));
            EXPECT_THAT(badge(itemOf(w, "MV_panelItem_7_", k)), Has({{"opacity", 255}}));
        }
    }
    if (std::string(c.scene) == "HandMehandi") {
        // An unlock lasts: the scene built again on the same store shows no
        // badge.
        run.reset();
        Session again(o);
        again.play("advance 0.3\n");
        Dump d = again.now("again");
        for (int k : {2, 4, 10})
            EXPECT_THAT(badge(itemOf(d, c.prefix, k)), Has({{"opacity", 0}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ItemPopup, testing::ValuesIn(kItemLocks),
                         [](const testing::TestParamInfo<ItemLock>& i) {
                             return std::string(i.param.scene);
                         });

}  // namespace
}  // namespace accept
