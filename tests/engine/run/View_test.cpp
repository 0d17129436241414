// Exact fit: window pixels (origin top-left) to design units (origin
// bottom-left), each axis stretched on its own, in portrait, landscape and
// square windows, and back.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace {

using eng::Size;
using eng::Vec2;
using enginetest::EngineTest;

// `view` is a point in window pixels and `design` the same point in design units; the test
// converts in both directions, so each must be the exact image of the other.
struct FitCase {
    const char* name;
    Size window;
    Vec2 view, design;
};

class ExactFit : public EngineTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ExactFit, ViewToDesignAndBack) {
    const auto& c = GetParam();
    auto view = std::make_shared<eng::View>("fit", c.window);
    view->setDesignResolutionSize(768, 1024);
    director().setView(view);
    // x scales by 768 / width, and y scales by 1024 / height and is then flipped. For tallPhone,
    // 540 * 768 / 1080 = 384 and 1024 - 585 * 1024 / 2340 = 768.
    Vec2 d = director().convertToGL(c.view);
    EXPECT_NEAR(d.x, c.design.x, 1e-3f);
    EXPECT_NEAR(d.y, c.design.y, 1e-3f);
    Vec2 back = director().convertToUI(c.design);
    EXPECT_NEAR(back.x, c.view.x, 1e-3f);
    EXPECT_NEAR(back.y, c.view.y, 1e-3f);
    // The reported size is the design size, whatever the window measures.
    EXPECT_EQ(director().getWinSize(), (Size{768, 1024}));
    // A touch reports design coordinates.
    eng::Touch t;
    // The touch is given window pixels and no view, so the director's view has to be set before
    // this point.
    t.begin(0, c.view);
    EXPECT_NEAR(t.getLocation().x, c.design.x, 1e-3f);
    EXPECT_NEAR(t.getLocation().y, c.design.y, 1e-3f);
}

// The corner cases catch a missing flip, and the landscape and square ones catch a single scale
// shared by both axes. The last argument turns each case's name into its test name, so names must
// be unique and hold only characters that are valid there.
INSTANTIATE_TEST_SUITE_P(
    Windows, ExactFit,
    ::testing::Values(FitCase{"portraitTopLeft", {768, 1024}, {0, 0}, {0, 1024}},
                      FitCase{"portraitBottomRight", {768, 1024}, {768, 1024}, {768, 0}},
                      FitCase{"portraitInside", {768, 1024}, {100, 24}, {100, 1000}},
                      FitCase{"smallPortrait", {384, 512}, {192, 256}, {384, 512}},
                      FitCase{"smallPortraitCorner", {384, 512}, {0, 512}, {0, 0}},
                      FitCase{"tallPhone", {1080, 2340}, {540, 585}, {384, 768}},
                      FitCase{"landscapeCentre", {1024, 768}, {512, 384}, {384, 512}},
                      FitCase{"landscapeCorner", {1024, 768}, {1024, 0}, {768, 1024}},
                      FitCase{"landscapeInside", {1024, 768}, {256, 192}, {192, 768}},
                      FitCase{"squareInside", {500, 500}, {250, 125}, {384, 768}},
                      FitCase{"squareCorner", {500, 500}, {500, 500}, {768, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ATouchThroughTheViewReachesANodesSpace) {
    // The window is half the design size on both axes, so one pixel is two design units.
    auto view = std::make_shared<eng::View>("half", Size{384, 512});
    view->setDesignResolutionSize(768, 1024);
    director().setView(view);
    auto* n = eng::Node::create();
    n->setPosition(100, 200);
    n->setScale(2);
    layer()->addChild(n);
    // Starts at zero, so the checks for 10 and 12 also fail if the listener is never called.
    Vec2 local{};
    auto l = std::make_shared<eng::TouchListener>();
    l->onBegan = [&](eng::Touch* t) {
        local = n->convertToNodeSpace(t->getLocation());
        return true;
    };
    events().addTouchListener(l, n);
    // Window (60, 400) is design (120, 224): 20 and 24 design units from the
    // node, 10 and 12 in its doubled space.
    events().touchBegan(0, {60, 400});
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 12, 1e-3f);
}

}  // namespace
