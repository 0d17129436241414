// Both face spas from the level map (the groom's, level 4, and the bride's,
// level 9): every page of the tool panel played in turn, each tool led over
// the face by points taken from the scene's own first dump, to the two
// celebrations, the pulsing next button and on along the chain.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/accept/levels.h"

namespace accept {
namespace {

struct SpaCase {
    int level;
    const char* scene;
    const char* onward;
};
void PrintTo(const SpaCase& c, std::ostream* os) {
    *os << c.scene;
}

// Layer units to design units: the level layer is squeezed to 0.8
// vertically, not horizontally (portrait window).
int downY(int v) {
    return v * 4 / 5;
}

const int kTall = 43;  // the tall-screen offset / 3, in layer units

// Builds the play's script from the scene's first dump.
class SpaScript {
  public:
    SpaScript(const Dump& d, int level) : level_(level) {
        const std::regex hair(".*Eyebrow[0-9]+\\.png"), mask(".*FaceMask[0-9]\\.png"),
            patch("SV_eyeDarkPart_([12])\\.png");
        Node panel;
        for (const Node& n : layerOf(d).children()) {
            const std::string img = n.image();
            std::smatch m;
            if (img == "Drop.png") {
                drops.push_back(centre(n));
            } else if (std::regex_match(img, hair)) {
                hairs.push_back(centre(n));
            } else if (std::regex_match(img, mask)) {
                masks.push_back(centre(n));
            } else if (std::regex_match(img, m, patch)) {
                patches[m[1] == "1" ? 0 : 1] = centre(n);
            } else if (img == "down-panel.png") {
                panel = n;
            } else if (n.z() == 10) {
                held.push_back({static_cast<int>(n.width()), static_cast<int>(n.height())});
            }
        }
        ok = drops.size() == 36 && held.size() == 18 && masks.size() == 3 && panel.found();
        if (!ok) return;
        // Panel children in drawing order: the four bottles (z 0), the two
        // arrows (z 1), the eighteen icons (z 5). An icon's box centre is its
        // place at any scale.
        const auto kids = panel.children();
        ok = kids.size() >= 24;
        if (!ok) return;
        next_ = centre(kids[5]);
        for (size_t s = 0; s < 18; ++s)
            icons_.push_back(centre(kids[6 + s]));
    }

    bool ok = false;
    std::vector<Point> drops, hairs, masks, held;
    Point patches[2];
    std::string text;

    // From the finger to the working point of held tool s, in design units.
    Point offset(int s) const {
        const int w = held[static_cast<size_t>(s)].x, h = held[static_cast<size_t>(s)].y;
        switch (s) {
            case 0:
            case 9:
                return {25 - w, downY(h + kTall - 25)};
            case 3:
                return {35 - w, downY(h + kTall - 25)};
            case 1:
            case 4:
            case 10:
            case 14:
                return {-w / 2 - 100, downY(h / 2 + kTall - 25)};
            case 2:
            case 5:
            case 11:
            case 15:
                return {0, downY(kTall + 5)};
            case 6:
                return {0, downY(kTall + h / 4)};
            case 8:
                if (level_ == 9) return {50 - w, downY(h + 50 + kTall)};
                return {-w, downY(h + kTall)};
            default:
                return {0, downY(kTall)};
        }
    }
    // Finger down on icon s.
    void press(int s) {
        f_ = icons_[static_cast<size_t>(s)];
        text += "down " + pt(f_.x, f_.y) + "\n";
    }
    // Over each target with the tool's working point on it.
    void lead(int s, const std::vector<Point>& targets) {
        const Point o = offset(s);
        for (Point t : targets)
            text += moveTo(f_, {t.x - o.x, t.y - o.y});
    }
    void lift() { text += "up " + pt(f_.x, f_.y) + "\nadvance 1.1\n"; }
    void overDrops(int s) {
        press(s);
        lead(s, drops);
        // The last stamp of a move lies near its start; a sprayer finishes
        // one move after the last drop is wet.
        for (int j = 0; j < 3; ++j) {
            f_.x += 3;
            text += "move " + pt(f_.x, f_.y) + "\n";
        }
        lift();
    }
    void hold(int s, const char* seconds) {
        press(s);
        lead(s, {drops[12]});
        text += std::string("advance ") + seconds + "\n";
        lift();
    }
    void nextPage() { text += "tap " + pt(next_.x, next_.y) + "\nadvance 1.1\n"; }
    void stage(const std::string& name) { text += "dump " + name + "\n"; }
    // The tweezer hops from hair to hair, three passes.
    void pluck(int s) {
        press(s);
        const Point o = offset(s);
        for (int pass = 0; pass < 3; ++pass)
            for (Point t : hairs) {
                f_ = {t.x - o.x, t.y - o.y};
                text += "move " + pt(f_.x, f_.y) + "\nadvance 0.25\n";
            }
        lift();
    }
    // The cucumber slices, one a side.
    void slices() {
        for (int side = 0; side < 2; ++side) {
            const int s = 12 + side;
            press(s);
            lead(s, {patches[side]});
            text += "up " + pt(f_.x, f_.y) + "\nadvance 0.1\n";
        }
        text += "advance 1.0\n";
    }
    // The rinse over the third mask, then the next tool 80 above its icon.
    void rinse() {
        press(14);
        f_ = masks[2];
        text += "move " + pt(f_.x, f_.y) + "\n";
        lift();
        press(15);
        f_.y += 80;
        text += "move " + pt(f_.x, f_.y) + "\n";
        lift();
    }

