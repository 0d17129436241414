// The car decoration: cycling designs on both thumbnails, the rule that both
// a car and a decoration must be chosen, and a single celebration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/media/Sound.h"
#include "host/Harness.h"
#include "scenes/story/CarView.h"
#include "tests/support/Support.h"

namespace {

// Taps are given in world coordinates, so the middle comes from the world box and follows any
// scaling or movement of the parents.
eng::Vec2 centre(const eng::Node* n) {
    eng::Rect r = n->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

// Looks at direct children only; the comparison adds 1 for a matching file and 0 otherwise.
int particles(const eng::Node* layer, const std::string& file) {
    int n = 0;
    for (const eng::Node* c : layer->getChildren())
        if (auto* p = dynamic_cast<const eng::ParticleSystem*>(c)) n += p->getFile() == file;
    return n;
}

class CarViewTest : public ::testing::Test {
  protected:
    // If the scene has no CarView child, car stays null, which is why the tests assert it before
    // using it.
    CarViewTest() : h(options()) {
        for (eng::Node* c : h.scene()->getChildren())
            if (auto* v = dynamic_cast<CarView*>(c)) car = v;
        h.advance(2.1);  // past the touch delay
    }
    static HarnessOptions options() {
        HarnessOptions o;
        o.scene = "CarView";
        return o;
    }
    void tapPanel(int panel) { h.tap(centre(car->thumbnail(panel))); }
    int plays(const std::string& file) const { return testsupport::plays(h.sound(), file); }
    int celebrations() const { return particles(car, "flowerFall_Main1.plist"); }
    int sparkles() const { return particles(car, "ToolCompleteParticle.plist"); }
    // Gives null both when no node shows the image and when the node found is not a Sprite.
    eng::Sprite* next() const {
        return dynamic_cast<eng::Sprite*>(h.findByImage("setting_next.png"));
    }

    Harness h;
    CarView* car = nullptr;
};

struct PanelCase {
    int panel;
    const char* pattern;
    eng::Vec2 sparkleAt;  // layer space
};
// The sparkle's place depends on the panel tapped, not on the design it brings up.
const PanelCase kPanels[] = {
    {CarView::kCarPanel, "Car_UseCar%d.png", {399, 269}},
    {CarView::kDecorationPanel, "Car_Decoration%d.png", {429, 269}},
};

// Keeps the last match in child order. The sparkles share one z-order, so that is the one added
// most recently.
const eng::ParticleSystem* lastParticle(const eng::Node* layer, const std::string& file) {
    const eng::ParticleSystem* last = nullptr;
    for (const eng::Node* c : layer->getChildren())
        if (auto* p = dynamic_cast<const eng::ParticleSystem*>(c); p && p->getFile() == file)
            last = p;
    return last;
}

// The pattern must hold exactly one %d; for example, "Car_UseCar%d.png" with 3 gives
// "Car_UseCar3.png".
std::string design(const char* pattern, int n) {
    char s[64];
    std::snprintf(s, sizeof s, pattern, n);
    return s;
}

}  // namespace

TEST_F(CarViewTest, StartsWithTheCarShownAndTheDecorationHidden) {
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->car()->getTexture(), "Car_UseCar0.png");
    EXPECT_EQ(car->car()->getOpacity(), 255);
    // The hidden decoration already holds design 4, yet the first tap shows design 1: the cycle
    // does not continue from the starting texture.
    EXPECT_EQ(car->decoration()->getTexture(), "Car_Decoration4.png");
    EXPECT_FALSE(car->decoration()->isVisible());
    // The next button waits at full size, transparent, and takes no tap.
    ASSERT_NE(next(), nullptr);
    EXPECT_EQ(next()->getOpacity(), 0);
    EXPECT_EQ(next()->getScale(), 1.0f);
    h.tap(centre(next()));
    // Longer than the 7 s a leave takes, so a leave started by the tap would have changed the
    // scene by now.
    h.advance(8);
    EXPECT_EQ(h.sceneName(), "CarView");
}

TEST_F(CarViewTest, EachThumbnailCyclesFiveDesignsFromTheFirst) {
    ASSERT_NE(car, nullptr);
    for (const auto& c : kPanels) {
        SCOPED_TRACE(c.pattern);
        eng::Sprite* shown = c.panel == CarView::kCarPanel ? car->car() : car->decoration();
        // Eleven taps are two rounds of five and one more: tap 5 gives 4 % 5 + 1 = 5, while taps 6
        // and 11 both give 1.
        for (int tap = 1; tap <= 11; ++tap) {
            // Sparkles from earlier taps are still among the children, so each tap is judged by
            // the increase and not by the total.
            int before = sparkles();
            tapPanel(c.panel);
            int expected = (tap - 1) % CarView::kDesigns + 1;  // the sixth tap shows 1 again
            EXPECT_EQ(shown->getTexture(), design(c.pattern, expected)) << "tap " << tap;
            // Opacity 254 marks a chosen item. The car starts at 255 and stays there until its own
            // panel is tapped.
            EXPECT_EQ(shown->getOpacity(), 254);
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(car->chosenPanel(), c.panel);
            EXPECT_EQ(sparkles(), before + 1);
            const eng::ParticleSystem* sparkle = lastParticle(car, "ToolCompleteParticle.plist");
            ASSERT_NE(sparkle, nullptr);
            EXPECT_EQ(sparkle->getPosition(), c.sparkleAt);
            EXPECT_EQ(sparkle->getLocalZOrder(), 1000);
        }
    }
}

