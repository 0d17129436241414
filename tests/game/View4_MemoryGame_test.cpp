// The ring memory game, played through the headless harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "host/Harness.h"
#include "scenes/story/View4_MemoryGame.h"
#include "tests/support/Support.h"

namespace {

constexpr int kCards = View4_MemoryGame::kCards;

// The card with the same ring.
int partner(int card) {
    return card <= kCards / 2 ? card + kCards / 2 : card - kCards / 2;
}

eng::Vec2 centre(const eng::Node* n) {
    eng::Rect r = n->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

int countEffect(Harness& h, const std::string& file) {
    return testsupport::plays(h.sound(), file);
}

struct MemoryGame : ::testing::Test {
    void start(uint32_t seed = 1) {
        HarnessOptions o;
        o.scene = "View4_MemoryGame";
        o.seed = seed;
        h.reset();  // one harness at a time: each resets the director
        h = std::make_unique<Harness>(o);
        game = find();
        ASSERT_NE(game, nullptr);
    }
    View4_MemoryGame* find() const {
        eng::Scene* s = h->scene();
        if (!s) return nullptr;
        for (eng::Node* c : s->getChildren())
            if (auto* g = dynamic_cast<View4_MemoryGame*>(c)) return g;
        return nullptr;
    }
    // From the start to the moment touch is live (6 s).
    void startPlaying(uint32_t seed = 1) {
        start(seed);
        h->advance(6.1);
    }
    void tapCard(int card) { h->tap(centre(game->box(card))); }
    bool open(int card) const {
        return game->box(card)->getScaleX() > 0.99f && game->box(card)->getOpacity() == 254;
    }
    bool closed(int card) const {
        const eng::Sprite* b = game->box(card);
        return b->getScaleX() < -0.99f && b->getOpacity() == 255 &&
               game->ring(card)->getScale() == 0 && b->getNumberOfRunningActions() == 0;
    }
    // Opens a pair and waits until the turn is judged and input is back.
    void playPair(int a, int b) {
        tapCard(a);
        h->advance(0.5);
        tapCard(b);
        h->advance(2.5);
    }
    static bool interstitialShown() {
        const auto& calls = BridgeClass::calls();
        return std::any_of(calls.begin(), calls.end(),
                           [](const HostCall& c) { return c.method == "ShowInterstitialAd"; });
    }
    bool touchLive() const { return game->touchListener() && game->touchListener()->isEnabled(); }
    eng::Sprite* background() const {
        return dynamic_cast<eng::Sprite*>(h->findByImage("RMV_BG.png"));
    }

    std::unique_ptr<Harness> h;
    View4_MemoryGame* game = nullptr;
};

TEST_F(MemoryGame, BuildsTheBoardAndDealsEveryBoxToItsOwnSlot) {
    start();
    EXPECT_EQ(whichLevel, 1);
    auto j = h->dump();
    EXPECT_EQ(j["scene"], "View4_MemoryGame");
    // No next button in this scene; the home button at its own place.
    EXPECT_EQ(h->findByImage("setting_next.png"), nullptr);
    auto* home = h->findByImage("setting_Menu.png");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getPosition(), (eng::Vec2{48, 130 + 869}));
    EXPECT_FLOAT_EQ(background()->getScaleY(), 1.27f);
    auto* panel = h->findByImage("RMV_Panel.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), (eng::Vec2{389, 517}));

    const float xs[] = {141, 307, 473, 639};
    const float ys[] = {774, 600, 426, 252};
    std::set<std::pair<float, float>> slots;
    std::multiset<int> tags;
    for (int k = 1; k <= kCards; ++k) {
        eng::Sprite* b = game->box(k);
        eng::Vec2 p = b->getPosition();
        EXPECT_EQ(p, game->cardPosition(k));
        slots.insert({p.x, p.y});
        EXPECT_NE(std::find(std::begin(xs), std::end(xs), p.x), std::end(xs)) << k;
        EXPECT_NE(std::find(std::begin(ys), std::end(ys), p.y), std::end(ys)) << k;
        EXPECT_EQ(b->getTag(), 500 + View4_MemoryGame::ringNumber(k));
        tags.insert(b->getTag());
        EXPECT_EQ(b->getLocalZOrder(), 3);
        EXPECT_EQ(b->getScale(), 0) << "boxes pop in from nothing";
        EXPECT_EQ(dynamic_cast<eng::Sprite*>(game->ring(k))->getTexture(),
                  "RMV_Ring" + std::to_string(View4_MemoryGame::ringNumber(k)) + ".png");
        // The ring in front, the border behind, both at the box's centre.
        eng::Size size = b->getContentSize();
        eng::Vec2 mid{size.width / 2, size.height / 2};
        ASSERT_EQ(b->getChildren().size(), 2u) << k;
        for (eng::Node* c : b->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(c);
            ASSERT_NE(s, nullptr) << k;
            EXPECT_EQ(s->getPosition(), mid) << k;
            if (s == game->ring(k)) {
                EXPECT_EQ(s->getLocalZOrder(), 3) << k;
                EXPECT_EQ(s->getScale(), 1.0f) << k;
                continue;
            }
            EXPECT_EQ(s->getTexture(), "RMV_Box.png") << k;
            EXPECT_EQ(s->getLocalZOrder(), -3) << k;
            EXPECT_FLOAT_EQ(s->getScaleX(), 1.1f) << k;
            EXPECT_FLOAT_EQ(s->getScaleY(), 1.1f) << k;
        }
    }
    EXPECT_EQ(slots.size(), 16u);
    for (int t = 501; t <= 508; ++t)
        EXPECT_EQ(tags.count(t), 2u) << t;

    // The slot order names the card standing in each slot, row by row.
    for (int i = 0; i < kCards; ++i)
        EXPECT_EQ(game->cardPosition(game->slotOrder()[i]), (eng::Vec2{xs[i % 4], ys[i / 4]}));
    int dealLines = 0;
    for (const auto& l : eng::Log::instance().lines())
        if (l.rfind("Random NO ", 0) == 0) ++dealLines;
    EXPECT_EQ(dealLines, 16);

    // After the pop-in every ring is in view until the boxes close at 5 s.
    h->advance(4.9);
    for (int k = 1; k <= kCards; ++k) {
        EXPECT_FLOAT_EQ(game->box(k)->getScaleX(), 1.0f);
        EXPECT_EQ(game->ring(k)->getScale(), 1.0f);
    }
    // At 5 s every box turns, and each turn shrinks every ring.
    h->advance(0.15);
    for (int k = 1; k <= kCards; ++k) {
        EXPECT_GT(game->box(k)->getScaleX(), 0.0f) << k;
        EXPECT_LT(game->box(k)->getScaleX(), 1.0f) << k;
        EXPECT_LT(game->ring(k)->getScale(), 1.0f) << k;
        EXPECT_EQ(game->ring(k)->getNumberOfRunningActions(), kCards) << k;
    }
    h->advance(0.45);
    for (int k = 1; k <= kCards; ++k)
        EXPECT_TRUE(closed(k)) << k;
}

TEST_F(MemoryGame, BoxesPopInOneAfterAnother) {
    start();
    // Box k waits k x 0.02 s before it grows: at 0.1 s the first four grow,
    // the earliest furthest along, and the rest have not started.
    h->advance(0.1);
    for (int k = 1; k <= kCards; ++k) {
        float s = game->box(k)->getScaleX();
        if (k <= 4) {
            EXPECT_GT(s, 0.0f) << k;
            if (k > 1) {
                EXPECT_LT(s, game->box(k - 1)->getScaleX()) << k;
            }
        } else if (k >= 6) {
            EXPECT_EQ(s, 0.0f) << k;
        }
    }
    // The last box starts at 0.32 s and settles a second later.
    h->advance(1.25);
    for (int k = 1; k <= kCards; ++k) {
        EXPECT_FLOAT_EQ(game->box(k)->getScaleX(), 1.0f) << k;
        EXPECT_EQ(game->box(k)->getNumberOfRunningActions(), 0) << k;
    }
}

TEST_F(MemoryGame, TheSeedDecidesTheDeal) {
    auto deal = [&](uint32_t seed) {
        start(seed);
        return game->slotOrder();
    };
    auto one = deal(1);
    EXPECT_EQ(deal(1), one);
    auto two = deal(2);
    auto three = deal(3);
    EXPECT_NE(one, two);
    EXPECT_NE(two, three);
    EXPECT_NE(one, three);
    for (const auto& d : {one, two, three}) {
        auto sorted = d;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < kCards; ++i)
            EXPECT_EQ(sorted[i], i + 1);
    }
}

TEST_F(MemoryGame, TapsBeforeTouchStartsAreLost) {
    start();
    h->advance(5.9);  // closed and idle, but input starts at 6 s
    ASSERT_TRUE(closed(1));
    tapCard(1);
    h->tap(centre(h->findByImage("setting_Menu.png")));
    h->advance(0.5);
    EXPECT_TRUE(closed(1));
    EXPECT_EQ(game->firstTap(), 0);
    EXPECT_EQ(game->getChildByTag(1), nullptr) << "no loading overlay";
    EXPECT_EQ(countEffect(*h, "buttonup.mp3"), 0);
}

TEST_F(MemoryGame, SolvingEveryPairMovesOnToTheRingExchange) {
    startPlaying();
    for (int k = 1; k <= kCards / 2; ++k) {
        // The pair is found by its position on the board, as a player would.
        tapCard(k);
        h->advance(0.5);
        EXPECT_TRUE(open(k));
        tapCard(partner(k));
        h->advance(0.5);
        EXPECT_TRUE(open(partner(k)));
        EXPECT_EQ(game->pairsFound(), k);
        if (k < kCards / 2) {
            h->advance(2.0);
            EXPECT_EQ(game->box(k)->getScale(), 0);
            EXPECT_EQ(game->box(partner(k))->getScale(), 0);
            EXPECT_EQ(game->box(k)->getOpacity(), 254) << "a found pair stays marked";
            EXPECT_TRUE(touchLive());
        }
    }
    EXPECT_EQ(countEffect(*h, "sparkle.mp3"), 2 * 8);
    // The last pair vanishes, the celebration falls, and the scene moves on.
    h->advance(1.0);
    EXPECT_EQ(countEffect(*h, "sparkle.mp3"), 2 * 8 + 1);
    bool flowerFall = false;
    for (eng::Node* c : game->getChildren())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(c))
            flowerFall |= p->getFile() == "flowerFall_Main1.plist";
    EXPECT_TRUE(flowerFall);
    EXPECT_EQ(h->sceneName(), "View4_MemoryGame");
    h->advance(0.6);
    EXPECT_TRUE(eng::Director::instance().isInTransition());
    EXPECT_EQ(h->sceneName(), "RingExchange");
    h->advance(1.1);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_EQ(sceneClassName(eng::Director::instance().getRunningScene()), "RingExchange");
    EXPECT_EQ(whichLevel, 1);
}

