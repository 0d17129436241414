// Level 14, the baraat's welcome, played as a player would: the idle scene
// (marker frames, blinks, the hint bounce), the ribbon cut, the flower
// shower, the two lights and their 2-s hold, completion, next, home, the
// back key, the landscape frame, and the way in from the level map and on to
// the nikah.
//
// Layer -> design frame in portrait: y' = 0.8 y + 102.4. Flower tool
// (124, 282) at (124, 328); ribbon tool (129, 392) at (129, 416); first light
// (653, 437) at (653, 452); second light (631, 272) at (631, 320); over the
// procession (450, 492) at (450, 496); the light's lowest counting row: layer
// y 352 at 384, 342 at 376.
#include <gtest/gtest.h>

#include <string>

#include "tests/accept/levels.h"

namespace accept {
namespace {

// The procession's five closed-eye sprites: place and scale on the procession.
const struct Blinker {
    double x, y, k;
} kBlinkers[] = {
    {280, 638, 0.7}, {141, 632, 0.5}, {436, 649, 0.5}, {356, 626, 0.4}, {70, 626, 0.45}};

using testing::ElementsAre;

const std::string kFlower = "124 328";

struct Tool {
    int k;
    double x, y;
};
const Tool kTools[] = {{1, 129, 395}, {2, 124, 285}, {3, 653, 438}, {4, 631, 273}};

// The panel tool k in its frame (two nodes show tool 2: the frame's and the
// carried one).
Node panelTool(const Dump& d, const Tool& t) {
    return pick(d, "image", "Barat_PanelTool" + std::to_string(t.k) + ".png", "x", t.x);
}

void expectShower(const Dump& d, bool on) {
    EXPECT_THAT(d.find("file", "flowerFall_Main1.plist"), Has({{"emitting", on}})) << d.stage();
}

TEST(BaratPlay, IdleMarkerBlinksAndHint) {
    Session run(options("BaratSwagat"));
    const Time at[] = {frames(5),
                       seconds(0.1) + frames(2),
                       seconds(0.2) + frames(2),
                       seconds(0.3) + frames(2),
                       seconds(2) - frames(1),
                       seconds(2.1),
                       seconds(2.25),
                       seconds(3) - frames(1),
                       seconds(3) + frames(2),
                       seconds(3.2),
                       seconds(3.4) + frames(2),
                       seconds(4.3),
                       seconds(6) + frames(2)};
    Plan plan;
    for (Time t : at)
        plan.at(t, "dump " + std::to_string(t.frame()));
    ASSERT_TRUE(run.play(plan.text()));
    auto at_ = [&](Time t) { return run.dump(std::to_string(t.frame())); };

    Dump d = at_(frames(5));
    EXPECT_EQ(d.scene(), "BaratSwagat");
    EXPECT_EQ(d.level(), 14);
    EXPECT_EQ(calls(d, "loadInterstitialAd"), 2u);
    EXPECT_EQ(calls(d, "hide_banner_rect"), 1u);
    EXPECT_EQ(calls(d, "showAd"), 1u);
    EXPECT_THAT(d.image("Barat_bg.png"), Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleY", 1.27}}));
    const Node proc = d.image("Barat_Character1.png");
    EXPECT_THAT(proc, Has({{"x", 401}, {"y", 519}, {"z", 2}}));
    const auto& blinkers = kBlinkers;
    const auto eyes = proc.children();
    ASSERT_GE(eyes.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const auto& b = blinkers[i];
        EXPECT_THAT(eyes[i], Has({{"image", "Men_Eb.png"},
                                  {"x", b.x},
                                  {"y", b.y},
                                  {"scaleX", b.k},
                                  {"scaleY", b.k},
                                  {"opacity", 0},
                                  {"actions", 1}}))
            << "blinker " << i;
    }
    const auto frameNodes = d.all("image", "Barat_tool.png");
    const struct {
        double x, y;
        bool flip;
    } frameAt[] = {{98, 353, false}, {98, 235, false}, {670, 353, true}, {670, 185, true}};
    ASSERT_EQ(frameNodes.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_THAT(
            frameNodes[i],
            Has({{"x", frameAt[i].x}, {"y", frameAt[i].y}, {"z", 6}, {"flipX", frameAt[i].flip}}));
    for (const Tool& t : kTools)
        EXPECT_THAT(panelTool(d, t), Has({{"y", t.y}, {"z", 6}, {"opacity", 255}}));
    for (const char* img : {"Barat_UseTool1.png", "Barat_UseTool3.png", "Barat_UseTool4.png"})
        EXPECT_THAT(d.image(img), Has({{"x", 100000}, {"y", 100000}, {"z", 6}}));
    EXPECT_THAT(pick(d, "image", "Barat_PanelTool2.png", "x", 100000),
                Has({{"y", 100000}, {"z", 6}}));
    EXPECT_THAT(d.image("Barat_Ribbon1.png"),
                Has({{"x", 384}, {"y", 496}, {"z", 5}, {"opacity", 255}}));
    for (const char* img : {"Barat_Ribbon2.png", "Barat_Ribbon3.png"})
        EXPECT_THAT(d.image(img), Has({{"x", 402}, {"y", 496}, {"z", 5}, {"opacity", 0}}));
    EXPECT_THAT(d.image("Indication1.png"), Has({{"x", 100000}, {"z", 10}, {"actions", 1}}));
    for (const char* f : {"yellowlight1.plist", "pinklight1.plist"})
        EXPECT_THAT(d.find("file", f), Has({{"z", 9}, {"emitting", false}}));
    EXPECT_THAT(d.find("file", "flowerFall_Main1.plist"),
                Has({{"x", 384}, {"y", 1154}, {"z", 1000}, {"scaleY", -1}, {"emitting", false}}));
    EXPECT_THAT(d.image("setting_Menu.png"), Has({{"x", 60}, {"y", 1054}, {"z", 100}}));
    EXPECT_THAT(d.image("setting_next.png"),
                Has({{"x", 708}, {"y", 1054}, {"z", 100}, {"scaleX", 0}}));
    EXPECT_THAT(d.image("Setting_Camera.png"), Has({{"x", 100000}, {"y", 100000}, {"z", 100}}));

    // The marker cycles three pictures, 0.1 s each, even while parked.
    at_(seconds(0.1) + frames(2)).image("Indication2.png");
    at_(seconds(0.2) + frames(2)).image("Indication3.png");
    at_(seconds(0.3) + frames(2)).image("Indication1.png");

    // Nobody blinks in the first 2 s; seed 1's quickest man (at (70, 626))
    // waits about 2.0 s, shuts his eyes for 0.2 s, and again 2.2 s later.
    const struct {
        Time t;
        std::vector<int> opacities;
    } blinks[] = {{seconds(2) - frames(1), {0, 0, 0, 0, 0}},
                  {seconds(2.1), {0, 0, 0, 0, 255}},
                  {seconds(2.25), {0, 0, 0, 0, 0}},
                  {seconds(4.3), {0, 0, 0, 0, 255}}};
    for (const auto& b : blinks) {
        std::vector<int> got;
        for (const Node& e : at_(b.t).image("Barat_Character1.png").children())
            got.push_back(e.opacity());
        got.resize(5);
        EXPECT_EQ(got, b.opacities) << testing::PrintToString(b.t);
    }

    // The hint: at each 3-s mark one panel tool bounces to 1.1 and back in 0.4 s.
    const struct {
        Time t;
        size_t bouncing;
    } hints[] = {{seconds(3) - frames(1), 0},
                 {seconds(3) + frames(2), 1},
                 {seconds(3.2), 1},
                 {seconds(3.4) + frames(2), 0},
                 {seconds(6) + frames(2), 1}};
    for (const auto& h : hints) {
        std::vector<Node> busy;
        d = at_(h.t);
        for (const Tool& t : kTools)
            if (panelTool(d, t).actions() > 0) busy.push_back(panelTool(d, t));
        EXPECT_EQ(busy.size(), h.bouncing) << testing::PrintToString(h.t);
        if (h.t == seconds(3.2) && !busy.empty()) {
            EXPECT_THAT(busy[0], Has({{"scaleX", 1.1}})) << "the hint bounce's peak";
        }
    }
}

TEST(BaratPlay, TheWholePlayInPortrait) {
    Session run(options("BaratSwagat"));
    ASSERT_TRUE(run.play("advance 2.1\ntap " + kFlower + "\ndump flower1\n" +  // a shower
                         "advance 0.1833\ntap " + kFlower + "\n" +             // within 0.5 s
                         "advance 0.3333\ndump flower2\n"
                         "advance 0.35\n"
                         "down 129 416\ndump pick\n"  // the ribbon tool
                         "move 200 416\ndump drag\n"
                         "move 300 416\ndump cut0\n"  // onto the marker: the cut
                         "up 300 416\n"               // lost: touches are off
                         "advance 0.05\ndump cut1\n"
                         "advance 0.1\ndump cut2\n"
                         "advance 0.1\ndump cut2b\n"  // the second round
                         "advance 0.1333\ndump cut3\n"
                         "advance 0.0334\ndump cut4\n"
                         "advance 0.45\ntap " +
                         kFlower + "\ndump cut5\n" +                         // still blocked
                         "advance 0.05\ntap " + kFlower + "\ndump cut6\n" +  // open
                         "advance 1.0\ndump cut7\n"
                         "down 129 416\ndump recut0\n"  // the ribbon tool again
                         "move 300 416\ndump recut1\n"
                         "up 300 416\n"
                         "advance 0.6\n"
                         "down 653 452\nmove 450 496\ndump light0\n"  // first light, lifted early
                         "advance 1.5\nup 450 496\ndump light1\n"
                         "advance 0.6\n"
                         "down 653 452\nmove 450 496\n"
                         "advance 1.5\nmove 740 496\ndump light2\n"  // off the procession
                         "advance 0.5\nmove 450 496\n"               // a new full 2 s
                         "advance 1.9833\ndump light3\n"
                         "advance 0.0334\ndump light4\n"
                         "up 450 496\n"
                         "advance 0.6\n"  // the first light again
                         "down 653 452\nmove 450 496\n"
                         "advance 2.05\nup 450 496\ndump light5\n"
                         "advance 0.6\n"                              // the second light
                         "down 631 320\nmove 450 384\ndump light6\n"  // layer y 352: counts
                         "advance 1.0\nmove 450 376\ndump light7\n"   // layer y 342: too low
                         "advance 0.5\nmove 450 384\n"                // a new full 2 s
                         "advance 1.0\nmove 460 400\n"  // still over: the wait runs on
                         "advance 0.9833\ndump done0\n"
                         "advance 0.0334\ndump done1\n"
                         "advance 0.1833\ndump done2\n"  // the pulse at 0.9
                         "up 450 384\n"
                         "advance 0.5\ntap 708 944\ndump next\n"
                         "advance 6.9667\ndump leaving\n"
                         "advance 0.0333\ndump left\n"));

    Dump d = run.dump("flower1");
    EXPECT_EQ(plays(d, "buttonup.mp3"), 1u);
    expectShower(d, true);
    EXPECT_THAT(d.image("Barat_bg.png"), Has({{"actions", 1}}));
    EXPECT_THAT(panelTool(d, kTools[1]), Has({{"opacity", 255}, {"y", 285}}))
        << "the flower tool stays in its frame";
    // One 0.5-s wait only: the second tap started none, so the background is
    // free again 0.5 s after the first.
    d = run.dump("flower2");
    EXPECT_EQ(plays(d, "buttonup.mp3"), 2u);
    EXPECT_THAT(d.image("Barat_bg.png"), Has({{"actions", 0}}));
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_EQ(plays(d, "sparkle.mp3"), 0u);

    d = run.dump("pick");
    const Time cutStart = d.time();
    EXPECT_EQ(plays(d, "buttonup.mp3"), 3u);
    EXPECT_THAT(panelTool(d, kTools[0]), Has({{"opacity", 0}}));
    EXPECT_THAT(d.image("Barat_UseTool1.png"), Has({{"x", 129}, {"y", 492}, {"z", 6}}));
    EXPECT_THAT(d.image("Indication1.png"), At(404, 492));
    EXPECT_THAT(run.dump("drag").image("Barat_UseTool1.png"),
                Has({{"x", 200}, {"y", 492}, {"z", 10}, {"actions", 0}}));
    d = run.dump("cut0");
    EXPECT_THAT(d.image("Barat_UseTool1.png"),
                Has({{"x", 358}, {"y", 462}, {"z", 10}, {"actions", 1}}));
    EXPECT_THAT(marker(d), At(100000, 100000));
    // The scissors snip: two pictures, 0.1 s each.
    const struct {
        const char* dump;
        const char* image;
    } snips[] = {{"cut1", "Barat_UseTool1_1.png"},
                 {"cut2", "Barat_UseTool1.png"},
                 {"cut2b", "Barat_UseTool1_1.png"},
                 {"cut3", "Barat_UseTool1.png"}};
    for (const auto& sn : snips)
        EXPECT_THAT(run.dump(sn.dump).image(sn.image), At(358, 462)) << sn.dump;
    d = run.dump("cut3");  // the cut still running, ribbon whole
    EXPECT_THAT(d.image("Barat_Ribbon1.png"), Has({{"opacity", 255}}));
    EXPECT_EQ(plays(d, "sparkle.mp3"), 0u);
    d = run.dump("cut4");  // cut 0.4 s after it began
    EXPECT_THAT(d.audio().timeOf("file", "sparkle.mp3"),
                Within(cutStart + seconds(0.4), frames(1)));
    EXPECT_THAT(d.find("file", "ToolCompleteParticle.plist"),
                Has({{"x", 384}, {"y", 512}, {"z", 1000}}));
    const double back = d.image("Barat_UseTool1.png").x();  // on its way back to the frame
    EXPECT_TRUE(back < 358 && back > 129) << "ribbon tool not returning: x " << back;
    EXPECT_LT(d.image("Barat_Ribbon1.png").opacity(), 255) << "ribbon 1 fades";
    EXPECT_GT(d.image("Barat_Ribbon2.png").opacity(), 0) << "ribbon 2 fades in";
    EXPECT_GT(d.image("Barat_Ribbon3.png").opacity(), 0) << "ribbon 3 fades in";
    // The cut's own 5-s block gives way to the tool's 0.5-s return.
    d = run.dump("cut5");
    EXPECT_EQ(plays(d, "buttonup.mp3"), 3u);
    EXPECT_THAT(panelTool(d, kTools[0]), Has({{"opacity", 0}}));
    d = run.dump("cut6");
    EXPECT_EQ(plays(d, "buttonup.mp3"), 4u);
    EXPECT_THAT(panelTool(d, kTools[0]), Has({{"opacity", 255}}));
    EXPECT_THAT(d.image("Barat_UseTool1.png"), At(100000, 100000));
    d = run.dump("cut7");  // the halves fell 800 below in 1 s after their 0.5-s fade
    EXPECT_THAT(d.image("Barat_Ribbon1.png"), Has({{"opacity", 0}}));
    for (const char* img : {"Barat_Ribbon2.png", "Barat_Ribbon3.png"})
        EXPECT_THAT(d.image(img), Has({{"x", 402}, {"y", -304}, {"opacity", 255}}));

    // The ribbon cuts once only; the marker still shows when the tool is taken.
    EXPECT_THAT(marker(run.dump("recut0")), At(404, 492));
    d = run.dump("recut1");
    EXPECT_THAT(d.image("Barat_UseTool1.png"), Has({{"x", 300}, {"y", 492}, {"actions", 0}}));
    EXPECT_EQ(plays(d, "sparkle.mp3"), 1u);

    d = run.dump("light0");
    EXPECT_THAT(marker(d), Has({{"x", 100000}})) << "put away when the ribbon tool was dropped";
    EXPECT_THAT(d.image("Barat_UseTool3.png"),
                Has({{"x", 450}, {"y", 592}, {"z", 10}, {"actions", 1}}));
    EXPECT_THAT(d.find("file", "yellowlight1.plist"),
                Has({{"x", 450}, {"y", 592}, {"emitting", true}}));
    d = run.dump("light1");  // lifted after 1.5 s: back, dark, uncounted
    EXPECT_EQ(plays(d, "sparkle.mp3"), 1u);
    EXPECT_THAT(d.find("file", "yellowlight1.plist"), Has({{"emitting", false}}));
    EXPECT_THAT(panelTool(d, kTools[2]), Has({{"actions", 1}}));
    d = run.dump("light2");
    const Time backOver = d.time() + seconds(0.5);
    EXPECT_THAT(d.image("Barat_UseTool3.png"), Has({{"x", 740}, {"y", 592}, {"actions", 0}}));
    EXPECT_EQ(plays(run.dump("light3"), "sparkle.mp3"), 1u);
    d = run.dump("light4");
    EXPECT_EQ(plays(d, "sparkle.mp3"), 2u);
    EXPECT_THAT(d.audio().timeOf("file", "sparkle.mp3", 1),
                Within(backOver + seconds(2), frames(1)))
        << "the light held 2 s";
    EXPECT_THAT(pick(d, "file", "ToolCompleteParticle.plist", "y", 512), At(384, 512));
    EXPECT_THAT(d.find("file", "yellowlight1.plist"), Has({{"emitting", false}}));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"scaleX", 0}, {"actions", 0}}));
    d = run.dump("light5");  // used again: sparkle and praise, no celebration
    EXPECT_EQ(plays(d, "sparkle.mp3"), 3u);
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    d = run.dump("light6");
    EXPECT_THAT(d.image("Barat_UseTool4.png"),
                Has({{"x", 450}, {"y", 452}, {"z", 10}, {"actions", 1}}));
    EXPECT_THAT(d.find("file", "pinklight1.plist"), At(450, 452));
    d = run.dump("light7");
    const Time secondOver = d.time() + seconds(0.5);
    EXPECT_THAT(d.image("Barat_UseTool4.png"), Has({{"x", 450}, {"y", 442}, {"actions", 0}}));
    d = run.dump("done0");
    EXPECT_EQ(plays(d, "sparkle.mp3"), 3u);
    EXPECT_THAT(d.image("setting_next.png"), Has({{"scaleX", 0}}));
    d = run.dump("done1");  // all four: the tool's sparkle and the celebration
    EXPECT_EQ(plays(d, "sparkle.mp3"), 5u);
    EXPECT_THAT(d.audio().timeOf("file", "sparkle.mp3", 3),
                Within(secondOver + seconds(2), frames(1)))
        << "the second light held 2 s";
    EXPECT_THAT(pick(d, "file", "flowerFall_Main1.plist", "y", 1144),
                Has({{"x", 384}, {"scaleY", -1}, {"z", 1000}}));
    for (int k = 1; k <= 4; ++k)
        EXPECT_THAT(d.image("Barat_PanelTool" + std::to_string(k) + ".png"), At(100000, 100000));
    EXPECT_THAT(d.image("setting_next.png"), Pulsing(0.01, 0.1));
    EXPECT_THAT(run.dump("done2").image("setting_next.png"), Pulsing(0.9, 0.9));

