// What every level scene shares, played from the outside: the frame buttons
// of each scene in both orientations and the moment its touch comes alive,
// the loading overlay and the leave sequence with its interstitial, the back
// key and its guard, the scenes that leave their own way, and the host's
// calls and callbacks with the store keys they write. Every moment is
// planned in frames (60 a second).
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/accept/Play.h"
#include "tests/accept/levels.h"

namespace accept {
namespace {

using testing::ElementsAre;

// Within a frame of frame n.
testing::Matcher<Time> AroundFrame(long n) {
    return Within(frames(static_cast<double>(n)), frames(1));
}

// The position of the line in the log, or -1.
long logIndex(const Dump& d, const std::string& line) {
    const Strings log = d.log();
    auto it = std::find(log.begin(), log.end(), line);
    return it == log.end() ? -1 : static_cast<long>(it - log.begin());
}

// `want` loading overlays, the first as built: on the scene's layer, tag 1,
// z 100, an inner layer at z 101 with the background (centred at cx, cy),
// the two texts, the bar's frame and, on the frame, the growing bar.
void expectOverlay(const Dump& d, const std::string& sceneClass, double cx, double cy,
                   size_t want) {
    SCOPED_TRACE(d.stage() + ": the loading overlay");
    const auto overlays = d.all("class", "LoadingScreen");
    EXPECT_EQ(overlays.size(), want);
    if (want == 0 || overlays.empty()) return;
    const Node& o = overlays[0];
    EXPECT_EQ(o.parent().cls(), sceneClass);
    EXPECT_THAT(o, Has({{"tag", 1}, {"z", 100}, {"x", 0}, {"y", 0}}));
    ASSERT_FALSE(o.children().empty());
    Node inner = o.children()[0];
    EXPECT_THAT(inner, Has({{"type", "Layer"}, {"z", 101}}));
    const struct {
        const char* image;
        double x, y;
    } parts[] = {{"Loadingbg.png", cx, cy},
                 {"LoadingText1.png", 384, 950},
                 {"LoadingText2.png", 390, 200},
                 {"Loadingloding.png", 390, 130}};
    for (const auto& p : parts) {
        Node n = inner.image(p.image);
        EXPECT_EQ(n.parent().json(), inner.json()) << n.name() << " in the inner layer";
        EXPECT_THAT(n, Has({{"x", p.x}, {"y", p.y}, {"z", 0}, {"scaleX", 1}, {"scaleY", 1}}));
    }
    Node bar = inner.find("type", "ProgressTimer");
    Node frame = bar.parent();
    EXPECT_EQ(frame.image(), "Loadingloding.png");
    EXPECT_EQ(bar.image(), "Loadingbar.png");
    EXPECT_THAT(bar, At(static_cast<int>(frame.width()) / 2, static_cast<int>(frame.height()) / 2));
}

double barPercent(const Dump& d) {
    return d.find("type", "ProgressTimer").percent();
}

// --- 1. every scene as built, in both orientations -------------------------------

// Where a button stands on the scene's layer, and its z.
struct Spot {
    double x = 0, y = 0;
    int z = 0;
    enum Kind { Given, Standard, None } kind = Given;
};
const Spot kStandard{0, 0, 0, Spot::Standard};  // the frame's own place for the button
const Spot kNone{0, 0, 0, Spot::None};

struct SceneRow {
    const char* cls;
    int level;
    const char* background;  // "" when the layer has none of its own
    int touchDelay;          // frames
    Spot homeP, homeL, nextP, nextL;
};
const SceneRow kScenes[] = {
    {"View4_MemoryGame", 1, "RMV_BG.png", 360, {48, 999, 100}, {48, 999, 100}, kNone, kNone},
    {"RingExchange", 1, "RE_Bg.png", 120, kStandard, kStandard, kStandard, kStandard},
    {"CallView", 2, "", 120, kStandard, kStandard, {718, 1054, 100}, {974, 798, 100}},
    {"CardView", 3, "Card_Bg.png", 60, kStandard, kStandard, kStandard, kStandard},
    {"MenSpa", 4, "BSV_BG.png", 120, kStandard, kStandard, kStandard, kStandard},
    {"MenHaldi", 5, "MH_BG.png", 120, kStandard, kStandard, kStandard, kStandard},
    {"MenDressup",
     6,
     "MD_Bg.png",
     120,
     {70, 1094, 100},
     {70, 838, 100},
     {700, 1094, 10},
     {700, 838, 10}},
    {"HandMehandi",
     7,
     "HM_bg.png",
     12,
     {364, 805, 10},
     {364, 805, 10},
     {364, 705, 10},
     {364, 705, 10}},
    {"LegMehandi",
     8,
     "LM_Bg.png",
     12,
     {364, 805, 10},
     {364, 805, 10},
     {668, 805, 10},
     {924, 805, 10}},
    {"SpaView", 9, "SV_bg.png", 120, kStandard, kStandard, kStandard, kStandard},
    {"Haldi", 10, "H_BG.png", 120, kStandard, kStandard, kStandard, kStandard},
    {"MakeupView", 11, "MV_BG.png", 60, kStandard, kStandard, {600, 1054, 100}, {600, 798, 100}},
    {"DressupView", 12, "DV_bg.png", 120, kStandard, kStandard, {668, 1054, 100}, {924, 798, 100}},
    {"CarView",
     13,
     "Car_BG.png",
     120,
     {53, 990, 10},
     {53, 990, 10},
     {709, 990, 10},
     {709, 990, 10}},
    {"BaratSwagat", 14, "Barat_bg.png", 120, kStandard, kStandard, kStandard, kStandard},
    {"Nikah", 15, "Nikah_Bg2.png", 120, kStandard, kStandard, kStandard, kStandard},
    {"Bidaai", 16, "bidai_bg.png", 120, kStandard, kStandard, kStandard, kStandard},
    {"BedRoom", 17, "Bed_bg.png", 120, kStandard, kStandard, kStandard, kStandard},
};

struct SceneCase {
    const SceneRow* row;
    bool landscape;
};
std::vector<SceneCase> sceneCases() {
    std::vector<SceneCase> v;
    for (bool landscape : {false, true})
        for (const SceneRow& r : kScenes)
            v.push_back({&r, landscape});
    return v;
}

class EveryScene : public testing::TestWithParam<SceneCase> {};

// A home tap two frames early is lost, one a frame late starts the leave
// (its overlay asks for the rectangle banner).
TEST_P(EveryScene, AsBuiltAndTouchAliveAtItsDelay) {
    const SceneRow& r = *GetParam().row;
    const bool land = GetParam().landscape;
    const std::string cls = r.cls;
    Spot home = land ? r.homeL : r.homeP;
    Spot next = land ? r.nextL : r.nextP;
    if (home.kind == Spot::Standard) home = land ? Spot{60, 798, 100} : Spot{60, 1054, 100};
    if (next.kind == Spot::Standard) next = land ? Spot{964, 798, 100} : Spot{708, 1054, 100};
    // Where the home button lies on the design frame: the layer is squeezed
    // to 0.8 about the centre of its long axis (the farewell zooms in to
    // 1.0 x 0.8 whatever the window, its own opening).
    double tx = home.x, ty = 512 + (home.y - 512) * 0.8;
    if (land && cls == "Bidaai") {
        ty = 384 + (home.y - 384) * 0.8;
    } else if (land) {
        tx = 512 + (home.x - 512) * 0.8;
        ty = home.y;
    }
    HarnessOptions o = options(cls);
    if (land) o.window = {1024, 768};
    Session run(o);
    const std::string tap = "tap " + pt(tx, ty);
    run.play(Plan()
                 .at(frames(r.touchDelay - 2), tap)
                 .at(frames(r.touchDelay + 1), tap)
                 .at(frames(r.touchDelay + 5), "")
                 .text());
    Dump d = run.now(cls + (land ? " in landscape" : " in portrait"));
    EXPECT_EQ(d.scene(), cls);
    EXPECT_EQ(d.level(), r.level);

    if (cls != "Bidaai") {
        EXPECT_THAT(layerOf(d), Has({{"scaleX", land ? 0.8 : 1}, {"scaleY", land ? 1 : 0.8}}))
            << "the squeeze along the long axis";
    }
    if (*r.background) {
        EXPECT_FALSE(layerKids(d, "image", r.background).empty()) << r.background;
    }

    const auto homes = layerKids(d, "image", "setting_Menu.png");
    ASSERT_EQ(homes.size(), 1u);
    EXPECT_THAT(homes[0], Has({{"x", home.x}, {"y", home.y}, {"z", home.z}}));
    const auto cameras = layerKids(d, "image", "Setting_Camera.png");
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_THAT(cameras[0], Has({{"x", 100000}, {"y", 100000}, {"scaleX", 1}})) << "parked";
    const auto nexts = layerKids(d, "image", "setting_next.png");
    if (next.kind == Spot::None) {
        EXPECT_TRUE(nexts.empty()) << "a next button";
    } else {
        ASSERT_EQ(nexts.size(), 1u);
        EXPECT_THAT(nexts[0], Has({{"x", next.x}, {"y", next.y}, {"z", next.z}}));
        EXPECT_TRUE(nexts[0].scaleX() == 0 || nexts[0].opacity() == 0)
            << "showing before the scene is done: " << testing::PrintToString(nexts[0]);
    }
    const double bandW = land ? 1024 : 768;
    int bands = 0;
    for (const Node& c : layerKids(d, "type", "LayerColor")) {
        if (c.json()["color"] != nlohmann::json::array({0, 0, 0}) || c.width() != bandW) continue;
        EXPECT_THAT(c, Has({{"x", 0},
                            {"y", land ? 898 : 1154},
                            {"z", 100},
                            {"height", land ? 768 : 1024},
                            {"opacity", 255}}));
        ++bands;
    }
    EXPECT_EQ(bands, 1) << "black bands";

    // Built: the three advertisement calls after the launch's interstitial.
    Strings built = d.host().to(seconds(0)).methods();
    std::sort(built.begin(), built.end());
    EXPECT_THAT(built, ElementsAre("hide_banner_rect", "loadInterstitialAd", "loadInterstitialAd",
                                   "showAd"));
    // Only the late tap led anywhere, and its overlay came up at once (the
    // leg mehandi's own home) or on the next frame.
    const std::vector<Time> rects = d.host().where("method", "showAd_rect").times();
    ASSERT_EQ(rects.size(), 1u) << "overlays asked for";
    EXPECT_THAT(rects[0], Within(frames(r.touchDelay + 1.5), frames(0.5)))
        << "the late tap's overlay (touch delay " << r.touchDelay << " frames)";
    EXPECT_EQ(d.host().where("method", "hide_banner").times(), rects)
        << "banner hidden with the rectangle";
    if (cls == "Bidaai" && land) expectOverlay(d, "Bidaai", 512, 384, 1);
}

INSTANTIATE_TEST_SUITE_P(Frame, EveryScene, testing::ValuesIn(sceneCases()),
                         [](const testing::TestParamInfo<SceneCase>& i) {
                             return std::string(i.param.row->cls) +
                                    (i.param.landscape ? "_landscape" : "_portrait");
                         });

// --- 2. the standard way on --------------------------------------------------------

// The farewell's next button, hidden until its finale at 8 s, then the
// voice, the bounce, the click, the overlay for 7 s with its bar, the
// interstitial and the bedroom.
TEST(FrameNext, TheFarewellsNextButtonLeadsToTheBedroom) {
    Session run(options("Bidaai"));
    run.play(Plan()
                 .at(frames(150), "down 300 300\nmove 310 320\ncancel")
                 .at(frames(180), "tap 708 945.6")  // 3 s: no area yet
                 .at(frames(486), "dump pulse-a")
                 .at(frames(498), "dump pulse-b")
                 .at(frames(510), "tap 708 945.6\ndump tapped")
                 .at(frames(720), "dump half")
                 .at(frames(927), "dump before")
                 .at(frames(933), "dump after")
                 .text());
    // The finale's pulse at 8 s: to 0.9 in 0.2 s, back to 1.0 in 0.2 s.
    EXPECT_THAT(run.dump("pulse-a").image("setting_next.png"),
                Has({{"scaleX", 0.45}, {"actions", 1}}));
    EXPECT_THAT(run.dump("pulse-b").image("setting_next.png"),
                Has({{"scaleX", 0.95}, {"actions", 1}}));

    Dump d = run.dump("tapped");
    EXPECT_EQ(d.scene(), "Bidaai");
    EXPECT_THAT(d.host().timeOf("method", "showAd_rect"), AroundFrame(511));
    EXPECT_EQ(d.host().count("method", "hide_banner"), 1u);
    EXPECT_THAT(d.audio().timeOf("file", "next level.mp3"), AroundFrame(510));
    EXPECT_THAT(d.audio().timeOf("file", "buttonup.mp3"), AroundFrame(510));
    EXPECT_THAT(d.audio().where("file", "next level.mp3").values("id"),
                ElementsAre(d.global("SFX").dump()))
        << "SFX holds the voice";
    EXPECT_THAT(d.audio().from(seconds(8.4)).files(),
                ElementsAre("next level.mp3", "buttonup.mp3"));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"actions", 2}})) << "the pulse and the bounce";
    EXPECT_THAT(d.image("setting_Menu.png"), Has({{"actions", 1}})) << "the leave sequence";
    expectOverlay(d, "Bidaai", 384, 512, 1);
    EXPECT_EQ(barPercent(d), 0);
    // A cancelled touch ends like any other, in the layer's space; the early
    // tap on the hidden button did nothing but its touch-end line.
    for (const char* line : {"touch end 0: 310.00, 272.00", "touch end 1: 708.00, 1054.00",
                             "touch end 2: 708.00, 1054.00"})
        EXPECT_TRUE(d.hasLog(line)) << line;

    const double half = barPercent(run.dump("half"));
    EXPECT_TRUE(half >= 48 && half <= 52) << "the bar at 3.5 s: " << half;

    Dump before = run.dump("before");
    EXPECT_EQ(before.scene(), "Bidaai");
    expectOverlay(before, "Bidaai", 384, 512, 1);
    EXPECT_FALSE(before.host().has("method", "ShowInterstitialAd"));

    Dump after = run.dump("after");
    EXPECT_EQ(after.scene(), "BedRoom");
    EXPECT_EQ(after.level(), 17);
    const Time shown = after.host().timeOf("method", "ShowInterstitialAd");
    EXPECT_THAT(shown, AroundFrame(930));
    EXPECT_EQ(logIndex(after, "host: ShowInterstitialAd") - logIndex(after, "full ad"), 1)
        << "'full ad' right before the interstitial";
    Strings switched = after.host().from(shown).methods();
    ASSERT_FALSE(switched.empty());
    EXPECT_EQ(switched[0], "ShowInterstitialAd") << "the first call of the switch";
    std::sort(switched.begin(), switched.end());
    EXPECT_THAT(switched, ElementsAre("ShowInterstitialAd", "hide_banner_rect",
                                      "loadInterstitialAd", "showAd"))
        << "the bedroom's build calls";
}

