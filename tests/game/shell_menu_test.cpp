// The main menu: build, input delay, title, sound switch, the host buttons,
// the play button's loading, the back key.
#include <gtest/gtest.h>

#include "app/MainScreen.h"
#include "engine/core/Layer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"
#include "shell_fixture.h"

using namespace shell_test;

namespace {

// Each test drives the main menu by taps, key events and steps of game time, then compares the
// menu's nodes with the recorded sound and host calls. The fixture's harness opens on MainScreen,
// and the helpers read the running scene afresh on each call. Timing matters throughout: a tap
// counts only once the listeners exist and no earlier tap still holds the input, so tests advance
// to just before and just after each limit.
class MainMenu : public ::testing::Test {
  protected:
    MainMenu() : h(options("MainScreen")) {}
    // Takes the running scene's first child, so it follows a scene change; it yields null when
    // that child is not a MainScreen, so don't dereference it once the map is showing.
    MainScreen* menu() const { return dynamic_cast<MainScreen*>(h.scene()->getChildren().front()); }
    void live() { h.advance(2.1); }  // listeners are registered after 2 s
    bool inputOn() const { return eng::Director::instance().events().isEnabled(); }
    // Tag and class name must both match, so another child that happens to carry tag 1 is not
    // counted.
    int overlays() const {
        int n = 0;
        for (eng::Node* c : menu()->getChildren())
            n += c->getTag() == 1 && c->getClassName() == "LoadingScreen";
        return n;
    }
    Harness h;
};

}  // namespace

