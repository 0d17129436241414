// Launch, the splash, and going to the background and back.
#include <gtest/gtest.h>

#include <cfloat>

#include "app/AppDelegate.h"
#include "engine/run/Director.h"
#include "engine/store/KeyValueStore.h"
#include "shell_fixture.h"

using namespace shell_test;

namespace {

// Remembers what the store and the sound engine held when each host method
// was called.
struct SpyHost : HostInterface {
    // Must be set before the first host call, since callStatic uses it unchecked.
    Harness* h = nullptr;
    struct Seen {
        std::string method;
        nlohmann::json store;
        size_t audioCalls;
    };
    std::vector<Seen> seen;
    bool callStatic(const std::string& m) override {
        // The store is kept as a snapshot and the sound log as its length at this moment. That
        // fixes the order of store writes, host calls and sounds, which the final state alone
        // would not show.
        seen.push_back({m, h->store().toJson(), h->sound().calls().size()});
        return true;
    }
};

// Drops files, ids and volumes, leaving the order of operations to compare.
std::vector<std::string> ops(const std::vector<eng::SoundCall>& calls) {
    std::vector<std::string> v;
    for (const auto& c : calls)
        v.push_back(c.op);
    return v;
}

}  // namespace

TEST(ShellLaunch, KeysThenInterstitialRequestThenMusicThenSplash) {
    HarnessOptions o = options();
    // Keeps the harness from launching by itself, so that the spy can be in place before the app
    // makes its first host call.
    o.launch = false;
    Harness h(o);
    SpyHost spy;
    spy.h = &h;
    BridgeClass::setHost(&spy);
    shaadiAppInit(nullptr);
    ASSERT_TRUE(shaadiApp()->applicationDidFinishLaunching());
    // The spy is declared after h and dies first, so the bridge gets the harness's host back
    // before the test ends.
    BridgeClass::setHost(&h.host());

    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].method, "loadInterstitialAd");
    // Both keys are already there when the request arrives, so the store was written first.
    EXPECT_EQ(spy.seen[0].store, (nlohmann::json{{"AdScaleRatio", 1.0}, {"isAdLoaded", false}}));
    EXPECT_EQ(spy.seen[0].audioCalls, 0u) << "the music starts after the request";
    EXPECT_EQ(h.store().flushCount(), 2);

    ASSERT_FALSE(h.sound().calls().empty());
    const auto& music = h.sound().calls().front();
    EXPECT_EQ(music.op, "music.play");
    EXPECT_EQ(music.file, "BackGround.mp3");
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(h.sceneName(), "SplashScreen");
    EXPECT_FLOAT_EQ(eng::Director::instance().getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_EQ(eng::Director::instance().getOpenGLView()->getName(), "headless");
    ASSERT_FALSE(eng::Log::instance().lines().empty());
    // rfind with start 0 can match at the very beginning and nowhere else, which makes it a prefix
    // test.
    EXPECT_EQ(eng::Log::instance().lines().front().rfind("main: ", 0), 0u);
}

TEST(ShellLaunch, DesignResolutionFollowsTheWindowAndASquareIsPortrait) {
    // Exact fit: each axis stretched on its own, so the window's corners and
    // centre are the frame's, whatever the aspect.
    struct Case {
        eng::Size window, design;
    };
    // A window wider than it is high gets the 1024x768 design, and any other gets 768x1024;
    // 900x900 is the tie that goes to portrait.
    for (const Case& c : {Case{{768, 1024}, {768, 1024}}, Case{{1024, 768}, {1024, 768}},
                          Case{{900, 900}, {768, 1024}}, Case{{1920, 1080}, {1024, 768}},
                          Case{{600, 1400}, {768, 1024}}}) {
        HarnessOptions o = options();
        o.window = c.window;
        Harness h(o);
        eng::Size d = eng::Director::instance().getWinSize();
        EXPECT_EQ(d.width, c.design.width) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(d.height, c.design.height) << c.window.width << "x" << c.window.height;
        const eng::View* v = eng::Director::instance().getOpenGLView();
        struct Probe {
            eng::Vec2 view, design;
        };
        const float w = c.window.width, hgt = c.window.height;
        // View coordinates run down from the top left and design coordinates up from the bottom
        // left, so view (0, 0) is design (0, height). For 1920x1080 the last probe goes from (480,
        // 0) to (256, 768).
        for (const Probe& p : {Probe{{0, 0}, {0, d.height}}, Probe{{w, hgt}, {d.width, 0}},
                               Probe{{w / 2, hgt / 2}, {d.width / 2, d.height / 2}},
                               Probe{{w / 4, 0}, {d.width / 4, d.height}}}) {
            eng::Vec2 got = v->viewToDesign(p.view);
            EXPECT_NEAR(got.x, p.design.x, 1e-3) << c.window.width << "x" << c.window.height;
            EXPECT_NEAR(got.y, p.design.y, 1e-3) << c.window.width << "x" << c.window.height;
        }
    }
}

