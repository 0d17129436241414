// Launch, splash and main menu from the player's side: what launch writes,
// starts and asks for, the splash's seven seconds, the menu as built and
// animated, each of its buttons with its sound, host call and input hold,
// the music switch across the background and back, the play button's
// loading and the map, the menu rebuilt with the music off, and the back
// key. Around them the shared helpers: the tap bounce taken from a moving
// scale, the praise after a sparkle and the celebration's flower fall. Every
// moment is planned in frames (60 a second).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tests/accept/Play.h"

namespace accept {
namespace {

using testing::ElementsAre;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;

// Design-frame points of the menu's buttons in portrait: the layer is
// squeezed to 0.8 about the frame's middle, so y becomes 102.4 + 0.8 y.
const std::string kSound = "250 224";
// The points are worked from the nodes' own places checked below, with fractions dropped: a button
// at y 163 gives 102.4 + 130.4 = 232.8, tapped at 232. Moving a button in the menu means moving
// its point here too.
const std::string kMore = "581 232";
const std::string kRate = "414 160";
const std::string kPolicy = "675 906";
const std::string kTitle = "256 902";
const std::string kPlay = "411 305";

// Counts over the whole log up to the dump, so zero means no earlier tap got through either, not
// just the latest one.
size_t touchEnds(const Dump& d) {
    return d.logMatching("touch end [0-9]+: [0-9.-]+, [0-9.-]+").size();
}

// One trip to the background and back with the music off, in the order logged. With the music on,
// two more volume entries follow, and the tests append those to a copy of this list.
const Strings kAwayAndBack = {"music.pause",   "effect.pauseAll", "music.volume",
                              "effect.volume", "music.resume",    "effect.resumeAll"};

// One long session serves all the tests of this fixture. They read named dumps of moments already
// played, so their own order does not matter, but a change to the plan can move what several of
// them expect.
class Startup : public testing::Test {
  protected:
    // The plan is one chain: a tap that is heard sets the hold that the next tap must miss or
    // clear, and the music state carries on to the rebuilt menu. Most dumps sit a frame or two
    // either side of a boundary. The splash ends at 7 x 60 = 420, so 419 still shows it and 421
    // shows the menu; a play tap at 1060 brings the map at 1480, hence 1479 and 1481.
    static void SetUpTestSuite() {
        Plan p;
        p.at(frames(6), "dump splash")
            .at(frames(60), "tap 384 512")
            .at(frames(180), "key back")
            .at(frames(419), "dump pre-menu")
            .at(frames(421), "dump built")
            .at(frames(444), "dump pulse")   // the second pulse step's end
            .at(frames(468), "dump jumped")  // the jumps and the play pulse's first turn
            .at(frames(538), "tap " + kSound + "\nkey back\ndump deaf")  // input comes at 540
            .at(frames(546), "tap " + kSound + "\ndump off")
            .at(frames(560), "tap " + kSound)  // within the half second: no second switch
            .at(frames(575), "dump fading")
            .at(frames(577), "dump faded")
            .at(frames(580), "background\nforeground\ndump away-off")
            .at(frames(600), "tap " + kSound + "\ndump on")
            .at(frames(604), "background\nforeground\ndump away-on")
            .at(frames(620), "tap " + kMore)
            .at(frames(630), "tap " + kRate + "\nkey back")  // input held till 650
            .at(frames(632), "dump bounce-top")
            .at(frames(645), "dump bounce-end")
            .at(frames(652), "tap " + kRate)
            .at(frames(684), "tap " + kPolicy + "\ndump hosts")  // 2 frames after the rate hold
            .at(frames(838), "tap " + kTitle)                    // the title opens at 840
            .at(frames(842), "dump title-open")
            .at(frames(846), "tap " + kTitle + "\ndump title-tapped")
            .at(frames(1024), "dump title-shut")
            .at(frames(1028), "dump title-again")
            .at(frames(1040), "tap " + kSound)  // music off for the menu's rebuild
            .at(frames(1060), "tap " + kPlay + "\ndump loading")
            .at(frames(1150), "tap " + kSound + "\nkey back")
            .at(frames(1178), "tap " + kPlay)  // input is back at 1180
            .at(frames(1182), "tap " + kPlay + "\ndump loading-twice")
            .at(frames(1479), "dump pre-map")
            .at(frames(1481), "dump map")
            .at(frames(1603), "key back")  // the map's back key after its 2-s delay
            .at(frames(1640), "dump rebuilt")
            .at(frames(1720), "key back")  // the new menu's input comes at 1723
            .at(frames(1726), "key back")
            .at(frames(1740), "dump never");
        run_ = new Session();
        // The whole plan is played here, before the first test body runs. The last back key ends
        // the game within it, so no test can play further in this session.
        run_->play(p.text());
    }
    // The session is owned by the raw pointer, so it is freed once here, after the last test of
    // the fixture.
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    static Dump dump(const std::string& name) { return run_->dump(name); }
    static Session* run_;
};
Session* Startup::run_ = nullptr;

TEST_F(Startup, LaunchWritesStartsAndAsksFor) {
    Dump d = dump("splash");
    EXPECT_EQ(d.scene(), "SplashScreen");
    EXPECT_THAT(d.host().methods(), ElementsAre("loadInterstitialAd"));
    EXPECT_THAT(d.host().times(), ElementsAre(seconds(0)));
    EXPECT_EQ(d.store("AdScaleRatio"), 1.0);
    EXPECT_EQ(d.store("isAdLoaded"), false);
    EXPECT_THAT(d.audio().ops(), ElementsAre("music.play"));
    EXPECT_THAT(d.audio().files(), ElementsAre("BackGround.mp3"));
    EXPECT_THAT(d.audio().values("loop"), ElementsAre("true"));
    const std::pair<const char*, int> globals[] = {
        {"Music", 1},
        {"whichLevel", 0},
        {"SFX", 0},
        {"WhichHairTouch", 0},
        {"WhichBlushTouch", 0},
        {"WhichEyeShadowTouch", 0},
        {"WhichEyeLashTouch", 0},
        {"WhichLipstickTouch", 0},
        {"WhichEyeBallTouch", 0},
        {"WhichNecklaceTouch", 0},
        {"WhichEaringTouch", 0},
        {"WhichDressTouch", 0},
        {"WhichBindiTouch", 0},
        {"WhichNoseRingTouch", 0},
    };
    for (const auto& [name, want] : globals)
        EXPECT_EQ(d.global(name), want) << name << " at launch";
    // Checked apart from the table because this value is a boolean, and nlohmann's json does not
    // hold true equal to the number 1.
    EXPECT_EQ(d.global("isIphone5"), true);
    // An assert rather than an expect, since the next line reads the first log entry and must not
    // run on an empty log.
    ASSERT_FALSE(d.log().empty());
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check.
    EXPECT_EQ(d.log()[0].rfind("main: ", 0), 0u) << "the entry point's line: " << d.log()[0];
    EXPECT_THAT(d.byClass("SplashScreen"),
                Has({{"scaleX", 1}, {"scaleY", 0.8}, {"width", 768}, {"height", 1024}}));
    EXPECT_THAT(d.image("splash-screen.png"),
                Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleX", 1}, {"scaleY", 1}}));
}

// The plan taps at frame 60 and presses back at frame 180. Neither may leave a touch end in the
// log or move the scene on before frame 420.
TEST_F(Startup, TheSplashTakesNothingAndLastsSevenSeconds) {
    Dump pre = dump("pre-menu");
    EXPECT_EQ(pre.scene(), "SplashScreen");
    EXPECT_EQ(touchEnds(pre), 0u);
    Dump d = dump("built");
    EXPECT_EQ(d.scene(), "MainScreen");
    EXPECT_EQ(d.count("class", "SplashScreen"), 0u) << "the splash is gone at once";
    EXPECT_EQ(d.level(), 1);
    EXPECT_EQ(d.audio().timeOf("op", "music.stop"), frames(420));
    // Cut a little before the change, at frame 419.4, so that the splash's own music start is left
    // out and whatever the menu does on frame 420 is kept.
    const Timeline menu = d.audio().from(seconds(6.99));
    EXPECT_THAT(menu.ops(), ElementsAre("music.stop", "music.play", "music.volume"));
    EXPECT_THAT(menu.files(), ElementsAre("mainmusic-4.mp3"));
    EXPECT_THAT(menu.values("loop"), ElementsAre("true"));
    EXPECT_THAT(menu.volumes(), ElementsAre("1.0"));
    EXPECT_THAT(d.host().from(seconds(6.99)).methods(),
                ElementsAre("hide_banner_rect", "showAd", "hide_banner_rect", "showAd"));
}

// Taken at frame 421, a single frame after the menu appears, so places and scales are still close
// to their starting values. The action counts show which nodes have animations running from the
// start.
TEST_F(Startup, TheMenuAsBuilt) {
    Dump d = dump("built");
    EXPECT_THAT(d.byClass("MainScreen"), Has({{"scaleX", 1}, {"scaleY", 0.8}}));
    EXPECT_THAT(d.image("MS_background.png"),
                Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleX", 1}, {"scaleY", 1.32}}));
    EXPECT_THAT(d.image("MS_Character1_Item1.png"),
                Has({{"x", 416}, {"y", 280}, {"z", 3}, {"scaleX", 1}, {"scaleY", 1}}));
    const struct {
        const char* image;
        double x, y;
    } eyes[] = {{"Men_Eb.png", 622, 840}, {"Girl-Eb.png", 318, 816}};
    // After one of the six frames of a 0.1-s fade, opacity is about 255 / 6 = 42.5, hence 42 with
    // a tolerance of 3. The eyes' places are relative to the character image, which the parent
    // check pins down.
    for (const auto& e : eyes) {
        Node n = d.image(e.image);
        EXPECT_THAT(n, Has({{"x", e.x}, {"y", e.y}, {"z", 0}, {"scaleX", 1}, {"actions", 1}}));
        EXPECT_NEAR(n.opacity(), 42, 3) << n.name() << " a frame into its 0.1-s fade-in";
        EXPECT_EQ(n.parent().image(), "MS_Character1_Item1.png") << n.name();
    }
    // An opacity of 254 marks a button that is shut and 255 one that is open; the eye cannot tell
    // them apart. The title starts shut, while the four buttons below start at 255.
    EXPECT_THAT(d.image("Ms_title.png"),
                Has({{"z", 4}, {"scaleX", 1}, {"opacity", 254}, {"actions", 2}}));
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
        EXPECT_THAT(d.image(b.image), Has({{"x", b.x},
                                           {"y", b.y},
                                           {"z", 5},
                                           {"scaleX", 1},
                                           {"opacity", 255},
                                           {"actions", b.actions}}));
    // The black band starts 130 above the frame's top edge: 1024 + 130 = 1154. The landscape test
    // finds the same gap with 768 + 130 = 898.
    Node band = d.find("type", "LayerColor");
    EXPECT_THAT(band, Has({{"x", 0},
                           {"y", 1154},
                           {"z", 100},
                           {"width", 768},
                           {"height", 1024},
                           {"opacity", 255},
                           {"color", nlohmann::json::array({0, 0, 0})}}));
}

// Both dumps are timed from the menu's start at frame 420: 444 is 0.4 s in and 468 is 0.8 s in.
// Scales and angles get a tolerance because they are read from moving actions.
TEST_F(Startup, TitleAndPlayPulseBlinkAndJump) {
    Dump pulse = dump("pulse");
    EXPECT_NEAR(pulse.image("Ms_title.png").scaleX(), 1.2, 0.02) << "title pulse at 7.4 s";
    EXPECT_NEAR(pulse.image("MS_play-button.png").scaleX(), 1.1, 0.02) << "play pulse at 7.4 s";
    for (const char* e : {"Men_Eb.png", "Girl-Eb.png"})
        EXPECT_THAT(pulse.image(e), Has({{"opacity", 0}, {"actions", 1}}));
    Dump d = dump("jumped");
    Node title = d.image("Ms_title.png");
    // The title and the play button must be back at their resting places here, as the tap points
    // at the top of the file are worked from these coordinates.
    EXPECT_THAT(title, At(256, 1000));
    EXPECT_NEAR(title.scaleX(), 1.2, 0.02) << "title pulse at 7.8 s";
    Node play = d.image("MS_play-button.png");
    EXPECT_THAT(play, At(411, 254));
    EXPECT_NEAR(play.rotation(), -5, 0.5) << "play turned to -5";
    // Only a bound is checked, not an angle, so the test does not depend on where in the wobble
    // the dump falls.
    for (const char* i : {"more-appss.png", "rate-us.png"})
        EXPECT_LE(std::abs(d.image(i).rotation()), 5) << i << " wobbles past 5 degrees";
}

// The menu comes at frame 420 and its input 120 frames later, at 540. The tap and the back key at
// 538 must therefore leave no trace in the music switch, the log or the audio.
TEST_F(Startup, NoInputForTheFirstTwoSeconds) {
    Dump d = dump("deaf");
    EXPECT_EQ(d.global("Music"), 1);
    EXPECT_EQ(touchEnds(d), 0u);
    // 8.9 s is frame 534, four frames before the early tap, so a sound from that tap would be
    // caught.
    EXPECT_THAT(d.audio().from(seconds(8.9)).files(), IsEmpty());
}

// The tap at frame 546 holds the button for 30 frames, until 576. The tap at 560 falls inside the
// hold and must not switch the music back; the dumps at 575 and 577 stand on either side of its
// end.
TEST_F(Startup, TheSoundButton) {
    Dump off = dump("off");
    EXPECT_EQ(off.global("Music"), 0);
    EXPECT_THAT(off.image("Sound-OFF.png"), Has({{"opacity", 254}, {"actions", 3}}));
    const Timeline tap = off.audio().from(frames(546));
    EXPECT_THAT(tap.ops(), ElementsAre("effect.play", "music.volume"));
    EXPECT_THAT(tap.files(), ElementsAre("buttonup.mp3"));
    EXPECT_THAT(tap.volumes(), ElementsAre("0.0"));
    // The log gives the touch in the layer's own coordinates, which undoes the squeeze: (224 -
    // 102.4) / 0.8 = 152, the button's y as built.
    EXPECT_TRUE(off.hasLog("touch end 0: 250.00, 152.00"));

    Dump fading = dump("fading");
    EXPECT_EQ(fading.global("Music"), 0) << "a second tap within 0.5 s";
    EXPECT_THAT(fading.audio().from(frames(560)).ops(), IsEmpty());
    // The fade runs from 254 to 255 and so cannot be seen. It works as a timer: the button reads
    // as open only once the fade has ended.
    EXPECT_LT(fading.image("Sound-OFF.png").opacity(), 255)
        << "open before its 0.5-s fade-in ended";
    EXPECT_THAT(dump("faded").image("Sound-OFF.png"), Has({{"opacity", 255}}));
}

// The trip at frame 580 happens with the music off and the one at 604 after it is switched on
// again, so the same six steps can be compared in both states.
TEST_F(Startup, TheBackgroundAndBackWithTheMusicOffThenOn) {
    const Timeline off = dump("away-off").audio().from(frames(580));
    EXPECT_EQ(off.ops(), kAwayAndBack);
    // With the music off, nothing may raise the volumes after the return. Any further volume entry
    // would show up in this list.
    EXPECT_THAT(off.volumes(), ElementsAre("quiet", "quiet"));

    Dump on = dump("on");
    EXPECT_EQ(on.global("Music"), 1);
    EXPECT_THAT(on.image("Sound-On.png"), Has({{"opacity", 254}}));
    const Timeline tap = on.audio().from(frames(600));
    EXPECT_THAT(tap.ops(), ElementsAre("effect.play", "music.volume"));
    EXPECT_THAT(tap.files(), ElementsAre("buttonup.mp3"));
    EXPECT_THAT(tap.volumes(), ElementsAre("1.0")) << "music on restores only the music";

    const Timeline away = dump("away-on").audio().from(frames(604));
    Strings want = kAwayAndBack;
    // With the music on, both volumes are put back to full after the resume steps, so the expected
    // list is the common one plus two entries.
    want.insert(want.end(), {"music.volume", "effect.volume"});
    EXPECT_EQ(away.ops(), want);
    EXPECT_THAT(away.volumes(), ElementsAre("quiet", "quiet", "1.0", "1.0"));
}

// The more-games tap at frame 620 holds input for 30 frames, so the rate tap at 630 is lost and
// the one at 652 is heard. That one holds input until 682, which the privacy tap at 684 just
// clears.
TEST_F(Startup, MoreGamesRateAndPrivacy) {
    // Frame 632 is 12 frames after the tap, at the top of the bounce. By 645 it has come down
    // again, and the one action left is the button's own, as when the menu was built.
    EXPECT_NEAR(dump("bounce-top").image("more-appss.png").scaleX(), 1.1, 0.01);
    EXPECT_THAT(dump("bounce-end").image("more-appss.png"), Has({{"scaleX", 1}, {"actions", 1}}));
    Dump d = dump("hosts");
    // 10.3 s is frame 618, just before the first of the three taps, so host calls made while the
    // menu was built stay out of the list.
    EXPECT_THAT(d.host().from(seconds(10.3)).methods(),
                ElementsAre("openURL", "RateUs", "openPrivacyPolicy"));
    EXPECT_EQ(d.host().timeOf("method", "openURL"), frames(620));
    EXPECT_EQ(d.host().timeOf("method", "RateUs"), frames(652));
    EXPECT_EQ(d.host().timeOf("method", "openPrivacyPolicy"), frames(684));
    // The rate tap and the back key in the hold are lost.
    EXPECT_THAT(d.audio().from(seconds(10.3)).files(),
                ElementsAre("More apps.mp3", "rate us.mp3", "buttonup.mp3", "buttonup.mp3"));
    EXPECT_EQ(d.audio().timeOf("file", "rate us.mp3"), frames(652));
    EXPECT_EQ(d.scene(), "MainScreen");
}

// The title opens 420 frames after the menu, at 840, so the tap at 838 is lost and the one at 846
// is heard. Three seconds shut then run to 846 + 180 = 1026, between the dumps at 1024 and 1028.
TEST_F(Startup, TheTitleIsShutForSevenSecondsThenSpeaksAndShutsForThree) {
    Dump open = dump("title-open");
    EXPECT_THAT(open.image("Ms_title.png"), Has({{"opacity", 255}}));
    // The cut at 13.9 s, frame 834, takes in the early tap at 838, so an empty list proves that
    // tap silent.
    EXPECT_THAT(open.audio().from(seconds(13.9)).files(), IsEmpty()) << "a tap before it opened";
    Dump tapped = dump("title-tapped");
    EXPECT_THAT(tapped.image("Ms_title.png"), Has({{"opacity", 254}}));
    EXPECT_THAT(tapped.audio().from(frames(846)).files(), ElementsAre("main screen title.mp3"));
    EXPECT_THAT(dump("title-shut").image("Ms_title.png"), Has({{"opacity", 254}}));
    EXPECT_THAT(dump("title-again").image("Ms_title.png"), Has({{"opacity", 255}}));
}

// The first tap at frame 1060 holds input until 1180 and brings the map at 1480. A second tap at
// 1182 is heard and adds its own overlay and particle, yet the map still comes on the first tap's
// time.
TEST_F(Startup, PlaySparklesShowsTheOverlayForSevenSecondsThenTheMap) {
    Dump d = dump("loading");
    EXPECT_THAT(d.audio().from(frames(1060)).files(), ElementsAre("sparkle.mp3"));
    EXPECT_THAT(d.host().from(seconds(17.66)).methods(),
                ElementsAre("hide_banner", "showAd_rect", "hide_banner", "showAd_rect"));
    EXPECT_FALSE(d.host().has("method", "ShowInterstitialAd"));

    Dump twice = dump("loading-twice");
    EXPECT_EQ(twice.scene(), "MainScreen");
    // Taps and the key in the 2-s hold are lost, the one after is heard.
    EXPECT_THAT(twice.audio().from(seconds(17.7)).files(), ElementsAre("sparkle.mp3"));
    // The index counts from 0, so 1 asks for the second sparkle of the run. The first was at frame
    // 1060.
    EXPECT_EQ(twice.audio().timeOf("file", "sparkle.mp3", 1), frames(1182));
    const auto overlays = twice.all("class", "LoadingScreen");
    EXPECT_EQ(overlays.size(), 2u);
    for (const Node& o : overlays)
        EXPECT_THAT(o, Has({{"z", 100}, {"tag", 1}}));
    const auto parts = twice.all("file", "ToolCompleteParticle.plist");
    // The first tap's particle is still in the tree two seconds later, which is why two are found.
    EXPECT_EQ(parts.size(), 2u) << "a particle a tap";
    for (const Node& p : parts)
        EXPECT_THAT(p, Has({{"x", 411}, {"y", 254}, {"z", 1000}}));
    EXPECT_THAT(twice.image("MS_play-button.png"), Has({{"actions", 3}}));

    EXPECT_EQ(dump("pre-map").scene(), "MainScreen");
    Dump map = dump("map");
    EXPECT_EQ(map.scene(), "LevelScreen");
    // A fade would keep both scenes in the tree for a while. One frame after the change, only the
    // map may be there.
    EXPECT_EQ(map.count("class", "MainScreen"), 0u) << "no fade into the map";
}

// The music was switched off at frame 1040. The sound tap at 1150 fell into the play button's
// hold; had it been heard, the menu rebuilt at 1603 would show the music on.
TEST_F(Startup, TheMenuRebuiltWithTheMusicOff) {
    Dump d = dump("rebuilt");
    EXPECT_EQ(d.scene(), "MainScreen");
    EXPECT_EQ(d.level(), 1);
    EXPECT_THAT(d.image("Sound-OFF.png"), At(250, 152));
    EXPECT_EQ(d.count("image", "Sound-On.png"), 0u);
    const Timeline t = d.audio().from(frames(1603));
    EXPECT_THAT(t.ops(), ElementsAre("music.stop", "music.play", "music.volume"));
    EXPECT_THAT(t.files(), ElementsAre("mainmusic-4.mp3"));
    EXPECT_THAT(t.volumes(), ElementsAre("0.0")) << "music started, then silenced";
}

// The menu rebuilt at frame 1603 takes input from 1723, so the key at 1720 is ignored and the one
// at 1726 ends the game.
TEST_F(Startup, TheBackKeyIsIgnoredForTwoSecondsThenEndsTheGameAtOnce) {
    // Reads the state in which the run stopped, not a planned dump. Its time proves that the game
    // ended on the frame of the key.
    Dump end = run_->now("end");
    EXPECT_EQ(end.time(), frames(1726));
    EXPECT_TRUE(run_->harness().ended());
    EXPECT_THAT(end.image("MS_background.png"), Has({{"actions", 1}}));
    EXPECT_FALSE(run_->hasDump("never")) << "the run went on after the back key";
}

// In landscape the squeeze is across instead of down, so x becomes 512 + 0.8 (x - 512) and y
// stays. The sound button at 250, 152 is therefore tapped at 302, 152: 512 - 209.6 = 302.4.
TEST(StartupWindow, LandscapeGetsTheWideFrame) {
    HarnessOptions o = options();
    o.window = {1024, 768};
    Session run(o);
    run.play(Plan()
                 .at(frames(6), "dump splash")
                 .at(frames(421), "dump built")
                 .at(frames(546), "tap 302 152\ndump off")
                 .text());
    Dump splash = run.dump("splash");
    EXPECT_THAT(splash.byClass("SplashScreen"),
                Has({{"scaleX", 1}, {"scaleY", 0.8}, {"width", 1024}, {"height", 768}}));
    EXPECT_THAT(splash.image("splash-screen.png"), Has({{"x", 512}, {"y", 384}, {"z", 0}}));
    Dump built = run.dump("built");
    EXPECT_THAT(built.byClass("MainScreen"),
                Has({{"scaleX", 0.8}, {"scaleY", 1}, {"width", 1024}, {"height", 768}}));
    EXPECT_THAT(built.image("MS_background.png"), Has({{"x", 512}, {"y", 384}, {"scaleY", 1.32}}));
    // The character keeps its portrait coordinates and is not moved to the wide frame's middle,
    // unlike the background.
    EXPECT_THAT(built.image("MS_Character1_Item1.png"), At(416, 280));
    EXPECT_THAT(built.find("type", "LayerColor"),
                Has({{"x", 0}, {"y", 898}, {"width", 1024}, {"height", 768}, {"z", 100}}));
    EXPECT_EQ(run.dump("off").global("Music"), 0) << "the sound button in landscape";
}

// With equal sides neither orientation is wider, so this fixes how the tie is settled: an 800 by
// 800 window gets the 768 by 1024 frame.
TEST(StartupWindow, ASquareWindowIsPortrait) {
    HarnessOptions o = options();
    o.window = {800, 800};
    Session run(o);
    // 7.1 s is frame 426, just after the menu replaces the splash, so the black band is already
    // there to check.
    run.play("advance 7.1\n");
    Dump d = run.now();
    EXPECT_THAT(d.tree(), Has({{"width", 768}, {"height", 1024}}));
    EXPECT_THAT(d.find("type", "LayerColor"), Has({{"y", 1154}, {"width", 768}}));
}

// Two sessions share one store file. The first leaves it with values that differ from the launch
// values, so the second can show that launch writes them afresh.
TEST(StartupStore, LaunchRewritesTheKeysAndNeverKeepsMusic) {
    const std::string store = outDir() + "/store.json";
    HarnessOptions o = options();
    o.storePath = store;
    {
        Session run(o);
        run.play(Plan()
                     .at(frames(30), "host scaleView 0.9")
                     .at(frames(90), "dump scaled")
                     .at(frames(546), "tap " + kSound + "\ndump off")
                     .text());
        Dump scaled = run.dump("scaled");
        EXPECT_NEAR(scaled.store("AdScaleRatio").get<double>(), 0.9, 0.001);
        EXPECT_EQ(scaled.store("isAdLoaded"), true);
        EXPECT_EQ(run.dump("off").global("Music"), 0) << "music off before the relaunch";
    }
    // The first session has gone out of scope by now, so this one launches on the file that it
    // left behind.
    Session run(o);
    run.play(Plan()
                 .at(frames(6), "dump relaunch")
                 .at(frames(60), "background")
                 .at(frames(360), "foreground")  // 5 s away: the splash's clock stood still
                 .at(frames(719), "dump away-splash")
                 .at(frames(721), "dump away-menu")
                 .text());
    Dump d = run.dump("relaunch");
    EXPECT_EQ(d.store("AdScaleRatio"), 1.0);
    EXPECT_EQ(d.store("isAdLoaded"), false);
    EXPECT_EQ(d.global("Music"), 1) << "Music on at every launch";
    EXPECT_THAT(d.audio().files(), ElementsAre("BackGround.mp3"));
    std::ifstream in(store);
    std::stringstream kept;
    kept << in.rdbuf();
    // Searches the raw text of the file, so the key would be found at any depth. The text is
    // printed on failure.
    EXPECT_EQ(kept.str().find("Music"), std::string::npos) << kept.str();
    EXPECT_EQ(run.dump("away-splash").scene(), "SplashScreen");
    Dump menu = run.dump("away-menu");
    EXPECT_EQ(menu.scene(), "MainScreen");
    // The trip away during the splash ends with both volumes restored, as the music is on. The
    // menu's stop, start and volume then follow in the same list.
    Strings want = kAwayAndBack;
    want.insert(want.end(),
                {"music.volume", "effect.volume", "music.stop", "music.play", "music.volume"});
    EXPECT_EQ(menu.audio().from(frames(60)).ops(), want) << "away during the splash";
    // 60 frames of splash before the pause and 360 after it make the 420 needed. With 300 frames
    // away, the menu comes at 60 + 300 + 360 = 720.
    EXPECT_EQ(menu.audio().timeOf("op", "music.stop"), frames(720))
        << "the menu comes after 7 s of play";
}

// A level card's sparkle: the tracked sound stopped (id 0 before any), then a
// praise from the six, or nothing and SFX kept. Paging first tracks the
// arrow's sound, which the praise then stops.
TEST(StartupHelpers, APraiseOrSilenceAfterACardsSparkle) {
    // Which praise a seed gives is left open; it need only be one of these six.
    const Strings praises = {"fantastic.mp3", "Good Job.mp3",   "Nice.mp3",
                             "Osm.mp3",       "verry good.mp3", "well done.mp3"};
    // The seeds are picked so that the runs reach both outcomes. A change in how random numbers
    // are drawn may call for other seeds.
    const struct {
        uint32_t seed;
        bool paged;
    } runs[] = {{1, false}, {2, false}, {3, false}, {1, true}, {3, true}};
    std::set<std::string> seen;
    for (const auto& r : runs) {
        SCOPED_TRACE("seed " + std::to_string(r.seed) + (r.paged ? ", paged" : ""));
        HarnessOptions o = options("LevelScreen");
        o.seed = r.seed;
        Session run(o);
        run.play(r.paged
                     ? Plan().at(frames(126), "tap 711 512").at(frames(200), "tap 384 512").text()
                     : Plan().at(frames(126), "tap 384 512").text());
        Dump d = run.now();
        EXPECT_THAT(d.find("file", "ToolCompleteParticle.plist"),
                    Has({{"x", 384}, {"y", 512}, {"z", 1000}}));
        // Before any tracked sound, the stop is still logged, with id 0.
        std::string tracked = "0";
        if (r.paged) {
            EXPECT_EQ(d.audio().timeOf("file", "nextbutton.mp3"), frames(126));
            // Entry 0 is the launch music, so entry 1 is the arrow's sound, and its id is the one
            // the praise must stop.
            tracked = d.audio()[1].str("id");
            Strings f = d.audio().files();
            // Cut to four because a praise may follow the sparkle as a fifth file, depending on
            // the seed.
            f.resize(4);
            EXPECT_THAT(
                f, ElementsAre("BackGround.mp3", "nextbutton.mp3", "buttonup.mp3", "sparkle.mp3"));
        }
        EXPECT_THAT(d.audio().where("op", "effect.stop").values("id"), ElementsAre(tracked));
        // The last audio entry tells the outcome: a play is a praise, while a stop means that
        // nothing was started after it.
        const Entry last = d.audio()[d.audio().size() - 1];
        if (last.str("op") == "effect.play") {
            EXPECT_THAT(praises, testing::Contains(last.str("file")));
            EXPECT_EQ(d.global("SFX").dump(), last.str("id")) << "SFX holds the praise";
            seen.insert("praise");
        } else {
            EXPECT_EQ(last.str("op"), "effect.stop");
            EXPECT_EQ(d.global("SFX").dump(), tracked) << "SFX kept without a praise";
            seen.insert("silence");
        }
    }
    // A set is sorted and holds no duplicates, so this passes only if both outcomes came up,
    // whatever their order among the runs.
    EXPECT_THAT(seen, ElementsAre("praise", "silence")) << "both ends of the praise draw";
}

// The second tap comes 7 frames into the first bounce and takes the scale of that moment as its
// resting scale. With a rise of 0.1 over 12 frames, as on the more-games button, that is 1 + 0.1 x
// 7 / 12 = 1.058, so the button stays slightly large.
TEST(StartupHelpers, ATapBounceBegunDuringAnotherSettlesAtTheScaleItFound) {
    Session run(options("RingExchange"));
    run.play(Plan()
                 .at(frames(126), "tap 60 946")
                 .at(frames(133), "tap 60 946")
                 .at(frames(170), "")
                 .text());
    EXPECT_NEAR(run.now().image("setting_Menu.png").scaleX(), 1.058, 0.01);
}

// The fall starts 120 above the top of the frame, 1024 + 120 = 1144, and the scale of -1 turns it
// upside down.
TEST(StartupHelpers, TheCelebrationFallsFromAboveTheFrameMirrored) {
    Session run(options("BedRoom"));
    run.play(Plan().at(frames(126), "tap 159 876").text());
    Dump d = run.now();
    EXPECT_THAT(d.find("file", "flowerFall_Main1.plist"),
                Has({{"x", 384}, {"y", 1144}, {"z", 1000}, {"scaleX", 1}, {"scaleY", -1}}));
    EXPECT_THAT(d.audio().from(frames(126)).files(), ElementsAre("sparkle.mp3"));
}

}  // namespace
}  // namespace accept