TEST_F(MainMenu, BuildsWithItsMusicBannersAndLayout) {
    MainScreen* m = menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(whichLevel, 1);
    EXPECT_FLOAT_EQ(m->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(m->tallOffset(), 130);
    // Counting from time 0 takes in the calls made while the menu was being built; order and
    // repeats must match exactly.
    EXPECT_EQ(hostMethodsSince(0),
              (std::vector<std::string>{"loadInterstitialAd", "hide_banner_rect", "showAd",
                                        "hide_banner_rect", "showAd"}));
    auto audio = h.sound().calls();
    // Guards the fixed indexes up to 3 below; a shorter log stops the test here instead of reading
    // past the end.
    ASSERT_GE(audio.size(), 4u);
    EXPECT_EQ(audio[1].op, "music.stop");
    EXPECT_EQ(audio[2].op, "music.play");
    EXPECT_EQ(audio[2].file, "mainmusic-4.mp3");
    EXPECT_TRUE(audio[2].loop);
    EXPECT_EQ(audio[3].op, "music.volume");
    EXPECT_EQ(audio[3].volume, 1.0f);
    EXPECT_EQ(m->soundButton->getTexture(), "Sound-On.png");
    EXPECT_EQ(m->soundButton->getPosition(), (eng::Vec2{250, 152}));
    EXPECT_EQ(m->character->getPosition(), (eng::Vec2{416, 280}));
    EXPECT_EQ(m->menEyeBlink->getParent(), m->character);
    EXPECT_EQ(m->girlEyeBlink->getOpacity(), 0);
    EXPECT_FLOAT_EQ(m->background->getScaleY(), 1.32f);
    // Unlike the positions above, which are read straight after the build, these two are read one
    // second in.
    h.advance(1);
    EXPECT_EQ(m->title->getPosition(), (eng::Vec2{256, 1000}));
    EXPECT_EQ(m->playButton->getPosition(), (eng::Vec2{411, 254}));
}

TEST_F(MainMenu, IgnoresInputForTwoSecondsAndTheTitleForSeven) {
    // Just short of the two seconds after which listeners are registered, so both the tap and the
    // back key must go unheard.
    h.advance(1.9);
    h.tap(centre(menu()->playButton));
    h.keyBack();
    EXPECT_FALSE(h.ended());
    EXPECT_EQ(countPlays(h, "sparkle.mp3"), 0);

    h.advance(4.9);  // 6.8 s: the title is still 254
    EXPECT_EQ(menu()->title->getOpacity(), 254);
    h.tap(centre(menu()->title));
    EXPECT_EQ(countPlays(h, "main screen title.mp3"), 0);

    // Now about 7.2 s in. Opacity 255 marks the title as ready, and an accepted tap drops it to
    // 254 again.
    h.advance(0.4);
    EXPECT_EQ(menu()->title->getOpacity(), 255);
    h.tap(centre(menu()->title));
    EXPECT_EQ(countPlays(h, "main screen title.mp3"), 1);
    EXPECT_EQ(menu()->title->getOpacity(), 254);
    // The title stays deaf for about three seconds after an accepted tap: 2.8 s is too early, 3.2
    // s is enough.
    h.advance(2.8);
    h.tap(centre(menu()->title));
    EXPECT_EQ(countPlays(h, "main screen title.mp3"), 1);
    h.advance(0.4);
    h.tap(centre(menu()->title));
    EXPECT_EQ(countPlays(h, "main screen title.mp3"), 2);
}

TEST_F(MainMenu, SoundButtonTwiceWithinHalfASecondSwitchesOnce) {
    live();
    eng::Vec2 at = centre(menu()->soundButton);
    h.tap(at);
    // Still inside the half-second hold. Had the second tap counted, Music would be back at 1.
    h.advance(0.3);
    h.tap(at);
    EXPECT_EQ(Music, 0);
    EXPECT_EQ(menu()->soundButton->getTexture(), "Sound-OFF.png");
    EXPECT_EQ(h.sound().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(h.sound().getEffectsVolume(), 1.0f) << "effects keep their volume";
    // 0.6 s after the first tap, so this one is heard.
    h.advance(0.3);
    h.tap(centre(menu()->soundButton));
    EXPECT_EQ(Music, 1);
    EXPECT_EQ(menu()->soundButton->getTexture(), "Sound-On.png");
    EXPECT_EQ(h.sound().getBackgroundMusicVolume(), 1.0f);
    // Three taps but two sounds: the ignored tap is silent too.
    EXPECT_EQ(countPlays(h, "buttonup.mp3"), 2);
}

TEST_F(MainMenu, MusicOffSurvivesTheBackgroundUntilSwitchedOnAgain) {
    live();
    h.tap(centre(menu()->soundButton));
    ASSERT_EQ(Music, 0);
    h.background();
    h.foreground();
    // A tiny volume above zero, unlike the plain 0 that the button sets, so the two ways of going
    // quiet can be told apart.
    EXPECT_EQ(h.sound().getBackgroundMusicVolume(), 1.1754944e-38f);
    EXPECT_EQ(h.sound().getEffectsVolume(), 1.1754944e-38f);
    h.advance(0.6);
    h.tap(centre(menu()->soundButton));
    EXPECT_EQ(h.sound().getBackgroundMusicVolume(), 1.0f);
    // The button brings back only the music. Effects stay muted until the next trip through the
    // background with Music at 1.
    EXPECT_EQ(h.sound().getEffectsVolume(), 1.1754944e-38f);
    h.background();
    h.foreground();
    EXPECT_EQ(h.sound().getEffectsVolume(), 1.0f);

    // A menu built with the music off starts the track but mutes it.
    Music = 0;
    // Music is set before this call so that the new menu is built with it off; after the next
    // frame, menu() finds the new one.
    eng::Director::instance().replaceScene(MainScreen::createScene());
    h.frame();
    EXPECT_EQ(menu()->soundButton->getTexture(), "Sound-OFF.png");
    // The volume call has to be the last one, so the mute comes after the track has started.
    const auto& last = h.sound().calls().back();
    EXPECT_EQ(last.op, "music.volume");
    EXPECT_EQ(last.volume, 0.0f);
    EXPECT_EQ(h.sound().musicFile(), "mainmusic-4.mp3");
}

TEST_F(MainMenu, HostButtonsCallTheHostAndHoldInputHalfASecond) {
    struct Case {
        // A pointer to member lets the table name a button without a menu; it is resolved against
        // the live menu inside the loop.
        eng::Sprite* MainScreen::*button;
        std::vector<std::string> sounds;
        std::string method;
    };
    const Case cases[] = {
        {&MainScreen::moreGamesButton, {"More apps.mp3"}, "openURL"},
        {&MainScreen::rateButton, {"rate us.mp3", "buttonup.mp3"}, "RateUs"},
        {&MainScreen::privacyButton, {"buttonup.mp3"}, "openPrivacyPolicy"},
    };
    live();
    for (const Case& c : cases) {
        eng::Sprite* b = menu()->*c.button;
        // Limits the host and sound records to this button, leaving out those of earlier cases.
        double t = h.time();
        // Press and release are separate here to show that input is already off on the press.
        h.down(centre(b));
        EXPECT_FALSE(inputOn()) << c.method;
        h.frame();
        h.up(centre(b));
        EXPECT_EQ(hostMethodsSince(t), std::vector<std::string>{c.method});
        std::vector<std::string> played;
        for (const auto& s : audioSince(h, t))
            if (s.op == "effect.play") played.push_back(s.file);
        EXPECT_EQ(played, c.sounds) << c.method;
        // The privacy button has no wobble, so the bounce is its only action.
        EXPECT_EQ(b->getNumberOfRunningActions(), c.button == &MainScreen::privacyButton ? 1 : 2)
            << "the tap bounce runs (besides the wobble)";
        h.advance(0.45);
        EXPECT_FALSE(inputOn()) << c.method;
        // About 0.55 s after the press. This also leaves input on for the next button in the
        // table.
        h.advance(0.1);
        EXPECT_TRUE(inputOn()) << c.method;
        EXPECT_EQ(h.sceneName(), "MainScreen");
    }
}

TEST_F(MainMenu, PlayShowsTheOverlaySevenSecondsThenTheMapWithoutInterstitial) {
    live();
    double t = h.time();
    // Kept before the press, so the sparkle is compared with the button's place at that moment.
    eng::Vec2 at = menu()->playButton->getPosition();
    h.down(centre(menu()->playButton));
    eng::ParticleSystem* sparkle = nullptr;
    for (eng::Node* c : menu()->getChildren())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(c)) sparkle = p;
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getFile(), "ToolCompleteParticle.plist");
    EXPECT_EQ(sparkle->getLocalZOrder(), 1000);
    EXPECT_EQ(sparkle->getPosition(), at) << "where the play button was when tapped";
    h.frame();
    h.up(centre(menu()->playButton));
    EXPECT_EQ(countPlays(h, "sparkle.mp3"), 1);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(overlays(), 1);
    for (eng::Node* c : menu()->getChildren()) {
        if (c->getTag() == 1) {
            EXPECT_EQ(c->getLocalZOrder(), 100);
        }
    }
    auto calls = hostMethodsSince(t);
    EXPECT_EQ(calls, (std::vector<std::string>{"hide_banner", "showAd_rect", "hide_banner",
                                               "showAd_rect"}));
    // The play button holds input for two seconds, not the half second of the host buttons; the
    // checks fall on either side of that.
    h.advance(1.9);
    EXPECT_FALSE(inputOn());
    h.advance(0.15);
    EXPECT_TRUE(inputOn());
    h.advance(4.85);  // 6.9 s
    EXPECT_EQ(h.sceneName(), "MainScreen");
    EXPECT_EQ(overlays(), 1);
    // About 7.1 s after the press, just past the overlay's seven seconds.
    h.advance(0.2);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_FALSE(eng::Director::instance().isInTransition()) << "a 0-s switch";
    for (const auto& m : hostMethodsSince(t))
        EXPECT_NE(m, "ShowInterstitialAd");
}

