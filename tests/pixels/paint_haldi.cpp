// What the paint surface shows in the bride's haldi, drawn for real over
// fixture pictures of plain colours: the fresh snapshot hides the painted
// bride, a stroke uncovers her exactly along its stamps, and the cleared
// surface shows all of her.
#include <algorithm>
#include <cmath>
#include <vector>

#include "PixelFixture.h"
#include "app/Globals.h"
#include "scenes/painting/Haldi.h"

namespace {

using eng::Vec2;

constexpr Rgba kSky{40, 60, 200, 255};     // H_BG.png
constexpr Rgba kBare{30, 160, 60, 255};    // the bride without paste
constexpr Rgba kPaste{240, 200, 20, 255};  // the painted bride
constexpr int kBrush = 24;                 // brush.png, white and opaque

class HaldiPixels : public PixelTest {
  protected:
    void SetUp() override {
        PixelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        solid("H_BG.png", 768, 1024, kSky);
        solid("H_Carecter1.png", 360, 720, kBare);
        solid("H_Carecter2.png", 360, 720, kBare);
        solid("H_haldi.png", 360, 720, kPaste);
        solid("brush.png", kBrush, kBrush, kWhite);
        solid("H_haldi-bowl.png", 240, 120, {150, 80, 20, 255});
        solid("H_lefe.png", 120, 70, {20, 200, 20, 255});
        solid("H_leaf.png", 200, 120, {20, 220, 20, 255});
        solid("down-panel.png", 768, 260, {120, 120, 120, 255});
        isIphone5 = true;  // as the launch leaves it (this harness skips the launch)
        eng::Director::instance().replaceScene(Haldi::createScene());
        eng::Director::instance().applyPendingScene();
        scene_ = dynamic_cast<HaldiScene*>(
            eng::Director::instance().getRunningScene()->getChildren().at(0));
        ASSERT_NE(scene_, nullptr);
        harness_->advance(2.1);  // past the touch delay
    }

    Vec2 design(Vec2 layerPoint) const { return scene_->convertToWorldSpace(layerPoint); }
    Rgba atLayer(Vec2 layerPoint) const {
        Vec2 d = design(layerPoint);
        return at(d.x, d.y);
    }
    // Finger moves in steps of 3 layer units, recording the stamp path.
    void moveTo(Vec2 to) {
        Vec2 from = finger_;
        int n = std::max(1, static_cast<int>(std::ceil(from.distance(to) / 3.0f)));
        for (int i = 1; i <= n; ++i) {
            finger_ = from + (to - from) * (static_cast<float>(i) / static_cast<float>(n));
            harness_->move(design(finger_));
        }
        path_.push_back(to + scene_->leafOffset());
    }
    // Points of the bride's picture (both bare and painted lie there),
    // every 12 layer units.
    std::vector<Vec2> brideGrid() const {
        std::vector<Vec2> pts;
        for (float y = 200; y <= 820; y += 12)
            for (float x = 200; x <= 560; x += 12)
                pts.push_back({x, y});
        return pts;
    }
    // Chebyshev distance from p to the stamped path (the stamps are squares).
    float stampDistance(Vec2 p) const {
        float best = 1e9f;
        for (size_t i = 1; i < path_.size(); ++i) {
            Vec2 a = path_[i - 1], b = path_[i];
            int n = static_cast<int>(a.distance(b) * 4) + 1;
            for (int k = 0; k <= n; ++k) {
                Vec2 q = a + (b - a) * (static_cast<float>(k) / static_cast<float>(n));
                best = std::min(best, std::max(std::abs(p.x - q.x), std::abs(p.y - q.y)));
            }
        }
        return best;
    }

    HaldiScene* scene_ = nullptr;
    Vec2 finger_;
    std::vector<Vec2> path_;
};

TEST_F(HaldiPixels, TheFreshSnapshotHidesThePaintedBride) {
    draw();
    for (Vec2 p : brideGrid())
        ASSERT_TRUE(near(atLayer(p), kBare)) << p.x << "," << p.y;

    finger_ = scene_->bowl()->getPosition();
    harness_->down(design(finger_));
    ASSERT_EQ(scene_->painted()->getOpacity(), 255);
    draw();
    // The painted bride is opaque now, but the surface above shows the
    // snapshot: the same bare bride, and the sky around her.
    for (Vec2 p : brideGrid())
        ASSERT_TRUE(near(atLayer(p), kBare)) << p.x << "," << p.y;
    EXPECT_TRUE(near(atLayer({100, 600}), kSky));
    EXPECT_TRUE(near(atLayer({680, 400}), kSky));
}

TEST_F(HaldiPixels, AStrokeUncoversThePaintedBrideAlongItsStampsOnly) {
    finger_ = scene_->bowl()->getPosition();
    harness_->down(design(finger_));
    path_.push_back(finger_ + scene_->leafOffset());
    moveTo({300, 420});
    moveTo({470, 420});
    moveTo({470, 700});
    harness_->up(design(finger_));  // the paste stays after the lift
    draw();

    const float half = kBrush / 2.0f, margin = 4;
    int inside = 0, outside = 0;
    for (Vec2 p : brideGrid()) {
        float d = stampDistance(p);
        if (d <= half - margin) {
            ASSERT_TRUE(near(atLayer(p), kPaste)) << p.x << "," << p.y;
            ++inside;
        } else if (d >= half + margin) {
            ASSERT_TRUE(near(atLayer(p), kBare)) << p.x << "," << p.y;
            ++outside;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_GT(outside, 500);

    // The next stroke's snapshot wipes it all.
    harness_->down(design(scene_->bowl()->getPosition()));
    draw();
    for (Vec2 p : brideGrid())
        ASSERT_TRUE(near(atLayer(p), kBare)) << p.x << "," << p.y;
}

TEST_F(HaldiPixels, CompletionShowsTheWholePaintedBride) {
    finger_ = scene_->bowl()->getPosition();
    harness_->down(design(finger_));
    for (eng::Sprite* m : scene_->markers().sprites())
        moveTo(m->getPosition() - scene_->leafOffset());
    moveTo(finger_ + Vec2{3, 0});
    ASSERT_EQ(scene_->markerCount(), 32);
    harness_->up(design(finger_));
    draw();
    // Everywhere, also where the leaf never went (the markers, at opacity
    // 1, may tint a pixel by one step).
    for (Vec2 p : brideGrid())
        ASSERT_TRUE(near(atLayer(p), kPaste)) << p.x << "," << p.y;
    EXPECT_TRUE(near(atLayer({100, 600}), kSky));
}

}  // namespace
