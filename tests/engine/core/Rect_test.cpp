// Boxes: containment (edges count, no area holds nothing) and meeting
// (touching counts, a zero-width box still meets a box that spans it).
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace {

using eng::Rect;
using eng::Vec2;

// Table-driven checks of box containment and box meeting, followed by two checks of affine
// matrices. A row writes a box as x, y, width and height, so {10, 20, 100, 50} ends at (110, 70).
// The two predicates treat a box without area differently: it contains no point, not even its own
// origin, yet it can still meet another box.
struct ContainsCase {
    const char* name;
    Rect box;
    Vec2 p;
    bool inside;
};

class RectContains : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(RectContains, Point) {
    const auto& c = GetParam();
    EXPECT_EQ(c.box.containsPoint(c.p), c.inside);
}

// Far edges are origin plus size: 20 + 50 = 70, so y = 70 is inside and y = 70.01 is out. The row
// names become part of the test names, so gtest needs them unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectContains,
    ::testing::Values(ContainsCase{"centre", {10, 20, 100, 50}, {60, 45}, true},
                      ContainsCase{"bottomLeftCorner", {10, 20, 100, 50}, {10, 20}, true},
                      ContainsCase{"topRightCorner", {10, 20, 100, 50}, {110, 70}, true},
                      ContainsCase{"leftEdge", {10, 20, 100, 50}, {10, 40}, true},
                      ContainsCase{"topEdge", {10, 20, 100, 50}, {50, 70}, true},
                      ContainsCase{"justLeft", {10, 20, 100, 50}, {9.99f, 40}, false},
                      ContainsCase{"justAbove", {10, 20, 100, 50}, {50, 70.01f}, false},
                      ContainsCase{"zeroSizeAtItsOrigin", {10, 20, 0, 0}, {10, 20}, false},
                      ContainsCase{"zeroWidthOnItsLine", {10, 20, 0, 50}, {10, 40}, false},
                      ContainsCase{"zeroHeightOnItsLine", {10, 20, 50, 0}, {30, 20}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct MeetCase {
    const char* name;
    Rect a, b;
    bool meet;
};

class RectMeet : public ::testing::TestWithParam<MeetCase> {};

// Meeting is symmetric, so a row lists its pair in one order and is asked in both.
TEST_P(RectMeet, BothWays) {
    const auto& c = GetParam();
    EXPECT_EQ(c.a.intersectsRect(c.b), c.meet);
    EXPECT_EQ(c.b.intersectsRect(c.a), c.meet);
}

// In apartInY the second box spans y from -5 to -0.5 and so ends half a unit below the first. The
// zeroWidthSpanned box is a line at x = 5 from y = -10 to 30, which crosses the other box without
// either one holding a corner of the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectMeet,
    ::testing::Values(MeetCase{"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
                      MeetCase{"inside", {0, 0, 10, 10}, {2, 2, 3, 3}, true},
                      MeetCase{"touchingEdges", {0, 0, 10, 10}, {10, 0, 10, 10}, true},
                      MeetCase{"touchingCorners", {0, 0, 10, 10}, {10, 10, 5, 5}, true},
                      MeetCase{"apartInX", {0, 0, 10, 10}, {10.5f, 0, 10, 10}, false},
                      MeetCase{"apartInY", {0, 0, 10, 10}, {0, -5, 10, 4.5f}, false},
                      MeetCase{"zeroWidthSpanned", {5, -10, 0, 40}, {0, 0, 10, 10}, true},
                      MeetCase{"zeroHeightSpanned", {-3, 4, 30, 0}, {0, 0, 10, 10}, true},
                      MeetCase{"zeroWidthBeside", {12, 0, 0, 10}, {0, 0, 10, 10}, false},
                      MeetCase{"pointOnEdge", {10, 5, 0, 0}, {0, 0, 10, 10}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Affine, InverseUndoesTheTransform) {
    // The determinant is 0.5 * 0.7 + 1.2 * 2.0 = 2.75; an inverse exists only because it is not
    // zero.
    eng::Affine t{0.5f, -1.2f, 2.0f, 0.7f, 30, -8};
    for (Vec2 p : {Vec2{0, 0}, Vec2{13, -4}, Vec2{-250, 700}}) {
        Vec2 back = t.inverse().apply(t.apply(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST(Affine, ProductAppliesTheRightOperandFirst) {
    eng::Affine scale{2, 0, 0, 2, 0, 0};
    eng::Affine shift{1, 0, 0, 1, 10, 0};
    // (1, 1) doubles to (2, 2) and then shifts to (12, 2); in the other order it shifts to (11, 1)
    // and doubles to (22, 2).
    EXPECT_EQ((shift * scale).apply({1, 1}), (Vec2{12, 2}));
    EXPECT_EQ((scale * shift).apply({1, 1}), (Vec2{22, 2}));
}

}  // namespace