TEST_F(MemoryGame, AQuickSecondTapIsJudgedOnce) {
    // The second box is tapped while the first is still turning over.
    for (bool match : {true, false}) {
        startPlaying();
        int second = match ? partner(1) : 2;
        tapCard(1);
        h->advance(0.1);
        tapCard(second);
        EXPECT_EQ(game->secondTap(), second);
        h->advance(0.35);  // the first box is open, the second still turning
        EXPECT_GT(game->box(second)->getNumberOfRunningActions(), 0);
        EXPECT_LT(game->box(second)->getScaleX(), 0.99f) << match;
        // The first box's turn has ended with both taps set: it judged the pair.
        EXPECT_NE(background()->getNumberOfRunningActions(), 0) << match;
        EXPECT_EQ(countEffect(*h, "sparkle.mp3"), match ? 2 : 0) << match;
        for (int k : {1, second})
            EXPECT_EQ(game->box(k)->getOpacity(), match ? 254 : 255) << k << match;
        h->advance(2.6);
        EXPECT_EQ(game->pairsFound(), match ? 1 : 0) << match;
        EXPECT_EQ(countEffect(*h, "sparkle.mp3"), match ? 2 : 0) << match;
        for (int k : {1, second}) {
            if (match) {
                EXPECT_EQ(game->box(k)->getScale(), 0) << k;
            } else {
                EXPECT_TRUE(closed(k)) << k;
            }
        }
        EXPECT_TRUE(touchLive()) << match;
    }
}