    d = run.dump("next");
    const Time nextTap = d.time() - frames(1);
    EXPECT_THAT(d.audio().where("op", "effect.play").from(nextTap).files(),
                ElementsAre("next level.mp3", "buttonup.mp3"));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"actions", 2}}));
    EXPECT_THAT(d.image("setting_Menu.png"), Has({{"actions", 1}}));
    d.image("Loadingbg.png");
    EXPECT_EQ(run.dump("leaving").scene(), "BaratSwagat");
    d = run.dump("left");
    EXPECT_EQ(d.scene(), "Nikah");
    EXPECT_EQ(d.level(), 15);
    EXPECT_EQ(calls(d, "ShowInterstitialAd"), 1u);
}

// Landscape, the flowers last: the celebration waits for the lift. Layer
// x -> 0.8 x + 102.4: ribbon tool (132, 395) at (208, 395), onto the marker
// (312, 395) at (352, 395); first light (652, 438) at (624, 438); second
// light (632, 273) at (608, 273); flowers (122, 285) at (200, 285); over the
// procession (452, 500) at (464, 500).
TEST(BaratPlay, LandscapeFlowersLast) {
    HarnessOptions o = options("BaratSwagat");
    o.window = {1024, 768};
    Session run(o);
    ASSERT_TRUE(
        run.play("advance 2.1\ndump built\n"
                 "down 208 395\nmove 352 395\nup 352 395\n"
                 "advance 1.0\ndown 624 438\nmove 464 500\nadvance 2.05\nup 464 500\n"
                 "advance 0.6\ndown 608 273\nmove 464 500\nadvance 2.05\nup 464 500\n"
                 "advance 0.6\ndown 200 285\ndump flowerDown\n"
                 "advance 0.5\nup 200 285\ndump flowerUp\n"
                 "advance 0.15\ndump hint\n"));
    Dump d = run.dump("built");
    EXPECT_THAT(d.find("type", "Layer"), Has({{"scaleX", 0.8}, {"scaleY", 1}}));
    EXPECT_THAT(d.image("Barat_bg.png"), At(512, 384));
    EXPECT_THAT(d.find("file", "flowerFall_Main1.plist"), At(512, 898));
    EXPECT_THAT(d.image("setting_Menu.png"), At(60, 798));
    EXPECT_THAT(d.image("setting_next.png"), Has({{"x", 964}, {"y", 798}, {"scaleX", 0}}));
    EXPECT_THAT(d.image("Barat_Character1.png"), At(401, 519));
    d = run.dump("flowerDown");
    EXPECT_EQ(plays(d, "sparkle.mp3"), 3u);
    expectShower(d, true);
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 3u);
    for (const Node& n : d.all("file", "ToolCompleteParticle.plist"))
        EXPECT_THAT(n, At(512, 384)) << "landscape sparkle";
    d = run.dump("flowerUp");
    EXPECT_EQ(plays(d, "sparkle.mp3"), 4u);
    EXPECT_THAT(pick(d, "file", "flowerFall_Main1.plist", "y", 888),
                Has({{"x", 512}, {"scaleY", -1}}));
    EXPECT_EQ(d.image("setting_next.png").actions(), 1) << "next pulsing";
    // The 9-s hint bounces a parked tool.
    d = run.dump("hint");
    int bouncing = 0;
    for (int k = 1; k <= 4; ++k)
        bouncing += d.image("Barat_PanelTool" + std::to_string(k) + ".png").actions();
    EXPECT_EQ(bouncing, 1);
}

