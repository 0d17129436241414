// Stamp geometry of the paint surface: how many stamps a stroke segment
// draws, where they land, in one batch, and where the brush template is left.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RenderTarget.h"
#include "engine/media/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/run/Director.h"
#include "host/Harness.h"
#include "scenes/painting/PaintSurface.h"

namespace {

// Keeps the quads it is asked to draw (the null renderer skips the tree).
class RecordingRenderer : public eng::NullRenderer {
  public:
    // Answering false makes callers that ask treat this as a real renderer, while the calls not
    // overridden here keep the null behaviour.
    bool isNull() const override { return false; }
    void drawQuad(const eng::Quad& q) override {
        quads.push_back(q);
        // quads and targets grow in step, so targets[i] is the target that was open when quads[i]
        // was drawn, or -1 if none was.
        targets.push_back(current);
    }
    void beginTarget(int id) override {
        // One id is remembered, not a stack: a second begin before the end would overwrite the
        // first.
        current = id;
        ++begins;
    }
    void endTarget() override { current = -1; }
    void flush() override {
        ++flushes;
        // Storing the quad count shows where in the stream a flush fell. If flushedAt[0] equals
        // quads.size() at the end, nothing was drawn after that flush.
        flushedAt.push_back(quads.size());
    }

    std::vector<eng::Quad> quads;
    std::vector<int> targets;
    std::vector<size_t> flushedAt;
    int current = -1, begins = 0, flushes = 0;
};

eng::Vec2 centreOf(const eng::Quad& q) {
    // Corners 0 and 2 are diagonal, so their midpoint is the centre whether or not the quad is
    // scaled or rotated.
    return {(q.v[0].x + q.v[2].x) * 0.5f, (q.v[0].y + q.v[2].y) * 0.5f};
}

// A pack of its own, so the geometry does not wait for the game's art.
std::string writePack() {
    // mkdtemp overwrites the six X's in place, so this has to be a writable array rather than a
    // pointer to a literal.
    char tmpl[] = "/tmp/paint-surface-XXXXXX";
    std::string dir = ::mkdtemp(tmpl);
    auto solid = [&](const char* name, int w, int h) {
        eng::Image img;
        img.width = w;
        img.height = h;
        img.rgba.assign(static_cast<size_t>(w * h * 4), 255);
        std::string err;
        EXPECT_TRUE(eng::writePng(dir + "/" + name, img, err)) << err;
    };
    // The tests below count on this 16 x 16 size: at scale 0.8 the brush box is 12.8 wide.
    solid("brush.png", 16, 16);
    solid("H_BG.png", 32, 32);
    solid("H_Carecter1.png", 8, 20);
    return dir;
}

class PaintSurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pack_ = writePack();
        HarnessOptions o;
        o.launch = false;
        o.assets = pack_;
        harness_ = std::make_unique<Harness>(o);
        // Taken after the harness is built and put back before it goes, so the director does not
        // keep pointing at rec_ once the fixture is destroyed.
        previous_ = eng::Director::instance().getRenderer();
        eng::Director::instance().setRenderer(&rec_);
        layer_ = eng::Layer::create();
        // The fixture's own hold on the layer, which it adds to no scene; TearDown gives it back.
        layer_->retain();
        surface_.create(layer_, 3, 1.0f);
    }
    void TearDown() override {
        layer_->release();
        eng::Director::instance().setRenderer(previous_);
        harness_.reset();
        std::error_code ec;
        // The overload with an error code does not throw, so a pack that cannot be removed does
        // not break the teardown.
        std::filesystem::remove_all(pack_, ec);
    }

    std::string pack_;
    std::unique_ptr<Harness> harness_;
    eng::Renderer* previous_ = nullptr;
    RecordingRenderer rec_;
    eng::Layer* layer_ = nullptr;
    PaintSurface surface_;
};

TEST_F(PaintSurfaceTest, SurfaceAndTemplateAsBuilt) {
    eng::RenderTarget* t = surface_.target();
    EXPECT_EQ(t->pixelWidth(), 768);
    EXPECT_EQ(t->pixelHeight(), 1024);
    EXPECT_EQ(t->getPosition(), eng::Vec2(384, 512));
    EXPECT_EQ(t->getLocalZOrder(), 3);
    eng::Sprite* b = surface_.brush();
    EXPECT_EQ(b->getTexture(), "brush.png");
    EXPECT_EQ(b->getPosition(), eng::Vec2(100000, 100000));
    EXPECT_EQ(b->getLocalZOrder(), -100);
    EXPECT_EQ(b->getBlendFunc(), eng::kBlendEraser);
    EXPECT_EQ(b->getParent(), layer_);
}