TEST(ShellLaunch, ContextAttributesAndAViewOfItsOwnWhenTheHostHasNone) {
    HarnessOptions o = options();
    o.launch = false;
    Harness h(o);
    auto& d = eng::Director::instance();
    // Values unlike the expected 8, 8, 8, 8, 24, 8, 0 go in first, so that a match below has to
    // come from initGLContextAttrs.
    d.setGLContextAttrs({0, 0, 0, 0, 0, 0, 4});
    // Without a view, launching has to make its own, named "QuelboGameAndroid"; in the first
    // launch test the harness's "headless" view was kept.
    d.setView(nullptr);
    shaadiAppInit(nullptr);
    shaadiApp()->initGLContextAttrs();
    eng::GLContextAttrs a = d.getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.samples}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
    // Half a second is far from the expected 1/60, so launching must overwrite it for the check
    // below to hold.
    d.setAnimationInterval(0.5f);
    ASSERT_TRUE(shaadiApp()->applicationDidFinishLaunching());
    ASSERT_NE(d.getOpenGLView(), nullptr);
    EXPECT_EQ(d.getOpenGLView()->getName(), "QuelboGameAndroid");
    EXPECT_EQ(d.getAnimationInterval(), 0.016666668f);
    EXPECT_EQ(h.sceneName(), "SplashScreen");
}

TEST(ShellLaunch, SplashIsSqueezedVerticallyInBothOrientations) {
    struct Case {
        eng::Size window;
        eng::Vec2 centre;
    };
    for (const Case& c : {Case{{768, 1024}, {384, 512}}, Case{{1024, 768}, {512, 384}}}) {
        HarnessOptions o = options();
        o.window = c.window;
        Harness h(o);
        // The squeeze sits on the layer and not on the sprite, so whatever is added to that layer
        // is squeezed with it.
        auto* layer = h.scene()->getChildren().front();
        EXPECT_FLOAT_EQ(layer->getScaleY(), 0.8f) << c.window.width;
        EXPECT_FLOAT_EQ(layer->getScaleX(), 1.0f) << c.window.width;
        auto* splash = h.findByImage("splash-screen.png");
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->getPosition(), c.centre) << c.window.width;
        EXPECT_EQ(splash->getLocalZOrder(), 0);
        EXPECT_EQ(splash->getScaleX(), 1.0f);
        EXPECT_EQ(layer->getChildren().size(), 1u) << "no band, no buttons";
    }
}

TEST(ShellLaunch, SplashShowsSevenSecondsThenTheMenuWithoutAFade) {
    Harness h(options());

    // Input does nothing on the splash.
    h.tap({384, 512});
    h.keyBack();
    // 6.9 s stays short of the seven seconds and the next 0.15 s goes past them, so an input that
    // shortened the splash would show here.
    h.advance(6.9);
    EXPECT_EQ(h.sceneName(), "SplashScreen");
    h.advance(0.15);
    EXPECT_EQ(h.sceneName(), "MainScreen");
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    // The back key pressed on the splash must not have closed the app either.
    EXPECT_FALSE(h.ended());
}

TEST(ShellLaunch, BackgroundPausesTheLoopAndSilencesBothVolumes) {
    Harness h(options());
    h.advance(3);
    // Marks the end of the sound log, so the slice below holds what background() added and not the
    // launch music.
    size_t before = h.sound().calls().size();
    h.background();
    EXPECT_TRUE(eng::Director::instance().isPaused());
    std::vector<eng::SoundCall> calls(h.sound().calls().begin() + static_cast<long>(before),
                                      h.sound().calls().end());
    EXPECT_EQ(ops(calls), (std::vector<std::string>{"music.pause", "effect.pauseAll",
                                                    "music.volume", "effect.volume"}));
    // The volumes go down to the smallest normal positive float and not to 0. The literal in the
    // next check is the same number written out.
    EXPECT_EQ(calls[2].volume, FLT_MIN);
    EXPECT_EQ(calls[3].volume, 1.1754944e-38f);

    // The splash's timer stands still while the app is away.
    h.advance(10);
    EXPECT_EQ(h.sceneName(), "SplashScreen");
    h.foreground();
    EXPECT_FALSE(eng::Director::instance().isPaused());
    // Running time is 3 s before the pause plus 3.9 s now, 6.9 s in all; the ten seconds away do
    // not count. The next 0.2 s passes seven.
    h.advance(3.9);
    EXPECT_EQ(h.sceneName(), "SplashScreen");
    h.advance(0.2);
    EXPECT_EQ(h.sceneName(), "MainScreen");
}

TEST(ShellLaunch, ForegroundRestoresFullVolumeOnlyWithMusicOn) {
    struct Case {
        int music;
        std::vector<std::string> ops;
    };
    // Resuming is unconditional, and the two volume calls depend on Music being 1.
    for (const Case& c :
         {Case{1, {"music.resume", "effect.resumeAll", "music.volume", "effect.volume"}},
          Case{0, {"music.resume", "effect.resumeAll"}}}) {
        Harness h(options());
        h.advance(1);
        Music = c.music;
        h.background();
        size_t before = h.sound().calls().size();
        h.foreground();
        std::vector<eng::SoundCall> calls(h.sound().calls().begin() + static_cast<long>(before),
                                          h.sound().calls().end());
        EXPECT_EQ(ops(calls), c.ops) << "Music " << c.music;
        // background() lowers the volumes whatever Music says. With Music at 0 nothing raises them
        // again, so both still read FLT_MIN after the return.
        float expected = c.music == 1 ? 1.0f : FLT_MIN;
        EXPECT_EQ(h.sound().getBackgroundMusicVolume(), expected) << "Music " << c.music;
        EXPECT_EQ(h.sound().getEffectsVolume(), expected) << "Music " << c.music;
    }
}
