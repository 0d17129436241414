// The frame pieces the shell owns: the leave sequence and the back key of a
// level scene (on the ring exchange), the video popup, the bridge callbacks.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/Globals.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/run/Director.h"
#include "engine/store/KeyValueStore.h"
#include "frame/LevelScene.h"
#include "frame/LoadingScreen.h"
#include "frame/SceneRegistry.h"
#include "frame/SceneTable.h"
#include "frame/VideoPopup.h"
#include "shell_fixture.h"

using namespace shell_test;

namespace {

// Looks at direct children alone and asks for both tag 1 and the class name, so another node with
// the same tag is not counted.
int overlaysIn(const eng::Node* layer) {
    int n = 0;
    for (const eng::Node* c : layer->getChildren())
        n += c->getTag() == 1 && c->getClassName() == "LoadingScreen";
    return n;
}

// Checks, when the interstitial is asked for, that the overlay is already
// gone and the scene has not switched yet.
struct LeaveSpy : HostInterface {
    // Set by the fixture after construction, and needed before the first bridge call because
    // callStatic passes each request on through it.
    Harness* h = nullptr;
    std::vector<std::string> seen;
    bool callStatic(const std::string& m) override {
        if (m == "ShowInterstitialAd") {
            // Runs inside the request, so it records the state at that very moment. A line such as
            // "RingExchange overlays 0" means the old scene is still running and its overlay has
            // been removed.
            eng::Scene* s = eng::Director::instance().getRunningScene();
            seen.push_back(sceneClassName(s) + " overlays " +
                           std::to_string(overlaysIn(s->getChildren().front())));
        }
        // Forwarding keeps the harness's own host informed, so the spy watches without changing
        // what the game gets back.
        return h->host().callStatic(m);
    }
};

// Opens the ring exchange and puts the spy between the bridge and the harness's host. The spy is a
// member, so the destructor body hands the bridge back to the real host before the spy is
// destroyed.
class LeaveSequence : public ::testing::Test {
  protected:
    LeaveSequence() : h(options("RingExchange")) {
        spy.h = &h;
        BridgeClass::setHost(&spy);
    }
    ~LeaveSequence() override { BridgeClass::setHost(&h.host()); }
    void SetUp() override {
        if (!hasScene("RingExchange")) GTEST_SKIP() << "no level scene to leave";
        // The ring exchange takes input after 2 s, so 2.1 s makes sure that the first tap or key
        // is heard.
        h.advance(2.1);
    }
    // The level layer is the scene's first child; the overlays are added to it.
    eng::Node* layer() const { return h.scene()->getChildren().front(); }
    eng::Node* home() const { return h.findByImage("setting_Menu.png"); }
    eng::Node* background() const { return h.findByImage("RE_Bg.png"); }
    // Counts requests since launch, so a second leave that got through would show up as 2.
    int interstitials() const {
        int n = 0;
        for (const auto& m : hostMethods())
            n += m == "ShowInterstitialAd";
        return n;
    }
    Harness h;
    LeaveSpy spy;
};

}  // namespace

// Follows one leave along its clock. The overlay and the banner swap come with the tap; at 6.9 s
// nothing else has happened, and at 7.05 s the overlay is gone, the interstitial has been asked
// for and the map is running.
TEST_F(LeaveSequence, OverlayThenSevenSecondsThenInterstitialThenSwitch) {
    double t = h.time();
    h.tap(centre(home()));
    EXPECT_EQ(overlaysIn(layer()), 1);
    auto* overlay = layer()->getChildByTag(1);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 100);
    EXPECT_EQ(hostMethodsSince(t), (std::vector<std::string>{"hide_banner", "showAd_rect"}));
    h.advance(6.9);
    EXPECT_EQ(h.sceneName(), "RingExchange");
    EXPECT_EQ(interstitials(), 0);
    h.advance(0.15);
    // Comparing the whole list also proves that the interstitial was asked for once.
    EXPECT_EQ(spy.seen, std::vector<std::string>{"RingExchange overlays 0"});
    EXPECT_TRUE(logHas("full ad"));
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_FALSE(eng::Director::instance().isInTransition()) << "a 0-s switch";
}

TEST_F(LeaveSequence, DoubleTapOnHomeAddsTwoOverlaysAndLeavesOnce) {
    h.tap(centre(home()));
    h.advance(0.5);
    h.tap(centre(home()));
    EXPECT_EQ(overlaysIn(layer()), 2);
    h.advance(6.6);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    h.advance(1);
    EXPECT_EQ(interstitials(), 1) << "the old scene's second sequence died with it";
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}

