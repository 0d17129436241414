// The default pack as a player sees it: each scene drawn by the offscreen
// renderer from the committed pictures, checked where a picture that does
// not fit its place shows as pixels (a bare edge, text outside its bubble,
// cards past the screen's edge, a tool that shows another design).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Assets.h"
#include "engine/render/Renderer.h"
#include "frame/SceneRegistry.h"
#include "host/Harness.h"

namespace {

struct Frame {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
    const uint8_t* at(int x, int yFromTop) const {
        return &rgba[(static_cast<size_t>(yFromTop) * w + x) * 4];
    }
};

// A scene started on its own in a portrait window, past its opening moves.
class SceneLook : public ::testing::Test {
  protected:
    void start(const std::string& scene, double seconds) {
        HarnessOptions o;
        o.offscreen = true;
        o.scene = scene;
        harness_.reset();  // one game at a time: the engine is a single instance
        harness_ = std::make_unique<Harness>(o);
        if (harness_->renderer().isNull()) GTEST_SKIP() << "no EGL context: no pixel tests";
        harness_->advance(seconds);
    }
    Frame frame() {
        harness_->frame();
        Frame f;
        EXPECT_TRUE(harness_->renderer().readFrame(f.w, f.h, f.rgba));
        return f;
    }
    // Every node drawn from `image`, anywhere in the tree.
    std::vector<nlohmann::json> nodes(const std::string& image) const {
        std::vector<nlohmann::json> found;
        std::vector<nlohmann::json> stack{harness_->dump()["tree"]};
        while (!stack.empty()) {
            nlohmann::json n = std::move(stack.back());
            stack.pop_back();
            if (n.value("image", "") == image) found.push_back(n);
            for (const auto& c : n.value("children", nlohmann::json::array()))
                stack.push_back(c);
        }
        return found;
    }
    std::unique_ptr<Harness> harness_;
};

bool black(const uint8_t* p) {
    return p[0] < 10 && p[1] < 10 && p[2] < 10;
}

}  // namespace

// Nothing of the clear colour shows along any edge of the frame: a picture
// that stops a pixel short of an edge leaves a dark line there. One case a
// scene, so that they run side by side.
class EdgeLook : public SceneLook, public ::testing::WithParamInterface<std::string> {};

TEST_P(EdgeLook, TheScreenIsCoveredToItsEdges) {
    const std::string scene = GetParam();
    start(scene, 4.5);
    if (HasFatalFailure() || IsSkipped()) return;
    const Frame f = frame();
    ASSERT_EQ(f.w, 768);
    struct Edge {
        const char* name;
        int x0, y0, dx, dy, n;
    };
    const Edge edges[] = {{"left column", 0, 0, 0, 1, f.h},
                          {"right column", f.w - 1, 0, 0, 1, f.h},
                          {"top row", 0, 0, 1, 0, f.w},
                          {"bottom row", 0, f.h - 1, 1, 0, f.w}};
    for (const Edge& e : edges) {
        int dark = 0;
        for (int k = 0; k < e.n; ++k)
            dark += black(f.at(e.x0 + k * e.dx, e.y0 + k * e.dy));
        EXPECT_LT(dark, e.n / 50) << scene << ": " << e.name << " has " << dark << " black pixels";
    }
}

