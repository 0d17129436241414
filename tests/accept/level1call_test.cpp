// Level 1 (the ring memory game and the ring exchange) and level 2 (the
// phone call), each started straight in its scene: the building, every
// stated time (a dump just before and just after it), the places, sounds,
// host calls and the edge cases. The memory game's deal depends on the seed:
// the board is read from the first dump and the taps follow it.
#include <gtest/gtest.h>

#include <optional>

#include "tests/accept/Play.h"
#include "tests/accept/levels.h"

namespace accept {
namespace {

using testing::ElementsAre;

const uint32_t kSeed = 5;
const Time kFrame = seconds(0.017);  // a frame's worth of slack

HarnessOptions seeded(const std::string& scene) {
    HarnessOptions o = options(scene);
    o.seed = kSeed;
    return o;
}

// A dump's name for the moment it was taken.
std::string at(const std::string& prefix, Time t) {
    return prefix + num(std::round(t.s * 1000) / 1000);
}

// Dumps at each moment, named by at(prefix, t).
Plan& dumpsAt(Plan& p, const std::string& prefix, std::initializer_list<double> times) {
    for (double t : times)
        p.at(seconds(t), "dump " + at(prefix, seconds(t)));
    return p;
}

// The one node showing `image`.
Node the(const Dump& d, const std::string& image) {
    EXPECT_EQ(d.count("image", image), 1u) << d.stage() << ": nodes showing " << image;
    return d.image(image);
}

void expectBetween(double got, double lo, double hi, const Node& n, const char* what) {
    EXPECT_TRUE(got > lo && got < hi) << what << ": " << got << ", want between " << lo << " and "
                                      << hi << " (" << n.name() << ")";
}

// `count` plays of the file since launch, the last within a frame of `last`.
void expectPlays(const Dump& d, const std::string& file, size_t count,
                 std::optional<Time> last = {}) {
    const std::vector<Time> t = d.audio().where("file", file).times();
    EXPECT_EQ(t.size(), count) << d.stage() << ": plays of " << file;
    if (last && !t.empty()) {
        EXPECT_THAT(t.back(), Within(*last, kFrame)) << file;
    }
}

// `count` calls of the host method since launch, the last near `last`.
void expectHost(const Dump& d, const std::string& method, size_t count,
                std::optional<Time> last = {}) {
    const std::vector<Time> t = d.host().where("method", method).times();
    EXPECT_EQ(t.size(), count) << d.stage() << ": calls of " << method;
    if (last && !t.empty()) {
        EXPECT_THAT(t.back(), Within(*last, kFrame)) << method;
    }
}

// Loading overlays on the scene, each as the frame builds it.
size_t overlays(const Dump& d) {
    const auto v = d.all("class", "LoadingScreen");
    for (const Node& o : v)
        EXPECT_THAT(o, Has({{"tag", 1}, {"z", 100}}));
    return v.size();
}

// What the frame shares: the camera parked, the black band above the frame,
// the squeezed layer, and the build's advertisement calls.
void expectFrameBuilt(const Dump& d) {
    SCOPED_TRACE(d.stage() + ": the frame");
    EXPECT_THAT(the(d, "Setting_Camera.png"),
                Has({{"x", 100000}, {"y", 100000}, {"z", 100}, {"scaleX", 1}}));
    EXPECT_THAT(d.find("type", "LayerColor"),
                Has({{"x", 0}, {"y", 1154}, {"width", 768}, {"height", 1024}, {"z", 100}}));
    EXPECT_THAT(d.find("type", "Layer"), Has({{"scaleX", 1}, {"scaleY", 0.8}}));
    expectHost(d, "loadInterstitialAd", 2, seconds(0));  // the launch's and the scene's
    expectHost(d, "hide_banner_rect", 1, seconds(0));
    expectHost(d, "showAd", 1, seconds(0));
}

// ============================================================================
// The ring memory game.

// Box k (1..16, in the order built): the tagged boxes in dump order.
Node box(const Dump& d, int k) {
    std::vector<Node> v;
    for (const Node& n : d.all("image", "RMV_Box.png"))
        if (n.tag() > 500) v.push_back(n);
    if (static_cast<int>(v.size()) < k) {
        ADD_FAILURE() << d.stage() << ": no box " << k << " (" << v.size() << " boxes)";
        return {};
    }
    return v[static_cast<size_t>(k - 1)];
}
Node ringOf(const Node& b) {
    std::vector<Node> c = b.children();
    if (c.size() < 2) {
        if (b.found()) ADD_FAILURE() << b.name() << " has no ring";
        return {};
    }
    return c[1];
}
int partner(int k) {
    return k > 8 ? k - 8 : k + 8;
}
void expectClosed(const Dump& d, int k) {
    Node b = box(d, k);
    EXPECT_THAT(b, Has({{"scaleX", -1}, {"opacity", 255}})) << "box " << k << " closed";
    EXPECT_THAT(ringOf(b), Has({{"scaleX", 0}}));
}
void expectGone(const Dump& d, int k) {
    EXPECT_THAT(box(d, k), Has({{"scaleX", 0}, {"opacity", 254}})) << "box " << k << " gone";
}
// Where a finger taps box k: the layer is squeezed to 0.8 about y 512.
std::string boxTap(const Dump& built, int k) {
    Node b = box(built, k);
    const int x = static_cast<int>(b.x()), y = static_cast<int>(b.y());
    return "tap " + std::to_string(x) + " " + std::to_string((y * 4 + 512) / 5);
}
int boardActions(const Dump& d) {
    return the(d, "RMV_BG.png").actions();
}

// The slots of the board, card by card of the deal's log.
const std::pair<int, int> kSlots[] = {
    {141, 774}, {307, 774}, {473, 774}, {639, 774}, {141, 600}, {307, 600}, {473, 600}, {639, 600},
    {141, 426}, {307, 426}, {473, 426}, {639, 426}, {141, 252}, {307, 252}, {473, 252}, {639, 252}};

// The last pair is judged here (a pair every 3 s from 14.1 s, see below).
const Time kLastJudged = seconds(30);

class MemoryGame : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        run_ = new Session(seeded("View4_MemoryGame"));
        run_->play("dump built\n");
        Dump built = run_->dump("built");
        for (int k = 1; k <= 16; ++k)
            taps_[k] = boxTap(built, k);
        // Cards: A (1) and B (2) miss; C (3) and its partner match; D (4) and
        // its partner are tapped 0.1 s apart; the rest are solved pair by pair.
        Plan p;
        dumpsAt(p, "m-", {0.1, 1.25, 4.95, 5.05, 5.15, 5.45});
        p.at(seconds(5.45), "key back")                // no key listener before 6 s
            .at(seconds(5.95), tap(1))                 // no touch listener yet
            .at(seconds(6.1), tap(1) + "\ndump open")  // A opens
            .at(seconds(6.3), tap(1))                  // turning: ignored
            .at(seconds(6.6), tap(1))                  // open: ignored
            .at(seconds(6.8), tap(2))   // B opens; the turn is judged when it has turned, 7.2
            .at(seconds(6.9), tap(3));  // two boxes open: ignored
        dumpsAt(p, "m-", {7.15, 7.25});
        p.at(seconds(7.4), "key back\n" + tap(3));  // the board is busy: ignored
        dumpsAt(p, "m-", {7.65});
        p.at(seconds(8.55),
             tap(3) + "\ndump m-8.55")           // input back 1.4 s after the judging: not yet
            .at(seconds(8.65), tap(3))           // C opens
            .at(seconds(9.1), tap(partner(3)));  // judged when the partner has turned, 9.5: a match
        dumpsAt(p, "m-", {9.45, 9.55, 10.45, 10.55, 10.75});
        p.at(seconds(11.45), tap(4) + "\ndump m-11.45")  // input back 2 s after a match: not yet
            .at(seconds(11.55), tap(4))                  // D opens
            .at(seconds(11.65), tap(partner(4)));  // while D still turns: judged when it has, 11.95
        dumpsAt(p, "m-", {11.9, 12.0});
        // The rest, a pair every 3 s; input is back 2 s after each judging.
        Time t = seconds(14.1);
        for (int k : {5, 6, 7, 8, 1, 2}) {
            p.at(t, tap(k)).at(t + seconds(0.5), tap(partner(k)));
            t = t + seconds(3);
        }
        const Time j = kLastJudged;
        p.at(j + seconds(0.95), "dump " + at("m-", j + seconds(0.95)))
            .at(j + seconds(1.05), "dump " + at("m-", j + seconds(1.05)))
            .at(j + seconds(1.2), "key back\ntap 48 901")  // ignored while the scene moves on
            .at(j + seconds(1.45), "dump " + at("m-", j + seconds(1.45)))
            .at(j + seconds(1.55), "dump " + at("m-", j + seconds(1.55)));
        run_->play(p.text());
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    static std::string tap(int k) { return taps_[k]; }
    static Dump dump(const std::string& name) { return run_->dump(name); }
    static Dump dump(double t) { return run_->dump(at("m-", seconds(t))); }
    static Session* run_;
    static std::string taps_[17];
};
Session* MemoryGame::run_ = nullptr;
std::string MemoryGame::taps_[17];

TEST_F(MemoryGame, TheDealAsBuilt) {
    Dump d = dump("built");
    EXPECT_EQ(d.scene(), "View4_MemoryGame");
    EXPECT_EQ(d.level(), 1);
    expectFrameBuilt(d);
    EXPECT_THAT(the(d, "RMV_BG.png"),
                Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleX", 1}, {"scaleY", 1.27}}));
    EXPECT_THAT(the(d, "RMV_Panel.png"), Has({{"x", 389}, {"y", 517}, {"z", 0}}));
    EXPECT_THAT(the(d, "setting_Menu.png"),
                Has({{"x", 48}, {"y", 999}, {"z", 100}, {"scaleX", 1}}));
    EXPECT_EQ(d.count("image", "setting_next.png"), 0u);

    // Boxes in the order built (card 1 to 16), each with its border and ring.
    std::vector<std::pair<int, int>> at(17);
    for (int k = 1; k <= 16; ++k) {
        const int ring = k > 8 ? k - 8 : k;
        Node b = box(d, k);
        EXPECT_THAT(b, Has({{"tag", 500 + ring},
                            {"z", 3},
                            {"scaleX", 0},
                            {"scaleY", 0},
                            {"opacity", 255},
                            {"actions", 1}}));
        at[static_cast<size_t>(k)] = {static_cast<int>(b.x()), static_cast<int>(b.y())};
        std::vector<Node> c = b.children();
        ASSERT_GE(c.size(), 2u) << b.name();
        EXPECT_THAT(c[0], Has({{"image", "RMV_Box.png"},
                               {"x", 70},
                               {"y", 75},
                               {"z", -3},
                               {"scaleX", 1.1},
                               {"scaleY", 1.1}}));
        EXPECT_THAT(c[1], Has({{"image", "RMV_Ring" + std::to_string(ring) + ".png"},
                               {"x", 70},
                               {"y", 75},
                               {"z", 3},
                               {"scaleX", 1},
                               {"scaleY", 1}}));
    }
    // The deal's log lines name each slot's card; every slot holds one box.
    for (int i = 0; i < 16; ++i) {
        int hit = 0;
        for (int k = 1; k <= 16; ++k)
            if (at[static_cast<size_t>(k)] == kSlots[i]) hit = k;
        EXPECT_NE(hit, 0) << "no box in slot " << i;
        EXPECT_TRUE(d.hasLog("Random NO " + std::to_string(i) + "=>" + std::to_string(hit)))
            << "slot " << i;
    }
}

// Box k waits k x 0.02 s, then grows over 1 s; the boxes close at 5 s, their
// rings shrinking over 0.1 s.
TEST_F(MemoryGame, PopInAndClose) {
    for (int k = 1; k <= 16; ++k) {
        Node b = box(dump(0.1), k);
        if (k < 5) expectBetween(b.scaleX(), 0, 1.5, b, "growing");
        if (k > 5) {
            EXPECT_EQ(b.scaleX(), 0) << "box " << k << " not yet growing";
        }
        b = box(dump(1.25), k);
        if (k < 12) {
            EXPECT_THAT(b, Has({{"scaleX", 1}, {"actions", 0}})) << "box " << k << " grown";
        }
        if (k > 13) {
            EXPECT_THAT(b, Has({{"actions", 1}})) << "box " << k << " still growing";
        }
        b = box(dump(4.95), k);
        EXPECT_THAT(b, Has({{"scaleX", 1}, {"scaleY", 1}, {"actions", 0}}));
        EXPECT_THAT(ringOf(b), Has({{"scaleX", 1}}));
        b = box(dump(5.05), k);
        expectBetween(b.scaleX(), 0, 1, b, "turning");
        EXPECT_EQ(b.scaleY(), 1) << b.name();
        expectBetween(ringOf(b).scaleX(), 0, 1, ringOf(b), "ring shrinking");
        b = box(dump(5.15), k);
        expectBetween(b.scaleX(), -1, 1, b, "turning");
        EXPECT_THAT(ringOf(b), Has({{"scaleX", 0}}));
        expectClosed(dump(5.45), k);
        EXPECT_THAT(box(dump(5.45), k), Has({{"actions", 0}}));
    }
}

// A opens at 6.1 (the taps at 5.95 were lost); taps on it while it turns or
// stands open add nothing; B misses it, judged at 7.2, and both turn back.
TEST_F(MemoryGame, AMissTurnsBothBack) {
    Node a = box(dump("open"), 1);
    EXPECT_EQ(a.opacity(), 254) << a.name();
    expectBetween(a.scaleX(), -1, 1, a, "A turning");

    Dump d = dump(7.15);
    expectPlays(d, "buttonup.mp3", 2, seconds(6.8));
    EXPECT_THAT(d.audio().timeOf("file", "buttonup.mp3"), Within(seconds(6.1), kFrame))
        << "A's tap";
    EXPECT_EQ(boardActions(d), 0) << "the board before the judging";
    EXPECT_THAT(box(d, 1), Has({{"scaleX", 1}, {"opacity", 254}, {"actions", 0}}));
    Node b = box(d, 2);
    EXPECT_EQ(b.opacity(), 254) << b.name();
    expectBetween(b.scaleX(), -1, 1, b, "B turning");
    expectClosed(d, 3);

    Dump judged = dump(7.25);
    EXPECT_EQ(boardActions(judged), 1) << "the board is busy for the turn";
    for (int k : {1, 2}) {
        Node n = box(judged, k);
        EXPECT_EQ(n.opacity(), 255) << n.name();
        expectBetween(n.scaleX(), -1, 1, n, "turning back");
    }
    Dump after = dump(7.65);
    EXPECT_EQ(boardActions(after), 0) << "the board after the turn";
    for (int k : {1, 2, 3})
        expectClosed(after, k);
    EXPECT_EQ(overlays(after), 0u) << "the back key at 7.4 was ignored";
    expectPlays(after, "buttonup.mp3", 2, seconds(6.8));
    expectPlays(after, "sparkle.mp3", 0);
    expectClosed(dump(8.55), 3);
}

// C and its partner: a match judged at 9.5, sparkles at both, held for a
// second, then vanishing.
TEST_F(MemoryGame, AMatchSparklesHoldsAndVanishes) {
    Dump built = dump("built");
    expectPlays(dump(9.45), "sparkle.mp3", 0);
    expectPlays(dump(9.45), "buttonup.mp3", 4, seconds(9.1));
    Dump d = dump(9.55);
    expectPlays(d, "sparkle.mp3", 2, seconds(9.5));
    EXPECT_EQ(boardActions(d), 1);
    const auto parts = d.all("file", "ToolCompleteParticle.plist");
    EXPECT_EQ(parts.size(), 2u) << "tool particles";
    for (int k : {3, partner(3)}) {
        Node b = box(built, k);
        bool found = false;
        for (const Node& p : parts)
            found = found || (p.x() == static_cast<int>(b.x()) &&
                              p.y() == static_cast<int>(b.y()) && p.z() == 1000);
        EXPECT_TRUE(found) << "no particles at " << b.name();
        EXPECT_THAT(box(d, k), Has({{"scaleX", 1}, {"opacity", 254}}));
    }
    // A praise may follow each sparkle; the second cuts the first off.
    EXPECT_EQ(d.audio().between(seconds(9.5), seconds(9.5)).where("op", "effect.stop").size(), 2u)
        << "praise stops";
    Dump held = dump(10.45);
    EXPECT_EQ(boardActions(held), 1) << "busy while the pair is held";
    Dump after = dump(10.55);
    EXPECT_EQ(boardActions(after), 0) << "free after the hold";
    for (int k : {3, partner(3)}) {
        EXPECT_THAT(box(held, k), Has({{"scaleX", 1}, {"opacity", 254}}));
        Node b = box(after, k);
        expectBetween(b.scaleX(), 0, 1, b, "vanishing");
        expectGone(dump(10.75), k);
    }
    expectClosed(dump(11.45), 4);
}

// D's partner was tapped while D still turned: D's own turn judges the pair.
TEST_F(MemoryGame, APartnerTappedWhileTheFirstTurnsIsJudgedWhenItHasTurned) {
    expectPlays(dump(11.9), "sparkle.mp3", 2, seconds(9.5));
    Dump d = dump(12.0);
    const std::vector<Time> quick =
        d.audio().from(seconds(11.5)).where("file", "sparkle.mp3").times();
    EXPECT_THAT(quick, ElementsAre(Within(seconds(11.95), kFrame), Within(seconds(11.95), kFrame)));
    Node b = box(d, partner(4));
    expectBetween(b.scaleX(), -1, 1, b, "D's partner still turning");
}

// The last pair is judged at J; 1 s later the celebration, 0.5 s after that
// the ring exchange fades in.
TEST_F(MemoryGame, TheLastPairCelebratesAndMovesOn) {
    const Time j = kLastJudged;
    Dump d = run_->dump(at("m-", j + seconds(0.95)));
    EXPECT_EQ(d.scene(), "View4_MemoryGame");
    EXPECT_EQ(d.count("file", "flowerFall_Main1.plist"), 0u) << "no flower fall before the end";
    expectPlays(d, "sparkle.mp3", 16);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(box(d, k).opacity(), 254) << "box " << k;

    Dump c = run_->dump(at("m-", j + seconds(1.05)));
    expectPlays(c, "sparkle.mp3", 17, j + seconds(1));
    EXPECT_THAT(c.find("file", "flowerFall_Main1.plist"),
                Has({{"x", 384}, {"y", 1144}, {"z", 1000}, {"scaleY", -1}}));
    for (int k = 1; k <= 16; ++k) {
        if (k == 2 || k == partner(2)) {
            Node b = box(c, k);
            expectBetween(b.scaleX(), 0, 1, b, "the last pair vanishing");
        } else {
            expectGone(c, k);
        }
    }
    Dump late = run_->dump(at("m-", j + seconds(1.45)));
    for (int k = 1; k <= 16; ++k)
        expectGone(late, k);
    EXPECT_EQ(late.scene(), "View4_MemoryGame");
    EXPECT_EQ(overlays(late), 0u) << "the key and home at J + 1.2 were ignored";
    expectPlays(late, "buttonup.mp3", 18);
    Dump on = run_->dump(at("m-", j + seconds(1.55)));
    EXPECT_EQ(on.scene(), "RingExchange");
    expectHost(on, "loadInterstitialAd", 3, j + seconds(1.5));
    expectHost(on, "ShowInterstitialAd", 0);
}

// Home, and a new deal on the next launch.
TEST(MemoryGameHome, HomeLeavesAndTheNextLaunchDealsAnew) {
    Session run(seeded("View4_MemoryGame"));
    run.play("dump built\n");
    const Strings firstDeal = run.dump("built").logMatching("Random NO [0-9]+=>[0-9]+");
    EXPECT_EQ(firstDeal.size(), 16u);
    const std::string tap1 = boxTap(run.dump("built"), 1);
    Plan p;
    p.at(seconds(6.5), "tap 48 901\ndump left\n" + tap1)  // touch is held off for 0.5 s
        .at(seconds(6.95), "dump held")
        .at(seconds(7.1), tap1);  // touches still count while the overlay shows
    dumpsAt(p, "h-", {13.45, 13.55});
    p.at(seconds(15.7), "tap 384 512")  // level 1's card on the map
        .at(seconds(24), "dump again");
    run.play(p.text());

    Dump left = run.dump("left");
    EXPECT_EQ(overlays(left), 1u);
    expectPlays(left, "buttonup.mp3", 1, seconds(6.5));
    Node home = the(left, "setting_Menu.png");
    expectBetween(home.scaleX(), 1, 1.11, home, "the home bounce");
    expectHost(left, "hide_banner", 1);
    expectHost(left, "showAd_rect", 1);
    EXPECT_EQ(box(run.dump("held"), 1).opacity(), 255) << "A during the hold";
    Dump leaving = run.dump("h-13.45");
    EXPECT_EQ(leaving.scene(), "View4_MemoryGame");
    EXPECT_EQ(box(leaving, 1).opacity(), 254) << "A opened while leaving";
    expectHost(leaving, "ShowInterstitialAd", 0);
    Dump map = run.dump("h-13.55");
    EXPECT_EQ(map.scene(), "LevelScreen");
    expectHost(map, "ShowInterstitialAd", 1, seconds(13.5));
    EXPECT_TRUE(map.hasLog("full ad"));
    Dump again = run.dump("again");
    EXPECT_EQ(again.scene(), "View4_MemoryGame");
    const Strings deals = again.logMatching("Random NO [0-9]+=>[0-9]+");
    ASSERT_EQ(deals.size(), 32u) << "deal lines of two launches";
    EXPECT_NE(Strings(deals.begin() + 16, deals.end()), firstDeal)
        << "the second launch dealt the same layout";
}

// ============================================================================
// The ring exchange: the bride's part from 2 s, the groom's from 7.7 s, the
// finale at 13.4 s.

class RingExchangeRun : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        run_ = new Session(seeded("RingExchange"));
        Plan p;
        p.at(seconds(0), "dump r-0").at(seconds(0.1), "dump r-0.1");
        p.at(seconds(1.5), "key back");  // no key listener yet
        dumpsAt(p, "r-", {1.95, 2.05});
        p.at(seconds(2.5), "key back");  // the background runs its 0.9-s delay: ignored
        dumpsAt(p, "r-", {2.85, 2.95, 4.85, 4.95});
        p.at(seconds(5), "tap 384 512\ntap 608 480");  // the hands: nothing
        dumpsAt(p, "r-", {6.65, 6.75, 7.65, 7.75, 8.55, 8.65, 10.55, 10.65});
        p.at(seconds(12), "tap 708 945");  // the hidden next button: nothing
        dumpsAt(p, "r-", {12.35, 12.45, 13.35, 13.45, 13.95});
        p.at(seconds(14.5), "tap 708 945\ndump r-left");
        dumpsAt(p, "r-", {21.45, 21.55});
        run_->play(p.text());
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    static Dump dump(double t) { return run_->dump(at("r-", seconds(t))); }
    static Node hand(double t, const std::string& part) {
        return the(dump(t), "RE_" + part + ".png");
    }
    static bool flowers(double t) {
        return dump(t).find("file", "flowerFall_Main.plist").emitting();
    }
    static Node finalLayer(const Dump& d) { return the(d, "RE_Bg1.png").parent(); }
    static Session* run_;
};
Session* RingExchangeRun::run_ = nullptr;

TEST_F(RingExchangeRun, AsBuilt) {
    Dump d = dump(0);
    EXPECT_EQ(d.scene(), "RingExchange");
    EXPECT_EQ(d.level(), 1);
    expectFrameBuilt(d);
    EXPECT_THAT(the(d, "RE_Bg.png"),
                Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleY", 1.27}, {"actions", 0}}));
    Node hands = the(d, "RE_GirlHand0.png").parent();
    EXPECT_THAT(hands, Has({{"x", 0}, {"y", 0}, {"z", 2}}));
    const struct {
        const char* part;
        double x, y;
        int z;
        const char* owner;  // "" for the hands' layer
        int opacity;        // -1: not checked
    } rows[] = {
        {"GirlHand0", -339, 512, 0, "", -1},
        {"GirlHand1", 1208, 512, 0, "", -1},
        {"GirlRing1", 17.5, 162, -1, "GirlHand1", 255},
        {"GirlRingONGirlHand", 273, 82, 0, "GirlHand0", 0},
        {"BoyHand0", 1053, 533, 0, "", -1},
        {"BoyHand1", -455, 550, 0, "", -1},
        {"BoyRing1", 593.5, 30.5, 1, "BoyHand1", 255},
        {"BoyRingOnBoyHand", 128, 91, 0, "BoyHand0", 0},
    };
    for (const auto& r : rows) {
        Node n = the(d, std::string("RE_") + r.part + ".png");
        EXPECT_THAT(n, Has({{"x", r.x}, {"y", r.y}, {"z", r.z}}));
        if (r.opacity >= 0) {
            EXPECT_EQ(n.opacity(), r.opacity) << n.name();
        }
        const Node owner = *r.owner ? the(d, std::string("RE_") + r.owner + ".png") : hands;
        EXPECT_EQ(n.parent().json(), owner.json()) << n.name() << " rides on " << owner.name();
    }
    EXPECT_THAT(d.find("file", "flowerFall_Main.plist"),
                Has({{"x", 384}, {"y", 1154}, {"z", 100}, {"scaleY", -1}, {"emitting", false}}));
    Node fin = finalLayer(d);
    EXPECT_THAT(fin, Has({{"x", 0}, {"y", 0}, {"z", 5}, {"scaleX", 0}, {"scaleY", 0}}));
    EXPECT_THAT(the(d, "RE_Bg1.png"), Has({{"x", 384}, {"y", 512}, {"scaleY", 1.27}}));
    EXPECT_THAT(the(d, "RE_ring-box.png"), At(384, 682));
    EXPECT_THAT(the(d, "RE_cougratlation.png"), Has({{"x", 365}, {"y", 232}, {"actions", 1}}));
    for (const char* i : {"RE_Bg1.png", "RE_ring-box.png", "RE_cougratlation.png"})
        EXPECT_EQ(the(d, i).parent().json(), fin.json()) << i << " on the final layer";
    EXPECT_THAT(the(d, "setting_Menu.png"),
                Has({{"x", 60}, {"y", 1054}, {"z", 100}, {"scaleX", 1}}));
    EXPECT_THAT(the(d, "setting_next.png"),
                Has({{"x", 708}, {"y", 1054}, {"z", 100}, {"scaleX", 0}}));
    Node congrats = the(dump(0.1), "RE_cougratlation.png");
    expectBetween(congrats.scaleX(), 1.01, 1.1, congrats, "the congratulation's pulse");
}

TEST_F(RingExchangeRun, TheBridesPart) {
    EXPECT_NEAR(hand(1.95, "GirlHand0").x(), -339, 0.01);
    EXPECT_EQ(the(dump(1.95), "RE_Bg.png").actions(), 0);
    Node h = hand(2.05, "GirlHand0");
    expectBetween(h.x(), -339, 161, h, "the bride's hand moving in");
    EXPECT_EQ(the(dump(2.05), "RE_Bg.png").actions(), 1);
    EXPECT_NEAR(hand(2.85, "GirlHand1").x(), 1208, 0.01);
    EXPECT_FALSE(flowers(2.85));
    EXPECT_THAT(hand(2.95, "GirlHand0"), At(161, 528));
    h = hand(2.95, "GirlHand1");
    expectBetween(h.x(), 608, 1208, h, "the ring hand moving in");
    EXPECT_TRUE(flowers(2.95));
    EXPECT_EQ(the(dump(2.95), "RE_Bg.png").actions(), 0);
    EXPECT_EQ(overlays(dump(2.95)), 0u) << "the back key at 2.5";
    EXPECT_EQ(hand(4.85, "GirlRing1").opacity(), 255);
    EXPECT_EQ(hand(4.85, "GirlRingONGirlHand").opacity(), 0);
    EXPECT_THAT(hand(4.95, "GirlHand1"), At(608, 478));
    EXPECT_EQ(hand(4.95, "GirlRing1").opacity(), 0);
    EXPECT_EQ(hand(4.95, "GirlRingONGirlHand").opacity(), 255);
    EXPECT_TRUE(flowers(6.65));
    EXPECT_EQ(hand(6.65, "GirlHand0").x(), 161);
    EXPECT_FALSE(flowers(6.75));
    h = hand(6.75, "GirlHand0");
    expectBetween(h.x(), -339, 161, h, "the bride's hand leaving");
    h = hand(6.75, "GirlHand1");
    expectBetween(h.x(), 608, 1108, h, "the ring hand leaving");
    EXPECT_THAT(hand(7.65, "GirlHand0"), At(-339, 528));
    EXPECT_THAT(hand(7.65, "GirlHand1"), At(1108, 478));
}

TEST_F(RingExchangeRun, TheGroomsPart) {
    EXPECT_NEAR(hand(7.65, "BoyHand0").x(), 1053, 0.01);
    Node h = hand(7.75, "BoyHand0");
    expectBetween(h.x(), 553, 1053, h, "the groom's hand moving in");
    EXPECT_EQ(the(dump(7.75), "RE_Bg.png").actions(), 1);
    EXPECT_FALSE(flowers(8.55));
    EXPECT_NEAR(hand(8.55, "BoyHand1").x(), -455, 0.01);
    EXPECT_TRUE(flowers(8.65));
    EXPECT_THAT(hand(8.65, "BoyHand0"), At(553, 533));
    h = hand(8.65, "BoyHand1");
    expectBetween(h.x(), -455, 145, h, "the groom's ring hand moving in");
    EXPECT_EQ(hand(10.55, "BoyRing1").opacity(), 255);
    EXPECT_EQ(hand(10.55, "BoyRingOnBoyHand").opacity(), 0);
    EXPECT_THAT(hand(10.65, "BoyHand1"), At(145, 550));
    EXPECT_EQ(hand(10.65, "BoyRing1").opacity(), 0);
    EXPECT_EQ(hand(10.65, "BoyRingOnBoyHand").opacity(), 255);
    EXPECT_TRUE(flowers(12.35));
    EXPECT_FALSE(flowers(12.45));
    h = hand(12.45, "BoyHand0");
    expectBetween(h.x(), 553, 1053, h, "the groom's hand leaving");
    h = hand(12.45, "BoyHand1");
    expectBetween(h.x(), -355, 145, h, "the groom's ring hand leaving");
}

TEST_F(RingExchangeRun, TheFinaleAndTheNextButton) {
    Dump d = dump(13.35);
    EXPECT_EQ(hand(13.35, "BoyHand0").x(), 1053);
    EXPECT_EQ(hand(13.35, "BoyHand1").x(), -355);
    EXPECT_EQ(the(d, "setting_next.png").scaleX(), 0);
    EXPECT_EQ(finalLayer(d).scaleX(), 0);
    expectPlays(d, "sparkle.mp3", 0);
    expectPlays(d, "buttonup.mp3", 0);  // the taps on the hands and the hidden button
    EXPECT_EQ(overlays(d), 0u);

    Dump f = dump(13.45);
    EXPECT_TRUE(flowers(13.45));
    expectPlays(f, "sparkle.mp3", 1, seconds(13.4));
    EXPECT_THAT(f.audio().where("file", "sparkle.mp3").values("id"),
                ElementsAre(f.global("SFX").dump()))
        << "SFX holds the finale's sparkle";
    Node fin = finalLayer(f);
    expectBetween(fin.scaleX(), 0, 1.5, fin, "the final layer popping up");
    EXPECT_THAT(the(f, "setting_next.png"), Pulsing(0.01, 0.9));
    Dump up = dump(13.95);
    EXPECT_THAT(finalLayer(up), Has({{"scaleX", 1}, {"scaleY", 1}}));
    EXPECT_THAT(the(up, "setting_next.png"), Pulsing(0.9, 1.0));

    // The next button: its bounce and one tap sound, no next-level voice; the
    // leave sequence runs on the home button.
    Dump left = run_->dump("r-left");
    EXPECT_EQ(overlays(left), 1u);
    expectPlays(left, "buttonup.mp3", 1, seconds(14.5));
    expectPlays(left, "next level.mp3", 0);
    EXPECT_THAT(the(left, "setting_next.png"), Has({{"actions", 2}})) << "its pulse and bounce";
    EXPECT_THAT(the(left, "setting_Menu.png"), Has({{"actions", 1}}));
    EXPECT_EQ(dump(21.45).scene(), "RingExchange");
    Dump call = dump(21.55);
    EXPECT_EQ(call.scene(), "CallView");
    EXPECT_EQ(call.level(), 2);
    expectHost(call, "ShowInterstitialAd", 1, seconds(21.5));
}

// The back key and the home button during the animation leave for the map.
TEST(RingExchangeLeave, TheBackKeyOrHomeDuringTheAnimation) {
    {
        Session run(seeded("RingExchange"));
        Plan p;
        p.at(seconds(3), "key back").at(seconds(3.1), "dump k").at(seconds(4), "key back");
        dumpsAt(p, "k-", {9.95, 10.05});
        run.play(p.text());
        EXPECT_EQ(overlays(run.dump("k")), 1u);
        EXPECT_EQ(run.dump("k-9.95").scene(), "RingExchange");
        EXPECT_EQ(overlays(run.dump("k-9.95")), 1u) << "the second key was ignored";
        Dump map = run.dump("k-10.05");
        EXPECT_EQ(map.scene(), "LevelScreen");
        expectHost(map, "ShowInterstitialAd", 1, seconds(10));
    }
    Session run(seeded("RingExchange"));
    Plan p;
    p.at(seconds(5), "tap 60 945");
    dumpsAt(p, "h-", {5.1, 11.95, 12.05});
    run.play(p.text());
    EXPECT_EQ(overlays(run.dump("h-5.1")), 1u);
    expectPlays(run.dump("h-5.1"), "buttonup.mp3", 1, seconds(5));
    EXPECT_EQ(run.dump("h-11.95").scene(), "RingExchange");
    EXPECT_EQ(run.dump("h-12.05").scene(), "LevelScreen");
}

// ============================================================================
// The phone call.

const char* const kCallLines[] = {"Hi…",
                                  "Hi..",
                                  "How are you..?",
                                  "I Am fine..!",
                                  "How's The Preparations Going Nikah..?",
                                  "Its Awesome..!",
                                  "Ok..",
                                  "And How's Yours?",
                                  "It's Also Awesome.",
                                  "Ok...",
                                  "Gorgeous,Shall We Go for a Dinner?",
                                  "Yes,Why Not..!",
                                  "I Will Pick You..",
                                  "Ok.. bye..!",
                                  "Ok bye take care..!"};

// Line n's turn comes at turns[n] (n from 1); the call ends at turns[15]. A
// line stays 2.5 s, or a tenth of a second a byte and 1.5 s more when longer
// than ten bytes.
std::vector<Time> callTurns() {
    std::vector<Time> t = {seconds(0), seconds(2)};
    for (int n = 1; n <= 14; ++n) {
        const size_t bytes = std::string(kCallLines[n]).size();
        t.push_back(t.back() + (bytes < 11 ? seconds(2.5) : seconds((bytes + 15) / 10.0)));
    }
    return t;
}
const double kBlinks[] = {2.95, 3.05, 3.15, 3.25, 3.35, 3.45, 3.55,
                          3.65, 3.75, 3.85, 3.95, 4.05, 4.15};

struct CallState {
    Node panel[2], label[2], bg[2];
    std::string text[2];
    Node next;
};
CallState callState(const Dump& d) {
    CallState s;
    const auto labels = d.all("type", "Label");
    for (int p = 0; p < 2; ++p) {
        s.bg[p] = the(d, "Call_" + std::to_string(p + 1) + "_Bg.png");
        s.panel[p] = s.bg[p].parent();
        if (labels.size() > static_cast<size_t>(p)) s.label[p] = labels[static_cast<size_t>(p)];
        s.text[p] = s.label[p].text();
    }
    EXPECT_GE(labels.size(), 2u) << d.stage() << ": labels";
    s.next = the(d, "setting_next.png");
    return s;
}

class PhoneCall : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        run_ = new Session(seeded("CallView"));
        const std::vector<Time> turns = callTurns();
        Plan p;
        p.at(seconds(0), "dump c-0");
        for (int n = 1; n <= 15; ++n) {
            const Time t = turns[static_cast<size_t>(n)];
            if (n == 1) p.at(seconds(1.5), "key back");  // no key listener yet
            p.at(t - seconds(0.05), "dump " + at("c-", t - seconds(0.05)))
                .at(t + seconds(0.05), "dump " + at("c-", t + seconds(0.05)));
            if (n == 1) {
                p.at(seconds(2.35), "dump c-2.35");
                for (double b : kBlinks)
                    p.at(seconds(b), "dump " + at("cb-", seconds(b)));
            }
            if (n == 3) p.at(seconds(8), "tap 485 430");   // the speaker: nothing
            if (n == 9) p.at(seconds(28), "tap 718 945");  // the hidden next button: nothing
        }
        p.at(seconds(47), "tap 718 945\ndump c-left");
        dumpsAt(p, "c-", {53.95, 54.05});
        run_->play(p.text());
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    static Dump dump(Time t, const char* prefix = "c-") { return run_->dump(at(prefix, t)); }
    static Session* run_;
};
Session* PhoneCall::run_ = nullptr;

TEST_F(PhoneCall, TheCallsLengthFollowsItsLines) {
    EXPECT_EQ(callTurns()[15], seconds(46.6));
}

TEST_F(PhoneCall, AsBuilt) {
    Dump d = dump(seconds(0));
    EXPECT_EQ(d.scene(), "CallView");
    EXPECT_EQ(d.level(), 2);
    expectFrameBuilt(d);
    CallState s = callState(d);
    const Node layer = d.find("type", "Layer");
    Node speaker[2];
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE("panel " + std::to_string(p));
        EXPECT_THAT(s.panel[p], Has({{"y", 0}, {"z", 0}}));
        EXPECT_EQ(s.panel[p].parent().json(), layer.json()) << "on the scene's layer";
        EXPECT_THAT(s.bg[p], Has({{"x", 384}, {"y", 512}, {"z", 0}, {"scaleY", 1.27}}));
        Node bubble = s.label[p].parent();
        EXPECT_THAT(bubble, Has({{"image", "Call_1_Popup.png"}, {"x", 300}, {"y", 853}, {"z", 0}}));
        EXPECT_THAT(s.label[p], Has({{"x", static_cast<int>(bubble.width()) / 2 + 20},
                                     {"y", static_cast<int>(bubble.height()) / 2},
                                     {"width", 500},
                                     {"height", 195},
                                     {"fontSize", 48},
                                     {"font", "Arial"},
                                     {"hAlign", "left"},
                                     {"overflow", "shrink"},
                                     {"color", nlohmann::json::array({255, 0, 0})},
                                     {"text", "Hi…"}}));
        speaker[p] = the(d, "Call_" + std::to_string(p + 1) + "_1.png");
        EXPECT_EQ(speaker[p].parent().json(), s.panel[p].json()) << "the speaker's panel";
        EXPECT_THAT(speaker[p], Has({{"z", 0}, {"actions", 1}}));
    }
    EXPECT_EQ(s.panel[0].x(), 0);
    EXPECT_EQ(s.panel[1].x(), 1068);
    EXPECT_THAT(speaker[0], Has({{"x", 131}, {"y", -129}, {"anchorX", 0}, {"anchorY", 0}}));
    EXPECT_THAT(speaker[1], Has({{"x", 485}, {"y", 397}, {"anchorX", 0.5}, {"anchorY", 0.5}}));
    EXPECT_THAT(the(d, "setting_Menu.png"), Has({{"x", 60}, {"y", 1054}, {"z", 100}}));
    EXPECT_THAT(s.next, Has({{"x", 718}, {"y", 1054}, {"z", 100}, {"scaleX", 0}}));
}

