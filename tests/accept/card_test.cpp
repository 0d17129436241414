// Level 3 from the level map (its video lock already lifted in the store):
// the invitation card. The strip pages two tools at a time and stops at both
// ends; tool 4 comes round to its first design after six; five parts leave
// the next button hidden, the sixth celebrates once and pulses it into view;
// it leads on to the groom's spa. The praise pause keeps the back key off,
// and a home tap shuts out every later tap.
//
// Design points (the level layer is squeezed to 0.8 about y 512): the left
// and right tool of a page (213, 158.4) and (566, 158.4); strip arrows
// previous (63, 150.4) and next (701, 150.4); next button (708, 945.6).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/accept/levels.h"

namespace accept {
namespace {

HarnessOptions unlocked() {
    HarnessOptions o = options("LevelScreen");
    o.storePath = outDir() + "/store.json";
    std::ofstream(o.storePath) << "{\"VideoLock_1\": true}\n";
    return o;
}

Node prevArrow(const Dump& d) {
    return d.image("Next.png", 0);
}
Node nextArrow(const Dump& d) {
    return d.image("Next.png", 1);
}

TEST(CardPlay, PagesPartsAndCelebration) {
    Session run(unlocked());
    std::string s =
        mapToLevel(3) +
        "advance 1.1\ndump entered\n"
        "tap 63 150.4\nadvance 0.5\ntap 213 158.4\nadvance 0.3\ntap 566 158.4\nadvance 0.3\n"
        "tap 701 150.4\nadvance 0.5\ndump page1\ntap 213 158.4\nadvance 0.3\n";
    for (int i = 1; i <= 7; ++i)
        s += "tap 566 158.4\nadvance 0.3\n";
    s += "dump tool4\ntap 701 150.4\nadvance 0.5\ntap 701 150.4\nadvance 0.5\ntap 213 "
         "158.4\nadvance 0.3\n"
         "dump five\ntap 708 945.6\nadvance 0.3\ntap 566 158.4\nadvance 0.6\ndump done\n"
         "tap 708 945.6\nadvance 7.2\ndump left\n";
    ASSERT_TRUE(run.play(s));

    Dump d = run.dump("entered");
    EXPECT_EQ(d.scene(), "CardView");
    EXPECT_EQ(d.level(), 3);
    EXPECT_THAT(d.image("Card_Bg.png"), Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleY", 1.27}}));
    EXPECT_THAT(d.image("Card_Use_1_Item_1.png"), Has({{"x", 392}, {"y", 607}, {"z", 1}}));
    EXPECT_THAT(d.image("Card_Use_4_Item_1.png"),
                Has({{"x", 404}, {"y", 615}, {"z", 3}, {"scaleX", 1.2}}));
    EXPECT_THAT(d.image("down-panel.png"), Has({{"y", -130}, {"anchorY", 0}}));
    EXPECT_THAT(d.image("Card_PanelTool_1.png"), Has({{"x", 213}, {"y", 70}, {"scaleX", 1}}));
    EXPECT_THAT(d.image("Card_PanelTool_3.png"), Has({{"scaleX", 0}}));
    EXPECT_THAT(prevArrow(d), Has({{"x", 63}, {"y", 60}, {"opacity", 150}}));
    EXPECT_THAT(nextArrow(d), Has({{"x", 701}, {"y", 60}, {"opacity", 255}}));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"x", 708}, {"y", 1054}, {"scaleX", 0}}));

    // The dimmed arrow at page 0 took no tap; the next one paged on.
    d = run.dump("page1");
    EXPECT_THAT(d.image("Card_PanelTool_1.png"), Has({{"scaleX", 0}}));
    EXPECT_THAT(d.image("Card_PanelTool_3.png"), Has({{"scaleX", 0.8}}));
    EXPECT_THAT(d.image("Card_PanelTool_4.png"), Has({{"scaleX", 0.8}}));
    EXPECT_THAT(prevArrow(d), Has({{"opacity", 255}}));
    EXPECT_THAT(d.image("Card_Use_1_Item_1.png"), Has({{"z", 1}}));
    EXPECT_THAT(d.image("Card_Use_2_Item_1.png"), Has({{"z", 3}}));
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 2u);

    d = run.dump("tool4");
    EXPECT_THAT(d.image("Card_Use_3_Item_1.png"), At(481, 473));
    EXPECT_THAT(d.image("Card_Use_4_Item_1.png"), Has({{"x", 404}, {"y", 615}, {"visible", true}}));
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 10u);
    EXPECT_THAT(d.image("Card_PanelTool_4.png"), Has({{"scaleX", 1}}));

    d = run.dump("five");
    EXPECT_THAT(nextArrow(d), Has({{"opacity", 150}}));
    EXPECT_THAT(prevArrow(d), Has({{"opacity", 255}}));
    EXPECT_THAT(d.image("Card_PanelTool_5.png"), Has({{"scaleX", 1}}));
    EXPECT_THAT(d.image("Card_PanelTool_6.png"), Has({{"scaleX", 0.8}}));
    EXPECT_THAT(d.image("Card_Use_5_Item_1.png"), At(402, 829));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"scaleX", 0}, {"actions", 0}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u);

    // The hidden next button took no tap on the way.
    d = run.dump("done");
    EXPECT_EQ(d.scene(), "CardView");
    EXPECT_EQ(plays(d, "next level.mp3"), 0u);
    EXPECT_THAT(d.image("Card_Use_6_Item_1.png"), Has({{"x", 383}, {"y", 604}, {"z", 2}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 12u);
    EXPECT_THAT(d.image("setting_next.png"), Pulsing(0.85)) << "the next button pulses into view";

    d = run.dump("left");
    EXPECT_EQ(plays(d, "next level.mp3"), 1u);
    EXPECT_EQ(d.scene(), "MenSpa");
}

// A second visit: the praise pause after a tool tap keeps the back key off
// (it lasts at most 8 s); once it is over the back key leaves for the map. A
// home tap shuts out every later tap, and a new visit starts afresh.
TEST(CardPlay, PraisePauseBackKeyAndHome) {
    Session run(unlocked());
    ASSERT_TRUE(
        run.play(mapToLevel(3) +
                 "advance 1.1\ntap 213 158.4\nadvance 0.5\nkey back\nadvance 2.5\ndump paused\n"
                 "advance 6\nkey back\nadvance 9.1\ndump map\n"
                 // The map comes back at the page of the level left, so its
                 // card is the one in the middle.
                 "advance 2.1\ntap 384 512\nadvance 8.3\nadvance 1.1\ndump again\n"
                 "tap 60 943.2\nadvance 0.5\ntap 566 158.4\nadvance 0.3\ntap 701 150.4\n"
                 "advance 0.5\ndump home\nadvance 7\ndump left\n"));
    Dump d = run.dump("paused");
    EXPECT_EQ(d.scene(), "CardView");
    EXPECT_EQ(d.count("image", "Loadingbg.png"), 0u);
    EXPECT_THAT(d.image("Card_Bg.png"), Has({{"actions", 1}}));

    EXPECT_EQ(run.dump("map").scene(), "LevelScreen");

    d = run.dump("again");
    EXPECT_EQ(d.scene(), "CardView");
    EXPECT_THAT(d.image("Card_Use_1_Item_1.png"), Has({{"visible", true}}));
    EXPECT_THAT(d.image("Card_Use_2_Item_10.png"), Has({{"visible", false}}));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"scaleX", 0}}));

    d = run.dump("home");
    EXPECT_THAT(d.image("setting_Menu.png"), Has({{"opacity", 254}}));
    EXPECT_EQ(d.count("image", "Loadingbg.png"), 1u);
    // Neither the tool nor the arrow took its tap.
    EXPECT_THAT(d.image("Card_Use_2_Item_10.png"), Has({{"visible", false}}));
    EXPECT_THAT(nextArrow(d), Has({{"opacity", 255}, {"actions", 0}}));
    EXPECT_THAT(d.image("Card_PanelTool_3.png"), Has({{"scaleX", 0}}));

    EXPECT_EQ(run.dump("left").scene(), "LevelScreen");
}

}  // namespace
}  // namespace accept
