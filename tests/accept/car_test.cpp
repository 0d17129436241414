// Level 13, the car decoration, played as a player would: the girls' wave,
// the thumbnails and their designs, completion, the next button, home, the
// back key, the landscape frame, and the way in from the level map and on to
// the baraat.
//
// The level layer is squeezed to 0.8 about the frame's centre: along y in
// portrait (world y = 0.8 y + 102.4), along x in landscape. Layer points:
// car thumbnail (646, 875) -> (646, 802.4), decoration thumbnail (115, 875)
// -> (115, 802.4), next (709, 990) -> (709, 894.4).
#include <gtest/gtest.h>

#include <string>

#include "tests/accept/levels.h"

namespace accept {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::string kCar = "646 802.4";
const std::string kDeco = "115 802.4";

// Whether `a` is drawn after `b` among the layer's children.
bool drawnOver(const Dump& d, const Node& a, const Node& b) {
    int at = 0, ia = -1, ib = -1;
    for (const Node& n : layerOf(d).children()) {
        if (&n.json() == &a.json()) ia = at;
        if (&n.json() == &b.json()) ib = at;
        ++at;
    }
    return ia > ib && ib >= 0;
}

// The girls' wave: Girls2 then Girls1 for 0.15 s each, then one pause of
// 3 + 3r s (seed 1: each wave starts about 4.55 s after the last).
TEST(CarPlay, TheGirlsWave) {
    Session run(options("CarView"));
    const struct {
        Time t;
        const char* image;
    } rows[] = {{seconds(0.15) - frames(1), "Car_Girls2.png"},
                {seconds(0.15) + frames(1), "Car_Girls1.png"},
                {seconds(4.55) - frames(1), "Car_Girls1.png"},
                {seconds(4.55) + frames(3), "Car_Girls2.png"},
                {seconds(9.1) - frames(1), "Car_Girls1.png"},
                {seconds(9.1) + frames(3), "Car_Girls2.png"}};
    Plan plan;
    int i = 0;
    for (const auto& r : rows)
        plan.at(r.t, "dump " + std::to_string(i++));
    ASSERT_TRUE(run.play(plan.text()));
    i = 0;
    for (const auto& r : rows)
        EXPECT_THAT(run.dump(std::to_string(i++)).image(r.image),
                    Has({{"x", 415}, {"y", 401}, {"z", 0}}));
}

TEST(CarPlay, ThumbnailsCompletionAndNext) {
    Session run(options("CarView"));
    std::string s = "advance 1.95\ntap " + kCar +     // no listener yet
                    "\nadvance 0.1\ntap 709 894.4\n"  // next still transparent
                    "dump built\ntap " +
                    kDeco + "\ndump deco1\n";  // decoration design 1 (a tap takes one frame)
    for (int i = 2; i <= 5; ++i)
        s += "advance 0.1\ntap " + kDeco + "\n";
    s += "dump deco5\nadvance 0.1\ntap " + kDeco + "\ndump deco6\n";  // the sixth: design 1 again
    s += "advance 0.1\ntap " + kCar + "\ndump done\n";                // both chosen
    s += "advance 0.5\ntap " + kCar + "\nadvance 0.1\ntap " + kDeco + "\ndump again\n";
    s += "advance 0.1\ntap 709 894.4\ndump next\n";
    s += "advance 1.95\ntap " + kCar + "\n";  // touches still blocked
    s += "advance 0.1\ntap " + kCar + "\ndump unblocked\n";
    s += "advance 4.8834\ndump leaving\nadvance 0.0333\ndump left\n";  // 7 s after the tap
    ASSERT_TRUE(run.play(s));

    Dump d = run.dump("built");
    EXPECT_EQ(d.scene(), "CarView");
    EXPECT_EQ(d.level(), 13);
    EXPECT_EQ(plays(d, "buttonup.mp3"), 0u);
    EXPECT_EQ(plays(d, "sparkle.mp3"), 0u);
    EXPECT_EQ(calls(d, "loadInterstitialAd"), 2u);  // launch, then the scene's own request
    EXPECT_EQ(calls(d, "hide_banner_rect"), 1u);
    EXPECT_EQ(calls(d, "showAd"), 1u);
    EXPECT_THAT(d.find("type", "Layer"), Has({{"scaleX", 1}, {"scaleY", 0.8}}));
    const Node bg = d.image("Car_BG.png");
    EXPECT_THAT(bg, Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleY", 1.27}}));
    EXPECT_THAT(
        d.image("Car_PanelThumb1.png"),
        Has({{"x", 646}, {"y", 875}, {"z", 6}, {"scaleX", 1}, {"scaleY", 1}, {"actions", 0}}));
    EXPECT_THAT(
        d.image("Car_PanelThumb2.png"),
        Has({{"x", 115}, {"y", 875}, {"z", 6}, {"scaleX", 1}, {"scaleY", 1}, {"actions", 0}}));
    const Node car = d.image("Car_UseCar0.png");
    EXPECT_THAT(car, Has({{"x", 391}, {"y", 201}, {"z", 1}, {"opacity", 255}, {"visible", true}}));
    EXPECT_THAT(car.parent(), Has({{"x", 0}, {"y", -130}, {"z", 5}}));
    const Node deco = d.image("Car_Decoration4.png");
    EXPECT_THAT(deco, Has({{"x", 394}, {"y", 226}, {"z", 1}, {"visible", false}}));
    EXPECT_EQ(&deco.parent().json(), &car.parent().json())
        << "the decoration shares the car's layer";
    const Node girls = d.image("Car_Girls1.png");
    EXPECT_THAT(girls, Has({{"z", 0}, {"actions", 1}}));
    EXPECT_TRUE(drawnOver(d, girls, bg)) << "the girls are drawn over the background";
    EXPECT_THAT(d.image("setting_Menu.png"),
                Has({{"x", 53}, {"y", 990}, {"z", 10}, {"scaleX", 1}}));
    EXPECT_THAT(d.image("setting_next.png"),
                Has({{"x", 709}, {"y", 990}, {"z", 10}, {"opacity", 0}, {"actions", 0}}));
    EXPECT_THAT(d.image("Setting_Camera.png"), Has({{"x", 100000}, {"y", 100000}, {"z", 100}}));
    EXPECT_THAT(d.find("type", "LayerColor"), Has({{"x", 0}, {"y", 1154}, {"z", 100}}));

    // The first decoration tap shows design 1, not the hidden design 4.
    const Time firstTap = d.time();
    d = run.dump("deco1");
    EXPECT_THAT(d.image("Car_Decoration1.png"), Has({{"opacity", 254}, {"visible", true}}));
    EXPECT_THAT(d.find("file", "ToolCompleteParticle.plist"),
                Has({{"x", 429}, {"y", 269}, {"z", 1000}}));
    EXPECT_EQ(plays(d, "sparkle.mp3"), 1u);
    // The sparkle, then the praise stops the tracked effect (seed 1 draws a
    // silent praise here).
    EXPECT_THAT(d.audio().from(firstTap).ops(), ElementsAre("effect.play", "effect.stop"));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"opacity", 0}}));

    run.dump("deco5").image("Car_Decoration5.png");
    d = run.dump("deco6");
    d.image("Car_Decoration1.png");
    EXPECT_THAT(d.image("Car_UseCar0.png"), Has({{"opacity", 255}}));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"opacity", 0}, {"actions", 0}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u);
    EXPECT_EQ(plays(d, "sparkle.mp3"), 6u);

    // The car chosen too: the celebration, the next button at 255 and pulsing.
    d = run.dump("done");
    EXPECT_THAT(d.image("Car_UseCar1.png"), Has({{"opacity", 254}}));
    EXPECT_THAT(pick(d, "file", "ToolCompleteParticle.plist", "x", 399),
                Has({{"y", 269}, {"z", 1000}}));
    EXPECT_THAT(d.find("file", "flowerFall_Main1.plist"),
                Has({{"x", 384}, {"y", 1144}, {"z", 1000}, {"scaleY", -1}}));
    EXPECT_EQ(plays(d, "sparkle.mp3"), 8u);
    EXPECT_THAT(d.image("setting_next.png"), Has({{"opacity", 255}}));
    // One frame into the 0.2-s scale to 0.9.
    EXPECT_THAT(d.image("setting_next.png"), Pulsing(0.99, 0.995));

    // Later taps still cycle, sparkle and praise, but never celebrate again.
    d = run.dump("again");
    d.image("Car_UseCar2.png");
    d.image("Car_Decoration2.png");
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_EQ(plays(d, "sparkle.mp3"), 10u);

    const Time nextTap = d.time() + seconds(0.1);
    d = run.dump("next");
    EXPECT_THAT(d.audio().where("op", "effect.play").from(nextTap).files(),
                ElementsAre("next level.mp3", "buttonup.mp3"));
    EXPECT_EQ(d.audio().where("file", "next level.mp3").values("id"),
              Strings{d.global("SFX").dump()});
    EXPECT_THAT(d.image("setting_next.png"), Has({{"actions", 2}}));  // pulse and bounce
    EXPECT_THAT(d.image("setting_Menu.png"), Has({{"actions", 1}}));  // the leave runs on it
    d.image("Loadingbg.png");

    run.dump("unblocked").image("Car_UseCar3.png");

    d = run.dump("leaving");
    EXPECT_EQ(d.scene(), "CarView");
    EXPECT_EQ(calls(d, "ShowInterstitialAd"), 0u);
    d = run.dump("left");
    EXPECT_EQ(d.time(), nextTap + seconds(7) + frames(1));
    EXPECT_EQ(d.scene(), "BaratSwagat");
    EXPECT_EQ(d.level(), 14);
    EXPECT_EQ(calls(d, "ShowInterstitialAd"), 1u);
}