// Each turn: the text changes on the speaker's panel, the panels slide over
// 0.3 s.
TEST_F(PhoneCall, EachTurnOnItsSpeakersPanel) {
    const std::vector<Time> turns = callTurns();
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE("turn " + std::to_string(n));
        const int p = n % 2, q = 1 - p;
        const Time t = turns[static_cast<size_t>(n)];
        Dump before = dump(t - seconds(0.05));
        CallState b = callState(before);
        // The panel about to speak still shows its line of two turns ago.
        EXPECT_EQ(b.text[p], kCallLines[std::max(n - 2, 0)]);
        EXPECT_EQ(b.text[q], kCallLines[n - 1]);
        // The previous slide is over: the speaker of line n-1 fills the screen.
        EXPECT_EQ(b.panel[q].x(), 0) << b.panel[q].name();
        expectPlays(before, "sparkle.mp3", 0);
        CallState a = callState(dump(t + seconds(0.05)));
        EXPECT_EQ(a.text[p], kCallLines[n]);
        if (p == 1) {
            expectBetween(a.panel[1].x(), 0, 1068, a.panel[1], "sliding in");
            expectBetween(a.panel[0].x(), -768, 0, a.panel[0], "sliding out");
        } else {
            expectBetween(a.panel[0].x(), -768, 0, a.panel[0], "sliding in");
            expectBetween(a.panel[1].x(), 0, 768, a.panel[1], "sliding out");
        }
    }
    CallState s = callState(run_->dump("c-2.35"));
    EXPECT_EQ(s.panel[0].x(), -768);
    EXPECT_EQ(s.panel[1].x(), 0);
}

