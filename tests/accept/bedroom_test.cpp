// Level 17, the bedroom: the shelf's treats brought to the pointer, the
// ending after the second, the celebrations, the wall switch, the next button
// that never shows, the ways out, landscape, and the way in from the map.
//
// Layer points -> design points, (x, 512 + 0.8 (y - 512)): glass (182, 62)
// -> (182, 152); its pointer (256, 479) -> (256, 485.6); gift (229, 367) ->
// (229, 396), carried 100 above the finger, so a finger at (516, 274) ->
// (516, 331.2) lays it on its pointer (516, 374); shelf chocolate (524, 23)
// -> (524, 120.8), a finger at (499, 348) -> (499, 390.4) lays it on its
// pointer (499, 448); the given gift (507, 345) -> (507, 388); the switch
// (159, 968) -> (159, 876.8).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/accept/levels.h"

namespace accept {
namespace {

using testing::ElementsAre;

const std::string kChoc = "down 524 120.8\nmove 499 390.4\nup 499 390.4\n";

void expectLog(const Dump& d, const std::string& line, bool want) {
    EXPECT_EQ(d.hasLog(line), want) << d.stage() << ": log line \"" << line << "\"";
}

TEST(BedroomPlay, TreatsEndingAndSwitch) {
    Session run(options("BedRoom"));
    ASSERT_TRUE(
        run.play("advance 0.1\ndump r0\nadvance 0.15\ndump r1\n"
                 // before touch is live
                 "tap 229 396\nadvance 1.8333\n"
                 // the gift lifted and let go off its pointer
                 "down 229 396\nmove 300 300\ndump r2\nup 300 300\n"
                 "advance 0.1\ndump r3\nadvance 0.15\ndump r4\n"
                 // the milk
                 "down 182 152\ndump r5\nmove 256 485.6\nup 256 485.6\n"
                 // touch is off for 1 s
                 "advance 0.5\n" +
                 kChoc + "advance 0.6\ndump r6\n" +
                 // touch is back; the glass on the bed still drains and stays where it is
                 "down 260 441.6\nmove 256 485.6\nup 256 485.6\n"
                 "advance 1.05\ndump r7\nadvance 0.1\ndump r8\n"
                 // the empty glass stays on the shelf
                 "down 182 152\nmove 256 485.6\nup 256 485.6\nadvance 0.1\ndump r9\n"
                 // the gift
                 "down 229 396\nmove 516 331.2\nup 516 331.2\ndump r10\n"
                 "advance 1.0\ndump r11\nadvance 1.05\ndump r12\n"
                 // the given gift cannot be lifted; a chocolate dropped off its pointer
                 "down 507 388\nmove 300 300\nup 300 300\n"
                 "down 524 120.8\nmove 400 300\ndump r13\ncancel 400 300\ndump r14\n" +
                 // the first chocolate
                 kChoc +
                 "dump r15\nadvance 0.5\ndump r16\nadvance 0.45\ndump r17\nadvance 0.1\ndump r18\n"
                 "advance 0.2\ndump r19\nadvance 0.4\ndump r20\nadvance 0.1\ndump r21\n" +
                 // a second chocolate, then a touch
                 kChoc + "advance 1.1\ndump r22\ntap 400 700\ndump r23\ntap 400 700\n" + kChoc +
                 "advance 1.1\ndump r24\n"
                 // next (hidden), then the wall switch
                 "tap 708 945.6\ntap 159 876.8\n" +
                 kChoc + "advance 1.1\ndump r25\ndump back\nkey back\nadvance 1.0\nkey back\n" +
                 "advance 5.9\ndump r26\nadvance 0.2\ndump r27\n"));

    Dump d = run.dump("r0");
    EXPECT_EQ(d.scene(), "BedRoom");
    EXPECT_EQ(d.level(), 17);
    EXPECT_THAT(buildCalls(d), ElementsAre("hide_banner_rect", "showAd", "loadInterstitialAd"));
    EXPECT_THAT(layerOf(d), Has({{"scaleX", 1}, {"scaleY", 0.8}}));
    const struct {
        const char* image;
        double x, y;
        int z;
        double sx, sy;
        int opacity;
    } rows[] = {{"Bed_bg.png", 384, 512, 0, 1, 1.3, 255},
                {"Bed_bed.png", 395, 239, 1, 1, 1, 255},
                {"Bed_Character1_Item1.png", 426, 273, 1, 1, 1, 255},
                {"Bed_Curtain1.png", -130, 561, 8, 1, 1.27, 255},
                {"Bed_Curtain2.png", 1268, 561, 8, 1, 1.27, 255},
                {"Bed_congratulation.png", 384, 512, 9, 0, 0, 255},
                {"Men_Eb.png", 154, 616, 0, 0.8, 0.8, 255},
                {"Girl-Eb.png", 393, 584, 0, 0.75, 0.75, 0},
                {"Bed_swich.png", 159, 968, 1, 1, 1, 255},
                {"down-panel.png", 383, -40, 1, 1, 1, 255},
                {"Bed_Glass.png", 182, 62, 1, 0.7, 0.7, 255},
                {"Bed_Chocolate.png", 524, 23, 1, 1, 1, 255},
                {"Bed_UseChocolate.png", 100000, 100000, 1, 1, 1, 255},
                {"Bed_milk.png", 41, 11, 1, 1, 1, 255},
                {"RZ_PopUp1.png", 384, 512, 15, 1, 1, 0},
                {"Bed_PanelGift.png", 229, 367, 1, 0.7, 0.7, 255},
                {"setting_Menu.png", 60, 1054, 100, 1, 1, 255},
                {"setting_next.png", 708, 1054, 100, 0, 0, 255},
                {"Setting_Camera.png", 100000, 100000, 100, 1, 1, 255}};
    for (const auto& r : rows)
        EXPECT_THAT(d.image(r.image), Has({{"x", r.x},
                                           {"y", r.y},
                                           {"z", r.z},
                                           {"scaleX", r.sx},
                                           {"scaleY", r.sy},
                                           {"opacity", r.opacity}}));
    EXPECT_THAT(d.image("Bed_milk.png"), Has({{"anchorX", 0.5}, {"anchorY", 0}}));
    for (const char* img : {"Men_Eb.png", "Girl-Eb.png"}) {
        EXPECT_EQ(d.image(img).parent().image(), "Bed_Character1_Item1.png")
            << img << " on the couple";
        EXPECT_THAT(d.image(img), Has({{"actions", 1}}));
    }
    EXPECT_EQ(d.image("Bed_milk.png").parent().image(), "Bed_Glass.png")
        << "the milk is in the glass";
    EXPECT_THAT(marker(d),
                Has({{"x", 229}, {"y", 407}, {"z", 7}, {"scaleX", 1.3}, {"actions", 1}}));

    d = run.dump("r1");  // the groom's eyes have opened again
    EXPECT_THAT(d.image("Men_Eb.png"), Has({{"opacity", 0}}));
    EXPECT_THAT(d.image("Girl-Eb.png"), Has({{"opacity", 0}}));

    d = run.dump("r2");  // the gift follows 100 above the finger; the pointer marks the bed
    EXPECT_THAT(d.image("Bed_PanelGift.png"), At(300, 347));
    EXPECT_THAT(marker(d), At(516, 374));
    EXPECT_EQ(plays(d, "buttonup.mp3"), 1u) << "the gift's tap sound (the early tap lost)";
    d = run.dump("r3");  // gliding back; the pointer gone
    EXPECT_THAT(d.image("Bed_PanelGift.png"), Has({{"actions", 1}}));
    EXPECT_THAT(marker(d), At(100000, 100000));
    EXPECT_THAT(run.dump("r4").image("Bed_PanelGift.png"),
                Has({{"x", 229}, {"y", 367}, {"actions", 0}}));

    const Time milkAt = run.dump("r5").time();
    EXPECT_THAT(marker(run.dump("r5")), At(256, 479))
        << "the glass lifted: the pointer marks the bedside";
    d = run.dump("r6");  // draining by the bed; the chocolate took no finger
    EXPECT_THAT(d.image("Bed_Glass.png"), At(260, 424));
    EXPECT_THAT(d.image("Bed_milk.png").scaleY(), Between(0.43, 0.47)) << "the milk drains";
    EXPECT_THAT(d.image("Bed_milk.png"), Has({{"scaleX", 1}}));
    EXPECT_THAT(d.image("Bed_UseChocolate.png"),
                Has({{"x", 100000}, {"y", 100000}, {"actions", 0}}));
    EXPECT_THAT(marker(d), At(100000, 100000));
    expectLog(d, "Level1", false);
    d = run.dump("r7");  // on the way back to the shelf (lifting it failed)
    EXPECT_THAT(d.image("Bed_milk.png"), Has({{"scaleY", 0}}));
    EXPECT_THAT(d.image("Bed_Glass.png").x(), Between(183, 259)) << "the glass glides back";
    expectLog(d, "Level1", false);
    d = run.dump("r8");
    EXPECT_THAT(d.image("Bed_Glass.png"), Has({{"x", 182}, {"y", 62}, {"actions", 0}}));
    expectLog(d, "Level1", true);
    EXPECT_THAT(marker(d), At(229, 407)) << "the pointer is back on the gift";
    EXPECT_THAT(d.find("file", "ToolCompleteParticle.plist"),
                Has({{"x", 182}, {"y", 62}, {"z", 1000}}));
    EXPECT_THAT(d.audio().timeOf("file", "sparkle.mp3"),
                Within(milkAt + seconds(2.2), seconds(0.02)));
    d = run.dump("r9");  // the drunk glass is not lifted
    EXPECT_THAT(d.image("Bed_Glass.png"), Has({{"x", 182}, {"y", 62}, {"actions", 0}}));
    EXPECT_THAT(marker(d), At(229, 407));

    d = run.dump("r10");  // the gift given
    EXPECT_THAT(d.image("Bed_PanelGift.png"),
                Has({{"x", 507}, {"y", 345}, {"opacity", 254}, {"actions", 1}}));
    EXPECT_THAT(marker(d), At(100000, 100000));
    EXPECT_THAT(d.find("file", "ToolCompleteParticle.plist", 1), At(507, 475));
    expectLog(d, "Level2", false);
    EXPECT_THAT(run.dump("r11").image("Bed_PanelGift.png").opacity(), Between(120, 135))
        << "fading";
    d = run.dump("r12");
    EXPECT_THAT(d.image("Bed_PanelGift.png"), Has({{"opacity", 0}, {"actions", 0}}));
    expectLog(d, "Level2", false);  // the milk counted once

    d = run.dump("r13");  // the given gift stayed; a chocolate in hand
    EXPECT_THAT(d.image("Bed_PanelGift.png"), At(507, 345));
    EXPECT_EQ(plays(d, "buttonup.mp3"), 2u) << "the given gift takes no tap (two lifts before)";
    EXPECT_THAT(d.image("Bed_UseChocolate.png"), At(400, 347));
    EXPECT_THAT(marker(d), At(499, 448));
    d = run.dump("r14");  // cancelled: the chocolate vanishes with the pointer
    EXPECT_THAT(d.image("Bed_UseChocolate.png"), At(100000, 100000));
    EXPECT_THAT(marker(d), At(100000, 100000));

    // The first chocolate eaten.
    EXPECT_THAT(run.dump("r15").image("Bed_UseChocolate.png"),
                Has({{"x", 100000}, {"y", 100000}, {"actions", 2}}));
    EXPECT_THAT(run.dump("r16").image("Bed_UseChocolate.png").scaleX(), Between(0.45, 0.55))
        << "shrinking";
    d = run.dump("r17");
    expectLog(d, "Level2", false);
    EXPECT_THAT(d.image("Bed_Curtain1.png"), Has({{"x", -130}}));
    d = run.dump("r18");  // the second treat: the ending
    expectLog(d, "Level2", true);
    EXPECT_THAT(d.image("Bed_UseChocolate.png"),
                Has({{"x", 100000}, {"y", 100000}, {"scaleX", 1}, {"actions", 0}}));
    EXPECT_THAT(d.image("Bed_Curtain1.png"), Has({{"actions", 1}}));
    EXPECT_THAT(d.image("Bed_Curtain2.png"), Has({{"actions", 1}}));
    EXPECT_THAT(d.image("Bed_congratulation.png"), Has({{"opacity", 0}, {"actions", 2}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_THAT(d.find("file", "ToolCompleteParticle.plist", 2), At(539, 608));
    EXPECT_THAT(marker(d), At(100000, 100000)) << "no pointer: the gift is given";
    d = run.dump("r19");
    EXPECT_THAT(d.image("Bed_Curtain1.png"), At(190, 561)) << "left curtain closed";
    EXPECT_THAT(d.image("Bed_Curtain2.png"), At(575, 561)) << "right curtain closed";
    EXPECT_THAT(run.dump("r20").image("Bed_congratulation.png").opacity(), Between(1, 254))
        << "fading in";
    d = run.dump("r21");
    EXPECT_THAT(d.image("Bed_congratulation.png"), Has({{"opacity", 255}, {"actions", 1}}));
    EXPECT_THAT(d.image("Bed_congratulation.png").scaleX(), Between(1.0, 1.1)) << "pulsing";

    // The third treat counts; the celebration waits for a touch.
    d = run.dump("r22");
    expectLog(d, "Level3", true);
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_EQ(run.dump("r23").count("file", "flowerFall_Main1.plist"), 2u);
    d = run.dump("r24");  // one more touch and one more chocolate: no more celebrations
    expectLog(d, "Level5", true);
    expectLog(d, "Level4", false);
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 2u);
    d = run.dump("r25");  // the switch after the ending; the shelf then ignores the finger
    EXPECT_THAT(d.image("RZ_PopUp1.png"), Has({{"opacity", 255}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 3u);
    expectLog(d, "Level6", false);
    EXPECT_THAT(d.image("setting_next.png"), Has({{"scaleX", 0}, {"actions", 0}}));
    EXPECT_EQ(plays(d, "next level.mp3"), 0u) << "the next button never takes a tap";
    EXPECT_THAT(marker(d), At(100000, 100000));
    d = run.dump("r26");  // leaving on the back key (the second one ignored)
    EXPECT_EQ(d.scene(), "BedRoom");
    EXPECT_EQ(d.count("class", "LoadingScreen"), 1u) << "one leave";
    d = run.dump("r27");
    EXPECT_EQ(d.scene(), "LevelScreen");
    EXPECT_THAT(d.host().timeOf("method", "ShowInterstitialAd"),
                Within(run.dump("back").time() + seconds(7), seconds(0.02)));
}

// Chocolates only, then the switch.
TEST(BedroomPlay, ChocolatesThenTheSwitch) {
    Session run(options("BedRoom"));
    ASSERT_TRUE(run.play("advance 1.9\ntap 159 876.8\nadvance 0.2\ndump s0\n" + kChoc +
                         "advance 1.1\n" + kChoc +
                         "advance 1.3\ndump s1\ntap 159 876.8\ntap 159 876.8\n"
                         "down 182 152\nmove 256 485.6\nup 256 485.6\ndump s2\n"
                         "tap 60 945.6\nadvance 7.1\ndump s3\n"));
    Dump d = run.dump("s0");  // the switch before touch is live: nothing
    EXPECT_THAT(d.image("RZ_PopUp1.png"), Has({{"opacity", 0}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u);
    d = run.dump("s1");  // two chocolates close the curtains
    expectLog(d, "Level2", true);
    EXPECT_THAT(d.image("Bed_milk.png"), Has({{"scaleY", 1}}));
    EXPECT_THAT(d.image("Bed_Curtain1.png"), Has({{"x", 190}}));
    EXPECT_THAT(d.image("Bed_Curtain2.png"), Has({{"x", 575}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    d = run.dump("s2");  // the switch: once only; the shelf ignores the glass
    EXPECT_THAT(d.image("RZ_PopUp1.png"), Has({{"opacity", 255}, {"z", 15}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 2u);
    EXPECT_THAT(d.image("Bed_Glass.png"), At(182, 62));
    expectLog(d, "Level3", false);
    const Time home = d.time();
    d = run.dump("s3");
    EXPECT_EQ(d.scene(), "LevelScreen");
    EXPECT_THAT(d.host().timeOf("method", "ShowInterstitialAd"),
                Within(home + seconds(7), seconds(0.02)));
}

// Straight in, the wall switch tapped first ends the evening at once (the
// closing picture and the celebration), the shelf then ignores the finger,
// and the home button leads back to the map.
TEST(BedroomPlay, TheSwitchFirst) {
    Session run(options("BedRoom"));
    ASSERT_TRUE(
        run.play("advance 2.5\ntap 159 876.8\nadvance 0.1\ndump switched\n"
                 "drag 182 152 256 485.6 0.3\nadvance 0.5\ndump shelf\n"
                 "tap 60 945.6\nadvance 7.2\ndump left\n"));
    Dump d = run.dump("switched");
    EXPECT_EQ(d.scene(), "BedRoom");
    EXPECT_THAT(d.image("RZ_PopUp1.png"), Has({{"opacity", 255}, {"z", 15}}))
        << "the closing picture above all";
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_THAT(d.image("Bed_PanelGift.png"), At(229, 367)) << "the gift untouched";
    d = run.dump("shelf");
    EXPECT_THAT(d.image("Bed_Glass.png"), At(182, 62)) << "the glass stays on the shelf";
    EXPECT_THAT(d.image("Bed_milk.png"), Has({{"scaleY", 1}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u) << "no second celebration";
    EXPECT_TRUE(d.logMatching(".*Level1.*").empty()) << "a treat counted after the switch";
    d = run.dump("left");
    EXPECT_EQ(d.scene(), "LevelScreen");
    EXPECT_TRUE(d.host().has("method", "ShowInterstitialAd")) << "an interstitial on leaving";
}

TEST(BedroomPlay, Landscape) {
    HarnessOptions o = options("BedRoom");
    o.window = {1024, 768};
    Session run(o);
    ASSERT_TRUE(run.play("advance 3\ndump l\n"));
    Dump d = run.dump("l");
    EXPECT_THAT(layerOf(d), Has({{"scaleX", 0.8}, {"scaleY", 1}}));
    EXPECT_THAT(d.image("Bed_Curtain2.png"), At(1524, 561));
    for (const char* img : {"Bed_bg.png", "Bed_congratulation.png", "RZ_PopUp1.png"})
        EXPECT_THAT(d.image(img), At(512, 384));
    EXPECT_THAT(d.image("setting_Menu.png"), At(60, 798));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"x", 964}, {"y", 798}, {"scaleX", 0}}));
}

// From the level map (level 17 is opened by a rewarded video; the store
// carries the unlock): milk, gift and chocolate brought to the pointer, the
// curtains close after the second treat, the next button never shows, and the
// back key leads back to the map. The gift and the chocolate ride 100 above
// the finger, so the finger ends 100 below their pointers.
TEST(BedroomPlay, FromTheMapAndBack) {
    HarnessOptions o = options("LevelScreen");
    o.storePath = outDir() + "/store.json";
    std::ofstream(o.storePath) << "{\"VideoLock_5\": true}\n";
    Session run(o);
    ASSERT_TRUE(
        run.play(mapToCard(17) +
                 "tap 384 512\nadvance 11\ndump entered\n"  // about 2.8 s in: touch is live
                 "drag 182 152 256 485.6 0.3\nadvance 2.5\ndump milk\n"
                 "drag 229 396 516 321.6 0.3\nadvance 2.2\ndump gift\n"
                 "drag 524 120.8 499 380.8 0.3\nadvance 2.0\ndump ending\n"
                 "tap 708 945.6\nadvance 1\ndump noNext\nkey back\nadvance 7.2\ndump left\n"));
    Dump d = run.dump("entered");
    EXPECT_EQ(d.scene(), "BedRoom");
    EXPECT_EQ(d.level(), 17);
    // The bedroom's own order of advertisement calls, last in the host log.
    Strings methods = d.host().methods();
    ASSERT_GE(methods.size(), 3u);
    EXPECT_THAT(Strings(methods.end() - 3, methods.end()),
                ElementsAre("hide_banner_rect", "showAd", "loadInterstitialAd"));
    EXPECT_THAT(d.image("Bed_bg.png"), Has({{"scaleY", 1.3}}));
    EXPECT_THAT(marker(d), At(229, 407)) << "the pointer on the gift";
    EXPECT_THAT(d.image("Bed_Curtain1.png"), At(-130, 561)) << "left curtain open";
    EXPECT_THAT(d.image("Bed_Curtain2.png"), At(1268, 561)) << "right curtain open";
    EXPECT_THAT(d.image("Bed_congratulation.png"), Has({{"scaleX", 0}}));

    d = run.dump("milk");
    EXPECT_THAT(d.image("Bed_milk.png"), Has({{"scaleY", 0}})) << "the milk drunk";
    EXPECT_THAT(d.image("Bed_Glass.png"), At(182, 62)) << "the glass back on the shelf";
    EXPECT_THAT(marker(d), At(229, 407)) << "the pointer back on the gift";
    expectLog(d, "Level1", true);

    d = run.dump("gift");
    EXPECT_THAT(d.image("Bed_PanelGift.png"), Has({{"x", 507}, {"y", 345}, {"opacity", 0}}));
    EXPECT_THAT(marker(d), At(100000, 100000));

    d = run.dump("ending");
    expectLog(d, "Level2", true);
    EXPECT_THAT(d.image("Bed_Curtain1.png"), At(190, 561));
    EXPECT_THAT(d.image("Bed_Curtain2.png"), At(575, 561));
    EXPECT_THAT(d.image("Bed_congratulation.png"), Has({{"opacity", 255}, {"actions", 1}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);

    d = run.dump("noNext");
    EXPECT_THAT(d.image("setting_next.png"), Has({{"scaleX", 0}, {"actions", 0}}));
    EXPECT_FALSE(d.audio().has("file", "next level.mp3")) << "the hidden next button took a tap";

    EXPECT_EQ(run.dump("left").scene(), "LevelScreen");
}

}  // namespace
}  // namespace accept
