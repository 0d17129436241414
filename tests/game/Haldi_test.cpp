// The two haldi scenes: one unbroken stroke from the bowl over every marker
// completes; lifting loses the stroke; the completion effects and the next
// button. Both scenes run every case unless it is one scene's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/core/Log.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderTarget.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "host/Harness.h"
#include "scenes/painting/HaldiScene.h"
#include "tests/support/Support.h"

namespace {

using eng::Vec2;

// What differs between the two scenes. One value is the parameter of each HaldiTest run, so the
// test bodies are shared and branch on `level` where the scenes part.
struct SceneCase {
    const char* name;
    int level;
    const char* character;
    const char* painted;
    // The z of the leaf that follows the finger. The groom's 16 lifts it over his closed-eyes
    // overlay at z 9; the bride has no overlay and uses 6.
    int handLeafZ;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failure would
// show the struct's raw bytes instead of the scene's name.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

const SceneCase kBride{"Haldi", 10, "H_Carecter1.png", "H_haldi.png", 6};
const SceneCase kGroom{"MenHaldi", 5, "MH_Carecter1.png", "MH_haldi.png", 16};

Vec2 mid(const eng::Rect& r) {
    return {r.midX(), r.midY()};
}

// A running haldi scene and a finger on it. Finger points are kept in the
// layer's space (where the markers are) and sent in design units.
class HaldiTest : public ::testing::TestWithParam<SceneCase> {
  protected:
    // Builds the scene and waits until it takes touches. A failed assertion here keeps the test
    // body from running, so the bodies use `scene_` without checking it again.
    void SetUp() override {
        HarnessOptions o;
        o.scene = GetParam().name;
        h_ = std::make_unique<Harness>(o);
        scene_ = dynamic_cast<HaldiScene*>(h_->scene()->getChildren().at(0));
        ASSERT_NE(scene_, nullptr);
        // Every path below is computed from the pictures' own sizes.
        ASSERT_GT(scene_->surface().brush()->getContentSize().width, 0);
        ASSERT_GT(scene_->bowl()->getContentSize().width, 0);
        ASSERT_GT(scene_->handLeaf()->getContentSize().width, 0);
        h_->advance(2.1);  // past the touch delay
    }

    // The layer is shifted and squeezed against the design frame, so each finger point has to pass
    // through here before it goes to the harness.
    Vec2 design(Vec2 layerPoint) const { return scene_->convertToWorldSpace(layerPoint); }
    // A running total that a clear does not reset. Tests compare it before and after a step, or
    // with 0 when no stroke has begun.
    long draws() const { return scene_->surface().target()->totalDraws(); }
    int clears() const { return scene_->surface().target()->clears(); }

    // Starts a stroke. The point is stored in `finger_` as well as sent, because walk() and up()
    // carry on from there; call this or downAt() before either of them.
    void downOnBowl() {
        finger_ = scene_->bowl()->getPosition();
        h_->down(design(finger_));
    }
    void downAt(Vec2 layerPoint) {
        finger_ = layerPoint;
        h_->down(design(finger_));
    }
    // Moves the finger to `to` in steps of at most `step` layer units;
    // stops early (returning false) once `stop` holds.
    bool walk(Vec2 to, float step, const std::function<bool()>& stop = {}) {
        // The distance is cut into equal steps: 10 units at a step of 4 gives ceil(2.5) = 3 moves
        // of about 3.33. The minimum of 1 sends a move even when the finger is already at `to`,
        // and avoids dividing by zero.
        float d = finger_.distance(to);
        int n = std::max(1, static_cast<int>(std::ceil(d / step)));
        Vec2 from = finger_;
        for (int i = 1; i <= n; ++i) {
            // Each point is worked out from the start rather than from the last point, so rounding
            // errors do not add up along a long path.
            finger_ = from + (to - from) * (static_cast<float>(i) / static_cast<float>(n));
            h_->move(design(finger_));
            // Tested after the move was sent, so `finger_` is where the scene last saw the finger
            // and a following up() lifts there. A stop on the very last step also returns false.
            if (stop && stop()) return false;
        }
        return true;
    }
    // Leads the leaf's tip over every marker in array order.
    bool strokeOverMarkers(const std::function<bool()>& stop = {}) {
        // The scene marks with the leaf's tip, which sits at this offset from the finger. Taking
        // it off each marker's position gives the point where the finger must be for the tip to
        // land on the marker.
        const Vec2 tip = scene_->leafOffset();
        for (eng::Sprite* m : scene_->markers().sprites()) {
            if (!walk(m->getPosition() - tip, 4.0f, stop)) return false;
        }
        // One more short move, so the last stamp box sits on the last marker.
        return walk(finger_ + Vec2{3, 0}, 4.0f, stop);
    }
    void up() { h_->up(design(finger_)); }