TEST_F(LeaveSequence, BackKeyIsGuardedForTwoSecondsThenForTheWholeLeave) {
    // The scene animates its background at first; the guard is about idle time.
    for (int i = 0; i < 600 && background()->getNumberOfRunningActions() > 0; ++i)
        h.frame();
    // The counts below are of actions on the background, so its opening animation has to be over
    // first. The loop stops after 600 frames at the latest, and this assertion ends the test if
    // the background is still moving then.
    ASSERT_EQ(background()->getNumberOfRunningActions(), 0);
    h.keyBack();
    EXPECT_EQ(background()->getNumberOfRunningActions(), 2);
    h.frame();
    EXPECT_EQ(overlaysIn(layer()), 1) << "the leave starts at once";
    h.advance(1);
    // This press comes about 1 s after the first, inside the two-second guard. The next comes at
    // about 2.5 s, when that time is over but the leave is still running, and it must not add an
    // overlay either.
    h.keyBack();
    h.advance(1.5);
    h.keyBack();
    h.frame();
    EXPECT_EQ(overlaysIn(layer()), 1);
    // Brings the total since the first press to a little over 7.1 s, past the end of the
    // seven-second leave.
    h.advance(4.6);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_EQ(interstitials(), 1);
}

// --- every level scene's frame, row by row --------------------------------

namespace {

// A place on the frame: landscape and portrait x, y before the tall-screen
// offset, and z. x = 0 marks "no such button".
struct Spot {
    // Both orientations are kept because the same button can sit at a different place in each;
    // at() in the test picks the pair and adds the offset.
    float xl, yl, xp, yp;
    int z;
};
// The standard places are 60 in from the side and 100 below the top of the frame: 768 - 100 = 668
// in landscape and 1024 - 100 = 924 in portrait. For the next button, x is 1024 - 60 = 964 or 768
// - 60 = 708.
constexpr Spot kStdHome{60, 668, 60, 924, 100};
constexpr Spot kStdNext{964, 668, 708, 924, 100};
constexpr Spot kNoNext{0, 0, 0, 0, 0};

// What one level scene must show. The delay is in seconds, and an empty nextScene marks the end of
// the chain.
struct FrameRow {
    const char* scene;
    int level;
    const char* background;  // "%d": the scene picks the number
    float touchDelay;
    Spot home, next;
    int cameraZ;
    const char* nextScene;
};

// The values are written out here instead of being read from the scene table, so a slip in that
// table shows up as a difference. Each row's nextScene is the scene of the row below it, and the
// first two rows share level 1. Changing a scene's frame means changing its row here too.
const FrameRow kFrameRows[] = {
    {"View4_MemoryGame", 1, "RMV_BG.png", 6, {48, 869, 48, 869, 100}, kNoNext, 100, "RingExchange"},
    {"RingExchange", 1, "RE_Bg.png", 2, kStdHome, kStdNext, 100, "CallView"},
    {"CallView", 2, "Call_%d_Bg.png", 2, kStdHome, {974, 668, 718, 924, 100}, 100, "CardView"},
    {"CardView", 3, "Card_Bg.png", 1, kStdHome, kStdNext, 100, "MenSpa"},
    {"MenSpa", 4, "BSV_BG.png", 2, kStdHome, kStdNext, 100, "MenHaldi"},
    {"MenHaldi", 5, "MH_BG.png", 2, kStdHome, kStdNext, 100, "MenDressup"},
    {"MenDressup",
     6,
     "MD_Bg.png",
     2,
     {70, 708, 70, 964, 100},
     {700, 708, 700, 964, 10},
     100,
     "HandMehandi"},
    {"HandMehandi",
     7,
     "HM_bg.png",
     0.2f,
     {364, 675, 364, 675, 10},
     {364, 575, 364, 575, 10},
     10,
     "LegMehandi"},
    {"LegMehandi",
     8,
     "LM_Bg.png",
     0.2f,
     {364, 675, 364, 675, 10},
     {924, 675, 668, 675, 10},
     10,
     "SpaView"},
    {"SpaView", 9, "SV_bg.png", 2, kStdHome, kStdNext, 100, "Haldi"},
    {"Haldi", 10, "H_BG.png", 2, kStdHome, kStdNext, 100, "MakeupView"},
    {"MakeupView", 11, "MV_BG.png", 1, kStdHome, {600, 668, 600, 924, 100}, 100, "DressupView"},
    {"DressupView", 12, "DV_bg.png", 2, kStdHome, {924, 668, 668, 924, 100}, 100, "CarView"},
    {"CarView",
     13,
     "Car_BG.png",
     2,
     {53, 860, 53, 860, 10},
     {709, 860, 709, 860, 10},
     100,
     "BaratSwagat"},
    {"BaratSwagat", 14, "Barat_bg.png", 2, kStdHome, kStdNext, 100, "Nikah"},
    {"Nikah", 15, "Nikah_Bg2.png", 2, kStdHome, kStdNext, 100, "Bidaai"},
    {"Bidaai", 16, "bidai_bg.png", 2, kStdHome, kStdNext, 100, "BedRoom"},
    {"BedRoom", 17, "Bed_bg.png", 2, kStdHome, kStdNext, 100, ""},
};

// Searches the layer's direct children and returns the first sprite with that image, or null. A
// button nested in a panel would therefore not be found.
eng::Node* childWithImage(eng::Node* layer, const std::string& image) {
    for (eng::Node* c : layer->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(c); s && s->getTexture() == image) return s;
    return nullptr;
}

// Anywhere in the scene: some scenes keep their background in a panel.
eng::Node* backgroundOf(const Harness& h, const std::string& pattern) {
    // A name without "%d" is looked up as it is. Otherwise the numbers 1 to 9 are tried in turn,
    // as in Call_1_Bg.png, Call_2_Bg.png and so on, and the first one present in the scene is
    // returned.
    if (pattern.find("%d") == std::string::npos) return h.findByImage(pattern);
    for (int n = 1; n <= 9; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, pattern.c_str(), n);
        if (eng::Node* b = h.findByImage(name)) return b;
    }
    return nullptr;
}

}  // namespace