// --- 3. home taps ----------------------------------------------------------------

// A second home tap during the wait adds a second overlay and a second
// sequence; the first switches and the other never fires.
TEST(FrameHome, ASecondTapDuringTheWaitNeverFires) {
    Session run(options("RingExchange"));
    run.play(Plan()
                 .at(frames(117), "tap 60 945.6")  // 1.95 s: lost
                 .at(frames(124), "tap 60 945.6")
                 .at(frames(185), "tap 60 945.6\ndump two")
                 .at(frames(616), "dump later")
                 .text());
    Dump two = run.dump("two");
    expectOverlay(two, "RingExchange", 384, 512, 2);
    const std::vector<Time> rects = two.host().where("method", "showAd_rect").times();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_THAT(rects[0], AroundFrame(125));
    EXPECT_THAT(rects[1], AroundFrame(186));
    EXPECT_THAT(two.audio().files(), ElementsAre("BackGround.mp3", "buttonup.mp3", "buttonup.mp3"));
    EXPECT_THAT(two.image("setting_Menu.png"), Has({{"actions", 3}}))
        << "the bounce, two sequences";
    EXPECT_TRUE(two.hasLog("touch end 0: 60.00, 1054.00"));

    Dump later = run.dump("later");
    EXPECT_EQ(later.scene(), "LevelScreen");
    EXPECT_THAT(later.host().where("method", "ShowInterstitialAd").times(),
                ElementsAre(AroundFrame(544)))
        << "the first sequence's interstitial only";
    EXPECT_THAT(later.tree(), Has({{"scaleY", 1}})) << "the map's scene scale";
}

