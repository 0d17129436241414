// Level 15, the nikah, stage by stage: the voice chain, the answer popups,
// the certificate, the pens and signatures, the celebration, the ways out,
// the blink, landscape, and the way in from the level map.
//
// The level layer is squeezed to 0.8 about y 512, so a layer point (x, y) is
// the design point (x, 512 + 0.8 (y - 512)). Pen homes (295, 350) and
// (669, 350) -> (295, 382.4), (669, 382.4). A finger at layer (124, 400) /
// (518, 400) -> (124, 422.4) / (518, 422.4) holds the pen at 60 below it,
// across the (still zero-wide) signature line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>

#include "tests/accept/levels.h"

namespace accept {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;

const std::string kBrideQ = "Are you want to do nikah with zuvan kelo.mp3";
const std::string kGroomQ = "Are You Want to do nikah with mirel kelo.mp3";

// The six questions and answers, in order, with their times.
struct Voices {
    Strings files;
    std::vector<Time> times;
};
Voices voices(const Dump& d) {
    Voices v;
    const std::regex voice(".*(nikah|Yes).*");
    for (const Entry& e : d.audio().where("op", "effect.play")) {
        if (!std::regex_match(e.str("file"), voice)) continue;
        v.files.push_back(e.str("file"));
        v.times.push_back(e.t);
    }
    return v;
}

const Strings kVoices = {kBrideQ, "GirlYes.mp3", kBrideQ, "GirlYes.mp3", kBrideQ, "GirlYes.mp3",
                         kGroomQ, "BoyYes.mp3",  kGroomQ, "BoyYes.mp3",  kGroomQ, "BoyYes.mp3"};

// Each voice starts its delay's length after the one before it.
const double kGaps[] = {2.47, 1.3, 2.47, 1.3, 2.47, 2.3, 2.6, 1.5, 2.6, 1.5, 2.6};

TEST(NikahPlay, CeremonyCertificateAndSignatures) {
    Session run(options("Nikah"));
    ASSERT_TRUE(
        run.play("dump n0\nadvance 4.0\ndump n1\nadvance 0.7\ndump n2\nadvance 1.4\ndump n3\n"
                 "advance 6.7\ndump n4\nadvance 3.7\ndump n5\nadvance 2.5\n"
                 // 19.0: the closed certificate's pen takes no finger
                 "down 295 382.4\nmove 200 382.4\nup 200 382.4\n"
                 "advance 1.0\ndump n6\nadvance 5.6\ndump n7\nadvance 0.4\ndump n8\n"
                 // 26.0: pen 2 over signature 1 signs nothing and glides home when the
                 // touch is cancelled
                 "down 669 382.4\nmove 124 422.4\ndump n9\ncancel 124 422.4\n"
                 "advance 0.05\ndump n10\nadvance 0.1\ndump n11\n"
                 // 26.15: pen 1 taken (its pulse stops) and laid on its line
                 "down 295 382.4\ndump n12\nmove 124 422.4\nup 124 422.4\ndump sign1\n"
                 // touch is off: pen 2 cannot be taken
                 "advance 0.5\ndown 669 382.4\nmove 518 422.4\nup 518 422.4\n"
                 "advance 0.45\ndump n13\nadvance 0.55\ndump n14\nadvance 0.55\ndump n15\n"
                 "advance 1.1\ndump n16\nadvance 0.1\ndump n17\n"
                 // 5.75 s after the first signature: still off
                 "advance 2.5\ndown 669 382.4\nmove 518 422.4\nup 518 422.4\n"
                 // pen 2 signs
                 "advance 0.3\ndump sign2\ndown 669 382.4\nmove 518 422.4\nup 518 422.4\n"
                 "advance 3.15\ndump n18\nadvance 0.1\ndump n19\n"
                 "advance 2.8\ndump nextTap\ntap 708 945.6\nadvance 6.9\ndump n20\nadvance "
                 "0.2\ndump n21\n"));

    Dump d = run.dump("n0");
    EXPECT_EQ(d.scene(), "Nikah");
    EXPECT_EQ(d.level(), 15);
    const Node ceremony = d.image("Nikah_Bg1.png").parent();
    const Node layer = ceremony.parent();
    EXPECT_THAT(layer, Has({{"scaleX", 1}, {"scaleY", 0.8}}));
    // The ceremony layer, the empty delay layer, then the sign layer.
    const auto layers = layer.children();
    ASSERT_GE(layers.size(), 2u);
    EXPECT_EQ(&layers[0].json(), &ceremony.json()) << "the ceremony layer comes first";
    EXPECT_EQ(layers[1].type(), "Layer");
    EXPECT_TRUE(layers[1].children().empty()) << "the delay layer holds no nodes";
    const Node signLayer = d.image("Nikah_Certi.png").parent();
    EXPECT_THAT(signLayer, Has({{"scaleX", 0}, {"scaleY", 0}, {"z", 1}, {"x", 0}, {"y", 0}}));
    const struct {
        const char* image;
        double x, y;
        int z;
        double sx, sy, ax, ay;
    } sprites[] = {{"Nikah_Bg1.png", 384, 512, 1, 1, 1.27, 0.5, 0.5},
                   {"Nikah_1_1Character.png", 269, 207, 1, 1, 1, 0.5, 0.5},
                   {"Nikah_2_1Character.png", 585, 619, 1, 1, 1, 0.5, 0.5},
                   {"Nikah_Popup0.png", 494, 231, 2, 0, 0, 0.2, 0},
                   {"Nikah_Popup1.png", 393, 721, 2, 0, 0, 0.8, 0},
                   {"Certi_bg.png", 384, 512, 0, 1, 1.27, 0.5, 0.5},
                   {"Nikah_Certi.png", 384, 512, 0, 1, 1, 0.5, 0.5},
                   {"Nikah_Sign1.png", 124, 338, 0, 0, 1, 0, 0.5},
                   {"Nikah_Sign2.png", 518, 338, 0, 0, 1, 0, 0.5}};
    for (const auto& r : sprites)
        EXPECT_THAT(d.image(r.image), Has({{"x", r.x},
                                           {"y", r.y},
                                           {"z", r.z},
                                           {"scaleX", r.sx},
                                           {"scaleY", r.sy},
                                           {"anchorX", r.ax},
                                           {"anchorY", r.ay}}));
    // The visible Nikah_Bg2 is the ceremony layer's; the frame's copy is parked.
    EXPECT_THAT(d.image("Nikah_Bg2.png", 0),
                Has({{"x", 384}, {"y", 512}, {"z", 1}, {"scaleY", 1.27}, {"tag", -1}}));
    EXPECT_THAT(d.image("Nikah_Bg2.png", 1), Has({{"x", 100000}, {"y", 100000}, {"z", 1}}));
    for (const char* img : {"Nikah_1_1Character.png", "Nikah_2_1Character.png"})
        EXPECT_THAT(d.image(img), Has({{"actions", 1}}));
    EXPECT_THAT(d.image("Nikah_Certipen.png", 0), Has({{"x", 295}, {"y", 350}, {"actions", 1}}));
    EXPECT_THAT(d.image("Nikah_Certipen.png", 1),
                Has({{"x", 669}, {"y", 350}, {"actions", 0}, {"scaleX", 1}}));
    EXPECT_THAT(d.image("setting_Menu.png"),
                Has({{"x", 60}, {"y", 1054}, {"z", 100}, {"scaleX", 1}}));
    EXPECT_THAT(d.image("setting_next.png"),
                Has({{"x", 708}, {"y", 1054}, {"z", 100}, {"scaleX", 0}}));
    EXPECT_THAT(d.image("Setting_Camera.png"), Has({{"x", 100000}, {"y", 100000}, {"z", 100}}));
    EXPECT_THAT(d.find("type", "LayerColor"), Has({{"x", 0}, {"y", 1154}, {"z", 100}}));
    EXPECT_THAT(buildCalls(d), ElementsAre("loadInterstitialAd", "hide_banner_rect", "showAd"));

    auto bg1 = [&](const Dump& x) { return x.image("Nikah_Bg1.png"); };
    auto bg2 = [&](const Dump& x) { return x.image("Nikah_Bg2.png", 0); };
    auto pen = [&](const Dump& x, int n) { return x.image("Nikah_Certipen.png", n); };
    auto signs = [&](const Dump& x) { return x.image("Nikah_Certi.png").parent(); };

    d = run.dump("n1");  // 4.0: the bride's first yes is popping
    EXPECT_THAT(d.image("Nikah_Popup0.png").scaleX(), Between(0.9, 1.1));
    EXPECT_THAT(d.image("Nikah_Popup0.png"), Has({{"actions", 1}}));
    EXPECT_THAT(bg1(d), Has({{"tag", -1}}));
    EXPECT_THAT(bg2(d), Has({{"actions", 1}}));

    d = run.dump("n2");  // 4.7: held at full size; the answer not yet counted
    EXPECT_THAT(d.image("Nikah_Popup0.png"), Has({{"scaleX", 1}, {"actions", 1}}));
    // Pen 1's 0.4-s pulse is 0.1 s into its way down from 1.1.
    EXPECT_THAT(pen(d, 0).scaleX(), Between(1.04, 1.06));
    EXPECT_THAT(bg1(d), Has({{"tag", -1}}));

    d = run.dump("n3");  // 6.1: shrunk away; one answer counted
    EXPECT_THAT(d.image("Nikah_Popup0.png"), Has({{"scaleX", 0}, {"actions", 0}}));
    EXPECT_THAT(bg1(d), Has({{"tag", 1}}));

    d = run.dump("n4");  // 12.8: three answers; the pause runs on the delay layer
    EXPECT_THAT(bg1(d), Has({{"tag", 2}}));
    EXPECT_THAT(bg2(d), Has({{"tag", -1}, {"actions", 0}}));
    const auto layers4 = d.image("Nikah_Bg1.png").parent().parent().children();
    ASSERT_GE(layers4.size(), 2u);
    EXPECT_THAT(layers4[1], Has({{"actions", 1}})) << "the delay layer";

    d = run.dump("n5");  // 16.5: the groom's first yes
    EXPECT_THAT(d.image("Nikah_Popup1.png").scaleX(), Between(0.9, 1.1));
    EXPECT_THAT(d.image("Nikah_Popup1.png"), Has({{"actions", 1}}));
    EXPECT_THAT(bg2(d), Has({{"tag", -1}}));

    d = run.dump("n6");  // 20.0
    EXPECT_THAT(bg2(d), Has({{"tag", 1}}));
    EXPECT_THAT(d.image("Nikah_Popup1.png"), Has({{"scaleX", 0}, {"actions", 0}}));
    EXPECT_THAT(pen(d, 0), Has({{"x", 295}, {"y", 350}, {"actions", 1}}));

    d = run.dump("n7");  // 25.6: just before the certificate opens
    EXPECT_THAT(bg2(d), Has({{"tag", 2}}));
    EXPECT_THAT(signs(d), Has({{"scaleX", 0}, {"actions", 0}}));

    EXPECT_THAT(signs(run.dump("n8")),
                Has({{"scaleX", 1}, {"scaleY", 1}, {"actions", 0}}));  // 26.0

    d = run.dump("n9");  // pen 2 dragged over the other line
    EXPECT_THAT(pen(d, 1), Has({{"x", 124}, {"y", 340}, {"actions", 0}}));
    EXPECT_THAT(d.image("Nikah_Sign1.png"), Has({{"scaleX", 0}, {"actions", 0}}));

    d = run.dump("n10");  // cancelled: gliding home
    EXPECT_THAT(pen(d, 1), Has({{"actions", 1}}));
    EXPECT_THAT(pen(d, 1).x(), Between(125, 668));
    EXPECT_THAT(pen(run.dump("n11"), 1), Has({{"x", 669}, {"y", 350}, {"actions", 0}}));

    // Pen 1 taken: pulse stopped at scale 1.
    EXPECT_THAT(pen(run.dump("n12"), 0),
                Has({{"x", 295}, {"y", 350}, {"scaleX", 1}, {"actions", 0}}));

    d = run.dump("n13");  // first signature + 0.95 s
    EXPECT_THAT(pen(d, 0), At(124, 388));
    EXPECT_THAT(d.image("Nikah_Sign1.png"), Has({{"scaleX", 0}, {"actions", 1}}));
    EXPECT_THAT(pen(d, 1), Has({{"x", 669}, {"y", 350}, {"actions", 0}}));
    EXPECT_THAT(d.image("Nikah_Sign2.png"), Has({{"scaleX", 0}, {"actions", 0}}));

    d = run.dump("n14");  // + 1.5 s: half drawn
    EXPECT_THAT(d.image("Nikah_Sign1.png").scaleX(), Between(0.48, 0.52));
    EXPECT_THAT(pen(d, 0).x(), Between(172, 176)) << "pen 1 rides along";

    d = run.dump("n15");  // + 2.05 s
    EXPECT_THAT(d.image("Nikah_Sign1.png"), Has({{"scaleX", 1}, {"actions", 0}}));
    EXPECT_THAT(pen(d, 0).x(), Between(227, 231)) << "pen 1 rides along";

    d = run.dump("n16");  // + 3.15 s: on its way out of sight
    EXPECT_THAT(pen(d, 0), Has({{"actions", 1}}));
    EXPECT_THAT(pen(d, 0).x(), Between(325, 99999)) << "pen 1 leaving";
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u);

