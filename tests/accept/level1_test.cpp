// Level 1 played from the level map: the memory game solved by reading the
// dealt layout from a dump, the ring exchange run to its pulsing next button,
// and the next button leading on to level 2. Moments are planned in frames
// (60 a second) from the frames the dumps report.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>

#include "tests/accept/Play.h"
#include "tests/accept/levels.h"

namespace accept {
namespace {

// The frame of the last host call of `method`.
long lastCall(const Dump& d, const std::string& method) {
    const std::vector<Time> t = d.host().where("method", method).times();
    if (t.empty()) {
        ADD_FAILURE() << d.stage() << ": no host call " << method;
        return -1;
    }
    return t.back().frame();
}

bool isBox(const Node& n) {
    return n.image() == "RMV_Box.png" && n.tag() > 500;
}

TEST(Level1, TheMemoryGameTheRingExchangeAndOnToTheCall) {
    HarnessOptions o = options("LevelScreen");
    o.seed = 7;
    Session run(o);
    Plan plan;

    // The map, level 1's card in view.
    run.play(plan.at(frames(150), "dump map").take());
    Node card = run.dump("map").image("Level1.png");
    EXPECT_THAT(card, Has({{"scaleX", 1}})) << "level 1's card is shown";
    const Point c = centre(card);

    // The deal: the memory game starts when the map's loading is done; its
    // start is the frame of its own advertisement calls (the banner last).
    run.play(plan.at(plan.now(), "tap " + pt(c.x, c.y))
                 .at(plan.now() + frames(660), "dump deal")
                 .take());
    Dump deal = run.dump("deal");
    EXPECT_EQ(deal.scene(), "View4_MemoryGame");
    const long m = lastCall(deal, "showAd");
    const long age = plan.now().frame() - m;
    EXPECT_TRUE(age >= 90 && age <= 290) << "dumped " << age << " frames after the game started";
    EXPECT_EQ(deal.level(), 1);

    // Boxes by ring: tags 501..508, two each, popped in, rings in view.
    std::map<int, std::vector<Point>> boxes;
    std::set<std::pair<int, int>> slots;
    for (const Node& n : deal.all("image", "RMV_Box.png")) {
        if (!isBox(n)) continue;
        boxes[n.tag()].push_back(centre(n));
        slots.insert({static_cast<int>(n.x()), static_cast<int>(n.y())});
        EXPECT_EQ(n.scaleX(), 1) << n.name() << " after the pop-in";
    }
    for (int k = 1; k <= 8; ++k) {
        const std::string ring = "RMV_Ring" + std::to_string(k) + ".png";
        for (const Node& r : deal.all("image", ring)) {
            EXPECT_EQ(r.parent().tag(), 500 + k) << r.name() << " lies in its own box";
            EXPECT_EQ(r.scaleX(), 1) << r.name() << " hidden before the boxes close";
        }
        EXPECT_EQ(boxes[500 + k].size(), 2u) << "ring " << k << "'s boxes";
    }
    EXPECT_EQ(slots.size(), 16u);
    for (int y : {774, 600, 426, 252})
        for (int x : {141, 307, 473, 639})
            EXPECT_TRUE(slots.count({x, y})) << "no box in the slot at " << x << ", " << y;
    EXPECT_THAT(deal.image("RMV_Panel.png"), At(389, 517));
    EXPECT_NEAR(deal.image("RMV_BG.png").scaleY(), 1.27, 0.01);
    EXPECT_THAT(deal.image("setting_Menu.png"), At(48, 999));
    EXPECT_EQ(deal.count("image", "setting_next.png"), 0u) << "the memory game has no next button";

    // The boxes close at 5 s; the pairs are found from 6 s; the scene
    // celebrates and goes on to the ring exchange.
    plan.at(frames(m + 336), "dump closed").at(frames(m + 372), "");
    long lastTap = 0;
    for (int t = 501; t <= 508; ++t) {
        const Point a = boxes[t].size() > 0 ? boxes[t][0] : Point{};
        const Point b = boxes[t].size() > 1 ? boxes[t][1] : Point{};
        plan.at(plan.now(), "tap " + pt(a.x, a.y))
            .at(plan.now() + frames(30), "tap " + pt(b.x, b.y));
        if (t == 508) {
            lastTap = plan.now().frame();
            // The last pair has vanished, the scene not yet replaced.
            plan.at(plan.now() + frames(102), "dump celebrate");
        } else {
            // The pair has vanished and input is back.
            plan.at(plan.now() + frames(156), t == 501 ? "dump pair1" : "");
        }
    }
    // The ring exchange is built 0.5 s after the last pair's turn ends (0.4 s
    // turn + 1 s hold); its stages in frames after the build.
    const long r = lastTap + 114;
    plan.at(frames(r + 330), "dump bride")
        .at(frames(r + 660), "dump groom")
        .at(frames(r + 795), "dump before")
        .at(frames(r + 846), "dump finale");
    run.play(plan.take());

    Dump closed = run.dump("closed");
    EXPECT_EQ(closed.scene(), "View4_MemoryGame");
    for (const Node& n : closed.all("image", "RMV_Box.png"))
        if (isBox(n)) {
            EXPECT_EQ(n.scaleX(), -1) << n.name() << " closed";
        }
    for (int k = 1; k <= 8; ++k)
        for (const Node& n : closed.all("image", "RMV_Ring" + std::to_string(k) + ".png"))
            EXPECT_EQ(n.scaleX(), 0) << n.name() << " still in view";

    for (const Node& n : run.dump("pair1").all("image", "RMV_Box.png")) {
        if (!isBox(n)) continue;
        if (n.tag() == 501) {
            EXPECT_THAT(n, Has({{"scaleX", 0}, {"opacity", 254}})) << "found";
        } else {
            EXPECT_THAT(n, Has({{"scaleX", -1}, {"opacity", 255}})) << "still closed";
        }
    }

    Dump celebrate = run.dump("celebrate");
    EXPECT_EQ(celebrate.scene(), "View4_MemoryGame");
    EXPECT_GT(celebrate.count("file", "flowerFall_Main1.plist"), 0u) << "the flower fall";
    for (const Node& n : celebrate.all("image", "RMV_Box.png"))
        if (isBox(n)) {
            EXPECT_EQ(n.scaleX(), 0) << n.name() << " still on the board";
        }
    // 8 pairs x 2, the celebration, and the map's card tap.
    EXPECT_EQ(plays(celebrate, "sparkle.mp3"), 18u);

    // The ring exchange.
    Dump bride = run.dump("bride");
    EXPECT_EQ(bride.scene(), "RingExchange");
    EXPECT_NEAR(lastCall(bride, "showAd"), r, 3) << "built";
    const struct {
        const char* stage;
        const char* image;
        double x, y;  // NaN: not checked
    } hands[] = {
        {"bride", "RE_GirlHand0.png", 161, 528},  {"bride", "RE_GirlHand1.png", 608, 478},
        {"groom", "RE_GirlHand0.png", -339, NAN}, {"groom", "RE_GirlHand1.png", 1108, NAN},
        {"groom", "RE_BoyHand0.png", 553, 533},   {"groom", "RE_BoyHand1.png", 145, 550},
        {"finale", "RE_BoyHand0.png", 1053, NAN}, {"finale", "RE_BoyHand1.png", -355, NAN},
    };
    for (const auto& h : hands) {
        Node n = run.dump(h.stage).image(h.image);
        EXPECT_NEAR(n.x(), h.x, 1) << n.name();
        if (!std::isnan(h.y)) {
            EXPECT_NEAR(n.y(), h.y, 1) << n.name();
        }
    }
    EXPECT_THAT(bride.image("RE_GirlRingONGirlHand.png"), Has({{"opacity", 255}}));
    EXPECT_THAT(bride.image("RE_GirlRing1.png"), Has({{"opacity", 0}}));
    EXPECT_THAT(bride.image("RE_BoyRingOnBoyHand.png"), Has({{"opacity", 0}}));
    EXPECT_THAT(bride.image("setting_next.png"), Has({{"scaleX", 0}}));
    Dump groom = run.dump("groom");
    EXPECT_THAT(groom.image("RE_BoyRingOnBoyHand.png"), Has({{"opacity", 255}}));
    EXPECT_THAT(groom.image("RE_BoyRing1.png"), Has({{"opacity", 0}}));

    auto finalLayers = [](const Dump& d) {
        std::vector<Node> v;
        for (const Node& n : d.all("z", 5))
            if (n.type() == "Layer") v.push_back(n);
        return v;
    };
    Dump before = run.dump("before");
    EXPECT_THAT(before.image("setting_next.png"), Has({{"scaleX", 0}}));
    EXPECT_NEAR(before.image("RE_Bg1.png").scaleY(), 1.27, 0.01);
    EXPECT_THAT(finalLayers(before), testing::Contains(Has({{"scaleX", 0}})))
        << "the final layer hidden before the finale";

    Dump finale = run.dump("finale");
    EXPECT_EQ(finale.scene(), "RingExchange");
    Node next = finale.image("setting_next.png");
    EXPECT_GT(next.scaleX(), 0.85) << next.name();
    EXPECT_EQ(next.actions(), 1) << next.name();
    EXPECT_THAT(finale.image("RE_cougratlation.png"), Has({{"actions", 1}}));
    EXPECT_THAT(finalLayers(finale), testing::Contains(Has({{"scaleX", 1}})))
        << "the final layer popped up";
    EXPECT_THAT(finale.find("file", "flowerFall_Main.plist"), Has({{"emitting", true}}));
    EXPECT_EQ(plays(finale, "sparkle.mp3"), 19u) << "the finale plays one";

    // The next button leads on to level 2, without the next-level voice.
    const Point n = centre(next);
    run.play(plan.at(plan.now(), "tap " + pt(n.x, n.y))
                 .at(plan.now() + frames(6), "dump leaving")
                 .at(plan.now() + frames(438), "dump onward")  // 7.3 s after the tap
                 .take());
    Node overlay = run.dump("leaving").byClass("LoadingScreen");
    EXPECT_THAT(overlay, Has({{"tag", 1}}));
    Dump onward = run.dump("onward");
    EXPECT_EQ(plays(onward, "next level.mp3"), 0u);
    EXPECT_TRUE(onward.host().has("method", "ShowInterstitialAd")) << "the interstitial on leaving";
    EXPECT_EQ(onward.scene(), "CallView");
    EXPECT_EQ(onward.level(), 2);
}

}  // namespace
}  // namespace accept