// Home: 2 s without touches, then the level map 7 s after the tap.
TEST(CarPlay, HomeBlocksTouchesThenLeaves) {
    Session run(options("CarView"));
    ASSERT_TRUE(
        run.play("advance 2.1\ntap 53 894.4\ndump tap\n"
                 "advance 1.9\ntap " +
                 kCar +
                 "\n"  // blocked
                 "advance 0.1333\ntap " +
                 kCar +
                 "\ndump open\n"
                 "advance 4.9\ndump leaving\nadvance 0.0334\ndump left\n"));
    Dump d = run.dump("tap");
    EXPECT_EQ(plays(d, "buttonup.mp3"), 1u);
    EXPECT_THAT(d.image("setting_Menu.png"), Has({{"actions", 2}}));
    EXPECT_GT(d.image("setting_Menu.png").scaleX(), 1) << "the home button bounces";
    d.image("Loadingbg.png");
    d = run.dump("open");
    d.image("Car_UseCar1.png");
    EXPECT_EQ(plays(d, "sparkle.mp3"), 1u);
    EXPECT_EQ(run.dump("leaving").scene(), "CarView");
    d = run.dump("left");
    EXPECT_EQ(d.scene(), "LevelScreen");
    EXPECT_EQ(calls(d, "ShowInterstitialAd"), 1u);
}

