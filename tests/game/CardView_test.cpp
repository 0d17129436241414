// The invitation card: the card and strip as built, the strip's pages with
// their dimmed arrows (no wrap-around), each tool cycling its part's designs,
// all six parts completing the scene once, the praise pause that keeps the
// back key off, and a leave that shuts out every later tap.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bridge/BridgeClass.h"
#include "engine/actions/Action.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/media/Sound.h"
#include "frame/SceneRegistry.h"
#include "host/Harness.h"
#include "scenes/story/CardView.h"
#include "tests/support/Support.h"

namespace {

constexpr double kToolBounce = 0.25;  // 0.2 s, and a frame to spare
// Also outlasts the 0.2 s in which a new page's tools grow, so they can be tapped afterwards.
constexpr double kArrowBounce = 0.45;

eng::Vec2 centre(const eng::Node* n) {
    eng::Rect r = n->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

// Part and design both count from 1: part 3 with design 2 is "Card_Use_3_Item_2.png".
std::string design(int part, int n) {
    char s[64];
    std::snprintf(s, sizeof s, "Card_Use_%d_Item_%d.png", part, n);
    return s;
}

class CardViewTest : public ::testing::Test {
  protected:
    // The card is picked out of the scene's children by type; it stays null if none is a CardView.
    CardViewTest() : h(options()) {
        for (eng::Node* c : h.scene()->getChildren())
            if (auto* v = dynamic_cast<CardView*>(c)) card = v;
        h.advance(1.1);  // past the 1-s touch delay
    }
    static HarnessOptions options() {
        HarnessOptions o;
        o.scene = "CardView";
        return o;
    }
    int plays(const std::string& file) { return testsupport::plays(h.sound(), file); }
    int particles(const std::string& file) const {
        int n = 0;
        for (const eng::Node* c : card->getChildren())
            if (auto* p = dynamic_cast<const eng::ParticleSystem*>(c)) n += p->getFile() == file;
        return n;
    }
    int celebrations() const { return particles("flowerFall_Main1.plist"); }
    int sparkles() const { return particles("ToolCompleteParticle.plist"); }
    void page(int p) {
        // Limited to four taps, so a strip that does not move ends in the failed check below and
        // not in an endless loop.
        for (int i = 0; i < 4 && card->strip().page != p; ++i) {
            h.tap(centre(card->strip().page < p ? card->strip().next : card->strip().previous));
            h.advance(kArrowBounce);
        }
        // A fatal assertion leaves only this helper; the calling test goes on after the failure is
        // recorded.
        ASSERT_EQ(card->strip().page, p);
    }
    void useTool(int k) {
        // Each page holds two tools: 1 and 2 give page 0, 3 and 4 give page 1, 5 and 6 give page
        // 2.
        page((k - 1) / 2);
        h.tap(centre(card->tool(k)));
        // Lets the bounce finish, so the next tap meets a tool at rest and at full size.
        h.advance(kToolBounce);
    }

    Harness h;
    CardView* card = nullptr;
};

}  // namespace

TEST_F(CardViewTest, BuildsTheFirstPartAndTheFirstPageOfTools) {
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(h.dump()["missingAssets"], nlohmann::json::array());
    struct Part {
        const char* image;
        eng::Vec2 at;
        int z;
        bool visible;
        float scale;
    };
    // Part 1 is the only one on show at first. Part 2 waits with design 10 loaded, although its
    // first tap brings up design 1.
    const Part parts[] = {
        {"Card_Use_1_Item_1.png", {392, 607}, 1, true, 1},
        {"Card_Use_2_Item_10.png", {387, 607}, 3, false, 1},
        {"Card_Use_3_Item_1.png", {481, 473}, 3, false, 1},
        {"Card_Use_4_Item_1.png", {404, 615}, 3, false, 1.2f},
        {"Card_Use_5_Item_1.png", {402, 829}, 3, false, 1},
        {"Card_Use_6_Item_1.png", {383, 604}, 2, false, 1},
    };
    for (int k = 1; k <= CardView::kParts; ++k) {
        SCOPED_TRACE(k);
        const Part& p = parts[k - 1];
        EXPECT_EQ(card->part(k)->getTexture(), p.image);
        EXPECT_EQ(card->part(k)->getPosition(), p.at);
        EXPECT_EQ(card->part(k)->getLocalZOrder(), p.z);
        EXPECT_EQ(card->part(k)->isVisible(), p.visible);
        EXPECT_FLOAT_EQ(card->part(k)->getScale(), p.scale);
        // Odd tools stand on the left and even ones on the right. The pages share these two
        // places, so scale decides which tools can be tapped.
        EXPECT_EQ(card->tool(k)->getPosition(), k % 2 ? eng::Vec2(213, 70) : eng::Vec2(566, 70));
        // The first page is built at full size; after paging, tools stand at 0.8 until they are
        // tapped.
        EXPECT_FLOAT_EQ(card->tool(k)->getScale(), k <= 2 ? 1.0f : 0.0f);
        // Design 0 means nothing chosen yet, and this holds for part 1 too, although its first
        // design is already visible.
        EXPECT_EQ(card->design(k), 0);
    }
    auto* panel = h.findByImage("down-panel.png");
    EXPECT_EQ(panel->getAnchorPoint(), eng::Vec2(0.5f, 0));
    EXPECT_EQ(panel->getPositionY(), -130);
    EXPECT_EQ(card->strip().previous->getOpacity(), kArrowDimmed);
    EXPECT_TRUE(card->strip().previous->isFlippedX());
    EXPECT_EQ(card->strip().next->getOpacity(), kArrowLit);
    EXPECT_EQ(card->nextButton()->getScale(), 0);
    EXPECT_FLOAT_EQ(card->background()->getScaleY(), 1.27f);
    EXPECT_EQ(card->currentPart(), 0);
}

// Builds its own harness because the fixture's constructor has already waited out the touch delay.
TEST(CardViewStart, TouchesBeforeOneSecondAreLost) {
    HarnessOptions o;
    o.scene = "CardView";
    Harness h(o);
    CardView* card = nullptr;
    for (eng::Node* c : h.scene()->getChildren())
        if (auto* v = dynamic_cast<CardView*>(c)) card = v;
    ASSERT_NE(card, nullptr);
    h.advance(0.9);
    h.tap(centre(card->tool(1)));
    EXPECT_EQ(card->design(1), 0);
    h.advance(0.2);
    h.tap(centre(card->tool(1)));
    EXPECT_EQ(card->design(1), 1);
}

TEST_F(CardViewTest, StripPagesStopAtBothEnds) {
    struct Page {
        int page;
        std::vector<int> tools;
    };
    const Page pages[] = {{0, {1, 2}}, {1, {3, 4}}, {2, {5, 6}}};
    // Checks all six tools, not just the page's own two, so a tool left over from the previous
    // page is caught. It suits only pages reached by an arrow, because the page as built shows its
    // tools at 1.0.
    auto expectPage = [&](const Page& p) {
        SCOPED_TRACE(testing::Message() << "page " << p.page);
        EXPECT_EQ(card->strip().page, p.page);
        for (int k = 1; k <= CardView::kParts; ++k) {
            const bool on = k == p.tools[0] || k == p.tools[1];
            // Paged-in tools stand at 0.8.
            EXPECT_FLOAT_EQ(card->tool(k)->getScale(), on ? 0.8f : 0.0f) << "tool " << k;
        }
        EXPECT_EQ(card->strip().previous->getOpacity(), p.page == 0 ? kArrowDimmed : kArrowLit);
        EXPECT_EQ(card->strip().next->getOpacity(), p.page == 2 ? kArrowDimmed : kArrowLit);
    };
    // The dimmed previous arrow at page 0 takes no tap.
    h.tap(centre(card->strip().previous));
    h.advance(kArrowBounce);
    EXPECT_EQ(card->strip().page, 0);
    // The missing sound shows that the tap was refused outright, not accepted and then held at the
    // first page.
    EXPECT_EQ(plays("buttonup.mp3"), 0);
    for (int p = 1; p <= 2; ++p) {
        h.tap(centre(card->strip().next));
        h.advance(kArrowBounce);
        expectPage(pages[p]);
    }
    h.tap(centre(card->strip().next));
    h.advance(kArrowBounce);
    expectPage(pages[2]);  // no wrap-around
    // Going back ends at page 0, where the tools now stand at 0.8 and not at the 1.0 they were
    // built with.
    for (int p = 1; p >= 0; --p) {
        h.tap(centre(card->strip().previous));
        h.advance(kArrowBounce);
        expectPage(pages[p]);
    }
    // A tool's first tap bounces it back to full size.
    h.tap(centre(card->tool(2)));
    h.advance(kToolBounce);
    EXPECT_FLOAT_EQ(card->tool(2)->getScale(), 1.0f);
}

TEST_F(CardViewTest, EachToolCyclesItsPartsDesignsFromTheFirst) {
    struct Case {
        int part;
        int taps;
    };
    // The tap counts are meant to run past the last design. A part with ten designs, for instance,
    // shows 10 % 10 + 1 = 1 again on tap 11.
    const Case cases[] = {{1, 11}, {2, 11}, {3, 11}, {4, 7}, {5, 11}, {6, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part);
        for (int t = 1; t <= c.taps; ++t) {
            // Counted before useTool(), which may tap an arrow first; the tool's tap must account
            // for the one new sparkle.
            const int before = sparkles();
            useTool(c.part);
            const int expected = (t - 1) % CardView::designs(c.part) + 1;
            EXPECT_EQ(card->design(c.part), expected) << "tap " << t;
            EXPECT_EQ(card->part(c.part)->getTexture(), design(c.part, expected));
            EXPECT_TRUE(card->part(c.part)->isVisible());
            EXPECT_EQ(card->currentPart(), c.part);
            EXPECT_EQ(sparkles(), before + 1);
        }
    }
}

TEST_F(CardViewTest, AllSixPartsCompleteTheCardOnce) {
    // Five of the six parts, one short of completion.
    for (int k = 1; k <= 5; ++k)
        useTool(k);
    EXPECT_FALSE(card->done());
    EXPECT_EQ(celebrations(), 0);
    // Still scale 0, so nowhere to tap.
    h.tap(card->convertToWorldSpace(card->nextButton()->getPosition()));
    // Outlasts the 7 s leave, so a leave started by that tap would show as a changed scene.
    h.advance(7.5);
    EXPECT_EQ(h.sceneName(), "CardView");
    EXPECT_EQ(plays("next level.mp3"), 0);
    // Tools tapped again do not count twice.
    useTool(5);
    EXPECT_FALSE(card->done());

    useTool(6);
    EXPECT_TRUE(card->done());
    EXPECT_EQ(celebrations(), 1);
    // Each sparkle sits on its part.
    std::vector<eng::Vec2> sparkleAt;
    for (const eng::Node* c : card->getChildren())
        if (auto* p = dynamic_cast<const eng::ParticleSystem*>(c))
            if (p->getFile() == "ToolCompleteParticle.plist") sparkleAt.push_back(p->getPosition());
    // Parts 1 to 5 give five sparkles, the repeated part 5 a sixth and part 6 the seventh. They
    // are listed in the order of the taps, so index 3 belongs to part 4 and index 6 to part 6.
    ASSERT_EQ(sparkleAt.size(), 7u);
    EXPECT_EQ(sparkleAt[6], card->part(6)->getPosition());
    EXPECT_EQ(sparkleAt[3], card->part(4)->getPosition());

    // The standard pulse: 0.9 and 1.0, 0.2 s each.
    eng::Sprite* next = card->nextButton();
    EXPECT_EQ(next->getNumberOfRunningActions(), 1);
    // The pulse began with the tap of tool 6 and has run for one frame and the 0.25 s bounce. This
    // adds what is missing to 0.4 s, the end of its first round.
    h.advance(0.2 - kToolBounce + 0.2 - 1.0 / 60);
    EXPECT_NEAR(next->getScale(), 1.0f, 0.02f);

    // The card is already done here, so these taps must change designs without celebrating again.
    useTool(6);
    useTool(1);
    EXPECT_EQ(celebrations(), 1);

    h.tap(centre(next));
    EXPECT_EQ(plays("next level.mp3"), 1);
    // The home button's opacity drops to 254 when a leave begins, even when the next button
    // started it.
    EXPECT_EQ(card->homeButton()->getOpacity(), 254);
    h.advance(7.1);
    // Falls back to the level map when the registry has no "MenSpa" scene, so the test holds in
    // either case.
    EXPECT_EQ(h.sceneName(), hasScene("MenSpa") ? "MenSpa" : "LevelScreen");
}

TEST_F(CardViewTest, PraisePauseKeepsTheBackKeyOff) {
    useTool(1);
    // The praise pause is an action on the background, so the count of its running actions tells
    // whether the pause is on.
    ASSERT_EQ(card->background()->getNumberOfRunningActions(), 1);
    // The pause is not renewed while it runs.
    useTool(2);
    EXPECT_EQ(card->background()->getNumberOfRunningActions(), 1);
    h.keyBack();
    // Longer than the longest pause, 3 + 5 = 8 s, and than the 9.1 s allowed for the working back
    // key below. Had the first key press been kept for later or obeyed, it would show here.
    h.advance(9.5);
    EXPECT_EQ(h.sceneName(), "CardView");
    EXPECT_EQ(card->background()->getNumberOfRunningActions(), 0);
    h.keyBack();
    h.advance(9.1);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}

TEST_F(CardViewTest, AfterTheHomeTapNothingReacts) {
    // Ends on the last page, where tool 6 is on show and the previous arrow is lit, so the taps
    // below would have an effect if the card still took them.
    for (int k = 1; k <= CardView::kParts; ++k)
        useTool(k);
    ASSERT_TRUE(card->done());
    h.advance(0.5);
    h.tap(centre(card->homeButton()));
    EXPECT_EQ(card->homeButton()->getOpacity(), 254);
    const int designNow = card->design(1);
    h.advance(0.5);
    h.tap(centre(card->tool(6)));
    h.tap(centre(card->strip().previous));
    h.tap(centre(card->nextButton()));
    h.tap(centre(card->homeButton()));
    // One tap was counted before the leave; another would have moved part 6 to design 2.
    EXPECT_EQ(card->design(6), 1);
    EXPECT_EQ(card->design(1), designNow);
    EXPECT_EQ(card->strip().page, 2);
    EXPECT_EQ(plays("next level.mp3"), 0);
    // Together with the 0.5 s above this is 7.1 s from the first home tap, so the later taps must
    // not have restarted the leave.
    h.advance(6.6);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    int interstitials = 0;
    for (const auto& c : BridgeClass::calls())
        interstitials += c.method == "ShowInterstitialAd";
    // The home button was tapped twice, but the advertisement may be asked for only once.
    EXPECT_EQ(interstitials, 1);
}

// Each tap that finds the background idle draws the pause (3 + r mod 6 s),
// then the praise of that pause, then the praise of the sparkle; a tap while
// the pause runs draws only the sparkle's praise.
TEST_F(CardViewTest, PraisePauseAndPraisesDrawInTurn) {
    static const char* const kPraise[] = {"fantastic.mp3", "Good Job.mp3",   "Nice.mp3",
                                          "Osm.mp3",       "verry good.mp3", "well done.mp3"};
    struct Round {
        int tool;
        bool pauses;
    };
    // Tools 1 and 2 are both on the first page, so no arrow tap comes between the rounds to add
    // sounds of its own.
    const Round rounds[] = {{1, true}, {2, false}, {1, false}, {2, true}, {1, false}, {2, true}};
    double pauseEnds = 0;
    for (const Round& r : rounds) {
        SCOPED_TRACE(testing::Message() << "tool " << r.tool << " pauses " << r.pauses);
        if (r.pauses && pauseEnds > 0) {
            // The pause lasts what its draw said, to the frame.
            h.advance(pauseEnds - h.time() - 2.0 / 60);
            EXPECT_EQ(card->background()->getNumberOfRunningActions(), 1);
            h.advance(3.0 / 60);
        }
        ASSERT_EQ(card->background()->getNumberOfRunningActions(), r.pauses ? 0 : 1);
        // A copy of the game's generator: drawing from it foretells the numbers without using them
        // up. It has to be taken before the tap, which draws from the real one.
        eng::Random ahead = eng::Random::instance();
        // Marks the end of the sound log, so that the loop below collects only what this tap adds.
        const size_t from = h.sound().calls().size();
        h.tap(centre(card->tool(r.tool)));
        std::vector<std::string> expected = {"buttonup.mp3"};
        auto praise = [&] {
            // Draws 0 to 5 after the modulo name a praise and 6 to 9 stay silent: 23 gives 3,
            // "Osm.mp3", while 27 gives 7 and no sound. The number is used up either way.
            const uint32_t p = ahead.next() % 10;
            if (p < 6) expected.push_back(kPraise[p]);
        };
        if (r.pauses) {
            // Begun at the touch, a frame before the tap returned.
            pauseEnds = h.time() - 1.0 / 60 + 3.0 + static_cast<double>(ahead.next() % 6);
            praise();
        }
        expected.push_back("sparkle.mp3");
        praise();
        std::vector<std::string> played;
        for (size_t i = from; i < h.sound().calls().size(); ++i)
            if (h.sound().calls()[i].op == "effect.play")
                played.push_back(h.sound().calls()[i].file);
        EXPECT_EQ(played, expected);
        // Equal counts also catch an extra draw that made no sound and so would not show in the
        // list.
        EXPECT_EQ(eng::Random::instance().draws(), ahead.draws());
        // Rounds are only about 0.25 s apart, so the taps expected to fall inside a pause do so
        // even when it is the shortest, 3 s.
        h.advance(kToolBounce);
    }
}

// A tapped tool dips to 0.8 and comes back to 1.0, 0.1 s each way; a page's
// tools grow to 0.8 in 0.2 s and take no tap while they grow.
TEST_F(CardViewTest, ToolBounceAndPageGrowth) {
    h.tap(centre(card->tool(1)));
    EXPECT_EQ(card->tool(1)->getNumberOfRunningActions(), 1);
    // Reaches 0.1 s from the tap, the lowest point of the bounce.
    h.advance(0.1 - 1.0 / 60);  // the tap ran a frame of its own
    EXPECT_NEAR(card->tool(1)->getScale(), 0.8f, 0.01f);
    h.advance(0.1);
    EXPECT_NEAR(card->tool(1)->getScale(), 1.0f, 0.01f);
    EXPECT_EQ(card->tool(1)->getNumberOfRunningActions(), 0);

    h.tap(centre(card->strip().next));
    EXPECT_EQ(card->strip().next->getNumberOfRunningActions(), 1);  // its bounce
    EXPECT_EQ(card->tool(3)->getNumberOfRunningActions(), 1);
    // Half of the 0.2 s growth: the tool already has a size and a box to tap, yet it must refuse
    // the tap.
    h.advance(0.1 - 1.0 / 60);
    h.tap(centre(card->tool(3)));
    EXPECT_EQ(card->design(3), 0);
    // With the refused tap's own frame, the growth is now just past its 0.2 s.
    h.advance(0.1);
    EXPECT_FLOAT_EQ(card->tool(3)->getScale(), 0.8f);
    EXPECT_EQ(card->tool(3)->getNumberOfRunningActions(), 0);
    h.tap(centre(card->tool(3)));
    EXPECT_EQ(card->design(3), 1);
}

// The two ways out: the home button bounces and sounds its tap; the next
// button sounds "next level.mp3" and the tap but does not bounce (it keeps
// only its pulse), and the leave runs on the home button either way.
TEST(CardViewLeave, HomeAndNextTapsSoundAndBounce) {
    struct Case {
        bool next;
        std::vector<std::string> sounds;
        int homeActions;
        int nextActions;
    };
    // After a home tap the home button runs its bounce and the leave, two actions. After a next
    // tap it runs the leave alone, while the next button keeps its pulse.
    const Case cases[] = {
        {false, {"buttonup.mp3"}, 2, 0},
        {true, {"next level.mp3", "buttonup.mp3"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next ? "next" : "home");
        // Each case needs a fresh scene, since the first one ends with a leave under way.
        HarnessOptions o;
        o.scene = "CardView";
        Harness h(o);
        CardView* v = nullptr;
        for (eng::Node* n : h.scene()->getChildren())
            if (auto* x = dynamic_cast<CardView*>(n)) v = x;
        ASSERT_NE(v, nullptr);
        h.advance(1.1);
        if (c.next) {
            for (int k = 1; k <= CardView::kParts; ++k) {
                // Tools 3 and 5 are the first of their pages, so the arrow is tapped just before
                // them.
                if (k > 1 && k % 2) {
                    h.tap(centre(v->strip().next));
                    h.advance(kArrowBounce);
                }
                h.tap(centre(v->tool(k)));
                h.advance(kToolBounce);
            }
            ASSERT_TRUE(v->done());
            h.advance(0.3);
        }
        // The taps that completed the card have filled the log already, so the comparison starts
        // from here.
        const size_t from = h.sound().calls().size();
        h.tap(centre(c.next ? v->nextButton() : v->homeButton()));
        std::vector<std::string> played;
        for (size_t i = from; i < h.sound().calls().size(); ++i)
            if (h.sound().calls()[i].op == "effect.play")
                played.push_back(h.sound().calls()[i].file);
        EXPECT_EQ(played, c.sounds);
        EXPECT_EQ(v->homeButton()->getOpacity(), 254);
        EXPECT_EQ(v->homeButton()->getNumberOfRunningActions(), c.homeActions);
        EXPECT_EQ(v->nextButton()->getNumberOfRunningActions(), c.nextActions);
    }
}

TEST(CardViewLandscape, StripAndButtonsFollowTheOrientation) {
    struct Case {
        eng::Size window;
        float panelX;
        eng::Vec2 home;
        eng::Vec2 next;
    };
    // The panel is centred on the width, the buttons sit 30 above the window's height and the next
    // button 60 in from the right edge: at 1024 by 768 that gives 512, 798 and 964.
    const Case cases[] = {
        {{768, 1024}, 384, {60, 1054}, {708, 1054}},
        {{1024, 768}, 512, {60, 798}, {964, 798}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panelX);
        HarnessOptions o;
        o.scene = "CardView";
        o.window = c.window;
        Harness h(o);
        CardView* card = nullptr;
        for (eng::Node* n : h.scene()->getChildren())
            if (auto* v = dynamic_cast<CardView*>(n)) card = v;
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(h.findByImage("down-panel.png")->getPosition(), eng::Vec2(c.panelX, -130));
        EXPECT_EQ(card->homeButton()->getPosition(), c.home);
        EXPECT_EQ(card->homeButton()->getLocalZOrder(), 100);
        EXPECT_EQ(card->nextButton()->getPosition(), c.next);
        EXPECT_EQ(card->nextButton()->getLocalZOrder(), 100);
        // Positions in the strip do not depend on the orientation.
        EXPECT_EQ(card->strip().previous->getPosition(), eng::Vec2(63, 60));
        EXPECT_EQ(card->strip().next->getPosition(), eng::Vec2(701, 60));
        // The second argument tells apart the two nodes that share this image; 0 is the left
        // thumbnail and 1 the right, mirrored one.
        EXPECT_EQ(h.findByImage("Card_Thumb.png", 0)->getPosition(), eng::Vec2(219, 0));
        EXPECT_EQ(h.findByImage("Card_Thumb.png", 1)->getPosition(), eng::Vec2(555, 0));
        EXPECT_TRUE(static_cast<eng::Sprite*>(h.findByImage("Card_Thumb.png", 1))->isFlippedX());
        // The background is centred in the window, so its coordinates swap with the orientation.
        EXPECT_EQ(card->background()->getPosition(),
                  c.window.width > c.window.height ? eng::Vec2(512, 384) : eng::Vec2(384, 512));
    }
}