// One segment and its expected stamp count: none up to a distance of 1, above that the distance
// rounded up, so 1.5 gives 2 and 3 gives 3.
struct StampCase {
    const char* name;
    eng::Vec2 cur, prev, offset;
    int stamps;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StampCase; without it a failure prints the raw bytes of the case.
void PrintTo(const StampCase& c, std::ostream* os) {
    *os << c.name;
}

class StampGeometry : public PaintSurfaceTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(StampGeometry, StampsWalkBackFromTheCurrentPoint) {
    const StampCase& c = GetParam();
    const eng::Vec2 parked = surface_.brush()->getPosition();
    // totalDraws runs on over the life of the target, so only the difference across the call
    // counts.
    const long drawsBefore = surface_.target()->totalDraws();

    EXPECT_EQ(surface_.drawSegment(c.cur, c.prev, c.offset), c.stamps);

    EXPECT_EQ(surface_.target()->totalDraws() - drawsBefore, c.stamps);
    // A move too short to stamp must leave no trace: no batch is opened and the template stays
    // where it was.
    if (c.stamps == 0) {
        EXPECT_EQ(surface_.brush()->getPosition(), parked);
        EXPECT_TRUE(rec_.quads.empty());
        EXPECT_EQ(rec_.begins, 0);
        return;
    }
    EXPECT_EQ(surface_.target()->drawsSinceBegin(), c.stamps);
    // Fatal on a mismatch, because the loop below indexes the quads up to c.stamps.
    ASSERT_EQ(static_cast<int>(rec_.quads.size()), c.stamps);

    const float d = c.cur.distance(c.prev);
    // The cases with no stamps have returned, so d is above 1 here and the division is never by
    // zero.
    const eng::Vec2 dir = (c.prev - c.cur) / d;
    for (int i = 0; i < c.stamps; ++i) {
        SCOPED_TRACE(i);
        // In case "three" dir is (1, 0), so with the offset the stamps land at (170, 290), (171,
        // 290) and (172, 290), one short of prev + offset at (173, 290).
        eng::Vec2 want = c.cur + dir * static_cast<float>(i) + c.offset;
        eng::Vec2 got = centreOf(rec_.quads[i]);
        EXPECT_NEAR(got.x, want.x, 1e-3);
        EXPECT_NEAR(got.y, want.y, 1e-3);
        EXPECT_EQ(rec_.quads[i].blend, eng::kBlendEraser);
        EXPECT_EQ(rec_.targets[i], surface_.target()->targetId());
    }
    // One batch, rendered at once after its end.
    EXPECT_EQ(rec_.begins, 1);
    EXPECT_EQ(rec_.current, -1);
    ASSERT_EQ(rec_.flushes, 1);
    EXPECT_EQ(rec_.flushedAt[0], rec_.quads.size());

