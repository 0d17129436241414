// The whole game as one player plays it: from launch on a fresh store
// through the splash, the main menu and the level map into level 1, then
// every scene of the chain solved and left by its next button, to the
// bedroom's evening and home to the level map. Each scene must be the one
// the chain names, must celebrate and offer its way on, and no asset may be
// missing on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Globals.h"
#include "app/LevelScreen.h"
#include "app/MainScreen.h"
#include "chain/Player.h"
#include "host/Script.h"
#include "scenes/dressup/DressupScene.h"
#include "scenes/painting/HaldiScene.h"
#include "scenes/painting/MehandiScene.h"
#include "scenes/spa/SpaScene.h"
#include "scenes/story/BaratSwagat.h"
#include "scenes/story/CarView.h"
#include "scenes/story/CardView.h"
#include "scenes/story/View4_MemoryGame.h"
#include "tests/game/spa_tools.h"

namespace {

using chain::Player;
using eng::Vec2;

// --- Story scenes ----------------------------------------------------------

// Pairs are found from the opening show, where every ring is in view: each
// box's tag names the ring it hides.
void findEveryPair(Player& p) {
    auto* game = p.layer<View4_MemoryGame>();
    ASSERT_NE(game, nullptr);
    eng::Node* board = p.harness().findByImage("RMV_BG.png");
    ASSERT_NE(board, nullptr);
    const int before = p.celebrations();
    std::vector<bool> found(View4_MemoryGame::kCards + 1, false);
    for (int a = 1; a <= View4_MemoryGame::kCards; ++a) {
        if (found[a]) continue;
        int b = a + 1;
        while (b <= View4_MemoryGame::kCards && game->box(b)->getTag() != game->box(a)->getTag())
            ++b;
        ASSERT_LE(b, View4_MemoryGame::kCards) << "box " << a << " has no partner";
        found[a] = found[b] = true;
        // The board takes nothing while it judges or clears a pair.
        ASSERT_TRUE(
            p.waitFor([&] { return p.inputLive() && board->getNumberOfRunningActions() == 0; }, 8));
        p.tap(game->box(a), 0.5);
        p.tap(game->box(b), 0.5);
    }
    EXPECT_EQ(game->pairsFound(), View4_MemoryGame::kCards / 2);
    EXPECT_TRUE(p.waitFor([&] { return p.celebrations() > before; }, 3));
}

// Scenes that play out by themselves.
void watchToTheEnd(Player& p) {
    EXPECT_TRUE(p.waitFor([&] { return p.nextShown(); }, 60));
}

void decorateTheCard(Player& p) {
    auto* card = p.layer<CardView>();
    ASSERT_NE(card, nullptr);
    for (int k = 1; k <= CardView::kParts; ++k) {
        const int page = (k - 1) / 2;  // two tools a page
        for (int i = 0; i < 4 && card->strip().page != page; ++i)
            p.tap(card->strip().page < page ? card->strip().next : card->strip().previous, 0.45);
        ASSERT_EQ(card->strip().page, page);
        p.tap(card->tool(k), 0.25);
    }
    EXPECT_TRUE(card->done());
}

void decorateTheCar(Player& p) {
    auto* car = p.layer<CarView>();
    ASSERT_NE(car, nullptr);
    p.tap(car->thumbnail(CarView::kCarPanel), 0.1);
    p.tap(car->thumbnail(CarView::kDecorationPanel), 0.1);
    EXPECT_TRUE(car->done());
}

void welcomeTheBaraat(Player& p) {
    auto* b = p.layer<BaratSwagat>();
    ASSERT_NE(b, nullptr);
    p.on(b);
    // Tools ride 100 above the finger: this puts the scissors on the marker,
    // and the lights over the procession, high enough.
    const Vec2 onMarker{404, 392}, overProcession{401, 450};
    auto toolAt = [&](int k) { return b->panelTool(k)->getPosition(); };

    p.down(toolAt(BaratSwagat::kRibbonTool));
    p.move(onMarker);
    p.advance(0.5);
    p.up();
    p.advance(1.0);
    p.tapAt(toolAt(BaratSwagat::kFlowerTool), 0.6);
    for (int k : {BaratSwagat::kFirstLight, BaratSwagat::kSecondLight}) {
        p.down(toolAt(k));
        p.move(overProcession);
        p.advance(BaratSwagat::kLightHold + 0.1);
        p.up();
        p.advance(0.6);
    }
    EXPECT_TRUE(b->done());
}

// The certificate opens after the questions; each pen is brought down on its
// line and the finger lifted at once.
void signTheCertificate(Player& p) {
    eng::Node* pens[2] = {p.harness().findByImage("Nikah_Certipen.png", 0),
                          p.harness().findByImage("Nikah_Certipen.png", 1)};
    eng::Node* lines[2] = {p.harness().findByImage("Nikah_Sign1.png"),
                           p.harness().findByImage("Nikah_Sign2.png")};
    for (eng::Node* n : {pens[0], pens[1], lines[0], lines[1]})
        ASSERT_NE(n, nullptr);
    eng::Node* certificate = pens[0]->getParent();
    ASSERT_TRUE(p.waitFor([&] { return certificate->getScaleX() == 1; }, 40));
    p.on(certificate);
    const int before = p.celebrations();
    for (int j = 0; j < 2; ++j) {
        ASSERT_TRUE(p.waitForInput());
        const Vec2 line = lines[j]->getPosition();
        p.down(pens[j]->getPosition());
        p.move({line.x, line.y + 60});
        p.up();
        // The pen signs, slides off and parks; touch is blocked meanwhile.
        ASSERT_TRUE(p.waitFor(
            [&] { return pens[j]->getPosition() == Vec2(100000, 100000) && p.inputLive(); }, 8))
            << "pen " << j;
    }
    EXPECT_TRUE(p.waitFor([&] { return p.celebrations() > before; }, 2));
}

// Milk, the gift, then the chocolate: the evening ends with the curtains.
void spendTheEvening(Player& p) {
    eng::Node* room = p.firstLayer();
    p.on(room);
    auto image = [&](const char* name) { return p.harness().findByImage(name); };
    auto pointer = [&]() -> eng::Node* {
        for (eng::Node* c : room->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(c);
                s && s->getTexture().rfind("Indication", 0) == 0)
                return s;
        return nullptr;
    };
    // The item is dropped where the pointer shows; some ride above the finger.
    auto deliver = [&](const char* item, float lift) {
        ASSERT_TRUE(p.waitForInput());
        ASSERT_NE(image(item), nullptr) << item;
        p.downOn(image(item));
        ASSERT_NE(pointer(), nullptr) << item;
        const Vec2 target = pointer()->getPosition();
        p.move({target.x, target.y - lift});
        p.up();
    };
    const int before = p.celebrations();
    deliver("Bed_Glass.png", 0);
    p.advance(2.3);  // the milk drains and the glass goes home
    deliver("Bed_PanelGift.png", 100);
    deliver("Bed_Chocolate.png", 100);
    EXPECT_TRUE(p.waitFor([&] { return p.celebrations() > before; }, 3));
    p.advance(0.3);
    EXPECT_EQ(image("Bed_Curtain1.png")->getPosition(), Vec2(190, 561)) << "curtains still open";
}

// --- Spa (both) ------------------------------------------------------------

namespace spa {

// From the finger to the point of the held tool that does the work.
Vec2 workOffset(const SpaScene* s, int slot) {
    return spa_tools::workOffset(s, slot, s->look().tweezerTip);
}

class Face {
  public:
    Face(Player& p, SpaScene* s) : p_(p), s_(s) { p_.on(s_); }