// Each speaker blinks once between 3.0 and 4.1 s (one frame of 0.1 s after
// 30 to 40 open-eyed ones).
TEST_F(PhoneCall, EachSpeakerBlinksOnce) {
    for (int s = 1; s <= 2; ++s) {
        int shut = 0;
        for (double t : kBlinks) {
            if (dump(seconds(t), "cb-").count("image", "Call_" + std::to_string(s) + "_2.png") == 0)
                continue;
            EXPECT_TRUE(t != 2.95 && t != 4.15) << "speaker " << s << " blinks at " << t << " s";
            ++shut;
        }
        EXPECT_EQ(shut, 1) << "speaker " << s << "'s blinks";
    }
}

TEST_F(PhoneCall, TheEndTheFlowersAndTheNextButton) {
    const Time end = callTurns()[15];
    Dump before = dump(end - seconds(0.05));
    CallState b = callState(before);
    EXPECT_EQ(b.text[0], "Ok bye take care..!");
    EXPECT_THAT(b.next, Has({{"scaleX", 0}, {"actions", 0}}));
    expectPlays(before, "sparkle.mp3", 0);
    expectPlays(before, "buttonup.mp3", 0);  // the taps on the speaker and the hidden button
    EXPECT_EQ(overlays(before), 0u) << "the back key at 1.5";
    Dump after = dump(end + seconds(0.05));
    expectPlays(after, "sparkle.mp3", 1, end);
    EXPECT_THAT(after.find("file", "flowerFall_Main1.plist"),
                Has({{"x", 384}, {"y", 1144}, {"z", 1000}, {"scaleY", -1}}));
    EXPECT_THAT(callState(after).next, Pulsing(0.01, 0.9));
    // The standard next button: the next-level voice and the tap sound.
    Dump left = run_->dump("c-left");
    EXPECT_EQ(overlays(left), 1u);
    expectPlays(left, "next level.mp3", 1, seconds(47));
    expectPlays(left, "buttonup.mp3", 1, seconds(47));
    EXPECT_EQ(dump(seconds(53.95)).scene(), "CallView");
    Dump card = dump(seconds(54.05));
    EXPECT_EQ(card.scene(), "CardView");
    EXPECT_EQ(card.level(), 3);
    expectHost(card, "ShowInterstitialAd", 1, seconds(54));
}

// Leaving during the call: the back key after the touch delay; a second one
// is ignored; the map replaces the call 7 s later.
TEST(PhoneCallLeave, TheBackKeyDuringTheCall) {
    Session run(seeded("CallView"));
    Plan p;
    p.at(seconds(3), "key back").at(seconds(3.1), "dump k").at(seconds(4), "key back");
    dumpsAt(p, "k-", {4.55, 9.95, 10.05});
    run.play(p.text());
    EXPECT_EQ(overlays(run.dump("k")), 1u);
    Dump on = run.dump("k-4.55");
    EXPECT_EQ(callState(on).text[0], "How are you..?") << "the call goes on behind the overlay";
    EXPECT_EQ(overlays(on), 1u);
    EXPECT_EQ(run.dump("k-9.95").scene(), "CallView");
    Dump map = run.dump("k-10.05");
    EXPECT_EQ(map.scene(), "LevelScreen");
    expectHost(map, "ShowInterstitialAd", 1, seconds(10));
}

}  // namespace
}  // namespace accept
