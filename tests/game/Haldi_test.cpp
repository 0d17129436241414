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

namespace {

using eng::Vec2;

struct SceneCase {
    const char* name;
    int level;
    const char* character;
    const char* painted;
    int handLeafZ;
};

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

    Vec2 design(Vec2 layerPoint) const { return scene_->convertToWorldSpace(layerPoint); }
    long draws() const { return scene_->surface().target()->totalDraws(); }
    int clears() const { return scene_->surface().target()->clears(); }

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
        float d = finger_.distance(to);
        int n = std::max(1, static_cast<int>(std::ceil(d / step)));
        Vec2 from = finger_;
        for (int i = 1; i <= n; ++i) {
            finger_ = from + (to - from) * (static_cast<float>(i) / static_cast<float>(n));
            h_->move(design(finger_));
            if (stop && stop()) return false;
        }
        return true;
    }
    // Leads the leaf's tip over every marker in array order.
    bool strokeOverMarkers(const std::function<bool()>& stop = {}) {
        const Vec2 tip = scene_->leafOffset();
        for (eng::Sprite* m : scene_->markers().sprites()) {
            if (!walk(m->getPosition() - tip, 4.0f, stop)) return false;
        }
        // One more short move, so the last stamp box sits on the last marker.
        return walk(finger_ + Vec2{3, 0}, 4.0f, stop);
    }
    void up() { h_->up(design(finger_)); }

    int particles(const std::string& file) const {
        int n = 0;
        for (eng::Node* c : scene_->getChildren())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(c); p && p->getFile() == file) ++n;
        return n;
    }
    int plays(const std::string& file) const {
        int n = 0;
        for (const auto& c : h_->sound().calls())
            if (c.op == "effect.play" && c.file == file) ++n;
        return n;
    }
    bool logged(const std::string& line) const {
        const auto& lines = eng::Log::instance().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::unique_ptr<Harness> h_;
    HaldiScene* scene_ = nullptr;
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
    EXPECT_EQ(scene_->nextButton()->getNumberOfRunningActions(), 1);
    EXPECT_EQ(scene_->markerCount(), 0);
    EXPECT_FALSE(scene_->isPainting());
}

TEST_P(HaldiTest, AStrokeOverAllMarkersCompletes) {
    downOnBowl();
    EXPECT_TRUE(scene_->isPainting());
    EXPECT_EQ(scene_->painted()->getOpacity(), 255);
    EXPECT_EQ(clears(), 1);  // the fresh snapshot
    strokeOverMarkers();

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
    walk(finger_ + Vec2{0, 80}, 4.0f);
    EXPECT_EQ(draws(), drawn);
    up();
    EXPECT_EQ(scene_->markerCount(), 32);
    EXPECT_TRUE(scene_->markers().isMarked(0));
}

TEST_P(HaldiTest, LiftingShortOfTheLastMarkerLosesTheStrokeButKeepsItsPaint) {
    downOnBowl();
    bool stopped = !strokeOverMarkers([&] { return scene_->markerCount() == 30; });
    ASSERT_TRUE(stopped);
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
    EXPECT_EQ(scene_->surface().target()->drawsSinceBegin(), 2);
}

TEST_P(HaldiTest, AStrokeStartedOffTheBowlPaintsNothing) {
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
    long drawn = draws();
    // Moves of 0.8 layer units, right across the first marker.
    walk(scene_->markers().sprites()[0]->getPosition() - scene_->leafOffset(), 0.8f);
    EXPECT_EQ(draws(), drawn);
    EXPECT_EQ(scene_->markerCount(), 0);
    EXPECT_TRUE(scene_->handLeaf()->isVisible());
    EXPECT_FALSE(scene_->bowlLeaf()->isVisible());
    EXPECT_EQ(scene_->surface().brush()->getPosition(), Vec2(100000, 100000));
}

TEST_P(HaldiTest, TheFirstStrokeAfterCompletionCannotCompleteTheNextCan) {
    downOnBowl();
    strokeOverMarkers();
    up();
    ASSERT_EQ(scene_->nextButton()->getOpacity(), 255);
    const int sparkles = plays("sparkle.mp3");

    downOnBowl();  // the fresh snapshot hides all the paste
    EXPECT_EQ(scene_->markerCount(), 32);
    strokeOverMarkers();
    EXPECT_EQ(scene_->markerCount(), 32);
    EXPECT_TRUE(scene_->isPainting());
    EXPECT_EQ(particles("flowerFall_Main1.plist"), 1);
    up();
    EXPECT_EQ(scene_->markerCount(), 0);
    EXPECT_EQ(scene_->nextButton()->getOpacity(), 255);  // stays once shown

    downOnBowl();
    strokeOverMarkers();
    EXPECT_EQ(scene_->markerCount(), 32);
    EXPECT_EQ(particles("flowerFall_Main1.plist"), 2);
    EXPECT_EQ(plays("sparkle.mp3"), 2 * sparkles);
}

TEST_P(HaldiTest, TheNextButtonOnlyLeadsOnOnceOpaque) {
    const Vec2 next = mid(scene_->nextButton()->getWorldBoundingBox());
    h_->tap(next);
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
    t.begin(0, d.convertToUI(b));
    t.setTouchInfo(0, d.convertToUI(a));
    long drawn = draws();
    scene_->drawTexture(&t, {0, 0});
    EXPECT_EQ(draws() - drawn, 4);
    EXPECT_NEAR(scene_->surface().brush()->getPositionX(), 300, 1e-3);
    EXPECT_NEAR(scene_->surface().brush()->getPositionY(), 403, 1e-2);
}

// Lengths in frames of the complete runs in which `shut()` held, watched
// for `frames` frames.
std::vector<int> runsOf(Harness& h, int frames, const std::function<bool()>& shut) {
    std::vector<int> runs;
    int run = 0;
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
    if (GetParam().level == 10) {
        // The bride's picture shows closed eyes for 0.15 s every 3.3 to 6.3 s.
        runs = runsOf(*h_, 7 * 60, [&] { return h_->findByImage("H_Carecter2.png") != nullptr; });
        frames = 9;
    } else {
        // The groom's closed eyes: an overlay above the surface (so never in
        // the snapshot), shown for 0.2 s every 2.2 to 4.2 s.
        eng::Node* eyes = h_->findByImage("Men_Eb.png");
        ASSERT_NE(eyes, nullptr);
        EXPECT_GT(eyes->getLocalZOrder(), scene_->surface().target()->getLocalZOrder());
        EXPECT_FLOAT_EQ(eyes->getScale(), 1.3f);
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
        EXPECT_EQ(plays("sparkle.mp3"), 2);
    } else {
        EXPECT_EQ(effects, std::vector<std::string>{"flowerFall_Main1.plist"});
        EXPECT_EQ(plays("sparkle.mp3"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, HaldiTest, ::testing::Values(kBride, kGroom),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