TEST_F(MemoryGame, AMismatchTurnsBothBoxesBack) {
    startPlaying();
    ASSERT_NE(game->box(1)->getTag(), game->box(2)->getTag());
    tapCard(1);
    h->advance(0.5);
    tapCard(2);
    h->advance(0.45);  // the second box has opened and turns straight back
    for (int k : {1, 2}) {
        EXPECT_EQ(game->box(k)->getOpacity(), 255) << k;
        EXPECT_GT(game->box(k)->getNumberOfRunningActions(), 0) << k;
    }
    h->advance(0.5);
    EXPECT_EQ(game->firstTap(), 0);
    EXPECT_EQ(game->secondTap(), 0);
    for (int k : {1, 2})
        EXPECT_TRUE(closed(k)) << k;
    EXPECT_EQ(game->pairsFound(), 0);
    EXPECT_EQ(countEffect(*h, "sparkle.mp3"), 0);

    // Input returns about a second after the turn was judged.
    EXPECT_FALSE(touchLive());
    h->advance(1.0);
    EXPECT_TRUE(touchLive());
    tapCard(1);
    h->advance(0.5);
    EXPECT_TRUE(open(1));
}

TEST_F(MemoryGame, InputComesBackWithinFourSecondsWhateverTheTurnDoes) {
    startPlaying();
    ASSERT_NE(game->box(1)->getTag(), game->box(2)->getTag());
    tapCard(1);
    h->advance(0.5);
    tapCard(2);
    h->advance(0.45);  // judged about 0.05 s ago
    ASSERT_FALSE(touchLive());
    ASSERT_TRUE(game->isScheduled("EnableTouch"));
    // The turn never ends: its own re-enable is never scheduled.
    game->box(2)->stopAllActions();
    h->advance(3.8);
    EXPECT_FALSE(touchLive());
    h->advance(0.2);
    EXPECT_TRUE(touchLive());
}