// Builds each row's scene in both orientations, with a new harness each time so that no state of
// one scene reaches the next. A failed ASSERT ends the whole test, so later rows are not checked;
// a failed EXPECT lets the rest go on.
TEST(FrameRows, EveryLevelSceneBuildsItsRowOfTheTable) {
    for (bool landscape : {false, true}) {
        for (const FrameRow& r : kFrameRows) {
            ASSERT_TRUE(hasScene(r.scene)) << r.scene;
            SCOPED_TRACE(std::string(r.scene) + (landscape ? " landscape" : " portrait"));
            HarnessOptions o = options(r.scene);
            if (landscape) o.window = {1024, 768};
            Harness h(o);
            auto* layer = dynamic_cast<LevelScene*>(h.scene()->getChildren().front());
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(whichLevel, r.level);
            EXPECT_EQ(layer->tallOffset(), 130.0f);
            // Wrapped in a string so that the text is compared and not the addresses of two
            // literals.
            EXPECT_EQ(std::string(layer->row().nextScene), r.nextScene);
            const float T = 130;
            // Turns a row's place into a layer position by adding the tall-screen offset. The
            // standard home button is expected at (60, 130 + 924 = 1054) in portrait and at (60,
            // 130 + 668 = 798) in landscape.
            auto at = [&](const Spot& s) {
                return landscape ? eng::Vec2{s.xl, T + s.yl} : eng::Vec2{s.xp, T + s.yp};
            };

            eng::Node* bg = backgroundOf(h, r.background);
            EXPECT_NE(bg, nullptr) << r.background;

            const eng::LayerColor* band = nullptr;
            // There is no break, so if the layer has several colour layers as direct children, the
            // last one is checked.
            for (eng::Node* c : layer->getChildren())
                if (auto* l = dynamic_cast<eng::LayerColor*>(c)) band = l;
            ASSERT_NE(band, nullptr);
            EXPECT_EQ(band->getLocalZOrder(), 100);
            // The band starts where the frame ends: y is 130 + 1024 = 1154 in portrait and 130 +
            // 768 = 898 in landscape. It is black and as large as the frame itself.
            EXPECT_EQ(band->getPosition(), (eng::Vec2{0, T + (landscape ? 768.f : 1024.f)}));
            EXPECT_EQ(band->getContentSize().width, landscape ? 1024 : 768);
            EXPECT_EQ(band->getContentSize().height, landscape ? 768 : 1024);
            EXPECT_EQ(band->getColor().r + band->getColor().g + band->getColor().b, 0);

            eng::Node* home = childWithImage(layer, "setting_Menu.png");
            ASSERT_NE(home, nullptr);
            EXPECT_EQ(home->getPosition(), at(r.home));
            EXPECT_EQ(home->getLocalZOrder(), r.home.z);
            EXPECT_EQ(home->getScale(), 1.0f);

            eng::Node* next = childWithImage(layer, "setting_next.png");
            // A row without a next button is told by z 0, which works because the real next
            // buttons in the table have z 10 or 100.
            if (r.next.z == 0) {
                EXPECT_EQ(next, nullptr);
            } else {
                ASSERT_NE(next, nullptr);
                EXPECT_EQ(next->getPosition(), at(r.next));
                EXPECT_EQ(next->getLocalZOrder(), r.next.z);
                // Either way of hiding is accepted, by scale or by opacity.
                EXPECT_TRUE(next->getScale() == 0 || next->getOpacity() == 0)
                    << "the next button is out of sight until the scene is done";
            }

            eng::Node* camera = childWithImage(layer, "Setting_Camera.png");
            ASSERT_NE(camera, nullptr);
            // The camera button exists from the start but is parked far outside the frame, where
            // no tap can reach it.
            EXPECT_EQ(camera->getPosition(), (eng::Vec2{100000, 100000}));
            EXPECT_EQ(camera->getLocalZOrder(), r.cameraZ);

            // No input until the touch delay is over, then the scene's own.
            const double early = r.touchDelay - 0.1;
            // Checks both sides of the delay: for 2 s there must be no listener at 1.9 s and one
            // at 2.05 s. For the shortest delay, 0.2 s, the checks fall at 0.1 s and 0.25 s.
            h.advance(early);
            EXPECT_EQ(layer->touchListener(), nullptr) << "at " << h.time();
            h.advance(0.15);
            EXPECT_NE(layer->touchListener(), nullptr) << "at " << h.time();
        }
    }
}