    eng::Vec2 last = c.cur + dir * static_cast<float>(c.stamps - 1) + c.offset;
    EXPECT_NEAR(surface_.brush()->getPositionX(), last.x, 1e-3);
    EXPECT_NEAR(surface_.brush()->getPositionY(), last.y, 1e-3);
    // The last stamp falls short of prev + offset by at most one unit
    // (exactly one when d is whole).
    EXPECT_LE(last.distance(c.prev + c.offset), 1.0f + 1e-4f);
}

// The cases lie on both sides of the threshold: 0.5 and exactly 1 draw nothing, 1.5 draws two.
// "diagonalFive" moves by (3, -4), a distance of 5, so the count follows the true length and not
// one axis.
INSTANTIATE_TEST_SUITE_P(
    Segments, StampGeometry,
    ::testing::Values(StampCase{"half", {200, 300}, {200.5f, 300}, {-30, -10}, 0},
                      StampCase{"one", {200, 300}, {200, 301}, {-30, -10}, 0},
                      StampCase{"justOverOne", {200, 300}, {200, 301.5f}, {-30, -10}, 2},
                      StampCase{"three", {200, 300}, {203, 300}, {-30, -10}, 3},
                      StampCase{"threeAndAHalf", {200, 300}, {200, 303.5f}, {-30, -10}, 4},
                      StampCase{"diagonalFive", {100, 100}, {103, 96}, {5, 7}, 5},
                      StampCase{"noOffset", {400, 400}, {390, 400}, {0, 0}, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintSurfaceTest, StampsTakeTheTemplatesScaleAndStayOutOfTheTree) {
    // The mehandi scenes paint with a smaller brush.
    eng::Layer* layer = eng::Layer::create();
    layer->retain();
    PaintSurface small;
    small.create(layer, 7, 0.8f);
    EXPECT_EQ(small.target()->getLocalZOrder(), 7);
    EXPECT_FLOAT_EQ(small.brush()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(small.brush()->getScaleY(), 0.8f);
    const size_t children = layer->getChildren().size();
    // The stamps land at x = 300 and 301, so the template is left at 301, where the coverage check
    // below expects it.
    ASSERT_EQ(small.drawSegment({300, 300}, {302, 300}, {0, 0}), 2);
    EXPECT_EQ(layer->getChildren().size(), children);
    for (const eng::Quad& q : rec_.quads) {
        EXPECT_NEAR(std::abs(q.v[2].x - q.v[0].x), 16 * 0.8f, 1e-3);
        EXPECT_NEAR(std::abs(q.v[2].y - q.v[0].y), 16 * 0.8f, 1e-3);
    }
    // Coverage uses the scaled box: 12.8 wide, centred on the last stamp.
    CoverageMarkers markers;
    // The scaled box ends at 301 + 6.4 = 307.4 and a marker still counts up to 8 further, at
    // 315.4. The points lie at 315.9 and 314.9, half a unit to either side. An unscaled box would
    // reach 317 and mark both.
    const eng::Vec2 pts[] = {{301 + 6.4f + 8 + 0.5f, 300}, {301 + 6.4f + 8 - 0.5f, 300}};
    markers.create(layer, pts, 100);
    int count = 0;
    markers.markUnder(small, count, [](int) {});
    EXPECT_FALSE(markers.isMarked(0));
    EXPECT_TRUE(markers.isMarked(1));
    layer->release();
}

TEST_F(PaintSurfaceTest, ShortMoveKeepsTheTemplateWhereTheLastSegmentLeftIt) {
    surface_.drawSegment({300, 300}, {305, 300}, {0, 0});
    eng::Vec2 left = surface_.brush()->getPosition();
    // The first segment stamps x = 300 to 304 and leaves the template at 304. This move is exactly
    // 1 long, so it draws nothing and must not drag the template along.
    EXPECT_EQ(surface_.drawSegment({306, 300}, {305, 300}, {0, 0}), 0);
    EXPECT_EQ(surface_.brush()->getPosition(), left);
}

TEST_F(PaintSurfaceTest, ResetClearsThenDrawsTheSnapshotInOrder) {
    auto* a = eng::Sprite::create("H_BG.png");
    auto* b = eng::Sprite::create("H_Carecter1.png");
    layer_->addChild(a);
    layer_->addChild(b);
    const int clearsBefore = surface_.target()->clears();
    eng::Node* snapshot[] = {a, b};
    surface_.reset(snapshot);
    EXPECT_EQ(surface_.target()->clears(), clearsBefore + 1);
    EXPECT_EQ(surface_.target()->drawsSinceBegin(), 2);
    // The clear and both draws go out in one flush; a bare clear, further down, needs a flush of
    // its own.
    EXPECT_EQ(rec_.flushes, 1);

    surface_.clear();
    EXPECT_EQ(surface_.target()->clears(), clearsBefore + 2);
    EXPECT_EQ(rec_.flushes, 2);
}

TEST_F(PaintSurfaceTest, CoverageMeasuresTheBoxAtTheLastStamp) {
    const eng::Size brush = surface_.brush()->getContentSize();
    ASSERT_GT(brush.width, 0);
    // Markers along a long segment: only those within reach of the last
    // stamp's box count, even though the segment crosses the others.
    const float w = brush.width;
    // With the 16 wide brush the markers stand at x = 100, 148 and 196.
    const eng::Vec2 pts[] = {{100, 500}, {100 + 3 * w, 500}, {100 + 6 * w, 500}};
    CoverageMarkers markers;
    markers.create(layer_, pts, 15);
    // The distance is 96.5, which gives 97 stamps from x = 100 to exactly 196, the third marker.
    // Without the extra 0.5 the last stamp would land at 195.
    surface_.drawSegment({100, 500}, {100 + 6 * w + 0.5f, 500}, {0, 0});
    int count = 0;
    std::vector<int> seen;
    EXPECT_EQ(markers.markUnder(surface_, count, [&](int n) { seen.push_back(n); }), 1);
    EXPECT_EQ(count, 1);
    // The callback gets the running count, not the marker's index: the marker hit is number 2, yet
    // it reports 1.
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_FALSE(markers.isMarked(0));
    EXPECT_FALSE(markers.isMarked(1));
    EXPECT_TRUE(markers.isMarked(2));
    // Opacity doubles as the mark: 1 means marked, 0 not.
    EXPECT_EQ(markers.sprites()[2]->getOpacity(), 1);

    // A marked marker is not counted again; reset unmarks all.
    EXPECT_EQ(markers.markUnder(surface_, count, [](int) {}), 0);
    markers.reset();
    for (auto* m : markers.sprites())
        EXPECT_EQ(m->getOpacity(), 0);
}

}  // namespace
