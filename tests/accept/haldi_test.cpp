// Both haldi scenes played as a player would: the layout as built, the
// blink, the touch delay, single stroke segments measured at the brush
// template, the one-stroke rule, completion, the next button's pulse and the
// ways out; and a stroke worked out from the scene's own pictures.
//
// The scene layer is squeezed to 0.8 about y 512, so a layer y of ly is a
// design y of 102.4 + 0.8 ly. The paste lands at (w/2 - 130, -10) layer units
// from the finger (w = 200, the hand leaf's width).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/accept/levels.h"

namespace accept {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Mark {
    int x, y;
};

const std::vector<Mark> kBrideMarks = {
    {385, 814}, {358, 743}, {423, 744}, {308, 642}, {309, 604}, {314, 567}, {316, 529}, {316, 492},
    {314, 455}, {312, 419}, {310, 377}, {485, 630}, {482, 588}, {478, 547}, {480, 507}, {480, 467},
    {483, 428}, {484, 391}, {356, 460}, {355, 418}, {358, 375}, {361, 334}, {364, 295}, {435, 451},
    {432, 413}, {434, 374}, {431, 338}, {431, 299}, {447, 476}, {343, 484}, {366, 268}};

// The groom's markers are the bride's layout 130 lower.
std::vector<Mark> groomMarks() {
    const std::vector<Mark> raw = {
        {345, 719}, {393, 712}, {437, 716}, {360, 699}, {259, 670}, {258, 631}, {258, 582},
        {255, 542}, {256, 509}, {247, 482}, {225, 470}, {204, 464}, {183, 473}, {509, 685},
        {518, 647}, {520, 607}, {527, 564}, {542, 522}, {568, 469}, {170, 390}, {211, 366},
        {269, 343}, {327, 324}, {381, 306}, {606, 380}, {576, 361}, {522, 336}, {474, 325},
        {436, 301}, {548, 485}, {544, 350}};
    std::vector<Mark> v;
    for (Mark m : raw)
        v.push_back({m.x, m.y - 130});
    return v;
}

// Jumps the held finger to where a move of three units to the right leaves
// its last stamp on layer point m, then makes that move.
std::string stampOn(Mark m) {
    const double y = designY(m.y + 10);
    return "move " + pt(m.x + 29, y) + "\nmove " + pt(m.x + 32, y) + "\n";
}

// Stamps on markers first..last (1-based), in order.
std::string stroke(const std::vector<Mark>& marks, int first, int last) {
    std::string s;
    for (int i = first; i <= last; ++i)
        s += stampOn(marks[static_cast<size_t>(i - 1)]);
    return s;
}

// The markers (brush at z 15) of the layer, in array order.
std::vector<Node> markers(const Dump& d) {
    std::vector<Node> out;
    for (const Node& n : layerKids(d, "image", "brush.png"))
        if (n.z() == 15) out.push_back(n);
    return out;
}

// The markers' opacities, one character each ("0" or "1").
std::string marks(const Dump& d) {
    std::string s;
    for (const Node& n : markers(d))
        s += std::to_string(n.opacity());
    return s;
}

std::string markPoints(const Dump& d) {
    std::string s;
    for (const Node& n : markers(d))
        s += std::to_string(static_cast<int>(n.x())) + "," +
             std::to_string(static_cast<int>(n.y())) + " ";
    return s;
}

std::string markPoints(const std::vector<Mark>& v) {
    std::string s;
    for (Mark m : v)
        s += std::to_string(m.x) + "," + std::to_string(m.y) + " ";
    return s;
}

// The brush template: the brush at z -100.
Node brushTemplate(const Dump& d) {
    for (const Node& n : layerKids(d, "image", "brush.png"))
        if (n.z() == -100) return n;
    ADD_FAILURE() << d.stage() << ": no brush template";
    return {};
}

MATCHER_P2(Near, x, y, "at (" + num(x) + ", " + num(y) + ") to 0.01") {
    return std::fabs(arg.x() - x) <= 0.01 && std::fabs(arg.y() - y) <= 0.01;
}

Node first(const Dump& d, const std::string& image) {
    return layerKid(d, "image", image);
}

std::vector<std::string> imagesAtZ(const Dump& d, int z) {
    std::vector<std::string> out;
    for (const Node& n : layerKids(d, "z", z))
        if (!n.image().empty()) out.push_back(n.image());
    return out;
}

size_t logCount(const Dump& d, const std::string& regex) {
    return d.logMatching(regex).size();
}

void expectLeafInBowl(const Dump& d, bool inBowl) {
    EXPECT_THAT(first(d, "H_leaf.png"), Has({{"visible", !inBowl}})) << d.stage();
    EXPECT_THAT(first(d, "H_lefe.png"), Has({{"visible", inBowl}})) << d.stage();
}

void expectOverlays(const Dump& d, size_t want) {
    auto v = layerKids(d, "class", "LoadingScreen");
    EXPECT_EQ(v.size(), want) << d.stage() << ": loading overlays";
    if (!v.empty()) {
        EXPECT_THAT(v.front(), Has({{"z", 100}, {"tag", 1}})) << d.stage();
    }
}

// How many particle systems of `file` the layer holds.
void expectParticles(const Dump& d, const std::string& file, size_t want) {
    EXPECT_EQ(layerKids(d, "file", file).size(), want) << d.stage() << ": " << file << " systems";
}

struct Row {
    const char* image;
    double x, y;
    int z;
    double scaleX, scaleY;
    int opacity;
    bool visible;
};

void expectLayout(const Dump& d, const std::vector<Row>& rows) {
    for (const Row& r : rows)
        EXPECT_THAT(first(d, r.image), Has({{"x", r.x},
                                            {"y", r.y},
                                            {"z", r.z},
                                            {"scaleX", r.scaleX},
                                            {"scaleY", r.scaleY},
                                            {"opacity", r.opacity},
                                            {"visible", r.visible}}))
            << d.stage();
}

void advanceTo(Session& run, Time t) {
    run.play("advance " + num((t - run.time()).s) + "\n");
}

const std::string kNone(31, '0');
const std::string kAll(31, '1');

TEST(HaldiPlay, TheBridesStrokeFromTheBowl) {
    HarnessOptions o = options("Haldi");
    Session run(o);
    std::string s = "advance 0\ndump start\nadvance 1\ndump pulse\n";
    // Before the touch delay: a stroke from the bowl is lost.
    s += "advance 0.95\ndown 394 126\nmove 300 500\nup 300 500\ndump early\n";
    // A stroke starting on the bowl leaf (outside the bowl), then single segments.
    s += "advance 0.1\ndown 525 170\ndump down\nmove 100 760\ndump jump\n";
    s += "move 700 760\ndump fast\nmove 701 760\ndump one\nmove 704 760\ndump three\n";
    s += "move 707.5 760\ndump threehalf\n";
    // A slow drag, one unit a move, across marker 1, then one move that marks it.
    s += "move 400 760\n";
    for (int x = 401; x <= 430; ++x)
        s += "move " + std::to_string(x) + " 760\n";
    s += "dump slow\nmove 433 760\ndump mark\ncancel 433 760\ndump cancel\n";
    // A stroke that starts on the bride, and a tap on the hidden next button.
    s += "down 380 500\nmove 415 760\nmove 418 760\nup 418 760\ntap 708 946\ndump off\n";
    // Thirty markers, then the finger lifts.
    s += "down 394 126\n" + stroke(kBrideMarks, 2, 31) + "dump 30\nup 400 300\ndump 30up\n";
    // The whole bride in one stroke.
    s += "down 394 126\n" + stroke(kBrideMarks, 1, 31) + "dump done\nup 400 300\n";
    // A stroke after completion cannot complete; lifting it unmarks.
    s += "down 394 126\n" + stroke(kBrideMarks, 1, 5) + "dump after\nup 400 300\ndump afterup\n";
    s += "down 394 126\n" + stroke(kBrideMarks, 1, 31) + "up 400 300\ndump again\n";
    s += "advance 0.1\ntap 708 946\nadvance 0.1\ndump tap\n";
    ASSERT_TRUE(run.play(s));

    Dump d = run.dump("start");
    EXPECT_EQ(d.scene(), "Haldi");
    EXPECT_EQ(d.level(), 10);
    EXPECT_THAT(d.host().methods(), ElementsAre("loadInterstitialAd", "loadInterstitialAd",
                                                "hide_banner_rect", "showAd"));
    expectLayout(d, {{"H_BG.png", 384, 512, 0, 1, 1.27, 255, true},
                     {"down-panel.png", 383, -52, 9, 1, 1, 255, true},
                     {"H_haldi-bowl.png", 394, 30, 9, 1, 1, 255, true},
                     {"H_lefe.png", 473, 60, 9, 1, 1, 255, true},
                     {"H_Carecter1.png", 380, 495, 0, 1.2, 1.2, 255, true},
                     {"H_haldi.png", 378, 491, 0, 1.2, 1.2, 0, true},
                     {"H_leaf.png", 393, 549, 6, 1, 1, 255, false},
                     {"brush.png", 100000, 100000, -100, 1, 1, 255, true},
                     {"setting_Menu.png", 60, 1054, 100, 1, 1, 255, true},
                     {"setting_next.png", 708, 1054, 100, 1, 1, 0, true},
                     {"Setting_Camera.png", 100000, 100000, 100, 1, 1, 255, true}});
    EXPECT_EQ(markPoints(d), markPoints(kBrideMarks));
    EXPECT_EQ(marks(d), kNone);
    EXPECT_THAT(d.find("type", "RenderTarget"),
                Has({{"x", 384}, {"y", 512}, {"z", 3}, {"width", 768}, {"height", 1024}}));
    // Drawing order: the painted bride over the bride, both under the surface.
    EXPECT_THAT(imagesAtZ(d, 0), ElementsAre("H_BG.png", "H_Carecter1.png", "H_haldi.png"));
    EXPECT_THAT(first(d, "setting_next.png"), Pulsing(1.0, 1.0));
    EXPECT_THAT(first(d, "H_Carecter1.png"), Has({{"actions", 1}}));

    EXPECT_NEAR(first(run.dump("pulse"), "setting_next.png").scaleX(), 1.1, 0.002);

    d = run.dump("early");
    EXPECT_THAT(first(d, "H_haldi.png"), Has({{"opacity", 0}}));
    EXPECT_THAT(first(d, "H_leaf.png"), Has({{"visible", false}}));
    EXPECT_EQ(logCount(d, "touch end.*"), 0u);
    EXPECT_NEAR(first(d, "setting_next.png").scaleX(), 1.005, 0.002);

    d = run.dump("down");
    EXPECT_THAT(first(d, "H_haldi.png"), Has({{"opacity", 255}}));
    expectLeafInBowl(d, true);
    EXPECT_THAT(brushTemplate(d), Near(100000, 100000));

    d = run.dump("jump");
    expectLeafInBowl(d, false);
    EXPECT_THAT(first(d, "H_leaf.png"), Near(100, 822));
    // Last of 852 stamps from (100, 822) back toward (525, 84.5), plus the tip.
    EXPECT_THAT(brushTemplate(d), Near(494.9, 74.67));

    d = run.dump("fast");
    EXPECT_THAT(first(d, "H_leaf.png"), Near(700, 822));
    EXPECT_THAT(brushTemplate(d), Near(71, 812));
    EXPECT_EQ(marks(d), kNone);
    EXPECT_EQ(logCount(d, "level done.*"), 0u);

    d = run.dump("one");
    EXPECT_THAT(first(d, "H_leaf.png"), Near(701, 822));
    EXPECT_THAT(brushTemplate(d), Near(71, 812));
    EXPECT_THAT(brushTemplate(run.dump("three")), Near(672, 812));
    EXPECT_THAT(brushTemplate(run.dump("threehalf")), Near(674.5, 812));

    d = run.dump("slow");
    EXPECT_THAT(first(d, "H_leaf.png"), Near(430, 822));
    EXPECT_THAT(brushTemplate(d), Near(677, 812));
    EXPECT_EQ(marks(d), kNone);

    d = run.dump("mark");
    EXPECT_THAT(brushTemplate(d), Near(401, 812));
    EXPECT_EQ(marks(d), "1" + std::string(30, '0'));
    EXPECT_TRUE(d.hasLog("level done count1"));
    EXPECT_EQ(logCount(d, "level done.*"), 1u);

    d = run.dump("cancel");
    EXPECT_EQ(marks(d), kNone);
    expectLeafInBowl(d, true);
    EXPECT_EQ(logCount(d, "touch end 1: .*"), 1u);

    d = run.dump("off");
    EXPECT_EQ(marks(d), kNone);
    EXPECT_THAT(first(d, "H_leaf.png"), Has({{"visible", false}}));
    EXPECT_THAT(brushTemplate(d), Near(401, 812));
    EXPECT_EQ(logCount(d, "touch end [23]: .*"), 2u);
    EXPECT_THAT(effects(d), IsEmpty());
    EXPECT_THAT(first(d, "setting_Menu.png"), Has({{"actions", 0}}));
    expectOverlays(d, 0);

    d = run.dump("30");
    EXPECT_EQ(marks(d), "0" + std::string(30, '1'));
    EXPECT_TRUE(d.hasLog("level done count30"));
    EXPECT_EQ(logCount(d, "level done count31"), 0u);
    EXPECT_THAT(first(d, "setting_next.png"), Has({{"opacity", 0}}));
    EXPECT_THAT(effects(d), IsEmpty());

    d = run.dump("30up");
    EXPECT_EQ(marks(d), kNone);
    expectLeafInBowl(d, true);

    d = run.dump("done");
    EXPECT_EQ(marks(d), kAll);
    EXPECT_EQ(logCount(d, "level done count31"), 1u);
    EXPECT_EQ(logCount(d, "level done count3[2-9]"), 0u);
    expectLeafInBowl(d, true);
    EXPECT_THAT(first(d, "setting_next.png"), Has({{"opacity", 255}}));
    EXPECT_THAT(first(d, "setting_next.png"), Pulsing(1.0, 1.1));
    EXPECT_THAT(effects(d), ElementsAre("sparkle.mp3"));
    // The strokes run a frame after the touch delay (the hidden next tap).
    EXPECT_EQ(d.audio().timeOf("file", "sparkle.mp3"),
              run.dump("early").time() + seconds(0.1) + frames(1));
    expectParticles(d, "flowerFall_Main1.plist", 1);
    EXPECT_THAT(layerKid(d, "file", "flowerFall_Main1.plist"),
                Has({{"x", 384}, {"y", 1144}, {"z", 1000}, {"scaleY", -1}}));

    d = run.dump("after");
    EXPECT_EQ(marks(d), kAll);
    EXPECT_THAT(first(d, "H_leaf.png"), Has({{"visible", true}}));
    EXPECT_EQ(logCount(d, "level done.*"), 62u);
    EXPECT_THAT(effects(d), ElementsAre("sparkle.mp3"));

    EXPECT_EQ(marks(run.dump("afterup")), kNone);

    d = run.dump("again");
    EXPECT_EQ(logCount(d, "level done count31"), 2u);
    EXPECT_THAT(effects(d), ElementsAre("sparkle.mp3", "sparkle.mp3"));
    expectParticles(d, "flowerFall_Main1.plist", 2);
    EXPECT_THAT(first(d, "setting_next.png"), Has({{"opacity", 255}}));

    const Time tapAt = run.dump("again").time() + seconds(0.1);
    d = run.dump("tap");
    EXPECT_THAT(effects(d), ElementsAre("sparkle.mp3", "sparkle.mp3", "buttonup.mp3"));
    EXPECT_EQ(d.audio().timeOf("file", "buttonup.mp3"), tapAt);
    EXPECT_THAT(first(d, "setting_next.png"), Has({{"actions", 2}}));  // pulse and bounce
    EXPECT_THAT(first(d, "setting_Menu.png"), Has({{"actions", 1}}));  // the leave
    expectOverlays(d, 1);

    // The bride blinks on while the overlay shows.
    const struct {
        Time t;
        const char* image;
    } blinks[] = {{seconds(4.25), "H_Carecter1.png"},
                  {seconds(4.25) + frames(1), "H_Carecter2.png"},
                  {seconds(4.25) + frames(8), "H_Carecter2.png"},
                  {seconds(4.25) + frames(11), "H_Carecter1.png"},
                  {seconds(8.75) + frames(2), "H_Carecter1.png"},
                  {seconds(8.85), "H_Carecter2.png"}};
    for (const auto& b : blinks) {
        advanceTo(run, b.t);
        d = run.now("blink");
        EXPECT_THAT(first(d, b.image), Has({{"x", 380}, {"y", 495}, {"z", 0}}))
            << testing::PrintToString(b.t);
        if (b.t == seconds(4.25)) {
            EXPECT_THAT(first(d, "setting_next.png"), Has({{"actions", 1}}));  // bounce over
        }
    }

    // The leave takes 7 s from the tap; the interstitial comes as it ends.
    advanceTo(run, tapAt + seconds(7) - frames(4));
    d = run.now("leaving");
    EXPECT_EQ(d.scene(), "Haldi");
    EXPECT_THAT(d.host().from(seconds(2.1)).methods(), ElementsAre("hide_banner", "showAd_rect"));
    advanceTo(run, tapAt + seconds(7) + frames(5));
    d = run.now("left");
    EXPECT_EQ(d.scene(), "MakeupView");
    EXPECT_THAT(d.host().timeOf("method", "ShowInterstitialAd"),
                Within(tapAt + seconds(7), seconds(0.02)));
    EXPECT_TRUE(d.hasLog("full ad"));
    EXPECT_EQ(plays(d, "next level.mp3"), 0u);
}

// The back key: lost before the touch delay; then its 2-s guard and the
// leave run side by side, so a key during the guard adds nothing.
TEST(HaldiPlay, TheBackKeyLeavesOnce) {
    Session run(options("Haldi"));
    ASSERT_TRUE(
        run.play("advance 1.9\nkey back\nadvance 0.05\ndump 0\n"
                 "advance 0.15\nkey back\nadvance 0.05\ndump 1\n"
                 "advance 0.95\nkey back\nadvance 0.05\ndump 2\n"
                 "advance 5.85\ndump 3\nadvance 0.15\ndump 4\n"));
    Dump d = run.dump("0");
    expectOverlays(d, 0);
    EXPECT_THAT(first(d, "H_BG.png"), Has({{"actions", 0}}));
    d = run.dump("1");
    expectOverlays(d, 1);
    EXPECT_THAT(first(d, "H_BG.png"), Has({{"actions", 2}}));  // guard and leave
    expectOverlays(run.dump("2"), 1);
    EXPECT_EQ(run.dump("3").scene(), "Haldi");
    EXPECT_EQ(run.dump("4").scene(), "LevelScreen");
}

TEST(HaldiPlay, TheGroomsStrokeAndPraise) {
    HarnessOptions o = options("MenHaldi");
    o.seed = 4;  // draws a praise
    Session run(o);
    const std::vector<Mark> men = groomMarks();
    ASSERT_TRUE(
        run.play("advance 0\ndump start\nadvance 0.1833\ndump b1\nadvance 0.0167\ndump b2\n"
                 "advance 1.9\ndown 394 134\n" +
                 stroke(men, 1, 31) +
                 "dump done\nup 400 300\ntap 708 946\n"
                 "advance 1.9833\ndump b4.1\nadvance 0.1\ndump b4.2\n"
                 "advance 0.1\ndump b4.3\nadvance 0.1\ndump b4.4\n"
                 "advance 3.85\ndump b8.25\nadvance 0.1\ndump b8.35\n"
                 "advance 0.7\ndump leaving\nadvance 0.15\ndump left\n"));

    Dump d = run.dump("start");
    EXPECT_EQ(d.scene(), "MenHaldi");
    EXPECT_EQ(d.level(), 5);
    expectLayout(d, {{"MH_BG.png", 385, 568, 0, 1, 1.27, 255, true},
                     {"down-panel.png", 383, -57, 9, 1, 1, 255, true},
                     {"H_haldi-bowl.png", 394, 40, 9, 1, 1, 255, true},
                     {"H_lefe.png", 473, 80, 9, 1, 1, 255, true},
                     {"MH_Carecter1.png", 389, 510, 0, 1, 1, 255, true},
                     {"Men_Eb.png", 387, 771, 9, 1.3, 1.3, 0, true},
                     {"MH_haldi.png", 380, 353, 0, 1, 1, 0, true},
                     {"H_leaf.png", 393, 549, 16, 1, 1, 255, false},
                     {"brush.png", 100000, 100000, -100, 1, 1, 255, true},
                     {"setting_Menu.png", 60, 1054, 100, 1, 1, 255, true},
                     {"setting_next.png", 708, 1054, 100, 1, 1, 0, true}});
    EXPECT_EQ(markPoints(d), markPoints(men));
    EXPECT_THAT(first(d, "MH_Carecter1.png"), Has({{"actions", 0}}));
    EXPECT_THAT(imagesAtZ(d, 0), ElementsAre("MH_BG.png", "MH_Carecter1.png", "MH_haldi.png"));

    // The groom's closed eyes show for 0.2 s at a time.
    const struct {
        const char* dump;
        int opacity;
    } eyes[] = {{"b1", 255},   {"b2", 0},   {"b4.1", 0},  {"b4.2", 255},
                {"b4.3", 255}, {"b4.4", 0}, {"b8.25", 0}, {"b8.35", 255}};
    for (const auto& e : eyes)
        EXPECT_THAT(first(run.dump(e.dump), "Men_Eb.png"), Has({{"opacity", e.opacity}})) << e.dump;

    d = run.dump("done");
    EXPECT_EQ(marks(d), kAll);
    EXPECT_EQ(logCount(d, "level done count31"), 1u);
    expectLeafInBowl(d, true);
    EXPECT_THAT(first(d, "setting_next.png"), Has({{"opacity", 255}}));
    Strings ops;
    const Timeline audio = d.audio();
    for (size_t i = 1; i < audio.size(); ++i) {
        const Entry& e = audio[i];
        ops.push_back(e.str("op") + " " + e.str("file") + " " + e.str("id"));
    }
    EXPECT_THAT(ops, ElementsAre("effect.play sparkle.mp3 1", "effect.stop  0",
                                 "effect.play verry good.mp3 2", "effect.play sparkle.mp3 3"));
    EXPECT_EQ(d.global("SFX"), 2);
    auto sparkle = layerKids(d, "file", "ToolCompleteParticle.plist");
    auto fall = layerKids(d, "file", "flowerFall_Main1.plist");
    ASSERT_EQ(sparkle.size(), 1u);
    ASSERT_EQ(fall.size(), 1u);
    EXPECT_THAT(sparkle[0], Has({{"x", 384}, {"y", 512}, {"z", 1000}, {"scaleY", 1}}));
    EXPECT_THAT(fall[0], Has({{"x", 384}, {"y", 1144}, {"z", 1000}, {"scaleY", -1}}));
    // The tool's sparkle is drawn under the flower fall.
    int at = 0, sparkleAt = -1, fallAt = -1;
    for (const Node& n : layerOf(d).children()) {
        if (n.file() == "ToolCompleteParticle.plist") sparkleAt = at;
        if (n.file() == "flowerFall_Main1.plist") fallAt = at;
        ++at;
    }
    EXPECT_LT(sparkleAt, fallAt);

    EXPECT_EQ(run.dump("leaving").scene(), "MenHaldi");
    d = run.dump("left");
    EXPECT_EQ(d.scene(), "MenDressup");
    EXPECT_EQ(plays(d, "next level.mp3"), 0u);
}

// The home button leads to the level map 7 s after the tap.
TEST(HaldiPlay, HomeLeadsToTheMap) {
    HarnessOptions o = options("MenHaldi");
    o.seed = 4;
    Session run(o);
    ASSERT_TRUE(run.play("advance 2.1\ntap 60 945\nadvance 6.95\ndump 1\nadvance 0.1\ndump 2\n"));
    EXPECT_EQ(run.dump("1").scene(), "MenHaldi");
    expectOverlays(run.dump("1"), 1);
    EXPECT_EQ(run.dump("2").scene(), "LevelScreen");
}

// One stroke from the bowl that leads the leaf's tip over every coverage
// marker, worked out from the scene's own dump, completes the scene.
class HaldiStroke : public testing::TestWithParam<const char*> {};

TEST_P(HaldiStroke, OverEveryMarkerFromTheScenesOwnPictures) {
    Session run(options(GetParam()));
    ASSERT_TRUE(run.play("advance 2.5\ndump look\n"));
    Dump d = run.dump("look");
    std::vector<Point> ms;
    for (const Node& n : markers(d))
        ms.push_back(centre(n));
    const Point bowl = centre(first(d, "H_haldi-bowl.png"));
    const int leafW = static_cast<int>(first(d, "H_leaf.png").width());
    ASSERT_EQ(ms.size(), 31u);
    ASSERT_GT(leafW, 0) << "the haldi pictures are missing from the asset pack";

    // The paste lands at the leaf's tip: (w/2 - 130, -10) layer units from
    // the finger, i.e. -8 design units vertically under the squeeze.
    const Point tip{leafW / 2 - 130, -8};
    Point f = bowl;
    std::string s = "down " + std::to_string(f.x) + " " + std::to_string(f.y) + "\n";
    for (Point m : ms)
        s += moveTo(f, {m.x - tip.x, m.y - tip.y});
    // The last stamp of a move lies near its start: one more short move.
    const std::string end = pt(f.x + 3, f.y);
    s += "move " + end + "\nup " + end + "\nadvance 1\ndump done\n";
    ASSERT_TRUE(run.play(s));

    d = run.dump("done");
    EXPECT_EQ(d.scene(), GetParam());
    EXPECT_THAT(first(d, "setting_next.png"), Pulsing(0, 1e9));
    EXPECT_THAT(first(d, "setting_next.png"), Has({{"opacity", 255}}));
    expectLeafInBowl(d, true);
    EXPECT_FALSE(d.logMatching("touch end 1: .*").empty());
    expectParticles(d, "flowerFall_Main1.plist", 1);
    EXPECT_TRUE(d.hasLog("level done count31"));
}

INSTANTIATE_TEST_SUITE_P(BothScenes, HaldiStroke, testing::Values("Haldi", "MenHaldi"));

}  // namespace
}  // namespace accept