// --- the frame's buttons, touch switches and debug line -------------------

namespace {

// A scene that keeps to the frame's buttons and back key.
class FrameInput : public ::testing::Test {
  protected:
    // The layer stays null when the scene is not registered or its first child is no LevelScene,
    // and SetUp then skips the test before anything uses it.
    FrameInput() : h(options("BaratSwagat")) {
        if (hasScene("BaratSwagat"))
            layer = dynamic_cast<LevelScene*>(h.scene()->getChildren().front());
    }
    void SetUp() override {
        if (!layer) GTEST_SKIP() << "no plain frame scene";
    }
    eng::Node* home() const { return h.findByImage("setting_Menu.png"); }
    eng::Node* next() const { return h.findByImage("setting_next.png"); }
    eng::Node* background() const { return h.findByImage("Barat_bg.png"); }
    // Keeps the order of play, so a test can check which effect came first.
    std::vector<std::string> effectsSince(double t) {
        std::vector<std::string> v;
        for (const auto& c : audioSince(h, t))
            if (c.op == "effect.play") v.push_back(c.file);
        return v;
    }
    Harness h;
    LevelScene* layer = nullptr;
};

}  // namespace

// The scene's touch delay is 2 s. At 1.9 s a tap and the back key must leave no trace: no overlay
// and no action on the button or the background.
TEST_F(FrameInput, NothingAnswersBeforeTheTouchDelay) {
    h.advance(1.9);
    h.tap(centre(home()));
    h.keyBack();
    h.frame();
    EXPECT_EQ(overlaysIn(layer), 0);
    EXPECT_EQ(home()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(background()->getNumberOfRunningActions(), 0);
}

TEST_F(FrameInput, NextButtonSoundsThenLeavesThroughTheHomeButton) {
    h.advance(2.1);
    // The button starts out of sight, so it is revealed and given half a second to appear before
    // it is tapped.
    layer->revealNextButton();
    h.advance(0.5);
    const double t = h.time();
    h.tap(centre(next()));
    EXPECT_EQ(effectsSince(t), (std::vector<std::string>{"next level.mp3", "buttonup.mp3"}));
    // The next button does not run the leave itself. The single action on home is the leave, while
    // the two on next are its own, so the two counts tell where the sequence lives.
    EXPECT_EQ(home()->getNumberOfRunningActions(), 1) << "the leave runs on the home button";
    EXPECT_EQ(next()->getNumberOfRunningActions(), 2) << "its pulse and its tap bounce";
    EXPECT_EQ(overlaysIn(layer), 1);
    h.advance(7);
    EXPECT_EQ(h.sceneName(), "Nikah");
}

// Both taps start a leave and each adds an overlay. The one from home began half a second earlier
// and so ends first, and the map becomes the next scene even though the next button was tapped
// last.
TEST_F(FrameInput, HomeThenNextLeavesForTheMap) {
    h.advance(2.1);
    layer->revealNextButton();
    h.advance(0.5);
    h.tap(centre(home()));
    h.advance(0.5);
    h.tap(centre(next()));
    EXPECT_EQ(overlaysIn(layer), 2);
    h.advance(7);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}

// The touch delay is over here, so it is the hidden state of the button that makes the tap fail,
// not a missing listener.
TEST_F(FrameInput, HiddenNextButtonCannotBeHit) {
    h.advance(2.1);
    const double t = h.time();
    h.tap(centre(next()));
    EXPECT_TRUE(effectsSince(t).empty());
    EXPECT_EQ(overlaysIn(layer), 0);
}

TEST_F(FrameInput, OnlyTheBackKeyLeaves) {
    h.advance(2.1);
    for (int code : {0, 5, 7, 66}) {
        // Calls the handler directly so that codes other than the back key can be tried. Code 6 is
        // the one that starts the two background actions.
        layer->onKeyReleased(code);
        EXPECT_EQ(background()->getNumberOfRunningActions(), 0) << "key " << code;
    }
    layer->onKeyReleased(6);
    EXPECT_EQ(background()->getNumberOfRunningActions(), 2);
}

TEST_F(FrameInput, TouchEndAndCancelWriteNumberedLinesInLayerSpace) {
    h.advance(2.1);
    // (100, 300) on the frame lies at y 512 + (300 - 512) / 0.8 in the squeezed layer.
    h.tap({100, 300});
    h.down({200.5f, 512});
    h.cancel({200.5f, 512});
    const auto& lines = eng::Log::instance().lines();
    std::vector<std::string> ends;
    for (const auto& l : lines)
        if (l.rfind("touch end ", 0) == 0) ends.push_back(l);
    // A cancelled touch writes the same kind of line as an ended one, and both share a counter
    // that starts at 0.
    EXPECT_EQ(ends, (std::vector<std::string>{"touch end 0: 100.00, 247.00",
                                              "touch end 1: 200.50, 512.00"}));
}

// The first hold would switch touch on again after 1 s. A second hold of 2 s begins 0.2 s later
// and must replace it, or touch would come back at +0.8.
TEST_F(FrameInput, HoldTouchOffReplacesAPendingEnable) {
    struct Case {
        double at;
        bool enabled;
    };
    h.advance(2.1);
    eng::TouchListener* l = layer->touchListener();
    ASSERT_NE(l, nullptr);
    layer->HoldTouchOFF(1.0f);
    EXPECT_FALSE(l->isEnabled());
    h.advance(0.2);
    layer->HoldTouchOFF(2.0f);
    const double t0 = h.time();
    // The check at +0.9 is 1.1 s after the first hold, when its own enable would already have
    // fired. The one at +2.05 is just after the second hold runs out.
    for (const Case& c : {Case{0.9, false}, Case{1.5, false}, Case{2.05, true}}) {
        // Advances by what is left up to the next offset, so the times count from t0 and do not
        // add up.
        h.advance(t0 + c.at - h.time());
        EXPECT_EQ(l->isEnabled(), c.enabled) << "at +" << c.at;
    }
    // Unlike a hold, this sets no time for switching back on: touch is still off 3 s later, until
    // EnableTouch is called.
    layer->DisableTouch();
    EXPECT_FALSE(l->isEnabled());
    h.advance(3);
    EXPECT_FALSE(l->isEnabled()) << "disabled stays disabled";
    layer->EnableTouch();
    EXPECT_TRUE(l->isEnabled());
}

// --- createScene ------------------------------------------------------------

namespace {
// A layer whose init succeeds, for the normal case.
struct Builds : eng::Layer {
    bool init() override { return eng::Layer::init(); }
};
// A layer whose init fails, so it must not end up in the scene.
struct Fails : eng::Layer {
    bool init() override { return false; }
};
// A level scene with no row in the table cannot build.
struct Unlisted : LevelScene {
    // The name matches no row, so the failure comes from LevelScene itself and not from an init
    // written for this test.
    Unlisted() : LevelScene("NoSuchScene") {}
};
}  // namespace

// The caller gets a scene in either case; a layer that fails to build shows as a scene without
// children, not as a null scene.
TEST(CreateScene, ABuiltLayerIsTheOnlyChildAFailedOneLeavesTheSceneEmpty) {
    Harness h(options());
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        eng::Scene* (*create)();
        size_t children;
    };
    const Case cases[] = {
        {"builds", [] { return sceneWithLayer<Builds>(); }, 1},
        {"fails", [] { return sceneWithLayer<Fails>(); }, 0},
        {"unlisted level scene", [] { return sceneWithLayer<Unlisted>(); }, 0},
    };
    for (const Case& c : cases) {
        eng::Scene* s = c.create();
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(s->getChildren().size(), c.children) << c.what;
    }
}

