// The dress-up levels from the level map: the bride's makeup (11), her
// dress-up (12) and the groom's (6). Categories slide their side panel in and
// out, locked items ask for a video, the next button stays dark until every
// category is chosen and then leads on; the bride's dress-up wears the
// makeup's choices.
//
// Points are design-frame points (the level layer is squeezed to 0.8 about
// y 512).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/accept/levels.h"

namespace accept {
namespace {

using testing::Ge;

void expectGlobals(const Dump& d, const std::vector<std::pair<const char*, int>>& want) {
    for (const auto& [name, value] : want)
        EXPECT_EQ(d.global(name), value) << d.stage() << ": " << name;
}

// The popup's own layer, through its panel picture.
Node videoPopup(const Dump& d) {
    return d.image("Videopoup.png").parent();
}

// Thumbnails, by category: 1 (213, 186.4), 2 (501, 170.4), 3 (245, 156),
// 4 (508, 194.4), 5 (219, 194.4), 6 (504, 149.6), 7 (221, 182.4), 9 (527,
// 148); bottom next arrow (718, 222.4). Side panel items, rows 1 / 2 / 3:
// (689, 774.4) / (689, 622.4) / (689, 454.4) (blush x 679). Video popup
// dismiss button (500, 454.4). Next button (600, 945.6).
TEST(DressupPlay, TheBridesMakeup) {
    Session run(options("LevelScreen"));
    ASSERT_TRUE(run.play(
        mapToLevel(11) +
        "advance 1.2\ndump entered\ntap 213 186.4\nadvance 1.1\ndump panelIn\n"
        "tap 689 774.4\nadvance 0.5\ntap 501 170.4\nadvance 0.9\ntap 679 454.4\nadvance 0.5\n"
        "tap 718 222.4\nadvance 0.5\ntap 245 156\nadvance 0.9\ntap 689 774.4\nadvance 0.5\n"
        "tap 508 194.4\nadvance 0.9\ntap 689 622.4\nadvance 0.5\ntap 718 222.4\nadvance 0.5\n"
        "tap 219 194.4\nadvance 0.9\ntap 689 774.4\nadvance 0.5\ntap 504 149.6\nadvance 0.9\n"
        "tap 689 454.4\nadvance 0.5\ntap 718 222.4\nadvance 0.5\ndump lastPage\n"
        "tap 221 182.4\nadvance 0.9\ntap 689 622.4\nadvance 0.5\ndump locked\n"
        "tap 500 454.4\nadvance 0.5\ntap 689 454.4\nadvance 0.5\ndump seven\n"
        "tap 600 945.6\nadvance 0.5\ntap 527 148\nadvance 0.9\ntap 689 774.4\nadvance 0.5\n"
        "dump done\ntap 600 945.6\nadvance 7.2\ndump dressup\n"));
    Dump d = run.dump("entered");
    EXPECT_EQ(d.scene(), "MakeupView");
    EXPECT_EQ(d.level(), 11);
    EXPECT_THAT(d.image("MV_BG.png"), Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleY", 1.27}}));
    EXPECT_THAT(d.image("down-panel.png"), Has({{"y", -53}, {"scaleY", 1.8}}));
    EXPECT_THAT(d.image("MV_Hair0.png"), Has({{"x", 250}, {"y", 345}, {"z", 4}}));
    EXPECT_THAT(d.image("setting_next.png"),
                Has({{"x", 600}, {"y", 1054}, {"z", 100}, {"opacity", 0}, {"actions", 1}}));
    EXPECT_THAT(d.image("MV_panel_tools_1.png"), Has({{"scaleX", 1}}));
    EXPECT_THAT(d.image("MV_panel_tools_2.png"), Has({{"scaleX", 1}}));
    EXPECT_THAT(d.image("MV_panel_tools_3.png"), Has({{"scaleX", 0}}));
    EXPECT_THAT(d.image("Next.png", 1), Has({{"x", 49}, {"y", 150}, {"opacity", 150}}));
    EXPECT_THAT(d.image("SP_panel.png").parent(), At(1300, 0)) << "the side panel waits off screen";

    d = run.dump("panelIn");
    EXPECT_THAT(d.image("SP_panel.png").parent(), At(0, 0));
    EXPECT_THAT(d.image("MV_panelItem_1_1.png"), Has({{"scaleX", 1}, {"opacity", 255}}));
    EXPECT_THAT(d.image("MV_panelItem_1_2.png"), Has({{"scaleX", 1}, {"opacity", 150}}));
    EXPECT_THAT(d.image("MV_panelItem_1_4.png"), Has({{"scaleX", 0}}));
    EXPECT_EQ(plays(d, "object in.mp3"), 1u);

    d = run.dump("lastPage");
    EXPECT_THAT(d.image("MV_panel_tools_7.png"), Has({{"scaleX", 1}}));
    EXPECT_THAT(d.image("MV_panel_tools_9.png"), Has({{"scaleX", 1}}));
    EXPECT_THAT(d.image("MV_panel_tools_1.png"), Has({{"scaleX", 0}}));
    EXPECT_THAT(d.image("Next.png", 0), Has({{"x", 718}, {"opacity", 150}}));
    EXPECT_THAT(d.image("Next.png", 1), Has({{"x", 49}, {"opacity", 255}}));
    EXPECT_THAT(d.image("MV_Hair1.png"), Has({{"z", 4}}));
    expectGlobals(d, {{"WhichHairTouch", 1},
                      {"WhichBlushTouch", 3},
                      {"WhichEyeShadowTouch", 1},
                      {"WhichEyeLashTouch", 2},
                      {"WhichLipstickTouch", 1},
                      {"WhichEyeBallTouch", 3}});
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 7u);

    d = run.dump("locked");
    EXPECT_THAT(videoPopup(d), Has({{"scaleX", 1}, {"z", 20}}));
    EXPECT_THAT(d.image("MV_panelItem_7_2.png"), Has({{"opacity", 255}}));

    d = run.dump("seven");
    EXPECT_THAT(videoPopup(d), Has({{"scaleX", 0}}));
    EXPECT_FALSE(d.hasStore("VideoLock_10")) << "dismissed, the earring stays locked";
    EXPECT_THAT(d.image("MV_Earing3.png"), Has({{"z", 4}}));
    expectGlobals(d, {{"WhichEaringTouch", 3}});
    EXPECT_THAT(d.image("setting_next.png"), Has({{"opacity", 0}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u);

    // The early tap on the dark next button went nowhere.
    d = run.dump("done");
    EXPECT_EQ(d.scene(), "MakeupView");
    EXPECT_EQ(plays(d, "next level.mp3"), 0u);
    EXPECT_THAT(d.image("MV_Bindi1.png"), Has({{"visible", true}}));
    expectGlobals(d, {{"WhichBindiTouch", 1}});
    EXPECT_THAT(d.image("setting_next.png"), Has({{"opacity", 255}, {"actions", 1}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);

    // The bride's dress-up wears the choices made here.
    d = run.dump("dressup");
    EXPECT_EQ(d.scene(), "DressupView");
    EXPECT_EQ(d.level(), 12);
    EXPECT_EQ(plays(d, "next level.mp3"), 1u);
    for (const char* img :
         {"MV_Hair1.png", "MV_UseItem_2_3.png", "MV_UseItem_3_1.png", "MV_UseItem_4_2.png",
          "MV_UseItem_5_1.png", "MV_EyeBallUsed3.png", "MV_Earing3.png", "MV_Bindi1.png"})
        EXPECT_THAT(d.image(img), Has({{"visible", true}}));
    EXPECT_THAT(d.image("GDV_Dress0.png"), At(384, 470));
}

// On a fresh run: the bride in her default face and first dress; the column
// of categories makes way for the side panel and comes back by the close
// button; the locked dresses open the video popup and its watch button
// unlocks them; five categories leave the next button hidden, the sixth
// pulses it into view, and it leads to the car. Column thumbnails, top to
// bottom (categories 1-3, then 4-6 on the second page): (64, 776.8),
// (64, 607.2), (64, 426.4); column next arrow (62, 334.4). Side panel items,
// rows 1 / 2 / 3: (64, 792.8) / (64, 607.2) / (64, 426.4) (blush x 24); side
// next arrow (62, 270.4); close button (161, 888). Popup watch button
// (240, 454.4). Next button (668, 945.6).
TEST(DressupPlay, TheBridesDressup) {
    Session run(options("LevelScreen"));
    ASSERT_TRUE(
        run.play(mapToLevel(12) +
                 "advance 2.1\ndump entered\ntap 64 776.8\nadvance 1.1\ndump sideIn\n"
                 "tap 64 792.8\nadvance 0.5\ntap 161 888\nadvance 0.6\ndump columnBack\n"
                 "tap 64 607.2\nadvance 1.1\ntap 64 607.2\nadvance 0.5\ndump locked\n"
                 "tap 240 454.4\nadvance 0.5\ndump unlocked\n"
                 "tap 64 607.2\nadvance 0.5\ntap 161 888\nadvance 0.6\n"
                 "tap 64 426.4\nadvance 1.1\ntap 64 426.4\nadvance 0.5\ntap 161 888\nadvance 0.6\n"
                 "tap 62 334.4\nadvance 0.5\ntap 64 776.8\nadvance 1.1\ntap 62 270.4\nadvance 0.9\n"
                 "tap 64 792.8\nadvance 0.5\ntap 161 888\nadvance 0.6\n"
                 "tap 64 607.2\nadvance 1.1\ntap 24 792.8\nadvance 0.5\ntap 161 888\nadvance 0.6\n"
                 "dump five\ntap 64 426.4\nadvance 1.1\ntap 64 607.2\nadvance 1.5\ndump done\n"
                 "tap 668 945.6\nadvance 7.2\ndump left\n"));
    Dump d = run.dump("entered");
    EXPECT_EQ(d.scene(), "DressupView");
    EXPECT_EQ(d.level(), 12);
    EXPECT_THAT(d.image("DV_bg.png"), Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleY", 1.27}}));
    EXPECT_THAT(d.image("GDV_Dress0.png"), At(384, 470));
    EXPECT_THAT(d.image("MV_Hair0.png"), Has({{"x", 250}, {"y", 345}, {"z", 4}}));
    EXPECT_THAT(d.image("MV_UseItem_4_0.png"), Has({{"opacity", 255}}));
    EXPECT_THAT(d.image("MV_EyeBallUsed0.png"), Has({{"z", 3}}));
    EXPECT_THAT(d.image("SV_Character41.png"), Has({{"x", 257}, {"y", 625}, {"z", 5}}));
    EXPECT_THAT(d.image("MV_CharacterBody.png"), Has({{"x", 245}, {"y", 622}, {"z", 2}}));
    EXPECT_THAT(d.image("MV_Hair0.png").parent(), Has({{"x", 35}, {"y", 360}, {"scaleX", 0.3}}))
        << "the face";
    EXPECT_THAT(d.image("GDV_Dress0.png").parent(), Has({{"x", 0}, {"y", 0}, {"scaleX", 1.2}}))
        << "the bride";
    for (const char* img : {"MV_UseItem_5_2.png", "MV_UseItem_2_8.png", "MV_Earing1.png",
                            "MV_Bindi1.png", "MV_UseItem_3_1.png"})
        EXPECT_THAT(d.image(img), Has({{"visible", false}}));
    EXPECT_THAT(d.image("setting_next.png"),
                Has({{"x", 668}, {"y", 1054}, {"z", 100}, {"scaleX", 0}, {"actions", 0}}));
    auto column = [](const Dump& x) { return x.image("MV_panel_tools_1.png").parent(); };
    auto side = [](const Dump& x) { return x.image("SP_panel.png").parent(); };
    EXPECT_THAT(column(d), At(0, 0));
    EXPECT_THAT(side(d), At(1300, 0));
    EXPECT_THAT(d.image("GDV_SidePanel2_Item2.png"), Has({{"opacity", 150}}));

    d = run.dump("sideIn");
    EXPECT_THAT(side(d), Has({{"x", 0}}));
    EXPECT_THAT(column(d), Has({{"x", -500}}));
    EXPECT_EQ(plays(d, "object in.mp3"), 2u);
    EXPECT_THAT(d.image("MV_panelItem_1_1.png"), Has({{"scaleX", 1}}));

    d = run.dump("columnBack");
    EXPECT_THAT(side(d), Has({{"x", -500}}));
    EXPECT_THAT(column(d), Has({{"x", 0}}));
    EXPECT_THAT(d.image("MV_Hair1.png"), Has({{"z", 4}}));
    expectGlobals(d, {{"WhichHairTouch", 1}});
    EXPECT_EQ(plays(d, "object in.mp3"), 4u);

    d = run.dump("locked");
    EXPECT_THAT(videoPopup(d), Has({{"scaleX", 1}, {"z", 20}}));
    EXPECT_THAT(d.image("GDV_SidePanel2_Item2.png"), Has({{"opacity", 255}}));
    EXPECT_THAT(d.image("GDV_Dress0.png"), Has({{"x", 384}}));

    d = run.dump("unlocked");
    EXPECT_THAT(videoPopup(d), Has({{"scaleX", 0}}));
    EXPECT_EQ(d.store("VideoLock_11"), true);
    EXPECT_EQ(d.store("isVideoCompleted"), false);
    EXPECT_TRUE(d.host().has("method", "ShowRewardedVideo")) << "the host was asked for the video";
    EXPECT_THAT(d.image("GDV_SidePanel2_Item4.png"), Has({{"opacity", 255}}));

    d = run.dump("five");
    EXPECT_THAT(d.image("GDV_Dress2.png"), At(384, 470));
    EXPECT_THAT(d.image("MV_Earing3.png"), Has({{"z", 4}}));
    EXPECT_THAT(d.image("MV_Bindi4.png"), Has({{"z", 4}}));
    EXPECT_THAT(d.image("MV_UseItem_2_1.png"), Has({{"z", 3}}));
    expectGlobals(d, {{"WhichDressTouch", 2},
                      {"WhichEaringTouch", 3},
                      {"WhichBindiTouch", 4},
                      {"WhichBlushTouch", 1}});
    EXPECT_THAT(d.image("setting_next.png"), Has({{"scaleX", 0}, {"actions", 0}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u);

    d = run.dump("done");
    EXPECT_THAT(d.image("MV_UseItem_5_2.png"), Has({{"z", 3}}));
    expectGlobals(d, {{"WhichLipstickTouch", 2}});
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_THAT(d.image("setting_next.png"), Pulsing(1.0)) << "the next button pulses into view";

    d = run.dump("left");
    EXPECT_EQ(d.scene(), "CarView");
    EXPECT_EQ(d.level(), 13);
    EXPECT_EQ(plays(d, "next level.mp3"), 1u);
}

// Level 6 (its video lock already lifted in the store): parts 2 and 3 alone
// leave the next button dark; a locked part-1 item asks for a video and is
// dismissed; the closed side panel takes no taps where it was; part 1
// completes the scene once, and the next button leads on to the hand
// mehandi. Thumbnails of parts 1, 2, 3: (140, 118.4), (389, 122.4),
// (657, 128). Side panel items, rows 1 / 2 / 3: (60, 760.8) / (60, 598.4) /
// (60, 430.4); side next arrow (70, 310.4); close button (171, 878.4). Popup
// dismiss button (500, 454.4). Next button (700, 977.6).
TEST(DressupPlay, TheGroomsDressup) {
    HarnessOptions o = options("LevelScreen");
    o.storePath = outDir() + "/store.json";
    std::ofstream(o.storePath) << "{\"VideoLock_2\": true}\n";
    Session run(o);
    ASSERT_TRUE(run.play(
        mapToLevel(6) +
        "advance 2.1\ndump entered\ntap 389 122.4\nadvance 1.1\ntap 60 760.8\nadvance 0.5\n"
        "tap 657 128\nadvance 0.9\ntap 60 430.4\nadvance 0.5\ndump twoParts\n"
        "tap 700 977.6\nadvance 0.5\ntap 140 118.4\nadvance 0.9\ntap 60 598.4\nadvance 0.5\n"
        "dump locked\ntap 500 454.4\nadvance 0.5\ntap 171 878.4\nadvance 0.6\n"
        "tap 60 760.8\nadvance 0.5\ndump closed\n"
        "tap 140 118.4\nadvance 1.1\ntap 70 310.4\nadvance 0.9\ntap 60 598.4\nadvance 0.5\n"
        "dump done\ntap 700 977.6\nadvance 7.2\ndump left\n"));
    Dump d = run.dump("entered");
    EXPECT_EQ(d.scene(), "MenDressup");
    EXPECT_EQ(d.level(), 6);
    EXPECT_THAT(d.image("MD_Bg.png"), Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleY", 1.27}}));
    EXPECT_THAT(d.image("MDV_Panel1_UI0.png"),
                Has({{"x", 335}, {"y", 505}, {"z", 3}, {"opacity", 255}}));
    EXPECT_THAT(d.image("MD_Face.png"), Has({{"x", 333}, {"y", 875}, {"z", 2}}));
    EXPECT_THAT(d.image("SV_Character4.png"), Has({{"x", 331}, {"y", 895}, {"z", 3}}));
    EXPECT_THAT(d.image("MDV_Panel1_UI0.png").parent(), Has({{"x", 50}, {"y", 0}, {"scaleX", 1.2}}))
        << "the groom";
    EXPECT_THAT(d.image("setting_next.png"),
                Has({{"x", 700}, {"y", 1094}, {"z", 10}, {"opacity", 0}, {"actions", 1}}));
    EXPECT_THAT(d.image("setting_Menu.png"), Has({{"x", 70}, {"y", 1094}, {"z", 100}}));
    EXPECT_THAT(d.image("MDV_Panel_item_1.png"), Has({{"x", 140}, {"y", 20}, {"scaleX", 1}}));
    EXPECT_THAT(d.image("MDV_Panel1_Thumb2.png"), Has({{"opacity", 150}}));
    auto side = [](const Dump& x) { return x.image("SP_panel.png").parent(); };
    EXPECT_THAT(side(d), At(1300, 0));

    d = run.dump("twoParts");
    EXPECT_THAT(d.image("MDV_Panel2_UI1.png"), Has({{"x", 334}, {"y", 705}, {"opacity", 254}}));
    EXPECT_THAT(d.image("MDV_Panel3_UI3.png"), Has({{"x", 335}, {"y", 975}, {"opacity", 254}}));
    EXPECT_THAT(d.image("MDV_Panel1_UI0.png"), Has({{"opacity", 255}}));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"opacity", 0}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u);
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 2u);

    // The dark next button took no tap on the way.
    d = run.dump("locked");
    EXPECT_EQ(d.scene(), "MenDressup");
    EXPECT_EQ(plays(d, "next level.mp3"), 0u);
    EXPECT_THAT(videoPopup(d), Has({{"scaleX", 1}, {"z", 20}}));
    EXPECT_THAT(d.image("MDV_Panel1_Thumb2.png"), Has({{"opacity", 150}}));

    d = run.dump("closed");
    EXPECT_THAT(videoPopup(d), Has({{"scaleX", 0}}));
    EXPECT_THAT(side(d), Has({{"x", -500}}));
    EXPECT_THAT(d.image("MDV_Panel_item_1.png").parent(), At(0, 0)) << "the strip";
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 2u);
    EXPECT_FALSE(d.hasStore("VideoLock_6")) << "dismissed, the item stays locked";

    d = run.dump("done");
    EXPECT_THAT(d.image("MDV_Panel1_UI5.png"), Has({{"x", 335}, {"y", 505}, {"opacity", 254}}));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"opacity", 255}, {"actions", 1}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 3u);
    expectGlobals(d, {{"WhichDressTouch", 0}});

    d = run.dump("left");
    EXPECT_EQ(plays(d, "next level.mp3"), 1u);
    EXPECT_EQ(d.scene(), "HandMehandi");
}

}  // namespace
}  // namespace accept