// The back key: lost before the touch delay, then one leave however often.
TEST(CarPlay, TheBackKeyLeavesOnce) {
    Session run(options("CarView"));
    ASSERT_TRUE(
        run.play("advance 1.9833\nkey back\ndump early\n"  // a frame before the listeners
                 "advance 0.0334\nkey back\ndump key\n"    // a frame after
                 "advance 1.0\nkey back\nadvance 5.9833\ndump leaving\n"
                 "advance 0.0333\ndump left\n"));
    Dump d = run.dump("early");
    EXPECT_THAT(d.image("Car_BG.png"), Has({{"actions", 0}}));
    EXPECT_EQ(d.count("image", "Loadingbg.png"), 0u);
    EXPECT_GE(run.dump("key").image("Car_BG.png").actions(), 1) << "the back key runs its guard";
    d = run.dump("leaving");
    EXPECT_EQ(d.scene(), "CarView");
    EXPECT_EQ(d.count("image", "Loadingbg.png"), 1u);
    d = run.dump("left");
    EXPECT_EQ(d.scene(), "LevelScreen");
    EXPECT_EQ(calls(d, "ShowInterstitialAd"), 1u);
}

// Landscape: the same places, the celebration centred above the frame. Layer
// x -> 0.8 x + 102.4: car thumbnail (619.2, 875), decoration (194.4, 875).
TEST(CarPlay, Landscape) {
    HarnessOptions o = options("CarView");
    o.window = {1024, 768};
    Session run(o);
    ASSERT_TRUE(run.play("advance 2.1\ntap 619.2 875\ntap 194.4 875\ndump done\n"));
    Dump d = run.dump("done");
    EXPECT_THAT(d.find("type", "Layer"), Has({{"scaleX", 0.8}, {"scaleY", 1}}));
    EXPECT_THAT(d.image("Car_BG.png"), Has({{"x", 512}, {"y", 384}, {"scaleY", 1.27}}));
    EXPECT_THAT(d.find("type", "LayerColor"), Has({{"x", 0}, {"y", 898}}));
    EXPECT_THAT(d.image("setting_Menu.png"), At(53, 990));
    d.image("Car_UseCar1.png");
    d.image("Car_Decoration1.png");
    EXPECT_THAT(d.find("file", "flowerFall_Main1.plist"),
                Has({{"x", 512}, {"y", 888}, {"scaleY", -1}}));
    EXPECT_THAT(pick(d, "file", "ToolCompleteParticle.plist", "x", 399), Has({{"y", 269}}));
}

