// The picture sizes are the game's hit boxes: these cases pin the layout
// rules the sizes were chosen for, at the places where the scenes put them.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <map>

#include "catalogue.h"
#include "png_read.h"

using namespace assetgen;

namespace {

// Checks picture sizes and pixels against the positions and scales written out in the tables
// below. The first part needs sizes alone: a name becomes a catalogued size, then a box in scene
// coordinates with y up, and boxes are compared for overlap or containment. The next part decodes
// the PNG files and maps scene points to pixels, flipping y because picture rows run from the top.
// The last part compares whole pictures or sampled colours. Nothing here reads the scenes, so a
// position changed there must be changed here too.
struct Size {
    double w, h;
};

Size sizeOf(const std::string& name) {
    // Built on the first call and kept for the whole run, so the catalogue is expanded once
    // however many boxes are asked for.
    static const std::map<std::string, Size> sizes = [] {
        std::map<std::string, Size> m;
        for (const Entry& e : expand())
            m[e.name] = {double(e.row->w), double(e.row->h)};
        return m;
    }();
    const auto it = sizes.find(name);
    // EXPECT does not stop the function, so an unknown name is recorded as a failure and the
    // lookup still needs the guarded return below. The 0 by 0 size then shrinks the box to a
    // point.
    EXPECT_NE(it, sizes.end()) << name << " is not catalogued";
    return it == sizes.end() ? Size{0, 0} : it->second;
}

struct Box {
    double x0, y0, x1, y1;
};

// A sprite's box at a position, with scale and anchor as the scene sets them.
Box boxOf(const std::string& name, double x, double y, double scale = 1, double ax = 0.5,
          double ay = 0.5) {
    const Size s = sizeOf(name);
    // The anchor is the share of the picture that lies left of x and below y. A 100 by 40 picture
    // at (10, 20) with scale 1 and the default centre anchor covers x -40..60 and y 0..40; with ax
    // 0 it would cover x 10..110.
    return {x - s.w * scale * ax, y - s.h * scale * ay, x + s.w * scale * (1 - ax),
            y + s.h * scale * (1 - ay)};
}

// Positive is the shared width, zero means the edges touch, negative is the gap. Spans 0..10 and
// 8..20 give 10 - 8 = 2; spans 0..10 and 13..20 give 10 - 13 = -3.
double overlapX(const Box& a, const Box& b) {
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
}
double overlapY(const Box& a, const Box& b) {
    return std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
}
// Both axes must overlap, since boxes side by side share a y range without meeting. Zero counts as
// meeting, so touching edges are a hit, and a box of zero width can still be met.
bool meet(const Box& a, const Box& b) {
    return overlapX(a, b) >= 0 && overlapY(a, b) >= 0;
}
// Edges may coincide: a box lies inside itself.
bool inside(const Box& in, const Box& out) {
    return in.x0 >= out.x0 && in.y0 >= out.y0 && in.x1 <= out.x1 && in.y1 <= out.y1;
}

// Centre position and scale. A scale of 1.1 stands for the enlarged state of a pulsing button,
// where its hit box is largest.
struct Placed {
    const char* name;
    double x, y, scale;
};

struct Apart {
    // Doubles as the failure message and, through caseName, as the test's name, so it must stay
    // unique even after punctuation is replaced.
    const char* why;
    Placed a, b;
};

// Neighbours whose hit boxes must not meet, or a tap meant for one would
// reach the other.
const Apart kApart[] = {
    {"menu: play vs sound", {"MS_play-button.png", 411, 254, 1}, {"Sound-On.png", 250, 152, 1}},
    {"menu: play vs rate", {"MS_play-button.png", 411, 254, 1}, {"rate-us.png", 414, 73, 1}},
    {"menu: play vs more", {"MS_play-button.png", 411, 254, 1}, {"more-appss.png", 581, 163, 1}},
    {"menu: play pulse vs sound",
     {"MS_play-button.png", 411, 254, 1.1},
     {"Sound-On.png", 250, 152, 1}},
    {"map: card vs next arrow", {"Level1.png", 384, 512, 1}, {"setting_next.png", 711, 512, 1}},
    {"map: card vs previous arrow", {"Level1.png", 384, 512, 1}, {"setting_next.png", 62, 512, 1}},
    {"map: title vs home", {"Level_title.png", 384, 1014, 1}, {"home.png", 70, 1084, 1}},
    {"popup: watch vs dismiss",
     {"VideoButton1.png", 240, 440, 1.1},
     {"VideoButton2.png", 500, 440, 1.1}},
    {"memory: borders across", {"RMV_Box.png", 141, 774, 1.1}, {"RMV_Box.png", 307, 774, 1.1}},
    {"memory: borders down", {"RMV_Box.png", 141, 774, 1.1}, {"RMV_Box.png", 141, 600, 1.1}},
    {"memory: home vs board", {"setting_Menu.png", 48, 999, 1}, {"RMV_Panel.png", 389, 517, 1}},
    {"car: decoration thumb vs home",
     {"Car_PanelThumb2.png", 115, 875, 1},
     {"setting_Menu.png", 53, 990, 1}},
    {"car: car thumb vs next",
     {"Car_PanelThumb1.png", 646, 875, 1},
     {"setting_next.png", 709, 990, 1}},
    {"baraat: scissors vs flowers",
     {"Barat_PanelTool1.png", 129, 395, 1},
     {"Barat_PanelTool2.png", 124, 285, 1}},
    {"baraat: yellow vs pink light",
     {"Barat_PanelTool3.png", 653, 438, 1},
     {"Barat_PanelTool4.png", 631, 273, 1}},
    {"baraat: left trays", {"Barat_tool.png", 98, 353, 1}, {"Barat_tool.png", 98, 235, 1}},
    {"hand mehandi: home vs next",
     {"setting_Menu.png", 364, 805, 1},
     {"setting_next.png", 364, 705, 1.1}},
    {"hand mehandi: tool frames", {"HM_penal.png", 180, 1039, 1}, {"HM_penal.png", 380, 1039, 1}},
    {"hand mehandi: frame vs next arrow",
     {"HM_penal.png", 580, 1039, 1},
     {"Next.png", 722, 1046, 1}},
    {"makeup: side items 1 and 2",
     {"MV_panelItem_1_1.png", 689, 840, 1},
     {"MV_panelItem_1_2.png", 689, 650, 1}},
    {"makeup: side items 2 and 3",
     {"MV_panelItem_1_2.png", 689, 650, 1},
     {"MV_panelItem_1_3.png", 689, 440, 1}},
    {"makeup: side item vs arrow",
     {"MV_panelItem_1_1.png", 689, 840, 1},
     {"Next.png", 700, 980, 1}},
    {"makeup: bottom thumbs",
     {"MV_panel_tools_1.png", 213, 105, 1},
     {"MV_panel_tools_2.png", 501, 85, 1}},
    {"bride dress: column thumbs",
     {"MV_panel_tools_1.png", 64, 843, 1},
     {"GDV_Panel_item_2.png", 64, 631, 1}},
    {"bride dress: side item vs close",
     {"GDV_SidePanel2_Item1.png", 64, 863, 1},
     {"setting_close.png", 161, 982, 1}},
    {"groom dress: side items",
     {"MDV_Panel1_Thumb1.png", 60, 823, 1},
     {"MDV_Panel1_Thumb2.png", 60, 620, 1}},
    {"groom dress: thumbs",
     {"MDV_Panel_item_1.png", 140, 20, 1},
     {"MDV_Panel_item_2.png", 389, 25, 1}},
    {"card: tool vs arrow", {"Card_PanelTool_1.png", 213, 70, 1}, {"Next.png", 63, 60, 1}},
    {"bedroom: switch vs open left curtain",
     {"Bed_swich.png", 159, 968, 1},
     {"Bed_Curtain1.png", -130, 561, 1}},
};

// Needs no state of its own; it only ties the parameter type to the test below.
class Neighbours : public ::testing::TestWithParam<Apart> {};

TEST_P(Neighbours, DoNotMeet) {
    // Both boxes use the default centre anchor, so a sprite anchored elsewhere must be entered by
    // its centre. Boxes that merely share an edge fail as well.
    const Apart& c = GetParam();
    EXPECT_FALSE(
        meet(boxOf(c.a.name, c.a.x, c.a.y, c.a.scale), boxOf(c.b.name, c.b.x, c.b.y, c.b.scale)))
        << c.why;
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so "menu: play vs
// sound" becomes "menu__play_vs_sound". Two labels that differ only in punctuation would end up as
// the same name, which GoogleTest rejects.
std::string caseName(const char* why) {
    std::string n;
    // The cast matters because isalnum is undefined for negative values, and plain char may be
    // signed.
    for (const char* c = why; *c; ++c)
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Layout, Neighbours, ::testing::ValuesIn(kApart),
                         [](const auto& info) { return caseName(info.param.why); });

TEST(Layout, VideoButtonsLieInsideTheirPopup) {
    // The popup is measured at scale 1 and the buttons at 1.1, their larger size, so they stay
    // inside while enlarged too.
    const Box popup = boxOf("Videopoup.png", 384, 512);
    EXPECT_TRUE(inside(boxOf("VideoButton1.png", 240, 440, 1.1), popup));
    EXPECT_TRUE(inside(boxOf("VideoButton2.png", 500, 440, 1.1), popup));
}

TEST(Layout, CucumberIconsOverlapOnlyAtTheirSeam) {
    // two icons 53 apart: slot 12 is tested first, so slot 13 keeps almost all of its box
    const double shared =
        overlapX(boxOf("SV_cucumberPlate.png", 99, 170), boxOf("SV_cucumberPlate.png", 152, 170));
    // Both icons have the same width w and their centres are 152 - 99 = 53 apart, so the overlap
    // is w - 53 and the limit allows a width of up to 57.
    EXPECT_LE(shared, 4);
}

TEST(Layout, NikahPensAtHomeMissBothSignatureStarts) {
    // a signature grows from zero width at its left anchor
    for (double pen : {295.0, 669.0}) {
        // The pen's y of 350 lies within the signature's 298..378, so only the x distance keeps
        // them apart. The closest pair is the pen at 669 and the start at 518, 151 apart, so the
        // pen picture must be narrower than 302.
        const Box p = boxOf("Nikah_Certipen.png", pen, 350);
        for (double start : {124.0, 518.0}) {
            // A box with no width: overlapX gives exactly 0 whenever the start lies within the
            // pen's x range, which meet counts as a hit.
            const Box line{start, 338 - 40, start, 338 + 40};
            EXPECT_FALSE(meet(p, line)) << "pen at " << pen << ", signature at " << start;
        }
    }
    // and a pen held 60 above the finger over the start meets it
    EXPECT_TRUE(meet(boxOf("Nikah_Certipen.png", 130, 350), Box{124, 298, 124, 378}));
}

TEST(Layout, BackgroundsCoverTheSqueezedFrame) {
    // the level layer is squeezed to 0.8 about y 512: the frame shows layer y -128..1152
    struct Bg {
        const char* name;
        double y, scale;
    };
    // The needed height follows from position and scale: at y 512 and scale 1 a picture must be
    // 1280 high. MH_BG.png sits at 568, so its lower edge is the tight one: 568 + 128 = 696 for
    // half the height, or 1392 / 1.27, about 1097 pixels.
    const Bg cases[] = {{"RMV_BG.png", 512, 1.27},        {"SV_bg.png", 512, 1.25},
                        {"MH_BG.png", 568, 1.27},         {"Bed_bg.png", 512, 1.3},
                        {"MS_background.png", 512, 1.32}, {"splash-screen.png", 512, 1},
                        {"Loadingbg.png", 512, 1}};
    for (const Bg& b : cases) {
        const Size s = sizeOf(b.name);
        EXPECT_LE(b.y - s.h * b.scale / 2, -128) << b.name;
        EXPECT_GE(b.y + s.h * b.scale / 2, 1152) << b.name;
        // The width is taken before scaling. Every scale in the table is at least 1, so the drawn
        // picture is no narrower than this.
        EXPECT_GE(s.w, 768) << b.name;
    }
}

TEST(Layout, RingsPassFromHandToFinger) {
    // a ring held by one hand (its child position) lands on the other hand's ring finger
    struct Pass {
        const char* giver;
        // The giving hand's centre in the scene, then the ring's place measured from the lower
        // left corner of that hand's picture.
        double gx, gy, rx, ry;
        const char* taker;
        // The same two pairs for the receiving hand, with the ring finger as the point in its
        // picture.
        double tx, ty, fx, fy;
    };
    const Pass cases[] = {
        {"RE_GirlHand1.png", 608, 478, 17.5, 162, "RE_GirlHand0.png", 161, 528, 273, 82},
        {"RE_BoyHand1.png", 145, 550, 593.5, 30.5, "RE_BoyHand0.png", 553, 533, 128, 91}};
    for (const Pass& p : cases) {
        const Size g = sizeOf(p.giver), t = sizeOf(p.taker);
        // Keeps the ring point from lying past the right or top edge of the giver's picture.
        EXPECT_LE(p.rx, g.w) << p.giver;
        EXPECT_LE(p.ry, g.h) << p.giver;
        // Centre minus half the size is the picture's lower left corner, and adding the inner
        // point gives its scene position. Both hands must name the same spot to within 3. In the
        // first case 625.5 - g.w / 2 has to match 434 - t.w / 2, so the giver must be about 383
        // wider than the taker. Resizing one hand alone breaks the hand-over.
        EXPECT_NEAR(p.gx - g.w / 2 + p.rx, p.tx - t.w / 2 + p.fx, 3) << p.giver;
        EXPECT_NEAR(p.gy - g.h / 2 + p.ry, p.ty - t.h / 2 + p.fy, 3) << p.giver;
    }
}

// ---------------------------------------------------------------- pixels

struct Sprite {
    const char* name;
    // Centre position and scale, as alphaUnder assumes; there is no anchor here.
    double x, y, scale;
};

// Alpha of a sprite's picture under a point of its scene.
int alphaUnder(const Png& png, const Sprite& s, double px, double py) {
    // Undoes the sprite's placement: the offset from its centre is divided by the scale, then
    // counted from the picture's lower left corner.
    const double lx = (px - s.x) / s.scale + png.width / 2.0;
    const double ly = (py - s.y) / s.scale + png.height / 2.0;
    // Rows are stored from the top while scene y grows upwards, hence the flip. For a 100 by 40
    // picture at (10, 20) with scale 1, the point (10, 20) gives column 50 and row 40 - 1 - 20 =
    // 19. floor is needed because a plain cast would turn -0.5 into 0 and take a point just
    // outside for the first column.
    const int ix = static_cast<int>(std::floor(lx)),
              iy = png.height - 1 - static_cast<int>(std::floor(ly));
    // -1 keeps "outside the picture" apart from 0, "transparent". A lower bound on alpha rejects
    // both, and a test for at most 0 accepts both.
    if (ix < 0 || iy < 0 || ix >= png.width || iy >= png.height) return -1;
    return png.alphaAt(ix, iy);
}

struct Pt {
    double x, y;
};

// Scene positions. Failures report a point by its place in the list counted from 1, so the order
// matters for reading them.
const Pt kHaldiBride[] = {
    {385, 814}, {358, 743}, {423, 744}, {308, 642}, {309, 604}, {314, 567}, {316, 529}, {316, 492},
    {314, 455}, {312, 419}, {310, 377}, {485, 630}, {482, 588}, {478, 547}, {480, 507}, {480, 467},
    {483, 428}, {484, 391}, {356, 460}, {355, 418}, {358, 375}, {361, 334}, {364, 295}, {435, 451},
    {432, 413}, {434, 374}, {431, 338}, {431, 299}, {447, 476}, {343, 484}, {366, 268}};
// before the tall-screen offset of 130 is taken off y
const Pt kHaldiGroom[] = {
    {345, 719}, {393, 712}, {437, 716}, {360, 699}, {259, 670}, {258, 631}, {258, 582}, {255, 542},
    {256, 509}, {247, 482}, {225, 470}, {204, 464}, {183, 473}, {509, 685}, {518, 647}, {520, 607},
    {527, 564}, {542, 522}, {568, 469}, {170, 390}, {211, 366}, {269, 343}, {327, 324}, {381, 306},
    {606, 380}, {576, 361}, {522, 336}, {474, 325}, {436, 301}, {548, 485}, {544, 350}};
// fingertips, palm edges and wrists of both hands
const Pt kHandSample[] = {{18, 458},  {103, 75},  {94, 573},  {152, 89},  {161, 601},
                          {217, 76},  {220, 570}, {239, 208}, {311, 367}, {278, 268},
                          {462, 363}, {560, 86},  {546, 575}, {643, 76},  {607, 612},
                          {669, 123}, {676, 557}, {679, 228}, {747, 463}, {689, 184}};
const Pt kLegSample[] = {{178, 693}, {154, 213}, {239, 667}, {209, 208}, {299, 183},
                         {232, 711}, {177, 306}, {500, 671}, {460, 197}, {591, 707},
                         {615, 244}, {603, 308}, {472, 300}, {488, 226}};
// Used twice: these points must lie on the face, and must also be left clear by the open-eye
// picture in the blink test.
const Pt kSpaBrideDrops[] = {{273, 741}, {355, 782}, {440, 740}, {220, 607}, {493, 589},
                             {366, 430}, {396, 430}, {328, 436}, {272, 500}, {459, 588}};
const Pt kSpaGroomDrops[] = {{269, 615}, {384, 697}, {513, 629}, {355, 486},
                             {406, 481}, {511, 563}, {288, 574}, {457, 508}};

struct OnArt {
    const char* why;
    Sprite sprite;
    // Borrowed from one of the arrays above, not owned. The count must come from the same array,
    // or the loop runs past its end.
    const Pt* points;
    size_t count;
    double dy;  // taken off each point's y
};

// The plain and the painted haldi pictures are tested with the same points although their centres
// and sizes may differ, so moving one sprite calls for a fresh look at the other.
const OnArt kOnArt[] = {
    {"haldi bride", {"H_Carecter1.png", 380, 495, 1.2}, kHaldiBride, std::size(kHaldiBride), 0},
    {"haldi bride painted", {"H_haldi.png", 378, 491, 1.2}, kHaldiBride, std::size(kHaldiBride), 0},
    {"haldi groom", {"MH_Carecter1.png", 389, 510, 1}, kHaldiGroom, std::size(kHaldiGroom), 130},
    {"haldi groom painted",
     {"MH_haldi.png", 380, 353, 1},
     kHaldiGroom,
     std::size(kHaldiGroom),
     130},
    {"hands", {"HM_Hand.png", 384, 320, 1}, kHandSample, std::size(kHandSample), 0},
    {"legs", {"LM_Leg.png", 381, 493, 1}, kLegSample, std::size(kLegSample), 0},
    {"bride's spa face",
     {"SV_Character1.png", 378, 464, 1},
     kSpaBrideDrops,
     std::size(kSpaBrideDrops),
     0},
    {"groom's spa face",
     {"MSV_Character1.png", 379, 393, 1},
     kSpaGroomDrops,
     std::size(kSpaGroomDrops),
     0},
};

class CoverageArt : public ::testing::TestWithParam<OnArt> {};

// Every point the game checks for paint lies on the character, so painting
// there shows something and a player aiming at the character reaches it.
TEST_P(CoverageArt, EveryPointLiesOnThePicture) {
    const OnArt& c = GetParam();
    Png png;
    std::string why;
    // A picture that cannot be read ends this case here, since every point would otherwise fail
    // for the same reason.
    ASSERT_TRUE(readPng(std::string(ASSETS_DIR) + "/" + c.sprite.name, &png, &why)) << why;
    for (size_t k = 0; k < c.count; ++k) {
        // The threshold of 200 out of 255 asks for nearly solid art and not a soft edge; a point
        // off the picture returns -1 and fails too. The groom's first point (345, 719) is looked
        // up at y 719 - 130 = 589.
        const int a = alphaUnder(png, c.sprite, c.points[k].x, c.points[k].y - c.dy);
        EXPECT_GE(a, 200) << c.why << ": point " << k + 1 << " (" << c.points[k].x << ", "
                          << c.points[k].y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Layout, CoverageArt, ::testing::ValuesIn(kOnArt),
                         [](const auto& info) { return caseName(info.param.why); });

// The bride's spa blink hides the open eyes and shows the closed lids: the
// open-eye picture must hold the eyes and nothing that has to stay (the drops
// and brow hairs land on the face around them), and both eye pictures must
// sit over the face at the eyes.
TEST(Pixels, TheBridesBlinkSwapsOnlyTheEyes) {
    const Sprite face{"SV_Character1.png", 378, 464, 1}, open{"SV_Character2.png", 370, 676, 1},
        shut{"SV_Character41.png", 371, 666, 1};
    // Keyed by file name. Indexing creates the entry that readPng then fills, so later lookups
    // find all three pictures loaded.
    std::map<std::string, Png> png;
    for (const Sprite* s : {&face, &open, &shut}) {
        std::string why;
        ASSERT_TRUE(readPng(std::string(ASSETS_DIR) + "/" + s->name, &png[s->name], &why)) << why;
    }
    // Places of the brow hairs, checked along with the drops.
    const Pt hairs[] = {{340, 701}, {330, 711}, {307, 721}, {283, 726},
                        {420, 698}, {453, 716}, {489, 720}, {507, 725}};
    // Both pairs must have the same type for the braced list to compile, so the arrays are held as
    // a pointer with a count. The check inside accepts 0 (transparent) and -1 (outside the
    // picture): either way the open eyes leave the point uncovered.
    for (const auto& [points, count] : {std::pair{kSpaBrideDrops, std::size(kSpaBrideDrops)},
                                        std::pair<const Pt*, size_t>{hairs, std::size(hairs)}})
        for (size_t k = 0; k < count; ++k)
            EXPECT_LE(alphaUnder(png[open.name], open, points[k].x, points[k].y), 0)
                << "the open eyes cover (" << points[k].x << ", " << points[k].y << ")";
    // The two eyes, 88 to either side of the closed lids' centre at x 371. All three pictures must
    // be fully opaque there, so hiding one eye picture and showing the other never leaves a gap at
    // these points.
    for (double x : {283.0, 459.0})
        for (const Sprite* s : {&face, &open, &shut})
            EXPECT_EQ(alphaUnder(png[s->name], *s, x, 666), 255) << s->name << " at x " << x;
}

// The ring exchange draws the giving hand over the receiving hand and the
// ring on its finger, and the bride's held ring behind its own hand: the
// giving hand must leave both ring pictures clear at the ring point, and the
// worn ring must sit on the receiving hand's finger.
TEST(Pixels, RingsStayInViewAtTheRingExchange) {
    struct Exchange {
        const char* giver;
        double rx, ry;  // ring point in the giver's picture, y up
        const char* taker;
        double fx, fy;  // ring finger point in the taker's picture, y up
        double along;   // direction the taker's fingers point (+1 right)
        const char* held;
        const char* worn;
    };
    const Exchange cases[] = {{"RE_GirlHand1.png", 17.5, 162, "RE_GirlHand0.png", 273, 82, 1,
                               "RE_GirlRing1.png", "RE_GirlRingONGirlHand.png"},
                              {"RE_BoyHand1.png", 593.5, 30.5, "RE_BoyHand0.png", 128, 91, -1,
                               "RE_BoyRing1.png", "RE_BoyRingOnBoyHand.png"}};
    // Uses EXPECT because ASSERT returns without a value, which a function returning a Png cannot
    // do. The loops below therefore test for empty pixels before they read any.
    auto load = [](const char* name) {
        Png png;
        std::string why;
        EXPECT_TRUE(readPng(std::string(ASSETS_DIR) + "/" + name, &png, &why)) << name << why;
        return png;
    };
    for (const Exchange& c : cases) {
        const Png giver = load(c.giver), taker = load(c.taker);
        // Both looks of the ring are tried at the same point: the one held by the giver and the
        // one worn after the exchange.
        for (const char* ringName : {c.held, c.worn}) {
            const Png ring = load(ringName);
            if (giver.rgba.empty() || ring.rgba.empty()) continue;
            int ringPixels = 0, covered = 0;
            for (int v = 0; v < ring.height; ++v) {
                for (int u = 0; u < ring.width; ++u) {
                    // Only pixels that are at least half opaque count as ring, so the hole and
                    // soft edges do not dilute the share computed below.
                    if (ring.alphaAt(u, v) < 128) continue;
                    ++ringPixels;
                    // Centres the ring on the ring point and finds the giver's column under ring
                    // column u. With rx 17.5 and a ring 40 wide, column 0 falls at -2.5, floored
                    // to -3, which is left of the hand.
                    const int gx = static_cast<int>(std::floor(c.rx - ring.width / 2.0 + u));
                    // The ring point is given with y up, so its row from the top is height - ry.
                    // For a hand 300 high and ry 162 that is row 138, and a ring 40 high starts 20
                    // rows above it, at 118.
                    const int gy =
                        static_cast<int>(std::floor(giver.height - c.ry - ring.height / 2.0 + v));
                    // Ring pixels beyond the hand's picture cannot be covered, yet they still
                    // count in ringPixels.
                    if (gx >= 0 && gy >= 0 && gx < giver.width && gy < giver.height &&
                        giver.alphaAt(gx, gy) >= 128)
                        ++covered;
                }
            }
            // Guards the check after it: a ring with no solid pixels would pass that one as 0 <=
            // 0. The hand may then hide at most a twelfth of the ring, for example 100 of 1200
            // pixels.
            EXPECT_GT(ringPixels, ring.width * ring.height / 4) << ringName << " is too faint";
            // finger tips may touch the band's light rim
            EXPECT_LE(covered * 12, ringPixels) << c.giver << " covers " << covered << " of "
                                                << ringPixels << " pixels of " << ringName;
        }
        // the finger runs through the ring point, on both sides of the band
        if (taker.rgba.empty()) continue;
        // Samples 16 pixels to each side of the ring point. For the girl's hand the columns are
        // 257, 273 and 289; for the boy's hand, whose fingers point left, they are 144, 128 and
        // 112. No range check comes before the read, so the points must lie within the picture.
        for (double d : {-16.0, 0.0, 16.0}) {
            const int x = static_cast<int>(c.fx + c.along * d);
            const int y = static_cast<int>(taker.height - c.fy);
            EXPECT_EQ(taker.alphaAt(x, y), 255) << c.taker << " at " << d << " along the finger";
        }
    }
}

// ------------------------------------------------------- looks that differ

double meanDifference(const std::string& a, const std::string& b) {
    Png pa, pb;
    std::string why;
    EXPECT_TRUE(readPng(std::string(ASSETS_DIR) + "/" + a, &pa, &why)) << a << ": " << why;
    EXPECT_TRUE(readPng(std::string(ASSETS_DIR) + "/" + b, &pb, &why)) << b << ": " << why;
    // Pictures of different size cannot be compared byte by byte. The 0 returned is below every
    // threshold in kLooks, so such a pair fails.
    if (pa.rgba.size() != pb.rgba.size() || pa.rgba.empty()) return 0;
    double sum = 0;
    for (size_t k = 0; k < pa.rgba.size(); ++k)
        sum += std::abs(int(pa.rgba[k]) - int(pb.rgba[k]));
    // Averages over every byte, alpha included. Two pixels are 8 bytes, so a single channel that
    // changes by 16 gives 2.
    return sum / pa.rgba.size();
}

struct Looks {
    const char* before;
    const char* after;
    double atLeast;  // mean per-channel difference, 0..255
};

// The mean is taken over the whole picture, so a small change in a large picture needs a low
// threshold: one byte in a thousand changing by 50 already gives 0.05.
const Looks kLooks[] = {
    {"HM_Mehandi1.png", "HM_RedMehandi1.png", 2},
    {"LM_Mehnadi1.png", "LM_RedMehandi1.png", 2},
    {"Call_1_1.png", "Call_1_2.png", 0.2},
    {"Call_2_1.png", "Call_2_2.png", 0.2},
    {"H_Carecter1.png", "H_Carecter2.png", 0.05},
    {"Nikah_1_1Character.png", "Nikah_1_2Character.png", 0.05},
    {"Sound-On.png", "Sound-OFF.png", 5},
    {"Barat_UseTool1.png", "Barat_UseTool1_1.png", 1},
    {"SV_tweezerUse_1.png", "SV_tweezerUse_2.png", 0.5},
    {"Car_Girls1.png", "Car_Girls2.png", 0.5},
};

class BeforeAfter : public ::testing::TestWithParam<Looks> {};

TEST_P(BeforeAfter, LooksVisiblyDifferent) {
    const Looks& c = GetParam();
    EXPECT_GE(meanDifference(c.before, c.after), c.atLeast) << c.before << " vs " << c.after;
}

// Cases are named after the second picture, so that column must hold no name twice.
INSTANTIATE_TEST_SUITE_P(Looks, BeforeAfter, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return caseName(info.param.after); });

// Painted characters are clearly painted where the markers are.
TEST(Looks, PaintedCharactersDifferUnderTheMarkers) {
    struct Pair {
        Sprite plain, painted;
        const Pt* points;
        size_t count;
        double dy;
    };
    const Pair cases[] = {
        {{"H_Carecter1.png", 380, 495, 1.2},
         {"H_haldi.png", 378, 491, 1.2},
         kHaldiBride,
         std::size(kHaldiBride),
         0},
        {{"MH_Carecter1.png", 389, 510, 1},
         {"MH_haldi.png", 380, 353, 1},
         kHaldiGroom,
         std::size(kHaldiGroom),
         130},
    };
    for (const Pair& p : cases) {
        Png a, b;
        std::string why;
        ASSERT_TRUE(readPng(std::string(ASSETS_DIR) + "/" + p.plain.name, &a, &why));
        ASSERT_TRUE(readPng(std::string(ASSETS_DIR) + "/" + p.painted.name, &b, &why));
        int changed = 0;
        for (size_t k = 0; k < p.count; ++k) {
            // Maps a point to a pixel as alphaUnder does, but without a range check: it relies on
            // the points lying on both pictures, which CoverageArt tests with the same placements.
            // Each picture has its own centre, so one scene point usually falls on different
            // pixels in the two.
            auto rgb = [&](const Png& png, const Sprite& s) {
                const double lx = (p.points[k].x - s.x) / s.scale + png.width / 2.0;
                const double ly = (p.points[k].y - p.dy - s.y) / s.scale + png.height / 2.0;
                const int ix = static_cast<int>(lx), iy = png.height - 1 - static_cast<int>(ly);
                // Four bytes per pixel, row by row: in a picture 100 wide, column 50 of row 19
                // starts at byte (1900 + 50) * 4 = 7800.
                const size_t o = (static_cast<size_t>(iy) * png.width + ix) * 4;
                return std::array<int, 3>{png.rgba[o], png.rgba[o + 1], png.rgba[o + 2]};
            };
            const auto ca = rgb(a, p.plain), cb = rgb(b, p.painted);
            // Sums the change in red, green and blue, so a shift of 20, 15 and 10 counts with 45,
            // while slight shading differences do not. Alpha plays no part.
            if (std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]) + std::abs(ca[2] - cb[2]) > 40)
                ++changed;
        }
        // Three quarters of the points must change, written without division to avoid rounding.
        // With 31 points the right side is 93, so 24 changed points pass and 23 do not.
        EXPECT_GE(changed * 4, static_cast<int>(p.count) * 3)
            << p.painted.name << ": paint shows under few markers";
    }
}

// Numbered families are told apart: no two members are the same picture.
TEST(Looks, FamilyMembersAreDistinct) {
    // Pictures expanded from one catalogue row share its row pointer, which serves here as the
    // family's key.
    std::map<const Row*, std::vector<std::string>> families;
    for (const Entry& e : expand())
        if (isImage(e)) families[e.row].push_back(e.name);
    for (const auto& [row, names] : families) {
        // Decodes the whole family first, so each file is read once and not once for every pair.
        std::vector<Png> pics(names.size());
        for (size_t k = 0; k < names.size(); ++k) {
            std::string why;
            ASSERT_TRUE(readPng(std::string(ASSETS_DIR) + "/" + names[k], &pics[k], &why))
                << names[k];
        }
        // Compares every pair once: four members make six comparisons, and a family of one makes
        // none.
        for (size_t a = 0; a < names.size(); ++a) {
            for (size_t b = a + 1; b < names.size(); ++b) {
                // Only an exact match of all bytes fails; a single differing byte is enough to
                // pass.
                EXPECT_NE(pics[a].rgba, pics[b].rgba) << names[a] << " looks like " << names[b];
            }
        }
    }
}

}  // namespace