// A home tap followed by a next tap leaves for the map.
TEST(FrameHome, HomeThenNextLeavesForTheMap) {
    Session run(options("Bidaai"));
    run.play(Plan()
                 .at(frames(510), "tap 60 945.6")  // after the finale
                 .at(frames(540), "tap 708 945.6")
                 .at(frames(925), "dump before")
                 .at(frames(935), "dump after")
                 .text());
    Dump before = run.dump("before");
    EXPECT_EQ(before.scene(), "Bidaai");
    expectOverlay(before, "Bidaai", 384, 512, 2);
    EXPECT_THAT(before.audio().timeOf("file", "next level.mp3"), AroundFrame(540))
        << "the next tap still speaks";
    Dump after = run.dump("after");
    EXPECT_EQ(after.scene(), "LevelScreen");
    EXPECT_THAT(after.host().timeOf("method", "ShowInterstitialAd"), AroundFrame(930));
}

// --- 4. the back key ---------------------------------------------------------------

// Lost before the touch delay, then a 2-s guard and the leave sequence side
// by side on the background; every later key is ignored until the scene is
// gone.
TEST(FrameBack, GuardedForTwoSecondsWhileTheLeaveRuns) {
    Session run(options("Bidaai"));
    run.play(Plan()
                 .at(frames(117), "key back")  // no listener yet
                 .at(frames(123), "key back\ndump first")
                 .at(frames(183), "key back")  // guarded
                 .at(frames(238), "dump guard")
                 .at(frames(248), "key back")  // the leave still runs
                 .at(frames(538), "dump before")
                 .at(frames(548), "dump after")
                 .text());
    EXPECT_THAT(run.dump("first").image("bidai_bg.png"), Has({{"actions", 2}}));
    Dump guard = run.dump("guard");
    expectOverlay(guard, "Bidaai", 384, 512, 1);
    EXPECT_THAT(guard.image("bidai_bg.png"), Has({{"actions", 2}}));
    EXPECT_THAT(guard.host().timeOf("method", "showAd_rect"), AroundFrame(124));
    Dump before = run.dump("before");
    EXPECT_EQ(before.scene(), "Bidaai");
    expectOverlay(before, "Bidaai", 384, 512, 1);
    EXPECT_THAT(before.image("bidai_bg.png"), Has({{"actions", 1}}));
    Dump after = run.dump("after");
    EXPECT_EQ(after.scene(), "LevelScreen");
    EXPECT_EQ(after.host().count("method", "showAd_rect"), 1u);
    EXPECT_THAT(after.host().timeOf("method", "ShowInterstitialAd"), AroundFrame(543));
}

