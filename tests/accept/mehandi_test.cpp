// Both mehandi scenes played from the level map: the card of the level, the
// applicator led over every coverage marker, the wash, the dryer over every
// drop, the yellow light held, a nail colour, and the pulsing next button
// that leads on; and the home button's way back. Every marker and drop is
// found in the scene's own dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/accept/levels.h"

namespace accept {
namespace {

using testing::ElementsAre;

struct MehandiCase {
    const char* scene;
    int level;
    double applicatorY;   // the applicator's home, layer y
    const char* hold;     // the yellow light's time over the marker
    double nextX, nextY;  // the next button, layer point
    const char* onward;
    const char* fresh;  // the design as painted
    const char* red;    // the design once washed
    const char* nails;  // the painted nails
    bool leavesThroughTheOverlay;
};
void PrintTo(const MehandiCase& c, std::ostream* os) {
    *os << c.scene;
}

const MehandiCase kHand{"HandMehandi",
                        7,
                        200,
                        "1.1",
                        364,
                        705,
                        "LegMehandi",
                        "HM_Mehandi1.png",
                        "HM_RedMehandi1.png",
                        "HM_Nail1.png",
                        true};
const MehandiCase kLeg{"LegMehandi",
                       8,
                       256,
                       "2.1",
                       668,
                       805,
                       "SpaView",
                       "LM_Mehnadi1.png",
                       "LM_RedMehandi1.png",
                       "LM_NailPaint1.png",
                       false};

// A layer point of the squeezed level layer, for a script line.
std::string at(double x, double layerY) {
    return pt(x, designY(layerY));
}

// The map pages one level per tap on its right arrow; the card's tap shows
// the progress overlay for 7.5 s and fades in the level's scene, which takes
// touches 0.2 s after it is built, once the 1-s fade is over.
std::string enter(int level) {
    return mapToCard(level) + "tap 384 512\nadvance 9.6\n";
}

size_t layerCount(const Dump& d, const std::string& key, const nlohmann::json& value) {
    return layerKids(d, key, value).size();
}

class MehandiPlay : public testing::TestWithParam<MehandiCase> {};

TEST_P(MehandiPlay, PaintWashDryLightNailsAndOn) {
    const MehandiCase& c = GetParam();
    Session run(options("LevelScreen"));
    ASSERT_TRUE(run.play(enter(c.level) + "dump entered\n"));
    Dump d = run.dump("entered");
    EXPECT_EQ(d.scene(), c.scene);
    EXPECT_EQ(d.level(), c.level);
    ASSERT_NEAR(layerOf(d).scaleY(), 0.8, 1e-4) << "the points below assume the 0.8 squeeze";
    std::vector<Point> markers, drops;
    for (const Node& n : layerKids(d, "image", "brush.png"))
        if (n.z() == 100) markers.push_back(centre(n));
    for (const Node& n : layerKids(d, "image", "Drop.png"))
        drops.push_back(centre(n));
    EXPECT_THAT(layerKid(d, "image", "setting_next.png"), Has({{"opacity", 0}}));
    ASSERT_EQ(markers.size(), 82u) << "coverage markers";
    ASSERT_EQ(drops.size(), 82u) << "water drops";

    // Panel frames, arrows and the applicator's home are layer points.
    const std::string tool1 = at(180, 1039);  // applicator; the yellow light on page 2
    const std::string tool2 = at(380, 1039);  // dryer; the nail colour on page 2
    const std::string tool3 = at(580, 1039);  // water
    std::string s = "tap " + tool1 + "\nadvance 0.6\ndown " + at(382, c.applicatorY) + "\n";
    // The paste goes on 25 left of and 200 layer units (160 design units)
    // below the finger. Points past the right edge are clamped: the brush
    // still meets.
    Point f{382, static_cast<int>(designY(c.applicatorY))};
    for (Point m : markers)
        s += moveTo(f, {std::min(m.x + 25, 766), m.y + 160});
    s += moveTo(f, {f.x - 3, f.y});
    s += "up " + pt(f.x, f.y) + "\nadvance 1.2\ndump painted\n";
    // The wash: 121 moves of the bottle over the design.
    s += "down " + tool3 + "\n";
    for (int k = 1; k <= 121; ++k)
        s += "move " + std::to_string(384 + (k % 2) * 6) + " 342\n";
    s += "up 384 342\nadvance 0.5\ndump washed\n";
    // The dryer over every drop; its box reaches 70 layer units below the finger.
    f = {380, static_cast<int>(designY(1039))};
    s += "down " + tool2 + "\n";
    for (Point p : drops)
        s += moveTo(f, {p.x, p.y - 56});
    s += "up " + pt(f.x, f.y) + "\nadvance 0.5\ndump dried\n";
    // The second tool page: the yellow light held over the first marker, then
    // the first nail colour.
    const std::string light = pt(markers[0].x, markers[0].y - 80);
    s += "tap " + at(722, 1046) + "\nadvance 0.5\ndown " + tool1 + "\nmove " + light +
         "\nadvance " + c.hold + "\nup " + light + "\ntap " + tool2 + "\nadvance 0.6\ntap " +
         at(260, 1039) + "\nadvance 1.0\ndump done\n";
    s += "tap " + at(c.nextX, c.nextY) + "\nadvance 7.2\ndump left\n";
    ASSERT_TRUE(run.play(s));

    // The finished design shows in full above the surface (the first of the
    // two pictures is the reveal layer under it).
    d = run.dump("painted");
    std::vector<int> opacities;
    for (const Node& n : layerKids(d, "image", c.fresh))
        opacities.push_back(n.opacity());
    EXPECT_THAT(opacities, ElementsAre(255, 255));
    EXPECT_EQ(layerCount(d, "file", "ToolCompleteParticle.plist"), 1u)
        << "a sparkle after the design";

    d = run.dump("washed");
    EXPECT_THAT(layerKid(d, "image", c.red), Has({{"opacity", 255}}));
    int wet = 0;
    for (const Node& n : layerKids(d, "image", "Drop.png"))
        wet += n.opacity() == 255;
    EXPECT_EQ(wet, 82) << "wet drops";

    d = run.dump("dried");
    wet = 0;
    for (const Node& n : layerKids(d, "image", "Drop.png"))
        wet += n.opacity() != 0;
    EXPECT_EQ(wet, 0) << "drops left after the dryer";
    EXPECT_EQ(layerCount(d, "file", "flowerFall_Main1.plist"), 0u)
        << "celebrated before the light and the nails";

    d = run.dump("done");
    EXPECT_THAT(layerKid(d, "image", c.nails), Has({{"visible", true}}));
    EXPECT_THAT(layerKid(d, "image", "setting_next.png"), Has({{"opacity", 255}, {"actions", 1}}));
    EXPECT_THAT(layerOf(d), Has({{"tag", 2}}));
    EXPECT_EQ(layerCount(d, "file", "flowerFall_Main1.plist"), 1u);

    EXPECT_EQ(run.dump("left").scene(), c.onward) << "where the next button leads";
}

// The hand leaves through the frame's 7-s overlay and the interstitial; the
// feet show the overlay for half a second, then fade 1 s to the map without
// the interstitial.
TEST_P(MehandiPlay, HomeLeadsToTheMap) {
    const MehandiCase& c = GetParam();
    Session run(options("LevelScreen"));
    ASSERT_TRUE(run.play(enter(c.level) + "tap " + at(364, 805) +
                         "\nadvance 0.4\ndump 6\nadvance 0.2\ndump 7\nadvance 7.0\ndump 8\n"));
    Dump d = run.dump("6");
    EXPECT_EQ(d.scene(), c.scene) << "0.4 s after home";
    EXPECT_EQ(layerCount(d, "class", "LoadingScreen"), 1u);
    const size_t before = d.host().count("method", "ShowInterstitialAd");
    EXPECT_EQ(run.dump("7").scene(), c.leavesThroughTheOverlay ? c.scene : "LevelScreen")
        << "0.6 s after home";
    d = run.dump("8");
    EXPECT_EQ(d.scene(), "LevelScreen");
    EXPECT_EQ(d.host().count("method", "ShowInterstitialAd") - before,
              c.leavesThroughTheOverlay ? 1u : 0u)
        << "interstitials on the way home";
}

INSTANTIATE_TEST_SUITE_P(HandAndLeg, MehandiPlay, testing::Values(kHand, kLeg),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace accept