TEST_F(MainMenu, SecondPlayTapDuringLoadingAddsASecondOverlayFirstOneSwitches) {
    live();
    double t = h.time();
    h.tap(centre(menu()->playButton));
    // Past the two-second hold, so the second tap is heard while the first overlay is still up.
    h.advance(2.5);
    h.tap(centre(menu()->playButton));
    EXPECT_EQ(overlays(), 2);
    // Subtracting the time already spent lands at 7.1 s after the first tap, however long the taps
    // took. The second overlay is then only about 4.6 s old, so the first must have made the
    // switch.
    h.advance(7 - (h.time() - t) + 0.1);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}

TEST_F(MainMenu, ALateSecondPlayTapDoesNotLeaveTheMapDeaf) {
    // The second tap's 2-s hold outlives the menu: the map must still hear.
    live();
    h.tap(centre(menu()->playButton));
    h.advance(5.5);
    h.tap(centre(menu()->playButton));
    // 7.1 s after the first tap but 1.6 s after the second, whose hold would otherwise last about
    // 0.4 s more.
    h.advance(1.6);
    ASSERT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_TRUE(inputOn());
}

TEST_F(MainMenu, BackKeyEndsTheApp) {
    live();
    h.keyBack();
    EXPECT_TRUE(h.ended());
    EXPECT_EQ(menu()->background->getNumberOfRunningActions(), 1);
}