    d = run.dump("n17");  // + 3.25 s
    EXPECT_THAT(pen(d, 0), Has({{"x", 100000}, {"y", 100000}, {"actions", 0}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u) << "one signature: no celebration";
    EXPECT_THAT(d.image("setting_next.png"), Has({{"scaleX", 0}}));

    d = run.dump("n18");  // second signature + 3.15 s
    EXPECT_THAT(d.image("Nikah_Sign2.png"), Has({{"scaleX", 1}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u);
    EXPECT_THAT(d.image("setting_next.png"), Has({{"scaleX", 0}, {"actions", 0}}));

    d = run.dump("n19");  // + 3.25 s: both finished
    const Node fl = d.find("file", "flowerFall_Main1.plist");
    EXPECT_THAT(fl, Has({{"x", 384}, {"y", 1144}, {"scaleY", -1}, {"z", 1000}}));
    EXPECT_EQ(&fl.parent().json(), &layerOf(d).json()) << "the celebration is on the scene layer";
    EXPECT_THAT(d.image("setting_next.png").scaleX(), Between(0.01, 0.9));
    EXPECT_EQ(d.image("setting_next.png").actions(), 1) << "next pulsing";
    EXPECT_THAT(d.audio().timeOf("file", "sparkle.mp3"),
                Within(run.dump("sign2").time() + seconds(3.2), seconds(0.02)));
    // The voice chain: the first 1.0 s in, each next one its delay later.
    const Voices v = voices(d);
    EXPECT_EQ(v.files, kVoices);
    ASSERT_EQ(v.times.size(), 12u);
    EXPECT_THAT(v.times[0], Within(seconds(1), seconds(0.02)));
    for (size_t i = 1; i < 12; ++i)
        EXPECT_THAT(v.times[i], Within(v.times[i - 1] + seconds(kGaps[i - 1]), seconds(0.02)))
            << "voice " << i << " (" << v.files[i] << ")";

    const Time nextTap = run.dump("nextTap").time();
    d = run.dump("n20");  // leaving, still here
    EXPECT_EQ(d.scene(), "Nikah");
    EXPECT_THAT(d.image("setting_Menu.png"), Has({{"actions", 1}}));  // the leave runs on it
    EXPECT_EQ(d.count("class", "LoadingScreen"), 1u);
    EXPECT_THAT(d.audio().timeOf("file", "next level.mp3"), Within(nextTap, seconds(0.02)));
    EXPECT_EQ(d.audio().where("file", "next level.mp3").values("id"),
              Strings{d.global("SFX").dump()})
        << "SFX tracks the next sound";
    EXPECT_THAT(d.audio().timeOf("file", "buttonup.mp3"), Within(nextTap, seconds(0.02)));

    d = run.dump("n21");
    EXPECT_EQ(d.scene(), "Bidaai");
    EXPECT_THAT(d.host().timeOf("method", "ShowInterstitialAd"),
                Within(nextTap + seconds(7), seconds(0.03)));
}

// The back key before touch is live does nothing; the home button stops the
// sounds; every back key then starts its own leave at once; the voices go on
// until the scene is replaced.
TEST(NikahPlay, TheWaysHome) {
    Session run(options("Nikah"));
    ASSERT_TRUE(
        run.play("advance 1.5\nkey back\nadvance 1.0\ndump home\ntap 60 945.6\n"
                 "advance 0.4833\ndump key1\nkey back\nadvance 0.5\ndump key2\nkey back\n"
                 "advance 0.1\ndump h0\nadvance 5.85\ndump h1\nadvance 0.1\ndump h2\n"));
    const Time home = run.dump("home").time();
    Dump d = run.dump("h0");
    EXPECT_EQ(d.count("class", "LoadingScreen"), 3u) << "three leave sequences";
    const auto shown = d.host().where("method", "hide_banner").times();
    ASSERT_EQ(shown.size(), 3u) << "overlays shown";
    EXPECT_THAT(shown[0], Within(home + frames(1), seconds(0.02))) << "home leave";
    EXPECT_THAT(shown[1], Within(run.dump("key1").time(), seconds(0.02)))
        << "the first back key leaves at once";
    EXPECT_THAT(shown[2], Within(run.dump("key2").time(), seconds(0.02)))
        << "the second back key too";
    // The sounds stop first, then the tap sound plays.
    Strings seq;
    for (const Entry& e : d.audio())
        seq.push_back(e.str("op") + " " + e.str("file"));
    const auto stopAt = std::find(seq.begin(), seq.end(), "effect.stopAll ");
    ASSERT_NE(stopAt, seq.end()) << "no effect.stopAll";
    ASSERT_NE(stopAt + 1, seq.end());
    EXPECT_EQ(*(stopAt + 1), "effect.play buttonup.mp3");
    EXPECT_THAT(d.audio().timeOf("op", "effect.stopAll"), Within(home, seconds(0.02)));

    d = run.dump("h1");
    EXPECT_EQ(d.scene(), "Nikah");
    // The third question and the second yes still come on the chain's clock.
    EXPECT_THAT(d.audio().timeOf("file", kBrideQ, 2),
                Within(seconds(1 + 2 * (kGaps[0] + kGaps[1])) + frames(2), seconds(0.03)));
    EXPECT_THAT(d.audio().timeOf("file", "GirlYes.mp3", 1),
                Within(seconds(1 + 2 * kGaps[0] + kGaps[1]) + frames(2), seconds(0.03)));

    d = run.dump("h2");
    EXPECT_EQ(d.scene(), "LevelScreen");
    EXPECT_THAT(d.host().timeOf("method", "ShowInterstitialAd"),
                Within(home + seconds(7), seconds(0.02)))
        << "home's leave ends first";
}

// 0.1 s a frame: the eyes close once, for one frame, after 30 to 40 open ones.
TEST(NikahPlay, TheBlink) {
    HarnessOptions o = options("Nikah");
    o.seed = 3;
    Session run(o);
    std::string s = "advance 0.05\n";
    for (int j = 0; j <= 41; ++j)
        s += "dump " + std::to_string(j) + "\nadvance 0.1\n";
    ASSERT_TRUE(run.play(s));
    for (int who : {1, 2}) {
        std::vector<int> closed;
        const std::string img = "Nikah_" + std::to_string(who) + "_2Character.png";
        for (int j = 0; j <= 41; ++j)
            if (run.dump(std::to_string(j)).count("image", img) > 0) closed.push_back(j);
        ASSERT_EQ(closed.size(), 1u) << "character " << who << " closes the eyes for one frame";
        EXPECT_THAT(closed[0], AllOf(Ge(30), Le(40))) << "character " << who;
    }
}

TEST(NikahPlay, Landscape) {
    HarnessOptions o = options("Nikah");
    o.window = {1024, 768};
    Session run(o);
    ASSERT_TRUE(run.play("advance 3\ndump l\n"));
    Dump d = run.dump("l");
    EXPECT_THAT(layerOf(d), Has({{"scaleX", 0.8}, {"scaleY", 1}}));
    for (const char* img : {"Nikah_Bg1.png", "Certi_bg.png", "Nikah_Certi.png"})
        EXPECT_THAT(d.image(img), At(512, 384));
    EXPECT_THAT(d.image("setting_Menu.png"), At(60, 798));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"x", 964}, {"y", 798}, {"scaleX", 0}}));
    EXPECT_THAT(d.find("type", "LayerColor"), At(0, 898));
}

