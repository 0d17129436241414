// The frame pieces the shell owns: the leave sequence and the back key of a
// level scene (on the ring exchange), the video popup, the bridge callbacks.
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/run/Director.h"
#include "engine/store/KeyValueStore.h"
#include "frame/LevelScene.h"
#include "frame/SceneRegistry.h"
#include "frame/VideoPopup.h"
#include "shell_fixture.h"

using namespace shell_test;

namespace {

int overlaysIn(const eng::Node* layer) {
    int n = 0;
    for (const eng::Node* c : layer->getChildren())
        n += c->getTag() == 1 && c->getClassName() == "LoadingScreen";
    return n;
}

// Checks, when the interstitial is asked for, that the overlay is already
// gone and the scene has not switched yet.
struct LeaveSpy : HostInterface {
    Harness* h = nullptr;
    std::vector<std::string> seen;
    bool callStatic(const std::string& m) override {
        if (m == "ShowInterstitialAd") {
            eng::Scene* s = eng::Director::instance().getRunningScene();
            seen.push_back(sceneClassName(s) + " overlays " +
                           std::to_string(overlaysIn(s->getChildren().front())));
        }
        return h->host().callStatic(m);
    }
};

class LeaveSequence : public ::testing::Test {
  protected:
    LeaveSequence() : h(options("RingExchange")) {
        spy.h = &h;
        BridgeClass::setHost(&spy);
    }
    ~LeaveSequence() override { BridgeClass::setHost(&h.host()); }
    void SetUp() override {
        if (!hasScene("RingExchange")) GTEST_SKIP() << "no level scene to leave";
        h.advance(2.1);
    }
    eng::Node* layer() const { return h.scene()->getChildren().front(); }
    eng::Node* home() const { return h.findByImage("setting_Menu.png"); }
    eng::Node* background() const { return h.findByImage("RE_Bg.png"); }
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
    ASSERT_EQ(background()->getNumberOfRunningActions(), 0);
    h.keyBack();
    EXPECT_EQ(background()->getNumberOfRunningActions(), 2);
    h.frame();
    EXPECT_EQ(overlaysIn(layer()), 1) << "the leave starts at once";
    h.advance(1);
    h.keyBack();
    h.advance(1.5);
    h.keyBack();
    h.frame();
    EXPECT_EQ(overlaysIn(layer()), 1);
    h.advance(4.6);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_EQ(interstitials(), 1);
}

// --- the video popup on its own ------------------------------------------

class Popup : public ::testing::Test {
  protected:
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
    std::function<void()> hideBadges = [this] { ++badgesHidden; };
};

TEST_F(Popup, IsBuiltHiddenWithItsDimLayerPanelAndButtons) {
    EXPECT_EQ(popup->layer->getParent(), owner);
    EXPECT_EQ(popup->layer->getLocalZOrder(), 20);
    EXPECT_EQ(popup->layer->getScale(), 0.0f);
    EXPECT_FALSE(popup->isShown());
    EXPECT_EQ(popup->dim->getOpacity(), 150);
    EXPECT_EQ(popup->dim->getColor().r, 0);
    EXPECT_FLOAT_EQ(popup->dim->getContentSize().width, 768);
    EXPECT_FLOAT_EQ(popup->dim->getContentSize().height, 1300.48f);
    EXPECT_EQ(popup->dim->getPosition(), (eng::Vec2{0, -130}));
    EXPECT_EQ(popup->panel->getTexture(), "Videopoup.png");
    EXPECT_EQ(popup->panel->getPosition(), (eng::Vec2{384, 512}));
    EXPECT_EQ(popup->watchButton->getTexture(), "VideoButton1.png");
    EXPECT_EQ(popup->watchButton->getPosition(), (eng::Vec2{240, 440}));
    EXPECT_EQ(popup->dismissButton->getTexture(), "VideoButton2.png");
    EXPECT_EQ(popup->dismissButton->getPosition(), (eng::Vec2{500, 440}));
}

TEST_F(Popup, HiddenOrBusyButtonsIgnoreTouches) {
    EXPECT_FALSE(popup->handleTouch(at(popup->watchButton), 7, hideBadges));
    popup->show();
    EXPECT_TRUE(popup->isShown());
    TapEffect(popup->watchButton);
    EXPECT_FALSE(popup->handleTouch(at(popup->watchButton), 7, hideBadges));
    EXPECT_FALSE(popup->handleTouch({384, 900}, 7, hideBadges)) << "outside both buttons";
    EXPECT_EQ(badgesHidden, 0);
    EXPECT_FALSE(isVideoUnlocked(7));
    h.advance(0.45);
    EXPECT_TRUE(popup->handleTouch(at(popup->watchButton), 7, hideBadges));
    EXPECT_EQ(badgesHidden, 1);
    EXPECT_TRUE(isVideoUnlocked(7));
    EXPECT_FALSE(isVideoUnlocked(8));
}

TEST_F(Popup, WatchResetsTheRewardKeysBeforeAskingAndUnlocksAfter) {
    struct OrderSpy : HostInterface {
        Harness* h;
        nlohmann::json store;
        bool callStatic(const std::string& m) override {
            if (m == "ShowRewardedVideo") store = h->store().toJson();
            return true;
        }
    } spy;
    spy.h = &h;
    BridgeClass::setHost(&spy);
    h.store().setBoolForKey("RewardedVideoAdStatus", true);
    popup->show();
    popup->handleTouch(at(popup->watchButton), 11, hideBadges);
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
    EXPECT_TRUE(popup->handleTouch(at(popup->dismissButton), 9, hideBadges));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(badgesHidden, 0);
    EXPECT_FALSE(h.store().contains("VideoLock_9"));
    EXPECT_EQ(popup->dismissButton->getNumberOfRunningActions(), 1) << "its tap bounce";
}

// --- the host's callbacks ------------------------------------------------

TEST(HostCallbacks, StoreWhatTheyReport) {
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
        expected.update(c.store);
        EXPECT_EQ(h.store().toJson(), expected) << c.name << " " << c.arg;
        bool logged = eng::Log::instance().lines().size() > lines &&
                      eng::Log::instance().lines().back() == "reward ad closed call.";
        EXPECT_EQ(logged, c.logs) << c.name << " " << c.arg;
    }
}

TEST(HostCallbacks, ScaleViewStoresThenShrinksTheRunningSceneOnTheMainThread) {
    Harness h(options());
    ASSERT_TRUE(h.hostCallback("scaleView", "0.85"));
    EXPECT_TRUE(h.store().getBoolForKey("isAdLoaded"));
    EXPECT_FLOAT_EQ(h.store().getFloatForKey("AdScaleRatio"), 0.85f);
    EXPECT_EQ(h.scene()->getScaleY(), 1.0f) << "queued to the main thread";
    h.advance(0.6);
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
    callScaleMyView(0.5f);
    h.advance(1);
    EXPECT_FLOAT_EQ(h.store().getFloatForKey("AdScaleRatio"), 0.5f);
    EXPECT_TRUE(h.store().getBoolForKey("isAdLoaded"));
    EXPECT_EQ(h.scene(), nullptr);
}