// The nikah's back key has no guard: each one leaves at once.
TEST(FrameBack, TheNikahHasNoGuard) {
    Session run(options("Nikah"));
    run.play(Plan()
                 .at(frames(126), "key back")
                 .at(frames(156), "key back")
                 .at(frames(157), "dump two")
                 .at(frames(537), "dump before")
                 .at(frames(551), "dump after")
                 .text());
    Dump two = run.dump("two");
    expectOverlay(two, "Nikah", 384, 512, 2);
    EXPECT_THAT(two.image("setting_Menu.png"), Has({{"actions", 2}}));
    const std::vector<Time> rects = two.host().where("method", "showAd_rect").times();
    EXPECT_THAT(rects, ElementsAre(AroundFrame(127), AroundFrame(157)));
    EXPECT_EQ(run.dump("before").scene(), "Nikah");
    Dump after = run.dump("after");
    EXPECT_EQ(after.scene(), "LevelScreen");
    EXPECT_EQ(after.host().count("method", "ShowInterstitialAd"), 1u);
}

// --- 5. scenes that leave their own way ---------------------------------------------

// The leg mehandi's home: the overlay at once, the map through a 1-s fade
// half a second later, no interstitial.
TEST(FrameOwnWay, TheLegMehandisHome) {
    Session run(options("LegMehandi"));
    run.play(Plan()
                 .at(frames(9), "tap 364 746.4")  // before its 0.2-s delay
                 .at(frames(16), "tap 364 746.4\ndump tapped")
                 .at(frames(43), "dump before")
                 .at(frames(49), "dump after")
                 .text());
    Dump d = run.dump("tapped");
    EXPECT_THAT(d.host().timeOf("method", "showAd_rect"), AroundFrame(16)) << "at once";
    EXPECT_EQ(layerKids(d, "class", "LoadingScreen").size(), 1u);
    EXPECT_THAT(d.audio().timeOf("file", "buttonup.mp3"), AroundFrame(16));
    EXPECT_EQ(run.dump("before").scene(), "LegMehandi");
    Dump after = run.dump("after");
    EXPECT_EQ(after.scene(), "LevelScreen");
    const std::vector<Time> built = after.host().where("method", "hide_banner_rect").times();
    ASSERT_FALSE(built.empty());
    EXPECT_THAT(built.back(), AroundFrame(46)) << "the map built as the fade starts";
    EXPECT_FALSE(after.host().has("method", "ShowInterstitialAd"));
    EXPECT_EQ(logIndex(after, "full ad"), -1);
}