// --- the loading overlay on its own ---------------------------------------

TEST(LoadingOverlay, BuildsItsPicturesAndBarAndHandsTheBannerBack) {
    // Runs the overlay alone in both orientations: first what it looks like when just built, then
    // the bar at half time, then the banners after its seven seconds.
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        HarnessOptions o = options();
        o.launch = false;  // a still stage: no splash moving on
        if (landscape) o.window = {1024, 768};
        Harness h(o);
        // Without a launch there is no running scene, so an empty one is started to hold the
        // overlay's owner and drive its actions.
        eng::Director::instance().runWithScene(eng::Scene::create());
        auto* owner = eng::Layer::create();
        h.scene()->addChild(owner);
        const double t0 = h.time();
        LoadingScreen* overlay = addLoadingOverlay(owner);
        // The small banner gives way to the rectangular one at once, within the call that adds the
        // overlay.
        EXPECT_EQ(hostMethodsSince(t0), (std::vector<std::string>{"hide_banner", "showAd_rect"}));
        EXPECT_EQ(overlay->getParent(), owner);
        EXPECT_EQ(overlay->getLocalZOrder(), 100);
        EXPECT_EQ(overlay->getTag(), 1);
        ASSERT_EQ(overlay->getChildren().size(), 1u);
        EXPECT_EQ(overlay->getChildren().front(), overlay->inner);
        EXPECT_EQ(overlay->inner->getLocalZOrder(), 101);

        struct Picture {
            eng::Sprite* sprite;
            const char* image;
            eng::Vec2 at;
        };
        // The background is centred for the orientation, while the other three pictures keep the
        // same places in both.
        const Picture pictures[] = {
            {overlay->bg, "Loadingbg.png", landscape ? eng::Vec2{512, 384} : eng::Vec2{384, 512}},
            {overlay->text1, "LoadingText1.png", {384, 950}},
            {overlay->text2, "LoadingText2.png", {390, 200}},
            {overlay->barFrame, "Loadingloding.png", {390, 130}},
        };
        // The bar is not among the four, because it is a child of its frame picture. The count is
        // asserted first so that the indexing below stays in range.
        ASSERT_EQ(overlay->inner->getChildren().size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const Picture& p = pictures[i];
            EXPECT_EQ(overlay->inner->getChildren()[i], p.sprite) << p.image << ": creation order";
            EXPECT_EQ(p.sprite->getTexture(), p.image);
            EXPECT_EQ(p.sprite->getPosition(), p.at) << p.image;
            EXPECT_EQ(p.sprite->getLocalZOrder(), 0) << p.image;
            EXPECT_EQ(p.sprite->getScale(), 1.0f) << p.image;
        }

        eng::ProgressTimer* bar = overlay->bar;
        EXPECT_EQ(bar->getParent(), overlay->barFrame);
        EXPECT_EQ(bar->getSprite()->getTexture(), "Loadingbar.png");
        EXPECT_EQ(bar->getType(), eng::ProgressTimer::Type::Bar);
        // A midpoint at x 0 and a change rate of 1 in x and 0 in y make the bar grow from its left
        // edge to the right at full height.
        EXPECT_EQ(bar->getMidpoint(), (eng::Vec2{0, 1}));
        EXPECT_EQ(bar->getBarChangeRate(), (eng::Vec2{1, 0}));
        eng::Size fs = overlay->barFrame->getContentSize();
        // Half the frame's size centres the bar, since a child's position is measured from its
        // parent's lower left corner.
        EXPECT_EQ(bar->getPosition(), (eng::Vec2{fs.width / 2, fs.height / 2}));
        EXPECT_EQ(bar->getPercentage(), 0.0f);

        h.advance(3.5);
        // 3.5 s is half of the seven seconds, hence 50 percent. The tolerance of 0.5 percent is
        // 0.035 s of filling, which leaves room for the frame step.
        EXPECT_NEAR(bar->getPercentage(), 50.0f, 0.5f);
        // Starting 0.01 s after t0 leaves out the two calls made while the overlay was built.
        EXPECT_EQ(hostMethodsSince(t0 + 0.01), std::vector<std::string>{});
        h.advance(3.6);
        // At 7.1 s the banners are swapped back: the rectangular one is hidden and the normal one
        // shown.
        EXPECT_EQ(hostMethodsSince(t0 + 0.01),
                  (std::vector<std::string>{"hide_banner_rect", "showAd"}));
        EXPECT_TRUE(overlay->barFrame->getChildren().empty()) << "the bar removes itself";
        // Taking the overlay away is left to the leave sequence or whoever else added it.
        EXPECT_EQ(owner->getChildByTag(1), overlay) << "the overlay itself stays";
    }
}