  private:
    int level_;
    Point f_;
    Point next_;
    std::vector<Point> icons_;
};

class SpaPlay : public testing::TestWithParam<SpaCase> {};

TEST_P(SpaPlay, EveryPageToTheCelebrationsAndOn) {
    const SpaCase& c = GetParam();
    Session run(options("LevelScreen"));
    ASSERT_TRUE(run.play(mapToCard(c.level) + "tap 384 512\nadvance 10.4\ndump look\n"));
    Dump d = run.dump("look");
    EXPECT_EQ(d.scene(), c.scene);
    EXPECT_EQ(d.level(), c.level);
    SpaScript p(d, c.level);
    ASSERT_TRUE(p.ok) << "want 36 drops, 18 held tools, 3 masks and the panel's 24 parts; got "
                      << p.drops.size() << ", " << p.held.size() << ", " << p.masks.size();

    p.overDrops(0);  // page 0: brush, sprayer, towel
    p.overDrops(1);
    p.stage("maskWashed");
    p.overDrops(2);
    p.nextPage();
    p.overDrops(3);  // page 1
    p.overDrops(4);
    p.overDrops(5);
    p.nextPage();
    p.hold(6, "1.2");  // page 2: steamer, tweezer
    p.pluck(8);
    p.stage("plucked");
    p.nextPage();
    if (c.level == 9) {
        p.overDrops(9);  // the bride's third mask page
        p.overDrops(10);
        p.overDrops(11);
        p.nextPage();
    }
    p.slices();  // the cucumber page
    p.stage("slices");
    p.rinse();
    p.nextPage();
    p.hold(16, "2.1");  // the last page: two finishing lights
    p.hold(17, "2.1");
    p.text += "advance 0.5\n";
    p.stage("done");
    ASSERT_TRUE(run.play(p.text));

    d = run.dump("maskWashed");
    EXPECT_EQ(d.scene(), c.scene);
    EXPECT_GE(d.count("tag", 10), 36u) << "after the first sprayer the 36 drops carry tag 10";

    d = run.dump("plucked");
    size_t gone = 0;
    for (int i = 1; i <= 10; ++i)
        for (const std::string prefix : {"SV_Eyebrow", "BoySpa_Eyebrow"})
            for (const Node& n : d.all("image", prefix + std::to_string(i) + ".png"))
                gone += n.opacity() == 0;
    EXPECT_EQ(gone, p.hairs.size()) << "brow hairs gone";

    d = run.dump("slices");
    for (const char* img : {"SV_eyeDarkPart_1.png", "SV_eyeDarkPart_2.png"})
        EXPECT_THAT(d.image(img), Has({{"opacity", 0}}));

    d = run.dump("done");
    EXPECT_EQ(d.scene(), c.scene);
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 2u) << "celebrations";
    EXPECT_THAT(d.image("setting_next.png"), Pulsing(0.85, 1.0));

    // And on along the chain.
    ASSERT_TRUE(
        run.play("tap " + d.image("setting_next.png").tapPoint() + "\nadvance 7.2\ndump left\n"));
    EXPECT_EQ(run.dump("left").scene(), c.onward);
}

INSTANTIATE_TEST_SUITE_P(GroomAndBride, SpaPlay,
                         testing::Values(SpaCase{4, "MenSpa", "MenHaldi"},
                                         SpaCase{9, "SpaView", "Haldi"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace accept
