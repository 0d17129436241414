// Without any sound engine (no device, none wired) the game plays to a
// silent one: every scene that starts, stops and loops sounds plays through.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "host/Autoplay.h"
#include "host/Harness.h"

namespace {

TEST(NoSound, EverySoundingSceneStillPlaysThrough) {
    for (const char* scene : {"SpaView", "HandMehandi", "CardView", "Nikah", "DressupView"}) {
        SCOPED_TRACE(scene);
        HarnessOptions o;
        o.scene = scene;
        Harness h(o);
        auto& d = eng::Director::instance();
        d.setSound(nullptr);
        const size_t recorded = h.sound().calls().size();
        std::string error;
        EXPECT_TRUE(autoplayHeadless(h, error)) << error;
        EXPECT_EQ(h.sceneName(), "BedRoom");
        EXPECT_EQ(d.sound().playEffect("Back.mp3", false, 1, 0, 1), 0u);
        d.sound().setEffectsVolume(0.5f);
        EXPECT_EQ(d.sound().getEffectsVolume(), 0.5f);
        EXPECT_EQ(h.sound().calls().size(), recorded);
    }
}

}  // namespace