// --- the video popup on its own ------------------------------------------

class Popup : public ::testing::Test {
  protected:
    // Hangs the popup on a bare layer in the running scene. The popup is declared after the
    // harness, so it is destroyed first, while the harness still exists.
    Popup() : h(options()) {
        owner = eng::Layer::create();
        h.scene()->addChild(owner);
        popup = std::make_unique<VideoPopup>(owner);
    }
    // Design-frame point over a button (the owner is not squeezed here).
    eng::Vec2 at(eng::Sprite* b) const { return b->getPosition(); }
    Harness h;
    eng::Layer* owner = nullptr;
    std::unique_ptr<VideoPopup> popup;
    int badgesHidden = 0;
    // Handed to handleTouch in place of a scene's own callback, so a test can count how often the
    // popup asks for the badges to go.
    std::function<void()> hideBadges = [this] { ++badgesHidden; };
};

TEST_F(Popup, IsBuiltHiddenWithItsDimLayerPanelAndButtons) {
    EXPECT_EQ(popup->layer->getParent(), owner);
    EXPECT_EQ(popup->layer->getLocalZOrder(), 20);
    // The popup exists from the start and is hidden by scale 0, so its buttons can be looked up
    // before it is shown.
    EXPECT_EQ(popup->layer->getScale(), 0.0f);
    EXPECT_FALSE(popup->isShown());
    EXPECT_EQ(popup->dim->getOpacity(), 150);
    EXPECT_EQ(popup->dim->getColor().r, 0);
    EXPECT_FLOAT_EQ(popup->dim->getContentSize().width, 768);
    // From y -130 the dim layer reaches 1300.48 - 130 = 1170.48, past both ends of the 1024 high
    // frame.
    EXPECT_FLOAT_EQ(popup->dim->getContentSize().height, 1300.48f);
    EXPECT_EQ(popup->dim->getPosition(), (eng::Vec2{0, -130}));
    EXPECT_EQ(popup->panel->getTexture(), "Videopoup.png");
    EXPECT_EQ(popup->panel->getPosition(), (eng::Vec2{384, 512}));
    EXPECT_EQ(popup->watchButton->getTexture(), "VideoButton1.png");
    EXPECT_EQ(popup->watchButton->getPosition(), (eng::Vec2{240, 440}));
    EXPECT_EQ(popup->dismissButton->getTexture(), "VideoButton2.png");
    EXPECT_EQ(popup->dismissButton->getPosition(), (eng::Vec2{500, 440}));
}

