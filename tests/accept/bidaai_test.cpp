// Level 16, the bidaai: the opening zoom, the car driving off, the next
// button out of reach until the finale, the ways out, landscape, and the way
// in from the level map and on to the bedroom.
#include <gtest/gtest.h>

#include <string>

#include "tests/accept/levels.h"

namespace accept {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Gt;
using testing::Lt;

TEST(BidaaiPlay, ZoomCarFinaleAndNext) {
    Session run(options("Bidaai"));
    ASSERT_TRUE(
        run.play("dump b0\nadvance 0.45\ndump b1\nadvance 0.1\ndump b2\nadvance 1.4\ndump b3\n"
                 // before touch is live
                 "key back\ntap 60 945.6\nadvance 0.0833\ndump b4\n"
                 "advance 0.45\ntap 300 300\nadvance 0.4333\ndump b5\nadvance 0.1\ndump b6\n"
                 // the next button is not there yet
                 "advance 4.85\ntap 708 945.6\nadvance 0.0333\ndump b7\nadvance 0.1\ndump b8\n"
                 "dump nextTap\ntap 708 945.6\nadvance 6.9333\ndump b9\nadvance 0.1\ndump b10\n"));
    Dump d = run.dump("b0");
    EXPECT_EQ(d.scene(), "Bidaai");
    EXPECT_EQ(d.level(), 16);
    EXPECT_THAT(layerOf(d), Has({{"scaleX", 2}, {"scaleY", 2}, {"actions", 1}}));
    EXPECT_THAT(d.image("bidai_bg.png"),
                Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleY", 1.27}, {"scaleX", 1}}));
    EXPECT_THAT(d.image("Bidaai_Character1.png"), Has({{"x", 384}, {"y", 512}, {"z", 0}}));
    EXPECT_THAT(d.image("bidaai_Car.png"), Has({{"x", 505}, {"y", 300}, {"z", 0}, {"actions", 1}}));
    EXPECT_THAT(d.image("setting_Menu.png"), Has({{"x", 60}, {"y", 1054}, {"z", 100}}));
    EXPECT_THAT(d.image("setting_next.png"),
                Has({{"x", 708}, {"y", 1054}, {"z", 100}, {"scaleX", 0}}));
    EXPECT_THAT(d.image("Setting_Camera.png"), At(100000, 100000));
    EXPECT_THAT(d.find("type", "LayerColor"), Has({{"x", 0}, {"y", 1154}, {"z", 100}}));
    EXPECT_THAT(buildCalls(d), ElementsAre("loadInterstitialAd", "hide_banner_rect", "showAd"));

    EXPECT_THAT(layerOf(run.dump("b1")), Has({{"scaleX", 2}, {"scaleY", 2}})) << "the zoom waits";
    EXPECT_THAT(layerOf(run.dump("b2")).scaleX(), Between(1.9, 1.999)) << "zooming";
    d = run.dump("b3");  // nearly there
    EXPECT_THAT(layerOf(d).scaleX(), Between(1.0001, 1.1));
    EXPECT_THAT(layerOf(d).scaleY(), Between(0.8001, 0.9));
    d = run.dump("b4");  // done at 1.0 x 0.8; the early back key and tap were lost
    EXPECT_THAT(layerOf(d), Has({{"scaleX", 1}, {"scaleY", 0.8}, {"actions", 0}}));
    EXPECT_EQ(d.count("class", "LoadingScreen"), 0u);
    EXPECT_EQ(plays(d, "buttonup.mp3"), 0u) << "the early tap is lost";
    d = run.dump("b5");
    EXPECT_THAT(d.image("bidaai_Car.png"), At(505, 300));
    EXPECT_TRUE(d.hasLog("touch end 0: 300.00, 247.00"));
    EXPECT_THAT(run.dump("b6").image("bidaai_Car.png").x(), Between(400, 504.9)) << "driving off";
    d = run.dump("b7");
    EXPECT_THAT(d.image("bidaai_Car.png").x(), Between(-1504.9, -1400)) << "nearly gone";
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u) << "no finale yet";
    EXPECT_EQ(plays(d, "next level.mp3"), 0u) << "the hidden next button";
    d = run.dump("b8");  // the finale
    EXPECT_THAT(d.image("bidaai_Car.png"), Has({{"x", -1505}, {"y", 300}, {"actions", 0}}));
    EXPECT_THAT(d.find("file", "flowerFall_Main1.plist"),
                Has({{"x", 384}, {"y", 1144}, {"scaleY", -1}, {"z", 1000}}));
    // The car leaves 3 s in and drives 5 s.
    EXPECT_THAT(d.audio().timeOf("file", "sparkle.mp3"),
                Within(seconds(3) + seconds(5), seconds(0.02)));
    EXPECT_THAT(d.image("setting_next.png"), Pulsing(0.1, 0.9));
    const Time nextTap = run.dump("nextTap").time();
    d = run.dump("b9");  // leaving for the bedroom
    EXPECT_EQ(d.scene(), "Bidaai");
    EXPECT_THAT(d.image("setting_Menu.png"), Has({{"actions", 1}}));  // the leave runs on it
    EXPECT_EQ(d.count("class", "LoadingScreen"), 1u);
    EXPECT_EQ(plays(d, "next level.mp3"), 1u);
    d = run.dump("b10");
    EXPECT_EQ(d.scene(), "BedRoom");
    EXPECT_THAT(d.host().timeOf("method", "ShowInterstitialAd"),
                Within(nextTap + seconds(7), seconds(0.02)));
}

// Leaving before the car is gone: the back key is guarded for 2 s, and the
// finale never comes.
TEST(BidaaiPlay, TheBackKeyBeforeTheFinale) {
    Session run(options("Bidaai"));
    ASSERT_TRUE(
        run.play("advance 2.5\ndump key\nkey back\nadvance 0.5\nkey back\n"
                 "advance 6.45\ndump c0\nadvance 0.1\ndump c1\n"));
    const Time key = run.dump("key").time();
    Dump d = run.dump("c0");
    EXPECT_EQ(d.scene(), "Bidaai");
    EXPECT_EQ(d.count("class", "LoadingScreen"), 1u) << "one leave";
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u) << "no finale";
    EXPECT_EQ(plays(d, "sparkle.mp3"), 0u) << "no finale sound";
    d = run.dump("c1");
    EXPECT_EQ(d.scene(), "LevelScreen");
    EXPECT_THAT(d.host().timeOf("method", "ShowInterstitialAd"),
                Within(key + seconds(7), seconds(0.02)));
}