// From the level map: the decoration alone never completes, the sixth tap
// comes round to design 1, the car completes it once, later taps still
// cycle, and the next button leads on to the baraat welcome.
TEST(CarPlay, FromTheMapToTheBaraat) {
    Session run(options("LevelScreen"));
    std::string s = mapToCard(13) + "dump map\ntap 384 512\nadvance 10.4\ndump entered\n";
    for (int i = 1; i <= 6; ++i)
        s += "tap " + kDeco + "\nadvance 0.1\n";
    s += "advance 0.5\ndump decoOnly\ntap " + kCar + "\nadvance 0.1\ndump done\n";
    s += "tap " + kCar + "\nadvance 0.1\ntap " + kDeco + "\nadvance 0.5\ndump cycling\n";
    s += "tap 709 894.4\nadvance 7.2\ndump left\n";
    ASSERT_TRUE(run.play(s));

    EXPECT_EQ(run.dump("map").scene(), "LevelScreen");
    Dump d = run.dump("entered");
    const Time entered = d.time();
    EXPECT_EQ(d.scene(), "CarView");
    EXPECT_EQ(d.level(), 13);
    EXPECT_THAT(d.image("Car_BG.png"), Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleY", 1.27}}));
    EXPECT_THAT(d.image("Car_PanelThumb1.png"),
                Has({{"x", 646}, {"y", 875}, {"z", 6}, {"scaleX", 1}}));
    EXPECT_THAT(d.image("Car_PanelThumb2.png"),
                Has({{"x", 115}, {"y", 875}, {"z", 6}, {"scaleX", 1}}));
    const Node car = d.image("Car_UseCar0.png");
    EXPECT_THAT(car, Has({{"x", 391}, {"y", 201}, {"z", 1}, {"opacity", 255}, {"visible", true}}));
    EXPECT_THAT(car.parent(), Has({{"x", 0}, {"y", -130}, {"z", 5}}));
    EXPECT_THAT(d.image("Car_Decoration4.png"),
                Has({{"x", 394}, {"y", 226}, {"z", 1}, {"visible", false}}));
    // Either picture of the wave.
    const bool wave1 = d.count("image", "Car_Girls1.png") > 0;
    EXPECT_THAT(d.image(wave1 ? "Car_Girls1.png" : "Car_Girls2.png"),
                Has({{"x", 415}, {"y", 401}, {"z", 0}, {"actions", 1}}));
    EXPECT_THAT(d.image("setting_Menu.png"),
                Has({{"x", 53}, {"y", 990}, {"z", 10}, {"scaleX", 1}}));
    EXPECT_THAT(
        d.image("setting_next.png"),
        Has({{"x", 709}, {"y", 990}, {"z", 10}, {"scaleX", 1}, {"opacity", 0}, {"actions", 0}}));

    d = run.dump("decoOnly");
    EXPECT_EQ(d.count("image", "Car_Decoration1.png"), 1u);
    EXPECT_THAT(d.image("Car_Decoration1.png"), Has({{"opacity", 254}, {"visible", true}}));
    EXPECT_THAT(d.image("Car_UseCar0.png"), Has({{"opacity", 255}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u);
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 6u);
    EXPECT_THAT(d.image("setting_next.png"), Has({{"opacity", 0}, {"actions", 0}}));

    d = run.dump("done");
    EXPECT_THAT(d.image("Car_UseCar1.png"), Has({{"opacity", 254}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_THAT(d.image("setting_next.png"), Has({{"opacity", 255}, {"actions", 1}}));
    // Every thumbnail tap sparkles; the completing one twice at once.
    const auto sparks = d.audio().where("file", "sparkle.mp3").from(entered).times();
    ASSERT_EQ(sparks.size(), 8u);
    EXPECT_EQ(sparks[7], sparks[6]) << "the celebration sounds with the car's sparkle";
    EXPECT_THAT(d.audio().where("file", "buttonup.mp3").from(entered).times(), IsEmpty())
        << "thumbnails tap silently";

    d = run.dump("cycling");
    const Time left = d.time();  // the next tap comes in the frame after this dump
    EXPECT_EQ(d.count("image", "Car_UseCar2.png"), 1u);
    EXPECT_EQ(d.count("image", "Car_Decoration2.png"), 1u);
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 9u);

    d = run.dump("left");
    EXPECT_THAT(d.audio().between(left, left).files(),
                ElementsAre("next level.mp3", "buttonup.mp3"));
    EXPECT_EQ(d.scene(), "BaratSwagat");
    EXPECT_EQ(d.level(), 14);
}

}  // namespace
}  // namespace accept