// Goes through the reasons to refuse a touch: the popup is hidden, the button is still moving, or
// the point is outside both buttons. A refused touch returns false and neither calls the badge
// callback nor lifts the lock.
TEST_F(Popup, HiddenOrBusyButtonsIgnoreTouches) {
    EXPECT_FALSE(popup->handleTouch(at(popup->watchButton), 7, hideBadges));
    popup->show();
    EXPECT_TRUE(popup->isShown());
    // Starts the tap bounce by hand, so the button counts as busy. After 0.45 s it is over and the
    // same touch is accepted.
    TapEffect(popup->watchButton);
    EXPECT_FALSE(popup->handleTouch(at(popup->watchButton), 7, hideBadges));
    EXPECT_FALSE(popup->handleTouch({384, 900}, 7, hideBadges)) << "outside both buttons";
    EXPECT_EQ(badgesHidden, 0);
    EXPECT_FALSE(isVideoUnlocked(7));
    h.advance(0.45);
    EXPECT_TRUE(popup->handleTouch(at(popup->watchButton), 7, hideBadges));
    EXPECT_EQ(badgesHidden, 1);
    EXPECT_TRUE(isVideoUnlocked(7));
    // Only the number passed with the touch is unlocked; its neighbour stays locked.
    EXPECT_FALSE(isVideoUnlocked(8));
}

TEST_F(Popup, WatchResetsTheRewardKeysBeforeAskingAndUnlocksAfter) {
    struct OrderSpy : HostInterface {
        Harness* h;
        nlohmann::json store;
        // Copies the whole store at the moment of the request, so the order of the writes can be
        // checked afterwards. It returns true without forwarding, so the harness's host plays no
        // video in this test.
        bool callStatic(const std::string& m) override {
            if (m == "ShowRewardedVideo") store = h->store().toJson();
            return true;
        }
    } spy;
    spy.h = &h;
    BridgeClass::setHost(&spy);
    // Set to true beforehand so that the false in the copy proves a reset and not just a default.
    h.store().setBoolForKey("RewardedVideoAdStatus", true);
    popup->show();
    popup->handleTouch(at(popup->watchButton), 11, hideBadges);
    // The spy is a local of this test, so the bridge gets its real host back before the spy goes
    // out of scope.
    BridgeClass::setHost(&h.host());
    EXPECT_EQ(spy.store["RewardedVideoAdStatus"], false);
    EXPECT_EQ(spy.store["isVideoCompleted"], false);
    EXPECT_FALSE(spy.store.contains("VideoLock_11")) << "the lock lifts after the request";
    EXPECT_TRUE(h.store().getBoolForKey("VideoLock_11"));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(countPlays(h, "buttonup.mp3"), 1);
}

TEST_F(Popup, DismissClosesAndKeepsTheLock) {
    popup->show();
    // Returns true because the touch was used, although nothing is unlocked and the badges stay.
    EXPECT_TRUE(popup->handleTouch(at(popup->dismissButton), 9, hideBadges));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(badgesHidden, 0);
    EXPECT_FALSE(h.store().contains("VideoLock_9"));
    EXPECT_EQ(popup->dismissButton->getNumberOfRunningActions(), 1) << "its tap bounce";
}

// --- the host's callbacks ------------------------------------------------

TEST(HostCallbacks, StoreWhatTheyReport) {
    // The argument arrives as text. "true" sets the one key that belongs to the callback and
    // "false" leaves the store as it was. The closed callbacks write their log line either way,
    // and the completed ones write none.
    struct Case {
        std::string name, arg;
        nlohmann::json store;  // keys that change
        bool logs;
    };
    const Case cases[] = {
        {"rewardedClosed", "true", {{"RewardedVideoAdStatus", true}}, true},
        {"rewardedClosed", "false", nlohmann::json::object(), true},
        {"rewardedCompleted", "true", {{"isVideoCompleted", true}}, false},
        {"rewardedCompleted", "false", nlohmann::json::object(), false},
        {"rewardedInterstitialClosed", "true", {{"RewardedVideoAdStatus", true}}, true},
        {"rewardedInterstitialClosed", "false", nlohmann::json::object(), true},
        {"rewardedInterstitialCompleted", "true", {{"isVideoCompleted", true}}, false},
        {"rewardedInterstitialCompleted", "false", nlohmann::json::object(), false},
    };
    for (const Case& c : cases) {
        Harness h(options());
        nlohmann::json before = h.store().toJson();
        size_t lines = eng::Log::instance().lines().size();
        ASSERT_TRUE(h.hostCallback(c.name, c.arg));
        nlohmann::json expected = before;
        // Lays the expected keys over the copy taken before the call. Comparing whole stores then
        // also catches a callback that changes some other key.
        expected.update(c.store);
        EXPECT_EQ(h.store().toJson(), expected) << c.name << " " << c.arg;
        // The log must have grown as well as end with this line, so that one written earlier
        // cannot pass for a new one.
        bool logged = eng::Log::instance().lines().size() > lines &&
                      eng::Log::instance().lines().back() == "reward ad closed call.";
        EXPECT_EQ(logged, c.logs) << c.name << " " << c.arg;
    }
}