TEST(BidaaiPlay, Landscape) {
    HarnessOptions o = options("Bidaai");
    o.window = {1024, 768};
    Session run(o);
    ASSERT_TRUE(run.play("advance 8.1\ndump l\n"));
    Dump d = run.dump("l");
    EXPECT_THAT(layerOf(d), Has({{"scaleX", 1}, {"scaleY", 0.8}}));
    EXPECT_THAT(d.image("bidai_bg.png"), At(512, 384));
    EXPECT_THAT(d.image("bidaai_Car.png"), At(-1505, 300));
    EXPECT_THAT(d.image("setting_next.png"), At(964, 798));
    EXPECT_THAT(d.find("file", "flowerFall_Main1.plist"),
                Has({{"x", 512}, {"y", 888}, {"scaleY", -1}}));
}

// From the level map: the level starts 8.2 s after its card is tapped (0.2 +
// 7.5 s of progress, 0.5 s more).
TEST(BidaaiPlay, FromTheMapToTheBedroom) {
    Session run(options("LevelScreen"));
    ASSERT_TRUE(run.play(mapToCard(16) +
                         "tap 384 512\nadvance 9.0\ndump zooming\n"
                         // about 4.8 s in: the car is on its way; the next button is not there yet
                         "advance 4.0\ntap 708 945.6\nadvance 0.1\ndump carLeaving\n"
                         // about 8.9 s in: the finale
                         "advance 4.0\ndump finale\ntap 708 945.6\nadvance 7.2\ndump left\n"));
    Dump d = run.dump("zooming");
    EXPECT_EQ(d.scene(), "Bidaai");
    EXPECT_EQ(d.level(), 16);
    EXPECT_THAT(layerOf(d).scaleX(), AllOf(Gt(1.0), Lt(2.0))) << "the opening zoom";
    EXPECT_THAT(d.image("bidai_bg.png"), Has({{"scaleY", 1.27}}));
    EXPECT_THAT(d.image("bidaai_Car.png"), Has({{"x", 505}})) << "the car waits";
    EXPECT_THAT(d.image("setting_next.png"), Has({{"scaleX", 0}}));

    d = run.dump("carLeaving");
    EXPECT_THAT(layerOf(d), Has({{"scaleX", 1}, {"scaleY", 0.8}})) << "the zoom ends squeezed";
    EXPECT_THAT(d.image("bidaai_Car.png").x(), AllOf(Gt(-1505), Lt(505))) << "the car on its way";
    EXPECT_THAT(d.image("setting_next.png"), Has({{"scaleX", 0}}));
    EXPECT_FALSE(d.audio().has("file", "next level.mp3")) << "the hidden next button took a tap";
    EXPECT_EQ(d.count("tag", 1), 0u) << "no loading overlay";
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u) << "no finale yet";

    d = run.dump("finale");
    EXPECT_THAT(d.image("bidaai_Car.png"), Has({{"x", -1505}})) << "the car is gone";
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_THAT(d.image("setting_next.png"), Pulsing(0.85));

    d = run.dump("left");
    EXPECT_EQ(d.scene(), "BedRoom");
    EXPECT_TRUE(d.host().has("method", "ShowInterstitialAd")) << "an interstitial on leaving";
}

}  // namespace
}  // namespace accept
