// The shell through the runner: the main menu as built, its input delay, the
// music switch across the background and back, the title's tap and the back
// key ending the run at once; the level map's video popup (dismiss keeps the
// lock, a failed video still unlocks, the level waits for the next tap on its
// card); and an unlock lasting into the next run on the same store.
#include <gtest/gtest.h>

#include <memory>

#include "tests/accept/Play.h"
#include "tests/accept/levels.h"

namespace accept {
namespace {

using testing::ElementsAre;

// One session runs from launch to the back key, so every script starts at the clock time where the
// previous one stopped. The time windows below therefore depend on all the advances and taps
// before them, and changing one delay shifts the rest.
TEST(ShellMenu, BuiltLiveSwitchedTappedAndLeft) {
    // The menu is built at 7 s, its listeners come 2 s later.
    Session run;
    // The dumps fall at 7.05 s, just after the build and before input is live, and at 9.05 s, just
    // after the listeners arrive. The taps further down rely on the second wait.
    run.play("advance 7.05\ndump built\nadvance 2.0\ndump live\n");

    Dump d = run.dump("built");
    EXPECT_EQ(d.scene(), "MainScreen");
    EXPECT_EQ(d.level(), 1);
    EXPECT_THAT(d.byClass("MainScreen"), Has({{"scaleX", 1}, {"scaleY", 0.8}}));
    EXPECT_THAT(d.image("MS_background.png"),
                Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleY", 1.32}, {"actions", 0}}));
    EXPECT_THAT(d.image("MS_Character1_Item1.png"), Has({{"x", 416}, {"y", 280}, {"z", 3}}));
    const struct {
        const char* image;
        double x, y;
    } eyes[] = {{"Men_Eb.png", 622, 840}, {"Girl-Eb.png", 318, 816}};
    for (const auto& e : eyes) {
        Node n = d.image(e.image);
        EXPECT_THAT(n, Has({{"x", e.x}, {"y", e.y}, {"z", 0}, {"scaleX", 1}, {"actions", 1}}));
        EXPECT_EQ(n.parent().image(), "MS_Character1_Item1.png")
            << n.name() << " rides on the couple";
    }
    // Opacity doubles as the title's state: 254 while it is shut to taps, 255 once it is open.
    EXPECT_THAT(d.image("Ms_title.png"), Has({{"z", 4}, {"opacity", 254}, {"actions", 2}}));
    EXPECT_THAT(d.image("MS_play-button.png"), Has({{"z", 7}, {"actions", 2}}));
    const struct {
        const char* image;
        double x, y;
        int actions;
    } buttons[] = {{"Policy.png", 675, 1005, 0},
                   {"more-appss.png", 581, 163, 1},
                   {"rate-us.png", 414, 73, 1},
                   {"Sound-On.png", 250, 152, 1}};
    for (const auto& b : buttons)
        EXPECT_THAT(d.image(b.image),
                    Has({{"x", b.x}, {"y", b.y}, {"z", 5}, {"actions", b.actions}}));
    EXPECT_THAT(d.find("type", "LayerColor"),
                Has({{"x", 0}, {"y", 1154}, {"z", 100}, {"width", 768}, {"height", 1024}}));

    // Input live, the title still shut.
    Dump live = run.dump("live");
    EXPECT_THAT(live.image("Ms_title.png"),
                Has({{"x", 256}, {"y", 1000}, {"opacity", 254}, {"actions", 2}}));
    EXPECT_THAT(live.image("MS_play-button.png"), At(411, 254));

    // The music switch, the background and back.
    const std::string sound = live.image("Sound-On.png").tapPoint();
    // Both taps use the point read from Sound-On.png, although the first tap swaps the image to
    // Sound-OFF.png, so the button has to stay in the same place. The second spent in the
    // background still counts on the session clock.
    run.play("tap " + sound + "\ndump off\nbackground\nadvance 1\nforeground\nadvance 0.6\n" +
             "dump back\ntap " + sound + "\nbackground\nforeground\nadvance 4.4\ndump on\n");
    Dump off = run.dump("off");
    EXPECT_EQ(off.global("Music"), 0);
    EXPECT_THAT(off.image("Sound-OFF.png"), Has({{"opacity", 254}}));
    // The window opens just before the tap at 9.05 s. The absence of an effect.volume call shows
    // that the switch mutes the music alone.
    EXPECT_THAT(off.audio().from(seconds(9.04)).ops(), ElementsAre("effect.play", "music.volume"));
    EXPECT_THAT(off.audio().from(seconds(9.04)).volumes(), ElementsAre("0.0"));

    // Starting at 9.06 s leaves out the tap's own two calls, so only the trip to the background
    // and back remains. With the music switched off, no volume is raised again within the 0.6 s
    // after the return.
    const Timeline away = run.dump("back").audio().from(seconds(9.06));
    EXPECT_THAT(away.ops(), ElementsAre("music.pause", "effect.pauseAll", "music.volume",
                                        "effect.volume", "music.resume", "effect.resumeAll"));
    EXPECT_THAT(away.volumes(), ElementsAre("quiet", "quiet"));

    Dump on = run.dump("on");
    EXPECT_EQ(on.global("Music"), 1);
    // The second tap comes after 9.05 + 1 + 0.6 = 10.65 s plus the first tap's own time, so this
    // start keeps the earlier calls out. The tap makes the first two calls and the trip the other
    // eight. The restored volumes come last, after the resume, so the 4.4 s wait must be long
    // enough to catch them.
    const Timeline t = on.audio().from(seconds(10.66));
    EXPECT_THAT(t.ops(),
                ElementsAre("effect.play", "music.volume", "music.pause", "effect.pauseAll",
                            "music.volume", "effect.volume", "music.resume", "effect.resumeAll",
                            "music.volume", "effect.volume"));
    // The switch restores the music only; the return both.
    EXPECT_THAT(t.volumes(), ElementsAre("1.0", "quiet", "quiet", "1.0", "1.0"));
    // The clock reads about 9.05 + 1 + 0.6 + 4.4 = 15.05 s here. Less the 1 s away and the 7 s
    // before the menu, that is 7.05 s of play, just past the opening time.
    Node title = on.image("Ms_title.png");
    EXPECT_THAT(title, Has({{"opacity", 255}})) << "open after 7 s of play on the menu";

    // The title speaks (time away stood still), then the back key.
    run.play("tap " + title.tapPoint() + "\ndump title\nkey back\nadvance 1\ndump never\n");
    Dump spoke = run.dump("title");
    EXPECT_THAT(spoke.audio().from(seconds(15)).files(), ElementsAre("main screen title.mp3"));
    EXPECT_THAT(spoke.image("Ms_title.png"), Has({{"opacity", 254}})) << "shut while it speaks";
    Dump end = run.now("end");
    // Nothing advances the clock between the title dump and the key, so the times match exactly;
    // had the script gone on, the next advance would have added a second.
    EXPECT_EQ(end.time(), spoke.time()) << "the back key ends the run at once";
    EXPECT_FALSE(run.hasDump("never")) << "the run went on after the back key";
    EXPECT_THAT(end.image("MS_background.png"), Has({{"actions", 1}}));
}

// The popup layer holds the panel; the progress overlay its background.
Node popupOf(const Dump& d) {
    // The parent's scaleX tells whether the popup shows, 1 for open and 0 for shut. The panel
    // stays in the tree either way, so this lookup also works after a dismiss.
    return d.image("Videopoup.png").parent();
}
Node progressOf(const Dump& d) {
    return d.image("Loadingbg.png").parent();
}
Node badgeOf(const Dump& d, const std::string& card) {
    std::vector<Node> c = d.image(card).children();
    if (c.empty()) {
        // A fatal assertion cannot be used in a function that returns a value, so this records the
        // failure and returns an empty node, which also keeps c[0] from being read on an empty
        // list.
        ADD_FAILURE() << d.stage() << ": " << card << " has no badge";
        return {};
    }
    EXPECT_EQ(c[0].image(), "video-button.png");
    return c[0];
}

TEST(ShellPopup, DismissKeepsTheLockAFailedVideoStillUnlocksAndTheCardWaits) {
    HarnessOptions o = options("LevelScreen");
    o.videoFails = true;
    Session run(o);
    run.play(mapToCard(3) + "advance 1\ndump page\n");
    // The points are read from dumps before the long script is built, so the card and both popup
    // buttons must stay where they were for the later taps to land.
    const std::string card = run.dump("page").image("Level3.png").tapPoint();
    run.play("tap " + card + "\ndump popup\n");
    Dump popup = run.dump("popup");
    const std::string watch = popup.image("VideoButton1.png").tapPoint();
    const std::string dismiss = popup.image("VideoButton2.png").tapPoint();
    // The card is tapped twice more here: after the dismiss it opens the popup again, and after
    // the unlock it starts the level.
    run.play("tap " + dismiss + "\nadvance 0.5\ndump dismissed\ntap " + card + "\ndump again\n" +
             "tap " + watch + "\nadvance 1.5\ndump watched\ntap " + card +
             "\nadvance 8.25\ndump redirect\n");

    EXPECT_THAT(popupOf(popup), Has({{"scaleX", 1}, {"z", 20}}));
    EXPECT_THAT(progressOf(popup), Has({{"scaleX", 0}}));
    // The level is already set when the popup opens, before any unlock, and a dismiss leaves it at
    // 3.
    EXPECT_EQ(popup.level(), 3);

    Dump dismissed = run.dump("dismissed");
    EXPECT_THAT(popupOf(dismissed), Has({{"scaleX", 0}}));
    EXPECT_THAT(badgeOf(dismissed, "Level3.png"), Has({{"opacity", 255}}));
    EXPECT_FALSE(dismissed.hasStore("VideoLock_1")) << "dismiss keeps the lock";
    EXPECT_FALSE(dismissed.host().has("method", "ShowRewardedVideo"));
    EXPECT_EQ(dismissed.level(), 3);

    EXPECT_THAT(popupOf(run.dump("again")), Has({{"scaleX", 1}}));

    Dump watched = run.dump("watched");
    EXPECT_THAT(popupOf(watched), Has({{"scaleX", 0}}));
    EXPECT_THAT(progressOf(watched), Has({{"scaleX", 0}}));
    EXPECT_THAT(badgeOf(watched, "Level3.png"), Has({{"opacity", 0}}));
    EXPECT_EQ(watched.store("VideoLock_1"), true) << "a failed video still unlocks";
    EXPECT_EQ(watched.store("RewardedVideoAdStatus"), false);
    EXPECT_EQ(watched.store("isVideoCompleted"), false);
    EXPECT_EQ(watched.scene(), "LevelScreen");

    Dump end = run.now("end");
    // This is the first sparkle of the run. Its time, 1.5 s after the video call, matches the wait
    // before the card's last tap, so neither the video nor the unlock started the level.
    const Time started = end.audio().timeOf("file", "sparkle.mp3", 0);
    const Time near = seconds(0.05);
    EXPECT_THAT(started,
                Within(end.host().timeOf("method", "ShowRewardedVideo") + seconds(1.5), near))
        << "the card's next tap starts the level";
    // Occurrences count from 0, so this is the second such call.
    EXPECT_THAT(end.host().timeOf("method", "hide_banner_rect", 1),
                Within(started + seconds(7.7), near))
        << "progress full";
    // The 7.7 s of progress plus a 0.5 s pause give 8.2 s, which is why the script waits 8.25 s
    // before the redirect dump.
    EXPECT_THAT(end.host().timeOf("method", "loadInterstitialAd", 1),
                Within(started + seconds(8.2), near))
        << "LevelRedirect";
    Dump redirect = run.dump("redirect");
    EXPECT_EQ(redirect.scene(), "CardView");
    EXPECT_EQ(redirect.level(), 3);
}

TEST(ShellUnlock, AnUnlockLastsIntoTheNextRunAndTheBackKeyLeadsOut) {
    HarnessOptions o = options("LevelScreen");
    o.storePath = outDir() + "/store.json";
    {
        // The inner scope destroys the first session before the second one opens the same store
        // file.
        Session run(o);
        run.play(mapToCard(3) + "advance 1\ndump page\n");
        run.play("tap " + run.dump("page").image("Level3.png").tapPoint() + "\ndump popup\n");
        Dump popup = run.dump("popup");
        EXPECT_EQ(popup.level(), 3);
        run.play("tap " + popup.image("VideoButton1.png").tapPoint() + "\nadvance 1.5\n");
        Dump d = run.now("watched");
        EXPECT_EQ(d.store("VideoLock_1"), true) << "unlocked at the watch tap";
        EXPECT_EQ(d.store("RewardedVideoAdStatus"), true) << "the host's report is stored";
        EXPECT_EQ(d.store("isVideoCompleted"), true);
        EXPECT_TRUE(d.host().has("method", "ShowRewardedVideo"));
        EXPECT_EQ(d.scene(), "LevelScreen");
    }
    Session run(o);
    run.play(
        "advance 2.1\ndump again\nkey back\nadvance 2.6\ndump menu\nkey back\nadvance 5\n"
        "dump never\n");
    Dump again = run.dump("again");
    EXPECT_THAT(badgeOf(again, "Level3.png"), Has({{"opacity", 0}})) << "level 3 in the next run";
    // Level 6 is the control: watching one video must clear only the lock of the card that was
    // tapped.
    EXPECT_THAT(badgeOf(again, "Level6.png"), Has({{"opacity", 255}})) << "level 6 still locked";
    EXPECT_EQ(run.dump("menu").scene(), "MainScreen");
    EXPECT_FALSE(run.hasDump("never")) << "the script went on after the back key ended the app";
    // 2.1 + 2.6 = 4.7 s, the moment of the second back key; the 5 s advance after it never runs.
    // The first back key only leads from the map to the menu.
    EXPECT_THAT(run.now().time(), Within(seconds(4.7), seconds(0.05)))
        << "the app ended at the back key";
}

}  // namespace
}  // namespace accept