TEST(BaratPlay, HomeLeavesAndTouchesStayOn) {
    Session run(options("BaratSwagat"));
    ASSERT_TRUE(
        run.play("advance 1.9667\nkey back\ntap 60 944\ndump early\n"  // up at 1.9833: lost
                 "advance 0.0334\ntap 60 944\n"
                 "advance 0.1\ntap " +
                 kFlower + "\ndump home\n" +  // touches stay on
                 "advance 6.85\ndump leaving\nadvance 0.0333\ndump left\n"));
    Dump d = run.dump("early");
    EXPECT_EQ(plays(d, "buttonup.mp3"), 0u);
    EXPECT_THAT(d.image("Barat_bg.png"), Has({{"actions", 0}}));
    d = run.dump("home");
    EXPECT_EQ(plays(d, "buttonup.mp3"), 2u);
    expectShower(d, true);
    EXPECT_THAT(d.image("setting_Menu.png"), Has({{"actions", 2}}));
    d.image("Loadingbg.png");
    EXPECT_EQ(run.dump("leaving").scene(), "BaratSwagat");
    d = run.dump("left");
    EXPECT_EQ(d.scene(), "LevelScreen");
    EXPECT_EQ(calls(d, "ShowInterstitialAd"), 1u);
}

// The back key keeps the background busy, so the flowers wait for it too.
TEST(BaratPlay, TheBackKeyKeepsTheFlowersWaiting) {
    Session run(options("BaratSwagat"));
    ASSERT_TRUE(run.play("advance 2.1\nkey back\nadvance 0.5\ntap " + kFlower +
                         "\ntap 708 944\n"  // the hidden next button
                         "advance 0.5\nkey back\ndump busy\n"
                         "advance 5.95\ndump leaving\nadvance 0.0334\ndump left\n"));
    Dump d = run.dump("busy");
    EXPECT_EQ(plays(d, "buttonup.mp3"), 1u);
    EXPECT_EQ(plays(d, "next level.mp3"), 0u);
    expectShower(d, false);
    EXPECT_EQ(d.count("image", "Loadingbg.png"), 1u);
    EXPECT_EQ(run.dump("leaving").scene(), "BaratSwagat");
    d = run.dump("left");
    EXPECT_EQ(d.scene(), "LevelScreen");
    EXPECT_EQ(calls(d, "ShowInterstitialAd"), 1u);
}