    void solve() {
        for (int page = 0; page < static_cast<int>(s_->look().pages.size()); ++page)
            playPage(page);
    }

  private:
    void settle() { p_.advance(1.1); }  // past any touch-off
    bool handEmpty() const { return s_->currentTool() == -1; }
    void press(int slot) { p_.downOn(s_->icon(slot)); }
    bool overDrops(int slot) {
        auto empty = [&] { return handEmpty(); };
        for (int i = 0; i < kSpaDrops; ++i)
            if (!p_.walk(s_->drop(i)->getPosition() - workOffset(s_, slot), 4.0f, empty))
                return false;
        return p_.walk(p_.finger() + Vec2{3, 0}, 4.0f, empty);
    }
    void brush(int slot) {
        press(slot);
        overDrops(slot);
        p_.up();
        settle();
    }
    // Sprayers and towels finish at the move after the last drop.
    void wipe(int slot) {
        press(slot);
        if (overDrops(slot))
            for (int i = 0; i < 3 && !handEmpty(); ++i)
                p_.walk(p_.finger() + Vec2{3, 0});
        p_.up();
        settle();
    }
    void holdOverFace(int slot, double seconds) {
        press(slot);
        p_.move(s_->drop(12)->getPosition() - workOffset(s_, slot));
        p_.advance(seconds);
        p_.up();
        settle();
    }
    // Hops from hair to hair; a hop may land on an earlier hair too.
    void pluck() {
        press(8);
        for (int pass = 0; pass < 4 && !handEmpty(); ++pass) {
            for (int i = 0; i < s_->hairCount() && !handEmpty(); ++i) {
                eng::Sprite* hair = s_->hair(i);
                if (hair->getOpacity() != 255) continue;
                eng::Rect r = hair->getBoundingBox();
                p_.move(Vec2{r.midX(), r.midY()} - workOffset(s_, 8));
                p_.advance(0.25);  // the pinch keeps the tweezer busy
            }
        }
        p_.up();
        settle();
    }
    void slices() {
        for (int i = 0; i < 2; ++i) {
            press(12 + i);
            p_.move(s_->darkPatch(i)->getPosition() - workOffset(s_, 12 + i));
            p_.up();
            p_.advance(0.1);
        }
        settle();
    }
    // The last sprayer rinses where the third mask sits.
    void rinse() {
        press(14);
        p_.move(s_->mask(2)->getPosition());
        p_.up();
        settle();
    }
    void quickTowel() {
        press(15);
        p_.move(p_.finger() + Vec2{0, 200});
        p_.up();
        settle();
    }
    void toPage(int page) {
        for (int i = 0; i < 8 && s_->page() != page; ++i) {
            p_.tap(s_->nextArrow());
            settle();
        }
        ASSERT_EQ(s_->page(), page);
    }
    void playPage(int page) {
        toPage(page);
        const std::vector<int>& icons = s_->look().pages.at(page).icons;
        switch (icons[0]) {
            case 0:
            case 3:
            case 9:
                brush(icons[0]);
                wipe(icons[1]);
                wipe(icons[2]);
                break;
            case 6:
                holdOverFace(6, 1.1);
                pluck();
                break;
            case 12:
                slices();
                rinse();
                quickTowel();
                break;
            case 16:
                holdOverFace(16, 2.1);
                holdOverFace(17, 2.1);
                break;
            default:
                ADD_FAILURE() << "a page starting with tool " << icons[0];
        }
    }