// From the level map (level 15 is opened by a rewarded video; the store
// carries the unlock): the ceremony plays, both pens sign, the celebration
// comes and the next button leads on to the bidaai. Touch stays off for 6 s
// after each signature, so the next button is tapped after that.
TEST(NikahPlay, FromTheMapToTheBidaai) {
    HarnessOptions o = options("LevelScreen");
    o.storePath = outDir() + "/store.json";
    std::ofstream(o.storePath) << "{\"VideoLock_4\": true}\n";
    Session run(o);
    ASSERT_TRUE(run.play(mapToCard(15) +
                         "dump map\ntap 384 512\nadvance 10\ndump entered\n"
                         "advance 26.5\ndump certificate\n"
                         "drag 295 382.4 124 395.2 0.3\nadvance 6.2\ndump firstSigned\n"
                         "drag 669 382.4 518 395.2 0.3\nadvance 3.5\ndump done\n"
                         "advance 3.0\ntap 708 945.6\nadvance 7.2\ndump left\n"));
    EXPECT_EQ(run.dump("map").scene(), "LevelScreen");

    Dump d = run.dump("entered");
    EXPECT_EQ(d.scene(), "Nikah");
    EXPECT_EQ(d.level(), 15);
    EXPECT_THAT(d.image("Nikah_Certi.png").parent(), Has({{"scaleX", 0}}))
        << "the sign layer is closed";
    for (const char* img : {"Nikah_Popup0.png", "Nikah_Popup1.png", "setting_next.png"})
        EXPECT_THAT(d.image(img), Has({{"scaleX", 0}}));
    for (const char* img : {"Nikah_Bg1.png", "Certi_bg.png"})
        EXPECT_THAT(d.image(img), Has({{"scaleY", 1.27}}));
    // The frame's own background is parked out of play; the ceremony layer's
    // backgrounds are the ones on screen.
    int parked = 0;
    for (const Node& n : d.all("image", "Nikah_Bg2.png"))
        parked += n.x() == 100000 && n.z() == 1;
    EXPECT_EQ(parked, 1);

    d = run.dump("certificate");
    EXPECT_THAT(d.image("Nikah_Certi.png").parent(), Has({{"scaleX", 1}}))
        << "the sign layer is open";
    EXPECT_EQ(voices(d).files, kVoices);

    d = run.dump("firstSigned");
    EXPECT_THAT(d.image("Nikah_Sign1.png"), Has({{"scaleX", 1}}));
    EXPECT_THAT(d.image("Nikah_Sign2.png"), Has({{"scaleX", 0}}));
    EXPECT_THAT(d.image("Nikah_Certipen.png", 0), Has({{"x", 100000}})) << "pen 1 out of sight";
    EXPECT_THAT(d.image("Nikah_Certipen.png", 1), Has({{"x", 669}})) << "pen 2 at home";
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u)
        << "no celebration after one signature";

    d = run.dump("done");
    EXPECT_THAT(d.image("Nikah_Sign1.png"), Has({{"scaleX", 1}}));
    EXPECT_THAT(d.image("Nikah_Sign2.png"), Has({{"scaleX", 1}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_THAT(d.image("setting_next.png"), Pulsing(0.85));

    d = run.dump("left");
    EXPECT_EQ(d.scene(), "Bidaai");
    EXPECT_TRUE(d.host().has("method", "ShowInterstitialAd")) << "an interstitial on leaving";
}

}  // namespace
}  // namespace accept