    // Counts the bursts that are still children of the scene, so a test must ask before an effect
    // could have been removed.
    int particles(const std::string& file) const {
        int n = 0;
        for (eng::Node* c : scene_->getChildren())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(c); p && p->getFile() == file) ++n;
        return n;
    }
    int plays(const std::string& file) const { return testsupport::plays(h_->sound(), file); }
    // Compares whole lines, so "level done count1" is not satisfied by "level done count10".
    bool logged(const std::string& line) const {
        const auto& lines = eng::Log::instance().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // The harness owns the running scene; `scene_` only points into it and must not be used once
    // the game has moved to another scene.
    std::unique_ptr<Harness> h_;
    HaldiScene* scene_ = nullptr;
    // The last finger point sent, in the layer's space. The down helpers and walk() keep it
    // current.
    Vec2 finger_;
};

TEST_P(HaldiTest, BuiltWithTheLevelAndAHiddenNextButton) {
    EXPECT_EQ(whichLevel, GetParam().level);
    EXPECT_EQ(scene_->markers().size(), 31);
    EXPECT_EQ(scene_->painted()->getTexture(), GetParam().painted);
    EXPECT_EQ(scene_->painted()->getOpacity(), 0);
    EXPECT_EQ(scene_->handLeaf()->getLocalZOrder(), GetParam().handLeafZ);
    EXPECT_FALSE(scene_->handLeaf()->isVisible());
    EXPECT_EQ(scene_->surface().target()->getLocalZOrder(), 3);
    EXPECT_EQ(scene_->nextButton()->getOpacity(), 0);
    // The one action is the pulse, which runs from the build although the button is still
    // transparent.
    EXPECT_EQ(scene_->nextButton()->getNumberOfRunningActions(), 1);
    EXPECT_EQ(scene_->markerCount(), 0);
    EXPECT_FALSE(scene_->isPainting());
}

TEST_P(HaldiTest, AStrokeOverAllMarkersCompletes) {
    downOnBowl();
    EXPECT_TRUE(scene_->isPainting());
    // The painted picture turns opaque at once, but stays hidden under the snapshot, which is
    // drawn above it at z 3. Stamps with the eraser blend then cut holes in the snapshot, and the
    // paste shows through them.
    EXPECT_EQ(scene_->painted()->getOpacity(), 255);
    EXPECT_EQ(clears(), 1);  // the fresh snapshot
    strokeOverMarkers();

    // One more than the 31 markers: the log below counts up to 31, and completion leaves the count
    // at 32. That extra step is what a later stroke runs into.
    EXPECT_EQ(scene_->markerCount(), 32);
    EXPECT_FALSE(scene_->isPainting());
    EXPECT_EQ(clears(), 2);  // cleared: the whole painted look shows
    EXPECT_EQ(scene_->nextButton()->getOpacity(), 255);
    EXPECT_FALSE(scene_->handLeaf()->isVisible());
    EXPECT_TRUE(scene_->bowlLeaf()->isVisible());
    EXPECT_EQ(particles("flowerFall_Main1.plist"), 1);
    EXPECT_TRUE(logged("level done count1"));
    EXPECT_TRUE(logged("level done count31"));
    for (int i = 0; i < 31; ++i)
        EXPECT_TRUE(scene_->markers().isMarked(i)) << i;

    // The rest of the stroke does nothing more.
    long drawn = draws();
    // 80 units in steps of 4 are 20 moves, long enough to stamp if the stroke were still going.
    walk(finger_ + Vec2{0, 80}, 4.0f);
    EXPECT_EQ(draws(), drawn);
    up();
    // A lift resets the count while a stroke is being painted. Completion has already ended this
    // one, so the 32 stays.
    EXPECT_EQ(scene_->markerCount(), 32);
    EXPECT_TRUE(scene_->markers().isMarked(0));
}

TEST_P(HaldiTest, LiftingShortOfTheLastMarkerLosesTheStrokeButKeepsItsPaint) {
    downOnBowl();
    // Stops on the move that brings the count to 30, one marker short of completion. The count is
    // compared after each move, so a move that marked two at once could step over 30 and fail the
    // assertion below.
    bool stopped = !strokeOverMarkers([&] { return scene_->markerCount() == 30; });
    ASSERT_TRUE(stopped);
    // Both totals are taken before the lift, so that any draw or clear made by the lift itself
    // would show.
    long drawn = draws();
    int cleared = clears();
    up();

    EXPECT_EQ(scene_->markerCount(), 0);
    EXPECT_FALSE(scene_->isPainting());
    EXPECT_TRUE(scene_->bowlLeaf()->isVisible());
    EXPECT_FALSE(scene_->handLeaf()->isVisible());
    for (eng::Sprite* m : scene_->markers().sprites())
        EXPECT_EQ(m->getOpacity(), 0);
    EXPECT_EQ(scene_->nextButton()->getOpacity(), 0);
    EXPECT_EQ(particles("flowerFall_Main1.plist"), 0);
    // The paste stays on the surface until the next stroke starts.
    EXPECT_EQ(clears(), cleared);
    EXPECT_EQ(draws(), drawn);
    downOnBowl();
    EXPECT_EQ(clears(), cleared + 1);
    // Counted from the new snapshot, which takes two draws. A higher number would mean that stamps
    // had been laid on it already.
    EXPECT_EQ(scene_->surface().target()->drawsSinceBegin(), 2);
}

TEST_P(HaldiTest, AStrokeStartedOffTheBowlPaintsNothing) {
    // The finger goes down on the first marker itself, so the test shows that the starting point
    // decides, not whether markers are passed.
    downAt(scene_->markers().sprites()[0]->getPosition());
    strokeOverMarkers();
    up();
    EXPECT_EQ(draws(), 0);
    EXPECT_EQ(clears(), 0);
    EXPECT_EQ(scene_->markerCount(), 0);
    EXPECT_FALSE(scene_->handLeaf()->isVisible());
    EXPECT_EQ(scene_->painted()->getOpacity(), 0);
}

TEST_P(HaldiTest, ASlowDragPaintsAndMarksNothing) {
    downOnBowl();
    // Read after the touch down, since the snapshot has already added its own draws.
    long drawn = draws();
    // Moves of 0.8 layer units, right across the first marker.
    walk(scene_->markers().sprites()[0]->getPosition() - scene_->leafOffset(), 0.8f);
    EXPECT_EQ(draws(), drawn);
    EXPECT_EQ(scene_->markerCount(), 0);
    EXPECT_TRUE(scene_->handLeaf()->isVisible());
    EXPECT_FALSE(scene_->bowlLeaf()->isVisible());
    // Still at its parking place far outside the frame, where the build puts it: the brush moves
    // when a stamp is made, and none was.
    EXPECT_EQ(scene_->surface().brush()->getPosition(), Vec2(100000, 100000));
}

TEST_P(HaldiTest, TheFirstStrokeAfterCompletionCannotCompleteTheNextCan) {
    downOnBowl();
    strokeOverMarkers();
    up();
    ASSERT_EQ(scene_->nextButton()->getOpacity(), 255);
    // One for the bride and two for the groom, so the check at the end compares with this instead
    // of a fixed number.
    const int sparkles = plays("sparkle.mp3");

    downOnBowl();  // the fresh snapshot hides all the paste
    // Touching the bowl does not reset the count. It is still 32 from the completed stroke, so
    // passing the markers again cannot bring it to the completing value.
    EXPECT_EQ(scene_->markerCount(), 32);
    strokeOverMarkers();
    EXPECT_EQ(scene_->markerCount(), 32);
    EXPECT_TRUE(scene_->isPainting());
    EXPECT_EQ(particles("flowerFall_Main1.plist"), 1);
    up();
    // This stroke was still being painted when the finger lifted, so the lift resets the count and
    // the next stroke can complete.
    EXPECT_EQ(scene_->markerCount(), 0);
    EXPECT_EQ(scene_->nextButton()->getOpacity(), 255);  // stays once shown

    downOnBowl();
    strokeOverMarkers();
    EXPECT_EQ(scene_->markerCount(), 32);
    EXPECT_EQ(particles("flowerFall_Main1.plist"), 2);
    // The first and third strokes each play the full set of completion sounds, and the second adds
    // none: 2 in all for the bride, 4 for the groom.
    EXPECT_EQ(plays("sparkle.mp3"), 2 * sparkles);
}

TEST_P(HaldiTest, TheNextButtonOnlyLeadsOnOnceOpaque) {
    const Vec2 next = mid(scene_->nextButton()->getWorldBoundingBox());
    h_->tap(next);
    // Leaving runs as an action on the home button, whichever button was tapped, so this count
    // tells whether the tap was accepted.
    EXPECT_EQ(scene_->homeButton()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(scene_->nextButton()->getNumberOfRunningActions(), 1);

    downOnBowl();
    strokeOverMarkers();
    up();
    BridgeClass::clearCalls();
    h_->tap(next);
    EXPECT_EQ(scene_->homeButton()->getNumberOfRunningActions(), 1);  // the leave sequence
    EXPECT_EQ(plays("next level.mp3"), 0);
    EXPECT_EQ(plays("buttonup.mp3"), 1);
    // Long enough for the leave sequence to finish. After this the test asks only the harness,
    // since the scene behind `scene_` has been left.
    h_->advance(7.1);
    const std::string target = GetParam().level == 5 ? "MenDressup" : "MakeupView";
    std::string landed = h_->sceneName();
    // Until the next scene exists the chain falls back to the level map.
    EXPECT_TRUE(landed == target || landed == "LevelScreen") << landed;
    if (landed != target) {
        EXPECT_TRUE(logged("scene \"" + target + "\" is not available"));
    }
}

TEST_P(HaldiTest, DrawTextureWorksInTheLayersSpace) {
    // The layer is squeezed vertically, so a vertical move of 2.8 design
    // units is 3.5 layer units: four stamps.
    downOnBowl();
    eng::Touch t;
    Vec2 a = design({300, 400}), b = design({300, 403.5f});
    auto& d = eng::Director::instance();
    // The touch begins at `b` and moves to `a`, which makes `b` the previous point. Stamps run
    // from the current point back towards the previous one.
    t.begin(0, d.convertToUI(b));
    t.setTouchInfo(0, d.convertToUI(a));
    long drawn = draws();
    scene_->drawTexture(&t, {0, 0});
    // Stamps lie one unit apart from 400: at 400, 401, 402 and 403, so the brush ends at 403.
    // Measured in design units the move would be 2.8 long and give three stamps.
    EXPECT_EQ(draws() - drawn, 4);
    EXPECT_NEAR(scene_->surface().brush()->getPositionX(), 300, 1e-3);
    EXPECT_NEAR(scene_->surface().brush()->getPositionY(), 403, 1e-2);
}

// Lengths in frames of the complete runs in which `shut()` held, watched
// for `frames` frames.
std::vector<int> runsOf(Harness& h, int frames, const std::function<bool()>& shut) {
    std::vector<int> runs;
    int run = 0;
    // With shut, shut, open, shut, shut, shut, open the result is {3}: the first run began before
    // the watch and is dropped. A run still going when the frames end is left out too.
    bool open = !shut();  // a run already going at the start is not complete
    for (int f = 0; f < frames; ++f) {
        h.frame();
        if (shut()) {
            ++run;
        } else {
            if (run > 0 && open) runs.push_back(run);
            run = 0;
            open = true;
        }
    }
    return runs;
}

TEST_P(HaldiTest, TheCharacterBlinksWithinOnePeriod) {
    std::vector<int> runs;
    int frames = 0;
    // The watch must outlast the longest wait plus a dropped first run and a full one: 0.15 + 6.3
    // + 0.15 = 6.6 s fits in 7 s for the bride, and 0.2 + 4.2 + 0.2 = 4.6 s in 5 s for the groom.
    if (GetParam().level == 10) {
        // The bride's picture shows closed eyes for 0.15 s every 3.3 to 6.3 s.
        runs = runsOf(*h_, 7 * 60, [&] { return h_->findByImage("H_Carecter2.png") != nullptr; });
        // 0.15 s at 60 frames a second; the groom's 0.2 s gives 12. The check allows one frame
        // either way, as a blink need not start on a frame boundary.
        frames = 9;
    } else {
        // The groom's closed eyes: an overlay above the surface (so never in
        // the snapshot), shown for 0.2 s every 2.2 to 4.2 s.
        eng::Node* eyes = h_->findByImage("Men_Eb.png");
        ASSERT_NE(eyes, nullptr);
        EXPECT_GT(eyes->getLocalZOrder(), scene_->surface().target()->getLocalZOrder());
        EXPECT_FLOAT_EQ(eyes->getScale(), 1.3f);
        // The overlay stays in the scene and blinks by its opacity, whereas the bride's blink
        // swaps the picture and is found by its file name.
        runs = runsOf(*h_, 5 * 60, [&] { return eyes->getOpacity() == 255; });
        frames = 12;
    }
    ASSERT_FALSE(runs.empty());
    for (int r : runs)
        EXPECT_NEAR(r, frames, 1);
}

TEST_P(HaldiTest, CompletionEffectsInTheScenesOrder) {
    downOnBowl();
    strokeOverMarkers();
    ASSERT_EQ(scene_->markerCount(), 32);
    std::vector<std::string> effects;
    for (eng::Node* n : scene_->getChildren())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(n)) effects.push_back(p->getFile());
    if (GetParam().level == 5) {
        // The groom: the tool-complete sparkle with a praise, then the celebration.
        EXPECT_EQ(effects, (std::vector<std::string>{"ToolCompleteParticle.plist",
                                                     "flowerFall_Main1.plist"}));
        // One from the tool-complete sparkle and one from the celebration. The bride has the
        // celebration alone.
        EXPECT_EQ(plays("sparkle.mp3"), 2);
    } else {
        EXPECT_EQ(effects, std::vector<std::string>{"flowerFall_Main1.plist"});
        EXPECT_EQ(plays("sparkle.mp3"), 1);
    }
}

// The scene's nodes as built, in the layer's space (T = 130). Opacity -1:
// not checked (the groom's closed eyes blink on their own clock).
struct NodeRow {
    const char* image;
    Vec2 at;
    int z;
    // A negative scaleX skips both scale checks. The next button needs this because its pulse
    // keeps changing its scale.
    float scaleX, scaleY;
    int opacity;
    bool visible;
};

// The rows keep the shift T apart from the base value: the bride's bowl is at y 160 - 130 = 30,
// the home button at 130 + 924 = 1054. The tables are static, so the returned reference stays
// valid.
const std::vector<NodeRow>& layoutOf(int level) {
    static const std::vector<NodeRow> bride{
        {"H_BG.png", {384, 512}, 0, 1, 1.27f, 255, true},
        {"down-panel.png", {383, 78 - 130}, 9, 1, 1, 255, true},
        {"H_haldi-bowl.png", {394, 160 - 130}, 9, 1, 1, 255, true},
        {"H_lefe.png", {473, 190 - 130}, 9, 1, 1, 255, true},
        {"H_Carecter1.png", {380, 495}, 0, 1.2f, 1.2f, 255, true},
        {"H_haldi.png", {378, 491}, 0, 1.2f, 1.2f, 0, true},
        {"H_leaf.png", {393, 549}, 6, 1, 1, 255, false},
        {"setting_Menu.png", {60, 130 + 924}, 100, 1, 1, 255, true},
        {"setting_next.png", {708, 130 + 924}, 100, -1, -1, 0, true},
        {"Setting_Camera.png", {100000, 100000}, 100, 1, 1, 255, true},
    };
    static const std::vector<NodeRow> groom{
        {"MH_BG.png", {385, 568}, 0, 1, 1.27f, 255, true},
        {"down-panel.png", {383, 73 - 130}, 9, 1, 1, 255, true},
        {"H_haldi-bowl.png", {394, 170 - 130}, 9, 1, 1, 255, true},
        {"H_lefe.png", {473, 210 - 130}, 9, 1, 1, 255, true},
        {"MH_Carecter1.png", {389, 640 - 130}, 0, 1, 1, 255, true},
        {"Men_Eb.png", {387, 901 - 130}, 9, 1.3f, 1.3f, -1, true},
        {"MH_haldi.png", {380, 483 - 130}, 0, 1, 1, 0, true},
        {"H_leaf.png", {393, 549}, 16, 1, 1, 255, false},
        {"setting_Menu.png", {60, 130 + 924}, 100, 1, 1, 255, true},
        {"setting_next.png", {708, 130 + 924}, 100, -1, -1, 0, true},
        {"Setting_Camera.png", {100000, 100000}, 100, 1, 1, 255, true},
    };
    return level == 10 ? bride : groom;
}

// A few markers of each array, in the layer's space.
struct MarkerRow {
    // Position in the marker array, 0 to 30. The order matters, since strokeOverMarkers() visits
    // the markers in it.
    int index;
    Vec2 at;
};

const std::vector<MarkerRow>& markerRowsOf(int level) {
    static const std::vector<MarkerRow> bride{{0, {385, 814}},  {7, {316, 492}},  {11, {485, 630}},
                                              {18, {356, 460}}, {23, {435, 451}}, {24, {432, 413}},
                                              {29, {343, 484}}, {30, {366, 268}}};
    static const std::vector<MarkerRow> groom{{0, {345, 719 - 130}},  {7, {255, 542 - 130}},
                                              {12, {183, 473 - 130}}, {19, {170, 390 - 130}},
                                              {24, {606, 380 - 130}}, {29, {548, 485 - 130}},
                                              {30, {544, 350 - 130}}};
    return level == 10 ? bride : groom;
}

TEST_P(HaldiTest, NodesAsBuilt) {
    for (const NodeRow& r : layoutOf(GetParam().level)) {
        SCOPED_TRACE(r.image);
        // Looked up by the picture in use at 2.1 s. The bride's blink changes her picture, so this
        // relies on her eyes being open at that moment.
        eng::Node* n = h_->findByImage(r.image);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->getParent(), scene_);
        EXPECT_EQ(n->getPosition(), r.at);
        EXPECT_EQ(n->getLocalZOrder(), r.z);
        if (r.scaleX >= 0) {
            EXPECT_FLOAT_EQ(n->getScaleX(), r.scaleX);
            EXPECT_FLOAT_EQ(n->getScaleY(), r.scaleY);
        }
        if (r.opacity >= 0) {
            EXPECT_EQ(n->getOpacity(), r.opacity);
        }
        EXPECT_EQ(n->isVisible(), r.visible);
    }
    for (const MarkerRow& r : markerRowsOf(GetParam().level)) {
        SCOPED_TRACE(r.index);
        eng::Sprite* m = scene_->markers().sprites().at(r.index);
        EXPECT_EQ(m->getTexture(), "brush.png");
        EXPECT_EQ(m->getPosition(), r.at);
        EXPECT_EQ(m->getLocalZOrder(), 15);
        EXPECT_EQ(m->getOpacity(), 0);
        EXPECT_EQ(m->getScale(), 1.0f);
    }
    eng::Sprite* brush = scene_->surface().brush();
    EXPECT_EQ(brush->getPosition(), Vec2(100000, 100000));
    EXPECT_EQ(brush->getLocalZOrder(), -100);
    EXPECT_EQ(brush->getScale(), 1.0f);
    // This blend makes a stamp remove snapshot instead of adding colour; with a normal blend the
    // strokes would cover the paste rather than uncover it.
    EXPECT_EQ(brush->getBlendFunc(), eng::kBlendEraser);
    EXPECT_EQ(scene_->surface().target()->getPosition(), Vec2(384, 512));
}

TEST_P(HaldiTest, TheNextButtonPulsesFromTheStart) {
    // Scale 1 to 1.1 over 1 s and back over 1 s, forever, counted from the build.
    eng::Sprite* next = scene_->nextButton();
    struct At {
        double t;
        float scale;
    };
    for (At a : {At{3.0, 1.1f}, At{4.0, 1.0f}, At{4.5, 1.05f}, At{5.0, 1.1f}}) {
        // The times count from the build and SetUp has already used about 2.1 s, so the first step
        // is only some 0.9 s.
        h_->advance(a.t - h_->time());
        // At 4.5 s the button is halfway through its second growth: 1 + 0.1 * 0.5 = 1.05. One
        // frame changes the scale by about 0.0017, so the tolerance covers roughly two frames.
        EXPECT_NEAR(next->getScale(), a.scale, 0.004) << a.t;
    }
    EXPECT_EQ(next->getOpacity(), 0);
}

TEST_P(HaldiTest, TheBowlLeafStartsAStrokeToo) {
    // Sets `finger_` by hand because downOnBowl() aims at the bowl's own centre.
    finger_ = scene_->bowlLeaf()->getPosition();
    h_->down(design(finger_));
    EXPECT_TRUE(scene_->isPainting());
    EXPECT_EQ(scene_->painted()->getOpacity(), 255);
    EXPECT_EQ(clears(), 1);
    EXPECT_EQ(scene_->surface().target()->drawsSinceBegin(), 2);
}

TEST_P(HaldiTest, TouchEndLinesCountFromOne) {
    // Away from the bowl, so no stroke starts: the end of a touch is logged even when nothing was
    // being painted.
    const Vec2 away{150, 700};
    downAt(away);
    up();
    downAt(away);
    h_->cancel(design(finger_));
    std::vector<std::string> ends;
    for (const std::string& l : eng::Log::instance().lines())
        if (l.rfind("touch end ", 0) == 0) ends.push_back(l.substr(0, 13));
    // A lift and a cancel share one counter. The 13 characters kept reach just past the colon,
    // which drops the rest of the line and suits one-digit counts.
    EXPECT_EQ(ends, (std::vector<std::string>{"touch end 1: ", "touch end 2: "}));
}

TEST_P(HaldiTest, ACancelledStrokeIsLostLikeALiftedOne) {
    downOnBowl();
    // Five markers are enough to have something to lose: the cancel must unmark them as well as
    // reset the count.
    ASSERT_FALSE(strokeOverMarkers([&] { return scene_->markerCount() == 5; }));
    h_->cancel(design(finger_));
    EXPECT_EQ(scene_->markerCount(), 0);
    EXPECT_FALSE(scene_->isPainting());
    EXPECT_TRUE(scene_->bowlLeaf()->isVisible());
    EXPECT_FALSE(scene_->handLeaf()->isVisible());
    for (int i = 0; i < 31; ++i)
        EXPECT_FALSE(scene_->markers().isMarked(i)) << i;
}

TEST_P(HaldiTest, TheOpaqueNextButtonBouncesWhenTapped) {
    downOnBowl();
    strokeOverMarkers();
    up();
    eng::Sprite* next = scene_->nextButton();
    h_->tap(mid(next->getWorldBoundingBox()));
    // The bounce is added beside the pulse and does not replace it.
    EXPECT_EQ(next->getNumberOfRunningActions(), 2);  // the pulse and the bounce
    EXPECT_EQ(whichLevel, GetParam().level);
}

TEST_P(HaldiTest, CompletionSoundsInTheScenesOrder) {
    downOnBowl();
    // Taken after the touch down, so that sounds made by starting the stroke stay out of the list.
    const size_t before = h_->sound().calls().size();
    strokeOverMarkers();
    ASSERT_EQ(scene_->markerCount(), 32);
    std::vector<std::string> ops;
    const auto& calls = h_->sound().calls();
    for (size_t i = before; i < calls.size(); ++i) {
        const auto& c = calls[i];
        if (c.op != "effect.play" && c.op != "effect.stop") continue;
        // Any effect other than the sparkle counts as praise. Giving them all one name lets the
        // random ones be removed in one go, leaving an order that is the same on every run.
        bool praise = c.op == "effect.play" && c.file != "sparkle.mp3";
        ops.push_back(praise ? "praise" : c.op == "effect.stop" ? "stop" : c.file);
    }
    // A praise is drawn at random and may be silent.
    std::erase(ops, std::string("praise"));
    if (GetParam().level == 5) {
        // The stop falls between the two sparkles: the groom's first effect is cut before the
        // celebration starts its own sound.
        EXPECT_EQ(ops, (std::vector<std::string>{"sparkle.mp3", "stop", "sparkle.mp3"}));
    } else {
        EXPECT_EQ(ops, std::vector<std::string>{"sparkle.mp3"});
    }
}

// Runs each test once per scene. The scene's name becomes the end of the test's name, so it has to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, HaldiTest, ::testing::Values(kBride, kGroom),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