    Player& p_;
    SpaScene* s_;
};

}  // namespace spa

void spaTheFace(Player& p) {
    auto* s = p.layer<SpaScene>();
    ASSERT_NE(s, nullptr);
    spa::Face(p, s).solve();
    EXPECT_TRUE(s->flag(kSpaDoneFlag));
}

// --- Painting scenes ---------------------------------------------------------

// One unbroken stroke from the bowl with the leaf's tip over every marker.
void rubTheHaldi(Player& p) {
    auto* s = p.layer<HaldiScene>();
    ASSERT_NE(s, nullptr);
    p.on(s);
    p.down(s->bowl()->getPosition());
    const Vec2 tip = s->leafOffset();
    for (eng::Sprite* m : s->markers().sprites())
        p.walk(m->getPosition() - tip);
    p.walk(p.finger() + Vec2{3, 0});  // the last stamp box onto the last marker
    p.up();
}

// Design, wash, dryer, yellow light, nail colour.
void applyTheMehandi(Player& p) {
    using Tool = MehandiScene::Tool;
    auto* s = p.layer<MehandiScene>();
    ASSERT_NE(s, nullptr);
    p.on(s);
    auto inWindow = [](Vec2 v) { return Vec2{std::clamp(v.x, 1.0f, 766.0f), v.y}; };

    // The applicator comes with the first (open) design ready.
    p.tap(s->toolFrame(Tool::Applicator), 0.6);
    p.down(s->heldTool(Tool::Applicator)->getPosition());
    const Vec2 grip{25, 200};  // finger from the paste point
    for (eng::Sprite* m : s->markers().sprites())
        p.walk(inWindow(m->getPosition() + grip));
    p.walk(p.finger() + Vec2{3, 0});
    p.up();
    p.advance(1.1);
    ASSERT_EQ(s->markerCount(), kMehandiPoints);

    p.downOn(s->toolFrame(Tool::Water));
    for (int k = 0; k < 121; ++k)
        p.move({k % 2 ? 384.0f : 392.0f, 300});
    p.up();
    p.advance(0.5);

    p.downOn(s->toolFrame(Tool::Dryer));
    for (eng::Sprite* d : s->drops())
        if (!p.walk(inWindow(d->getPosition() - Vec2{0, 70}), 8.0f,
                    [&] { return s->driedFlag() == 1; }))
            break;
    p.up();
    ASSERT_EQ(s->driedFlag(), 1);

    for (int i = 0; i < 3 && s->toolPage() < 1; ++i)
        p.tap(s->toolNext(), 0.5);
    p.downOn(s->toolFrame(Tool::YellowLight));
    p.walk(s->markers().sprites()[0]->getPosition() - Vec2{0, 100}, 20.0f);
    p.advance(s->look().yellowLightHold + 0.1);
    p.up();

    p.tap(s->toolFrame(Tool::NailColour), 0.6);
    p.tap(s->nailPanel().frames[0], 0.5);
}

// --- Dress-up scenes ---------------------------------------------------------

namespace dressup {

constexpr double kBounce = 0.45;    // a tap bounce
constexpr double kItemGrow = 0.85;  // a side page's items
constexpr double kSlideIn = 1.05;   // a panel, with its touch hold
constexpr double kSlideOut = 0.55;

void turn(Player& p, const PagedStrip& strip, int page, double wait) {
    for (int i = 0; i < 10 && strip.page != page; ++i)
        p.tap(strip.page < page ? strip.next : strip.previous, wait);
    EXPECT_EQ(strip.page, page);
}

void choose(Player& p, DressupScene* s, int category) {
    if (s->look().panelsTakeTurns && s->bottomLayer()->getPositionX() != 0)
        p.tap(s->closeButton(), kSlideOut);
    if (s->look().bottomPaged) turn(p, s->bottomStrip(), s->category(category)->page, kBounce);
    p.tap(s->thumbnail(category), std::max(kSlideIn, kItemGrow));
}

// Every category gets its first item that needs no video.
void dressEveryCategory(Player& p) {
    auto* s = p.layer<DressupScene>();
    ASSERT_NE(s, nullptr);
    for (const DressupCategory& c : s->look().categories) {
        if (s->done()) break;
        int n = 1;
        while (n < kItemsPerCategory && s->isLocked(c.number, n))
            ++n;
        if (s->currentCategory() != c.number || s->sideLayer()->getPositionX() != 0)
            choose(p, s, c.number);
        turn(p, s->sideStrip(), (n - 1) / 3, kItemGrow);
        p.tap(s->item(c.number, n), kBounce);
    }
    EXPECT_TRUE(s->done());
}

}  // namespace dressup

// --- The chain ---------------------------------------------------------------

enum class Way {
    Next,      // the next button
    ByItself,  // the scene moves on when solved
    End,       // the last scene: no way on
};

struct Level {
    const char* scene;
    void (*solve)(Player&);
    Way way = Way::Next;
};

const Level kChain[] = {
    {"View4_MemoryGame", findEveryPair, Way::ByItself},
    {"RingExchange", watchToTheEnd},
    {"CallView", watchToTheEnd},
    {"CardView", decorateTheCard},
    {"MenSpa", spaTheFace},
    {"MenHaldi", rubTheHaldi},
    {"MenDressup", dressup::dressEveryCategory},
    {"HandMehandi", applyTheMehandi},
    {"LegMehandi", applyTheMehandi},
    {"SpaView", spaTheFace},
    {"Haldi", rubTheHaldi},
    {"MakeupView", dressup::dressEveryCategory},
    {"DressupView", dressup::dressEveryCategory},
    {"CarView", decorateTheCar},
    {"BaratSwagat", welcomeTheBaraat},
    {"Nikah", signTheCertificate},
    {"Bidaai", watchToTheEnd},
    {"BedRoom", spendTheEvening, Way::End},
};

// The ring exchange lets its own flowers fall instead of the shared
// celebration.
bool celebrated(Player& p, int before) {
    return p.celebrations() > before ||
           chain::anyEmitting(p.harness().scene(), "flowerFall_Main.plist");
}

// Where two dumps part, as a JSON patch path and the two values ("" when
// equal): a whole dump is far too long to print.
std::string firstDifference(const nlohmann::json& a, const nlohmann::json& b) {
    const nlohmann::json d = nlohmann::json::diff(a, b);
    if (d.empty()) return "";
    const std::string path = d[0].value("path", "");
    std::ostringstream s;
    s << d.size() << " differences; first at " << path << ": ";
    const nlohmann::json::json_pointer ptr(path);
    s << (a.contains(ptr) ? a[ptr].dump() : "(none)") << " vs "
      << (b.contains(ptr) ? b[ptr].dump() : "(none)");
    return s.str();
}

// A switch lands within a leave sequence's 7 s plus any fade.
constexpr double kSwitch = 9.5;

TEST(Chain, TheWholeGameFromLaunchToTheBedroomAndHome) {
    HarnessOptions o;
    o.seed = 7;
    Player p(o);  // a fresh store: every lock in place

    ASSERT_TRUE(p.arrive("SplashScreen", 0.1)) << p.settledScene();
    ASSERT_TRUE(p.arrive("MainScreen", 8)) << p.settledScene();
    p.advance(2.1);  // the menu's listeners come after 2 s
    p.tap(p.layer<MainScreen>()->playButton);
    ASSERT_TRUE(p.arrive("LevelScreen", kSwitch)) << p.settledScene();
    p.advance(2.1);
    auto* map = p.layer<LevelScreen>();
    ASSERT_EQ(map->page, 0);
    p.tap(map->cards[0]);
    ASSERT_TRUE(p.arrive(kChain[0].scene, kSwitch)) << p.settledScene();

    for (size_t i = 0; i < std::size(kChain); ++i) {
        const Level& l = kChain[i];
        SCOPED_TRACE(l.scene);
        ASSERT_EQ(p.settledScene(), l.scene);
        EXPECT_EQ(whichLevel, sceneRow(l.scene)->level);
        ASSERT_TRUE(p.waitForInput()) << "input never came on";
        const int before = p.celebrations();
        l.solve(p);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(celebrated(p, before)) << "no celebration";
        EXPECT_EQ(Player::missingAssets(), "");
        if (l.way == Way::End) break;

        const char* next = kChain[i + 1].scene;
        EXPECT_EQ(std::string(sceneRow(l.scene)->nextScene), next);
        if (l.way == Way::Next) {
            ASSERT_TRUE(p.waitFor([&] { return p.nextShown(); }, 3)) << "no next button";
            ASSERT_TRUE(p.waitForInput());
            p.tap(p.nextButton());
        }
        ASSERT_TRUE(p.arrive(next, kSwitch)) << "landed on \"" << p.settledScene() << "\"";
    }

    // The evening is over and nothing leads on; home goes back to the map,
    // open on the last level.
    ASSERT_EQ(p.settledScene(), "BedRoom");
    p.advance(1.0);
    EXPECT_FALSE(p.nextShown());
    ASSERT_TRUE(p.waitForInput());
    p.tap(p.harness().findByImage("setting_Menu.png"));
    ASSERT_TRUE(p.arrive("LevelScreen", kSwitch)) << p.settledScene();
    EXPECT_EQ(p.layer<LevelScreen>()->page, LevelScreen::kLevels - 1);
    EXPECT_EQ(Player::missingAssets(), "");

    // The same game again from its script: through the scripted runner in
    // this process and through the shaadi binary, each must end in the very
    // same state.
    const nlohmann::json played = p.harness().dump();
    const std::string script = p.script();
    p.quit();
    const std::string dir = (std::filesystem::current_path() / "chain").string();
    std::filesystem::create_directories(dir);
    const std::string scriptFile = dir + "/whole_game.txt";
    std::ofstream(scriptFile) << "# the whole game, seed 7, from launch\n" << script;
    SCOPED_TRACE("replay: shaadi --headless --seed 7 --script " + scriptFile);

    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(parseScript(script, cmds, err)) << err;
    nlohmann::json replayed;
    {
        Harness h(o);
        ASSERT_TRUE(runScript(h, cmds, err)) << err;
        replayed = h.dump();
    }
    EXPECT_EQ(firstDifference(played, replayed), "");

#ifdef SHAADI_BIN
    const std::string dumpFile = dir + "/whole_game.json";
    std::remove(dumpFile.c_str());
    const std::string cmd = std::string(SHAADI_BIN) + " --headless --seed 7 --script " +
                            scriptFile + " --final-dump " + dumpFile;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dumpFile);
    ASSERT_TRUE(in) << "no dump from " << cmd;
    EXPECT_EQ(firstDifference(played, nlohmann::json::parse(in)), "");
#endif
}

}  // namespace