// From the level map: the ribbon cut, the flower shower, both lights held
// over the procession, the one celebration, and the way on to the nikah.
// Design points: ribbon tool (129, 418.4), flower tool (124, 330.4), first
// light (653, 452.8), second light (631, 320.8); the finger on (404, 416)
// carries the scissors onto the marker, on (401, 462.4) a light over the
// procession; next button (708, 945.6).
TEST(BaratPlay, FromTheMapToTheNikah) {
    Session run(options("LevelScreen"));
    ASSERT_TRUE(run.play(mapToCard(14) +
                         "dump map\ntap 384 512\nadvance 10.4\ndump entered\n"
                         "down 129 418.4\ndump scissorsUp\n"
                         "move 404 416\ndump snipping\n"
                         "advance 0.5\nup 404 416\nadvance 1.6\ndump cut\n"
                         "tap 124 330.4\ndump flowers\n"
                         "advance 0.6\ndown 653 452.8\nmove 401 462.4\nadvance 1.0\ndump holding\n"
                         "advance 1.2\nup 401 462.4\nadvance 0.6\ndump threeUsed\n"
                         "down 631 320.8\nmove 401 462.4\nadvance 2.2\ndump done\n"
                         "up 401 462.4\nadvance 1.0\ntap 708 945.6\nadvance 7.2\ndump left\n"));
    EXPECT_EQ(run.dump("map").scene(), "LevelScreen");

    Dump d = run.dump("entered");
    const Time entered = d.time();
    EXPECT_EQ(d.scene(), "BaratSwagat");
    EXPECT_EQ(d.level(), 14);
    EXPECT_THAT(d.image("Barat_bg.png"), Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleY", 1.27}}));
    const Node proc = d.image("Barat_Character1.png");
    EXPECT_THAT(proc, Has({{"x", 401}, {"y", 519}, {"z", 2}}));
    const auto& blinkers = kBlinkers;
    const auto eyes = proc.children();
    ASSERT_GE(eyes.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_THAT(eyes[i], Has({{"image", "Men_Eb.png"},
                                  {"x", blinkers[i].x},
                                  {"y", blinkers[i].y},
                                  {"scaleX", blinkers[i].k},
                                  {"scaleY", blinkers[i].k},
                                  {"actions", 1}}));
    const auto frameNodes = d.all("image", "Barat_tool.png");
    ASSERT_EQ(frameNodes.size(), 4u);
    EXPECT_THAT(frameNodes[3], Has({{"x", 670}, {"y", 185}, {"z", 6}, {"flipX", true}}));
    for (const Tool& t : kTools)
        EXPECT_THAT(d.image("Barat_PanelTool" + std::to_string(t.k) + ".png"),
                    Has({{"x", t.x}, {"y", t.y}, {"z", 6}, {"opacity", 255}}));
    EXPECT_THAT(d.image("Barat_PanelTool2.png", 1), At(100000, 100000))
        << "the carried flower tool";
    EXPECT_THAT(marker(d), Has({{"x", 100000}, {"y", 100000}, {"z", 10}, {"actions", 1}}));
    EXPECT_THAT(d.find("file", "flowerFall_Main1.plist"),
                Has({{"x", 384}, {"y", 1154}, {"z", 1000}, {"scaleY", -1}, {"emitting", false}}));

    d = run.dump("scissorsUp");
    EXPECT_THAT(d.image("Barat_PanelTool1.png"), Has({{"opacity", 0}}));
    EXPECT_THAT(d.image("Barat_UseTool1.png"), At(129, 495));
    EXPECT_THAT(marker(d), At(404, 492));

    d = run.dump("snipping");
    const bool open = d.count("image", "Barat_UseTool1.png") > 0;
    EXPECT_THAT(d.image(open ? "Barat_UseTool1.png" : "Barat_UseTool1_1.png"),
                Has({{"x", 358}, {"y", 462}, {"z", 10}, {"actions", 1}}));

    d = run.dump("cut");
    EXPECT_THAT(d.image("Barat_Ribbon1.png"), Has({{"opacity", 0}}));
    for (const char* img : {"Barat_Ribbon2.png", "Barat_Ribbon3.png"})
        EXPECT_THAT(d.image(img), Has({{"x", 402}, {"y", -304}, {"opacity", 255}}));
    EXPECT_THAT(d.image("Barat_PanelTool1.png"), Has({{"opacity", 255}}));
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 1u);

    d = run.dump("flowers");
    expectShower(d, true);
    EXPECT_THAT(d.image("Barat_bg.png"), Has({{"actions", 1}}));

    d = run.dump("holding");
    EXPECT_THAT(d.image("Barat_UseTool3.png"),
                Has({{"x", 401}, {"y", 550}, {"z", 10}, {"actions", 1}}));
    EXPECT_THAT(d.find("file", "yellowlight1.plist"),
                Has({{"x", 401}, {"y", 550}, {"emitting", true}}));

    d = run.dump("threeUsed");
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 2u);
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 1u);
    EXPECT_THAT(d.image("Barat_UseTool3.png"), At(100000, 100000));
    EXPECT_THAT(d.find("file", "yellowlight1.plist"), Has({{"emitting", false}}));

    d = run.dump("done");
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 2u) << "shower and celebration";
    EXPECT_EQ(d.count("file", "ToolCompleteParticle.plist"), 3u);
    for (int k = 1; k <= 4; ++k)
        EXPECT_THAT(d.image("Barat_PanelTool" + std::to_string(k) + ".png"), At(100000, 100000));
    EXPECT_THAT(d.image("setting_next.png"), Pulsing(0.9, 1.0));
    // Heard: each tool's pick-up, the snip's sparkle 0.4 s after the scissors
    // reach the marker, each light's 2.0 s after it comes over the
    // procession, and the celebration's with the last light's.
    const auto taps = d.audio().where("file", "buttonup.mp3").from(entered).times();
    const auto sparks = d.audio().where("file", "sparkle.mp3").from(entered).times();
    ASSERT_EQ(taps.size(), 4u) << "tool pick-ups";
    ASSERT_EQ(sparks.size(), 4u);
    const struct {
        size_t tap;
        Time wait;
    } after[] = {{0, seconds(0.4)}, {2, seconds(2)}, {3, seconds(2)}, {3, seconds(2)}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_THAT(sparks[i], Within(taps[after[i].tap] + after[i].wait, seconds(0.02)))
            << "sparkle " << i;

    d = run.dump("left");
    EXPECT_EQ(d.scene(), "Nikah");
    EXPECT_EQ(d.level(), 15);
}

}  // namespace
}  // namespace accept