TEST_F(CarViewTest, GirlsWaveWithOneSteadyPauseOfThreeToSixSeconds) {
    ASSERT_NE(car, nullptr);
    // Frame by frame: when "Car_Girls2.png" comes up and how long it stays.
    std::vector<double> starts, shown;
    bool up = false;
    while (h.time() < 20) {
        h.frame();
        bool now = car->girls()->getTexture() == "Car_Girls2.png";
        if (now && !up) starts.push_back(h.time());
        // starts.back() is valid here because up becomes true only in a frame that has just pushed
        // a start.
        if (!now && up) shown.push_back(h.time() - starts.back());
        up = now;
    }
    // A round takes less than 6.3 s, so even three of the longest fit into 18.9 s of the 20.
    ASSERT_GE(starts.size(), 3u);
    const double period = starts[1] - starts[0];
    // A round is 0.3 s of waving plus the pause; the small margin absorbs rounding in the summed
    // frame times.
    EXPECT_GE(period, 0.3 + 3.0 - 1e-3);
    EXPECT_LT(period, 0.3 + 6.0);
    // The pause is drawn once and then repeated, so later rounds must match the first to within a
    // frame and a half.
    for (size_t i = 2; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], period, 1.5 / 60) << "wave " << i;
    for (double s : shown)
        EXPECT_NEAR(s, 0.15, 1.5 / 60);
    // One repeating action drives the wave; a second would mean that rounds are piling up on the
    // sprite.
    EXPECT_EQ(car->girls()->getNumberOfRunningActions(), 1);
}

TEST_F(CarViewTest, DecorationAloneNeverCompletes) {
    ASSERT_NE(car, nullptr);
    // Twelve taps go through the five designs more than twice, so no number of decoration taps can
    // stand in for choosing a car.
    for (int tap = 0; tap < 12; ++tap)
        tapPanel(CarView::kDecorationPanel);
    h.advance(1);
    EXPECT_FALSE(car->done());
    EXPECT_EQ(celebrations(), 0);
    EXPECT_EQ(next()->getOpacity(), 0);
    EXPECT_EQ(next()->getNumberOfRunningActions(), 0);
    // The car on show from the start was never chosen.
    EXPECT_EQ(car->car()->getOpacity(), 255);
    EXPECT_EQ(car->car()->getTexture(), "Car_UseCar0.png");
}

TEST_F(CarViewTest, BothChosenCelebrateOnceAndThumbnailsKeepCycling) {
    ASSERT_NE(car, nullptr);
    tapPanel(CarView::kDecorationPanel);
    EXPECT_FALSE(car->done());
    tapPanel(CarView::kCarPanel);
    EXPECT_TRUE(car->done());
    EXPECT_EQ(celebrations(), 1);
    EXPECT_EQ(plays("sparkle.mp3"), 3);  // two thumbnails and the celebration
    EXPECT_EQ(next()->getOpacity(), 255);
    // The single action is the pulse, which reaches 0.9 after 0.2 s and is back at 1.0 after 0.4
    // s.
    EXPECT_EQ(next()->getNumberOfRunningActions(), 1);
    h.advance(0.2 - 1.0 / 60);  // the tap itself ran one frame
    EXPECT_NEAR(next()->getScale(), 0.9f, 1e-3);
    h.advance(0.2);
    EXPECT_NEAR(next()->getScale(), 1.0f, 1e-3);

    for (int tap = 0; tap < 7; ++tap) {
        // Even counts tap the decoration, four times in all, and odd ones the car, three times.
        // Both stood at design 1, so they end at 5 and 4.
        const int panel = tap % 2 ? CarView::kCarPanel : CarView::kDecorationPanel;
        const int before = sparkles();
        const int beforeSound = plays("sparkle.mp3");
        tapPanel(panel);
        EXPECT_EQ(sparkles(), before + 1);
        EXPECT_EQ(plays("sparkle.mp3"), beforeSound + 1);
    }
    EXPECT_EQ(car->car()->getTexture(), "Car_UseCar4.png");
    EXPECT_EQ(car->decoration()->getTexture(), "Car_Decoration5.png");
    EXPECT_EQ(celebrations(), 1);
}

TEST_F(CarViewTest, NextButtonLeadsToTheBaraat) {
    ASSERT_NE(car, nullptr);
    tapPanel(CarView::kCarPanel);
    tapPanel(CarView::kDecorationPanel);
    h.advance(0.5);
    h.tap(centre(next()));
    EXPECT_EQ(plays("next level.mp3"), 1);
    EXPECT_EQ(plays("buttonup.mp3"), 1);
    // Touch is held off for 2 s: a second tap on next is lost.
    h.advance(1.0);
    h.tap(centre(next()));
    EXPECT_EQ(plays("next level.mp3"), 1);
    // With the 1.0 s above this makes 7.1 s since the first tap, just past the 7 s leave.
    h.advance(6.1);
    EXPECT_EQ(h.sceneName(), "BaratSwagat");
}

TEST_F(CarViewTest, HomeButtonLeadsToTheLevelMap) {
    ASSERT_NE(car, nullptr);
    h.tap(centre(h.findByImage("setting_Menu.png")));
    EXPECT_EQ(plays("buttonup.mp3"), 1);
    h.advance(7.1);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}
