// The node transform: position in the parent's space, anchor, per-axis
// scale, clockwise rotation in degrees, and layers whose position names
// their bottom-left corner while they scale and rotate about their centre.
// Then the bounding box that hit tests use, and conversions between spaces.
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::Vec2;
using enginetest::EngineTest;

// The label is streamed into the failure message, since a failing line in here would not tell
// which case called it.
void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// Boxes are compared by lower corner and size, so a box of the right size in the wrong place fails
// on the corner alone.
void expectBox(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.minX(), want.minX(), 1e-3f) << what;
    EXPECT_NEAR(got.minY(), want.minY(), 1e-3f) << what;
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3f) << what;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3f) << what;
}

// The defaults put the centre of a 100 x 50 node at (100, 100), so untransformed content spans x
// 50 to 150 and y 75 to 125. The expected values in the tables below are worked out from this
// pose, so changing a default shifts the cases that rely on it.
struct Pose {
    Size content{100, 50};
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{100, 100};
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    bool layerLike = false;  // ignores the anchor for its position
};

// Every field is written, including those left at their defaults, so the result depends on the
// pose alone and not on what a new node starts with.
void apply(eng::Node* n, const Pose& p) {
    n->setContentSize(p.content);
    n->setAnchorPoint(p.anchor);
    n->setPosition(p.position);
    n->setScale(p.scaleX, p.scaleY);
    n->setRotation(p.rotation);
    n->setIgnoreAnchorPointForPosition(p.layerLike);
}

struct TransformCase {
    const char* name;
    Pose pose;
    Vec2 local;   // a point of the content
    Vec2 parent;  // where it lands in the parent's space
};

class NodeTransform : public EngineTest, public ::testing::WithParamInterface<TransformCase> {};

// Each case gets a node without a parent, so the transform under test holds only the node's own
// pose.
TEST_P(NodeTransform, MapsContentIntoTheParent) {
    const auto& c = GetParam();
    auto* n = eng::Node::create();
    apply(n, c.pose);
    expectNear(n->nodeToParentTransform().apply(c.local), c.parent, c.name);
}

// Starts from the default pose, lets the callback change it and returns the result by value, so a
// table entry names just the fields in which it differs.
Pose pose(auto&& edit) {
    Pose p;
    edit(p);
    return p;
}