TEST_F(MainMenu, OtherKeysDoNothing) {
    live();
    // Sent straight to the dispatcher once the listeners are live, so the lack of effect comes
    // from the key code and not from the opening delay.
    eng::Director::instance().events().keyReleased(7);
    EXPECT_FALSE(h.ended());
}

// Stands outside the fixture because the window size has to be set before the harness is built.
TEST(MainMenuLayout, SqueezesAlongTheLongAxisWithTheBandAboveTheFrame) {
    struct Case {
        eng::Size window;
        float sx, sy;
        eng::Vec2 centre, band;
        eng::Size bandSize;
    };
    // Positions are in design units: the 800 x 800 window gives the same numbers as the portrait
    // one, so a square counts as portrait. The band starts 130 above the frame's top, as in 1024 +
    // 130 = 1154 and 768 + 130 = 898.
    for (const Case& c : {Case{{768, 1024}, 1, 0.8f, {384, 512}, {0, 1154}, {768, 1024}},
                          Case{{1024, 768}, 0.8f, 1, {512, 384}, {0, 898}, {1024, 768}},
                          Case{{800, 800}, 1, 0.8f, {384, 512}, {0, 1154}, {768, 1024}}}) {
        HarnessOptions o = options("MainScreen");
        o.window = c.window;
        Harness h(o);
        auto* m = dynamic_cast<MainScreen*>(h.scene()->getChildren().front());
        ASSERT_NE(m, nullptr);
        const std::string at =
            std::to_string(c.window.width) + "x" + std::to_string(c.window.height);
        EXPECT_FLOAT_EQ(m->getScaleX(), c.sx) << at;
        EXPECT_FLOAT_EQ(m->getScaleY(), c.sy) << at;
        EXPECT_EQ(m->background->getPosition(), c.centre) << at;
        EXPECT_FLOAT_EQ(m->background->getScaleY(), 1.32f) << at;
        EXPECT_EQ(m->character->getPosition(), (eng::Vec2{416, 280})) << at;
        // Stays null if the menu has no colour layer, which the assertion below catches before the
        // band is read.
        eng::LayerColor* band = nullptr;
        for (eng::Node* n : m->getChildren())
            if (auto* b = dynamic_cast<eng::LayerColor*>(n)) band = b;
        ASSERT_NE(band, nullptr) << at;
        EXPECT_EQ(band->getLocalZOrder(), 100) << at;
        EXPECT_EQ(band->getPosition(), c.band) << at;
        EXPECT_EQ(band->getContentSize().width, c.bandSize.width) << at;
        EXPECT_EQ(band->getContentSize().height, c.bandSize.height) << at;
    }
}