TEST(HostCallbacks, ScaleViewStoresThenShrinksTheRunningSceneOnTheMainThread) {
    Harness h(options());
    // The ratio and the flag are stored within the call, but the scene keeps its scale until the
    // main thread runs the queued work.
    ASSERT_TRUE(h.hostCallback("scaleView", "0.85"));
    EXPECT_TRUE(h.store().getBoolForKey("isAdLoaded"));
    EXPECT_FLOAT_EQ(h.store().getFloatForKey("AdScaleRatio"), 0.85f);
    EXPECT_EQ(h.scene()->getScaleY(), 1.0f) << "queued to the main thread";
    h.advance(0.6);
    // Just the height is scaled; the width stays at 1.
    EXPECT_FLOAT_EQ(h.scene()->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(h.scene()->getScaleX(), 1.0f);
    h.advance(7);  // the menu is a new scene at scale 1
    EXPECT_EQ(h.sceneName(), "MainScreen");
    EXPECT_EQ(h.scene()->getScaleY(), 1.0f);
}

TEST(HostCallbacks, ScaleViewWithNoSceneOnlyStores) {
    HarnessOptions o = options();
    o.launch = false;
    Harness h(o);
    // Called directly with no running scene: the values are still stored, and the queued work must
    // cope with the missing scene when time advances.
    callScaleMyView(0.5f);
    h.advance(1);
    EXPECT_FLOAT_EQ(h.store().getFloatForKey("AdScaleRatio"), 0.5f);
    EXPECT_TRUE(h.store().getBoolForKey("isAdLoaded"));
    EXPECT_EQ(h.scene(), nullptr);
}

// --- the desktop host's stand-in for the phone --------------------------------

TEST(DesktopHostVideo, ClosesAndCompletesAfterASecondOnTheGameClock) {
    // One video that is watched and one that fails. Both report that the ad closed after a second,
    // but only the watched one sets the two reward keys.
    struct Case {
        bool fails;
        bool rewarded;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.fails ? "failing" : "watched");
        HarnessOptions o = options();
        o.videoFails = c.fails;
        Harness h(o);
        // Starts from true so that the check right after the request shows the reset.
        h.store().setBoolForKey("RewardedVideoAdStatus", true);
        BridgeClass::ShowRewardedVideo();
        EXPECT_TRUE(logHas("host: ShowRewardedVideo"));
        EXPECT_FALSE(h.store().getBoolForKey("RewardedVideoAdStatus")) << "reset before asking";
        EXPECT_FALSE(h.store().getBoolForKey("isVideoCompleted"));
        // The checks at 0.9 s and 1.1 s lie on either side of the one-second wait.
        h.advance(0.9);
        EXPECT_FALSE(logHas("reward ad closed call."));
        h.advance(0.2);
        EXPECT_TRUE(logHas("reward ad closed call."));
        EXPECT_EQ(h.store().getBoolForKey("RewardedVideoAdStatus"), c.rewarded);
        EXPECT_EQ(h.store().getBoolForKey("isVideoCompleted"), c.rewarded);
    }
}

TEST(DesktopHostVideo, LogsEveryBridgeCallByItsHostName) {
    Harness h(options());
    // Drops the calls made during launch, so the final list holds just the ones made below.
    BridgeClass::clearCalls();
    struct Case {
        void (*call)();
        const char* method;
    };
    // The host's name is not always that of the bridge method: showBanner arrives as "showAd" and
    // RequestFullScreenAd as "loadInterstitialAd". The host answers to these strings, so renaming
    // a method must not change them.
    const Case cases[] = {
        {BridgeClass::showBanner, "showAd"},
        {BridgeClass::showBanner_rect, "showAd_rect"},
        {BridgeClass::hide_banner, "hide_banner"},
        {BridgeClass::hide_banner_rect, "hide_banner_rect"},
        {BridgeClass::RequestFullScreenAd, "loadInterstitialAd"},
        {BridgeClass::ShowInterstitialAd, "ShowInterstitialAd"},
        {BridgeClass::ShowRewardedVideo, "ShowRewardedVideo"},
        {BridgeClass::RateUs, "RateUs"},
        {BridgeClass::openURL, "openURL"},
        {BridgeClass::openPrivacyPolicy, "openPrivacyPolicy"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        const size_t before = eng::Log::instance().lines().size();
        c.call();
        expected.push_back(c.method);
        const auto& lines = eng::Log::instance().lines();
        // Makes sure that the call itself wrote something before its last line is read; otherwise
        // a line left by an earlier call could be compared.
        ASSERT_GT(lines.size(), before) << c.method;
        EXPECT_EQ(lines.back(), std::string("host: ") + c.method);
        if (std::string(c.method) == "ShowInterstitialAd") {
            EXPECT_EQ(lines[lines.size() - 2], "full ad") << "written before the call";
        }
    }
    // Checks the order and that no call reached the host twice or under a second name.
    EXPECT_EQ(hostMethods(), expected);
}