TEST_F(MemoryGame, OpenTurningAndExtraBoxesIgnoreTaps) {
    startPlaying();
    int taps = countEffect(*h, "buttonup.mp3");
    tapCard(3);
    tapCard(3);  // still turning
    h->advance(0.5);
    tapCard(3);  // open
    EXPECT_EQ(countEffect(*h, "buttonup.mp3"), taps + 1);
    EXPECT_EQ(game->firstTap(), 3);
    EXPECT_EQ(game->secondTap(), 0);

    // With two boxes open and not yet judged, a third stays shut.
    tapCard(4);
    tapCard(12);
    EXPECT_EQ(game->secondTap(), 4);
    h->advance(0.2);
    EXPECT_LT(game->box(12)->getScaleX(), -0.99f);
    EXPECT_EQ(game->box(12)->getOpacity(), 255);
}

TEST_F(MemoryGame, TheBusyBoardIgnoresEveryTapIncludingHome) {
    startPlaying();
    tapCard(1);
    h->advance(0.5);
    tapCard(partner(1));
    h->advance(0.45);  // judged: the pair holds for a second
    ASSERT_EQ(background()->getNumberOfRunningActions(), 1);
    // Even with the listener forced on, the board takes nothing while busy.
    for (bool forced : {false, true}) {
        if (forced) game->EnableTouch();
        int taps = countEffect(*h, "buttonup.mp3");
        tapCard(2);
        h->tap(centre(h->findByImage("setting_Menu.png")));
        EXPECT_EQ(countEffect(*h, "buttonup.mp3"), taps) << forced;
        EXPECT_EQ(game->getChildByTag(1), nullptr) << "no loading overlay";
        EXPECT_EQ(game->firstTap(), 1);
    }
    h->advance(2.5);
    EXPECT_EQ(background()->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(closed(2));
    EXPECT_EQ(game->pairsFound(), 1);
}

TEST_F(MemoryGame, HomeLeavesForTheMapAndBlocksTouchBriefly) {
    startPlaying();
    BridgeClass::clearCalls();
    h->tap(centre(h->findByImage("setting_Menu.png")));
    EXPECT_EQ(countEffect(*h, "buttonup.mp3"), 1);
    EXPECT_NE(game->getChildByTag(1), nullptr) << "loading overlay";
    EXPECT_FALSE(touchLive());
    tapCard(1);
    EXPECT_EQ(game->firstTap(), 0);
    h->advance(0.5);
    EXPECT_TRUE(touchLive());
    tapCard(1);
    EXPECT_EQ(game->firstTap(), 1);

    h->advance(6.6);
    EXPECT_TRUE(interstitialShown());
    EXPECT_EQ(h->sceneName(), "LevelScreen");
}

TEST_F(MemoryGame, BackKeyDuringATurnStillLeaves) {
    startPlaying();
    tapCard(1);
    h->advance(0.5);
    tapCard(partner(1));
    h->frame();
    // The back key arrives while the second box is still turning; judging
    // the turn afterwards must not cancel the leave already under way.
    h->keyBack();
    h->frame();
    ASSERT_NE(game->getChildByTag(1), nullptr);
    BridgeClass::clearCalls();
    h->advance(7.2);
    EXPECT_TRUE(interstitialShown());
    EXPECT_EQ(h->sceneName(), "LevelScreen");
}

TEST_F(MemoryGame, BackKeyIsIgnoredWhileTheBoardIsBusy) {
    startPlaying();
    tapCard(1);
    h->advance(0.5);
    tapCard(partner(1));
    h->advance(0.45);
    h->keyBack();
    EXPECT_EQ(game->getChildByTag(1), nullptr);
    h->advance(2.5);
    h->keyBack();
    h->frame();
    EXPECT_NE(game->getChildByTag(1), nullptr);
}

}  // namespace
