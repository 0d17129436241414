// From launch through the splash, the main menu, the play button and the
// level map to a tap on an open card: the calls, sounds, keys and timings of
// the shell along the way, and the level's first scene at the end. Every tap
// lands on the centre the dump reports.
#include <gtest/gtest.h>

#include "tests/accept/Play.h"

namespace accept {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(ShellPath, FromLaunchToTheFirstLevel) {
    Session run;
    run.play("advance 0.1\ndump splash\nadvance 9.0\ndump menu\n");
    // A tap on empty space first: only the touch-end debug line answers.
    run.play("tap 740 60\ntap " + run.dump("menu").image("MS_play-button.png").tapPoint() +
             "\nadvance 9.3\ndump map\n");
    run.play("tap 740 60\ntap " + run.dump("map").image("Level1.png").tapPoint() +
             "\nadvance 8.35\ndump redirect\nadvance 1.1\n");
    const Time near = seconds(0.05);

    Dump splash = run.dump("splash");
    EXPECT_EQ(splash.scene(), "SplashScreen");
    EXPECT_THAT(splash.host().methods(), ElementsAre("loadInterstitialAd"));
    EXPECT_EQ(splash.store("AdScaleRatio"), 1.0);
    EXPECT_EQ(splash.store("isAdLoaded"), false);
    EXPECT_THAT(splash.audio().ops(), ElementsAre("music.play"));
    EXPECT_THAT(splash.audio().files(), ElementsAre("BackGround.mp3"));
    EXPECT_EQ(splash.global("isIphone5"), true);

    // The menu after 7 s, with its own music and banners.
    Dump menu = run.dump("menu");
    EXPECT_EQ(menu.scene(), "MainScreen");
    EXPECT_THAT(menu.audio().timeOf("op", "music.stop"), Within(seconds(7), near));
    const Timeline atSeven = menu.audio().between(seconds(6.9), seconds(7.1));
    EXPECT_THAT(atSeven.ops(), ElementsAre("music.stop", "music.play", "music.volume"));
    EXPECT_THAT(menu.audio().timeOf("file", "mainmusic-4.mp3"), Within(seconds(7), near));
    EXPECT_THAT(menu.host().between(seconds(6.9), seconds(7.1)).methods(),
                ElementsAre("hide_banner_rect", "showAd", "hide_banner_rect", "showAd"));
    EXPECT_EQ(menu.level(), 1);

    // Play: 7 s of loading, then the map.
    Dump end = run.now("end");
    const Time played = end.audio().timeOf("file", "sparkle.mp3", 0);
    EXPECT_THAT(played, Within(seconds(9.1), near));
    EXPECT_THAT(end.host().between(played, played + near).methods(),
                ElementsAre("hide_banner", "showAd_rect", "hide_banner", "showAd_rect"));
    // The overlay goes with the switch, in the frame its bar would have
    // ended: the map's build swaps the banners back.
    const Time mapBuilt = end.host().timeOf("method", "hide_banner_rect", 2);
    EXPECT_THAT(mapBuilt, Within(played + seconds(7), near));
    EXPECT_THAT(end.host().between(mapBuilt, mapBuilt + near).methods(),
                ElementsAre("hide_banner_rect", "showAd"));

    Dump map = run.dump("map");
    EXPECT_EQ(map.scene(), "LevelScreen");
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(map.hasStore("VideoLock_" + std::to_string(n))) << "a fresh store, lock " << n;

    // The card: 0.2 + 7.5 s of progress, 0.5 s, then a 1-s fade.
    const Time card = end.audio().timeOf("file", "sparkle.mp3", 1);
    EXPECT_GE(card, mapBuilt + seconds(2)) << "the card answered before the map's input delay";
    EXPECT_THAT(end.host().between(card, card + near).methods(),
                ElementsAre("hide_banner", "showAd_rect"));
    EXPECT_THAT(end.host().timeOf("method", "hide_banner_rect", 3),
                Within(card + seconds(7.7), near));
    EXPECT_THAT(end.audio().timeOf("op", "effect.stopAll"), Within(card + seconds(8.2), near));
    EXPECT_THAT(end.host().timeOf("method", "loadInterstitialAd", 1),
                Within(card + seconds(8.2), near));
    EXPECT_FALSE(end.host().has("method", "ShowInterstitialAd")) << "no interstitial on the way in";

    EXPECT_EQ(run.dump("redirect").scene(), "View4_MemoryGame");
    EXPECT_EQ(end.scene(), "View4_MemoryGame");
    EXPECT_EQ(end.level(), 1);

    // The developer's touch-end lines of the menu and the map (the play and
    // card taps switch input off before their touch ends).
    EXPECT_EQ(end.logMatching("touch end 0: [0-9.-]+, [0-9.-]+").size(), 2u);
}

}  // namespace
}  // namespace accept