// Expected points follow one recipe: subtract the anchor point, scale, turn clockwise, add the
// position. For scaleThenRotate, (50, 50) is (0, 25) from the centre, scales to (0, 75), turns to
// (75, 0) and lands at (175, 100). Turning before scaling would give (150, 100), so the unequal
// scales pin the order. For scalePerAxis, (50, 25) from the centre becomes (100, 12.5), giving
// (200, 112.5).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        TransformCase{"anchorZero",
                      pose([](Pose& p) {
                          p.anchor = {0, 0};
                      }),
                      {0, 0},
                      {100, 100}},
        TransformCase{"anchorZeroFar",
                      pose([](Pose& p) {
                          // With the anchor at the corner, the far corner lies a full size away
                          // from the position: 100 + 100 and 100 + 50.
                          p.anchor = {0, 0};
                      }),
                      {100, 50},
                      {200, 150}},
        TransformCase{"anchorCentreNamesTheCentre", Pose{}, {50, 25}, {100, 100}},
        TransformCase{"anchorCentreCorner", Pose{}, {0, 0}, {50, 75}},
        TransformCase{"anchorTopRight",
                      pose([](Pose& p) {
                          // The position now names the top right corner, so the content's origin
                          // lies a full size below and to the left: (100 - 100, 100 - 50).
                          p.anchor = {1, 1};
                      }),
                      {0, 0},
                      {0, 50}},
        TransformCase{"scalePerAxis",
                      pose([](Pose& p) { p.scaleX = 2, p.scaleY = 0.5f; }),
                      {100, 50},
                      {200, 112.5f}},
        TransformCase{
            "rotationIsClockwise", pose([](Pose& p) { p.rotation = 90; }), {100, 25}, {100, 50}},
        TransformCase{"rotationAboutTheOrigin",
                      pose([](Pose& p) {
                          // With anchor and position both at zero only the turn is left: a point
                          // above the origin goes to its right, which fixes the direction as
                          // clockwise.
                          p.anchor = {0, 0}, p.position = {0, 0}, p.rotation = 90;
                      }),
                      {0, 10},
                      {10, 0}},
        TransformCase{
            "rotationMinus90", pose([](Pose& p) { p.rotation = -90; }), {100, 25}, {100, 150}},
        TransformCase{
            "negativeScaleMirrors", pose([](Pose& p) { p.scaleX = -1; }), {0, 0}, {150, 75}},
        TransformCase{"scaleThenRotate",
                      pose([](Pose& p) { p.scaleX = 2, p.scaleY = 3, p.rotation = 90; }),
                      {50, 50},
                      {175, 100}},
        TransformCase{"layerPositionIsItsCorner",
                      pose([](Pose& p) {
                          p.layerLike = true, p.position = {10, 20};
                      }),
                      {0, 0},
                      {10, 20}},
        TransformCase{"layerScalesAboutItsCentre",
                      pose([](Pose& p) {
                          // The unscaled layer has its centre at (10 + 50, 20 + 25) = (60, 45).
                          // Its corner lies (-50, -25) from there, halves to (-25, -12.5) and
                          // lands at (35, 32.5), so the corner leaves the position once the layer
                          // is scaled.
                          p.layerLike = true, p.position = {10, 20}, p.scaleX = p.scaleY = 0.5f;
                      }),
                      {0, 0},
                      {35, 32.5f}},
        TransformCase{"layerCentreStaysPut",
                      pose([](Pose& p) {
                          // The centre is the fixed point of the scaling, so it stays at (60, 45)
                          // whatever the factor.
                          p.layerLike = true, p.position = {10, 20}, p.scaleX = p.scaleY = 3;
                      }),
                      {50, 25},
                      {60, 45}},
        TransformCase{"layerRotatesAboutItsCentre",
                      pose([](Pose& p) {
                          // Half a turn about the centre (50, 25) swaps opposite corners, so the
                          // origin lands at (100, 50).
                          p.layerLike = true, p.position = {0, 0}, p.rotation = 180;
                      }),
                      {0, 0},
                      {100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, LayersCoverTheDesignFrameFromTheirCorner) {
    auto* l = eng::Layer::create();
    EXPECT_EQ(l->getContentSize(), (Size{768, 1024}));
    EXPECT_EQ(l->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    l->setPosition(30, -40);
    expectBox(l->getBoundingBox(), {30, -40, 768, 1024}, "layer");
    // Halving about the centre insets each side by a quarter of the full size: 768 / 4 = 192 and
    // 1024 / 4 = 256. The position itself stays (30, -40).
    l->setScale(0.5f);
    expectBox(l->getBoundingBox(), {30 + 192, -40 + 256, 384, 512}, "half layer");
}

TEST_F(EngineTest, ScaleReadsBackAsTheXScale) {
    auto* n = eng::Node::create();
    n->setScale(0.7f);
    EXPECT_FLOAT_EQ(n->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 0.7f);
    // From here the axes differ. The single-value getter keeps following x and ignores y, sign
    // included.
    n->setScaleY(2);
    EXPECT_FLOAT_EQ(n->getScale(), 0.7f);
    n->setScaleX(-3);
    EXPECT_FLOAT_EQ(n->getScale(), -3);
}

// --- bounding boxes --------------------------------------------------------

struct BoxCase {
    const char* name;
    Pose pose;
    Rect box;  // in the parent's space
};

class NodeBoundingBox : public EngineTest, public ::testing::WithParamInterface<BoxCase> {};

// The box must enclose all four corners after the transform, with its lower corner at the minimum
// and a size that is not negative even when a scale is.
TEST_P(NodeBoundingBox, IsTheAxisAlignedBoxOfTheContent) {
    const auto& c = GetParam();
    auto* n = eng::Node::create();
    apply(n, c.pose);
    expectBox(n->getBoundingBox(), c.box, c.name);
}

// Each side of the turned box is 100 * cos 45 + 50 * sin 45 = 150 / sqrt(2), about 106.07. Both
// sides are equal, so the rotated45 box is a square around the centre.
const float kDiag = 150.0f / std::sqrt(2.0f);  // 100 x 50 turned by 45 degrees

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeBoundingBox,
    ::testing::Values(
        BoxCase{"plain", Pose{}, {50, 75, 100, 50}},
        BoxCase{"anchorZero",
                pose([](Pose& p) {
                    p.anchor = {0, 0};
                }),
                {100, 100, 100, 50}},
        BoxCase{"anchorOffCentre",
                pose([](Pose& p) {
                    // A quarter of the width lies left of the position and the full height below
                    // it: 100 - 25 = 75 and 100 - 50 = 50.
                    p.anchor = {0.25f, 1};
                }),
                {75, 50, 100, 50}},
        BoxCase{"rotated90", pose([](Pose& p) { p.rotation = 90; }), {75, 50, 50, 100}},
        BoxCase{"rotated45",
                pose([](Pose& p) { p.rotation = 45; }),
                {100 - kDiag / 2, 100 - kDiag / 2, kDiag, kDiag}},
        BoxCase{"rotated90AboutCorner",
                pose([](Pose& p) {
                    // Turned clockwise about its corner, the width points down and the height
                    // points right, so the box covers x 100 to 150 and y 0 to 100.
                    p.anchor = {0, 0}, p.rotation = 90;
                }),
                {100, 0, 50, 100}},
        BoxCase{"rotated180",
                pose([](Pose& p) {
                    p.anchor = {0, 0}, p.rotation = 180;
                }),
                {0, 50, 100, 50}},
        BoxCase{
            "scaled", pose([](Pose& p) { p.scaleX = 2, p.scaleY = 0.5f; }), {0, 87.5f, 200, 25}},
        BoxCase{"negativeScaleX", pose([](Pose& p) { p.scaleX = -2; }), {0, 75, 200, 50}},
        BoxCase{"negativeScaleWithAnchor",
                pose([](Pose& p) {
                    // Mirroring both axes about the corner covers the same area as the half turn
                    // in the rotated180 case.
                    p.anchor = {0, 0}, p.scaleX = -1, p.scaleY = -1;
                }),
                {0, 50, 100, 50}},
        BoxCase{"scaleZero", pose([](Pose& p) { p.scaleX = p.scaleY = 0; }), {100, 100, 0, 0}},
        BoxCase{"rotatedAndScaledLayer",
                pose([](Pose& p) {
                    // The centre stays at (50, 25) as for an unturned layer. The content grows to
                    // 200 x 50 and turns to 50 x 200, so the box starts at (50 - 25, 25 - 100).
                    p.layerLike = true, p.position = {0, 0}, p.rotation = 90, p.scaleX = 2;
                }),
                {25, -75, 50, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, FlipDoesNotChangeTheBox) {
    enginetest::writeTestPng(assets_, "flag.png", 40, 10);
    auto* plain = eng::Sprite::create("flag.png");
    auto* flipped = eng::Sprite::create("flag.png");
    for (auto* s : {plain, flipped}) {
        s->setPosition(200, 300);
        // An anchor off the centre and a rotation make the comparison count: a flip that mirrored
        // the node's geometry about the anchor would shift the box.
        s->setAnchorPoint({0.2f, 0.7f});
        s->setRotation(30);
    }
    flipped->setFlippedX(true);
    flipped->setFlippedY(true);
    EXPECT_EQ(plain->getBoundingBox(), flipped->getBoundingBox());
}

TEST_F(EngineTest, ANodeAtScaleZeroCannotBeHitEvenAtItsPosition) {
    auto* n = eng::Node::create();
    apply(n, Pose{});
    ASSERT_TRUE(n->getBoundingBox().containsPoint({100, 100}));
    // The box shrinks to the single point (100, 100), exactly the point being asked for, so
    // comparing against the edges inclusively would still report a hit.
    n->setScale(0);
    EXPECT_FALSE(n->getBoundingBox().containsPoint({100, 100}));
    // Collapsing one axis is enough: the box is now a vertical line through the point and still
    // has no area.
    n->setScale(0, 1);
    EXPECT_FALSE(n->getBoundingBox().containsPoint({100, 100}));
}

TEST_F(EngineTest, AGrowingZeroWidthBoxMeetsTheBoxOverIt) {
    // A signature that starts at scale x 0 is still reached by a pen over it.
    auto* sig = eng::Node::create();
    // The box is a line at x 100 from y 75 to 125, and the pen covers x 95 to 105 and y 90 to 110.
    // The overlap test must accept a box without area, unlike the point test in the case before
    // this one.
    apply(sig, pose([](Pose& p) { p.anchor = {0, 0.5f}, p.scaleX = 0; }));
    Rect pen{95, 90, 10, 20};
    EXPECT_FALSE(sig->getBoundingBox().hasArea());
    EXPECT_TRUE(sig->getBoundingBox().intersectsRect(pen));
}

// --- spaces -------------------------------------------------------------

TEST_F(EngineTest, NodeToWorldAndBack) {
    auto* parent = eng::Node::create();
    // Turning, doubling and the offset of (100, 100) all sit in the parent, so the child's world
    // values are right only if the transforms combine in the right order.
    apply(parent, pose([](Pose& p) {
              p.content = {0, 0}, p.anchor = {0, 0}, p.scaleX = p.scaleY = 2, p.rotation = 90;
          }));
    auto* child = eng::Node::create();
    apply(child, pose([](Pose& p) {
              p.content = {20, 20}, p.anchor = {0, 0}, p.position = {5, 0};
          }));
    parent->addChild(child);
    layer()->addChild(parent);

    // (5, 0) in the parent turns clockwise to (0, -5), doubles to (0, -10).
    expectNear(child->convertToWorldSpace({0, 0}), {100, 90}, "child origin");
    // (10, 0) in the child is (15, 0) in the parent, turns to (0, -15), doubles to (0, -30) and
    // lands at (100, 70). The last check before the round trips takes the same point back to (15,
    // 0).
    expectNear(child->convertToWorldSpace({10, 0}), {100, 70}, "child x axis");
    expectNear(child->convertToNodeSpace({100, 90}), {0, 0}, "back to the child");
    expectNear(parent->convertToNodeSpace({100, 70}), {15, 0}, "into the parent");
    for (Vec2 p : {Vec2{0, 0}, Vec2{13, 7}, Vec2{-40, 250}})
        expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p, "round trip");
    // In the parent the child covers x 5 to 25 and y 0 to 20. Turned and doubled, that is x 0 to
    // 40 and y -50 to -10 around the parent's position, so the box starts at (100, 50).
    expectBox(child->getWorldBoundingBox(), {100, 50, 40, 40}, "world box");
}

TEST_F(EngineTest, WorldSpaceFollowsALayerMovedAfterTheFirstLookup) {
    auto* child = eng::Node::create();
    child->setPosition(10, 10);
    layer()->addChild(child);
    expectNear(child->convertToWorldSpace({0, 0}), {10, 10}, "before");
    // The first conversion comes before this move on purpose: a world transform kept from that
    // lookup, and not refreshed when an ancestor moves, would still give (10, 10).
    layer()->setPosition(-500, 0);
    expectNear(child->convertToWorldSpace({0, 0}), {-490, 10}, "after the layer moved");
}

}  // namespace