// The memory game: touch from 6 s, its own home spot, the item click, and
// touch held off for half a second after the tap.
TEST(FrameOwnWay, TheMemoryGamesHome) {
    Session run(options("View4_MemoryGame"));
    run.play(Plan()
                 .at(frames(357), "tap 48 901.6")  // lost
                 .at(frames(364), "tap 48 901.6")
                 .at(frames(380), "tap 48 901.6")  // held off
                 .at(frames(397), "tap 48 901.6")
                 .at(frames(399), "")
                 .text());
    Dump d = run.now();
    EXPECT_EQ(layerKids(d, "class", "LoadingScreen").size(), 2u);
    EXPECT_THAT(d.host().where("method", "showAd_rect").times(),
                ElementsAre(AroundFrame(365), AroundFrame(398)));
    EXPECT_THAT(d.audio().from(seconds(5)).files(), ElementsAre("buttonup.mp3", "buttonup.mp3"));
}

// --- 6. the host ---------------------------------------------------------------------

// Its four reward callbacks and the view scale.
TEST(FrameHost, RewardCallbacksAndTheViewScale) {
    Session run(options("RingExchange"));
    run.play(Plan()
                 .at(frames(0),
                     "host rewardedInterstitialClosed false\n"
                     "host rewardedInterstitialCompleted false\ndump false\n"
                     "host rewardedInterstitialClosed true\n"
                     "host rewardedInterstitialCompleted true\nhost scaleView 0.9\ndump true")
                 .at(frames(15), "dump scaling")
                 .at(frames(33), "dump scaled")
                 .at(frames(156), "tap 60 902.2")  // the home button, shrunk with the scene
                 .at(frames(587), "dump next")
                 .text());
    Dump no = run.dump("false");
    EXPECT_FALSE(no.hasStore("RewardedVideoAdStatus"));
    EXPECT_FALSE(no.hasStore("isVideoCompleted"));
    EXPECT_EQ(no.store("isAdLoaded"), false);
    EXPECT_EQ(no.store("AdScaleRatio"), 1.0);
    EXPECT_TRUE(no.hasLog("reward ad closed call."));
    Dump yes = run.dump("true");
    EXPECT_EQ(yes.store("RewardedVideoAdStatus"), true);
    EXPECT_EQ(yes.store("isVideoCompleted"), true);
    EXPECT_EQ(yes.store("isAdLoaded"), true);
    EXPECT_NEAR(yes.store("AdScaleRatio").get<double>(), 0.9, 1e-3);
    Node scaling = run.dump("scaling").tree();
    EXPECT_THAT(scaling, Has({{"scaleX", 1}, {"actions", 1}}));
    EXPECT_TRUE(scaling.scaleY() >= 0.92 && scaling.scaleY() <= 0.98)
        << "halfway through its scale: " << scaling.scaleY();
    EXPECT_THAT(run.dump("scaled").tree(), Has({{"scaleX", 1}, {"scaleY", 0.9}, {"actions", 0}}));
    Dump next = run.dump("next");
    EXPECT_EQ(next.scene(), "LevelScreen");
    EXPECT_THAT(next.tree(), Has({{"scaleY", 1}})) << "a later scene's scale";
}

// A watch tap on the map's level-3 popup resets both reward keys before the
// host is asked; a host that never reports success leaves them false.
TEST(FrameHost, AVideoRequestResetsBothRewardKeysFirst) {
    HarnessOptions o = options("LevelScreen");
    o.videoFails = true;
    Session run(o);
    run.play(mapToCard(3) +
             "host rewardedClosed true\nhost rewardedCompleted true\n"
             "tap 384 512\nadvance 0.1\ntap 240 454.4\ndump asked\nadvance 1.5\ndump failed\n");
    Dump asked = run.dump("asked");
    EXPECT_EQ(asked.store("RewardedVideoAdStatus"), false);
    EXPECT_EQ(asked.store("isVideoCompleted"), false);
    EXPECT_EQ(asked.store("VideoLock_1"), true);
    EXPECT_EQ(asked.host().count("method", "ShowRewardedVideo"), 1u);
    Dump failed = run.dump("failed");
    EXPECT_EQ(failed.store("RewardedVideoAdStatus"), false);
    EXPECT_EQ(failed.store("isVideoCompleted"), false);
    const Strings log = failed.log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "reward ad closed call."), 2)
        << "closed-call lines";
}

}  // namespace
}  // namespace accept
