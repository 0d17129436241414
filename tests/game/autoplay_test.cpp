// The autoplay from wherever the game starts: it plays on to the bedroom's
// end, and where it has no way on it stops, naming the scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"
#include "host/Autoplay.h"
#include "host/Harness.h"

namespace {

TEST(Autoplay, PlaysOnFromTheSceneItStartsInOrStopsNamingIt) {
    const struct {
        const char* scene;
        bool finishes;
        const char* error;
    } rows[] = {
        {"Bidaai", true, ""},
        {"BedRoom", true, ""},
        {"EngineTestScene", false, "stuck in EngineTestScene: no way to play it"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scene);
        HarnessOptions o;
        o.scene = r.scene;
        Harness h(o);
        std::string error;
        EXPECT_EQ(autoplayHeadless(h, error), r.finishes);
        EXPECT_EQ(error, r.error);
        if (r.finishes) {
            EXPECT_EQ(h.sceneName(), "BedRoom");
        }
    }
}

// A game that stops taking touches leaves the player waiting for something
// that never comes, and it says where and what.
TEST(Autoplay, AGameThatTakesNoTouchIsReportedStuck) {
    HarnessOptions o;
    o.scene = "CardView";
    Harness h(o);
    HarnessFinger finger(h);
    Autoplay player(finger);
    player.onArrived = [](const std::string&) {
        eng::Director::instance().events().setEnabled(false);
    };
    for (int i = 0; i < 60 * 60 && !player.stuck() && !player.finished(); ++i) {
        player.beforeFrame();
        h.frame();
    }
    ASSERT_TRUE(player.stuck());
    EXPECT_EQ(player.error(), "stuck in CardView: the tools never turned to page 1");
}

}  // namespace