std::vector<std::string> screens() {
    std::vector<std::string> all = registeredScenes();
    all.erase(std::remove(all.begin(), all.end(), "EngineTestScene"), all.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, EdgeLook, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// The phone call's longest line sits inside the bubble's body, clear of its
// border and its tail.
TEST_F(SceneLook, CallBubbleHoldsItsLongestLine) {
    start("CallView", 12.0);  // "How's The Preparations Going Nikah..?" is up
    if (HasFatalFailure() || IsSkipped()) return;
    const Frame f = frame();
    const auto bubbles = nodes("Call_1_Popup.png");
    ASSERT_FALSE(bubbles.empty());
    // the bubble on screen (the other speaker's waits off the frame)
    nlohmann::json bubble;
    for (const auto& b : bubbles)
        if (b["world"][0].get<double>() >= 0 && b["world"][2].get<double>() <= 768) bubble = b;
    ASSERT_FALSE(bubble.is_null()) << "no bubble on the frame";
    const double minX = bubble["world"][0], minY = bubble["world"][1];
    const double maxX = bubble["world"][2], maxY = bubble["world"][3];
    // the body, inside its drawn rim: 40 in from the picture's left, top and
    // bottom (the tail hangs in the bottom band), 4 from its right, then 12
    const double bodyL = minX + 52, bodyR = maxX - 16, bodyB = minY + 52, bodyT = maxY - 52;
    int red = 0, outside = 0;
    for (int y = 0; y < f.h; ++y) {
        const double dy = f.h - 1 - y;
        if (dy < minY || dy > maxY) continue;
        for (int x = static_cast<int>(std::max(0.0, minX)); x < std::min<double>(f.w, maxX); ++x) {
            const uint8_t* p = f.at(x, y);
            if (!(p[0] > 180 && p[1] < 80 && p[2] < 80)) continue;  // the label's red ink
            ++red;
            if (x < bodyL || x > bodyR || dy < bodyB || dy > bodyT) ++outside;
        }
    }
    EXPECT_GT(red, 500) << "the line did not draw";
    EXPECT_EQ(outside, 0) << "text pixels outside the bubble's body";
}

// The groom's side panel keeps its item cards whole on the screen.
TEST_F(SceneLook, SidePanelCardsStayInsideTheScreen) {
    start("MenDressup", 3.0);
    if (HasFatalFailure() || IsSkipped()) return;
    harness_->tap({140, 120});  // the first category opens the side panel
    harness_->advance(2.0);
    int shown = 0;
    for (int item = 1; item <= 10; ++item) {
        for (const auto& n : nodes("MDV_Panel1_Thumb" + std::to_string(item) + ".png")) {
            if (n["scaleX"].get<double>() == 0) continue;
            ++shown;
            EXPECT_GE(n["world"][0].get<double>(), 0) << "card " << item << " cut at the left";
            EXPECT_LE(n["world"][2].get<double>(), 768) << "card " << item << " cut at the right";
        }
    }
    EXPECT_GT(shown, 0) << "the side panel did not open";
}

namespace {

// Shares of a picture's coloured opaque pixels by hue (24 steps). Hue alone,
// because a tool draws its design small and over its own card, which pales
// the design's translucent parts without turning their hue.
// `inset` leaves out a tool's own card: its gold rim and its number badge in
// the top right corner.
std::array<double, 24> hues(const eng::Image& img, int inset = 0) {
    std::array<double, 24> counts{};
    double total = 0;
    for (size_t k = 0; k + 3 < img.rgba.size(); k += 4) {
        const int x = static_cast<int>(k / 4) % img.width, y = static_cast<int>(k / 4) / img.width;
        if (inset > 0 && (x < inset || y < inset || x >= img.width - inset ||
                          y >= img.height - inset || (x >= img.width - 3 * inset && y < 3 * inset)))
            continue;
        if (img.rgba[k + 3] < 128) continue;
        const double r = img.rgba[k] / 255.0, g = img.rgba[k + 1] / 255.0,
                     b = img.rgba[k + 2] / 255.0;
        const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
        if (hi < 0.2 || hi - lo < 0.12 * hi) continue;  // greys and near-whites say nothing
        double hue = 0;
        if (hi == r) {
            hue = (g - b) / (hi - lo);
        } else if (hi == g) {
            hue = 2 + (b - r) / (hi - lo);
        } else {
            hue = 4 + (r - g) / (hi - lo);
        }
        const int bucket = static_cast<int>((hue < 0 ? hue + 6 : hue) * 4) % 24;
        counts[static_cast<size_t>(bucket)] += 1;
        total += 1;
    }
    if (total > 0)
        for (double& c : counts)
            c /= total;
    return counts;
}

double likeness(const std::array<double, 24>& a, const std::array<double, 24>& b) {
    double shared = 0;
    for (size_t k = 0; k < a.size(); ++k)
        shared += std::min(a[k], b[k]);
    return shared;
}

}  // namespace

// A tool of the invitation card shows the design its first tap puts on the
// card, more like it than like any other design of that part.
TEST(CardTools, EachShowsTheDesignItsFirstTapApplies) {
    const std::string dir = defaultAssetsDir();
    const std::array<int, 6> designs = {10, 10, 10, 6, 10, 6};
    for (int part = 1; part <= 6; ++part) {
        SCOPED_TRACE("tool " + std::to_string(part));
        eng::Image tool;
        std::string err;
        ASSERT_TRUE(
            eng::decodePng(dir + "/Card_PanelTool_" + std::to_string(part) + ".png", tool, err))
            << err;
        const auto toolColours = hues(tool, 12);
        int best = 0;
        double bestScore = -1;
        for (int d = 1; d <= designs[part - 1]; ++d) {
            eng::Image design;
            const std::string name =
                "Card_Use_" + std::to_string(part) + "_Item_" + std::to_string(d) + ".png";
            ASSERT_TRUE(eng::decodePng(dir + "/" + name, design, err)) << err;
            const double s = likeness(toolColours, hues(design));
            if (s > bestScore) best = d, bestScore = s;
        }
        EXPECT_EQ(best, 1) << "tool " << part << " looks most like design " << best;
    }
}
