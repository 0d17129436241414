// The whole game as the autoplay plays it: from launch on a fresh store
// through the splash, the main menu and the level map into level 1, then
// every scene of the chain solved and left by its next button, to the
// bedroom's evening, and home to the level map. Each scene must be the one
// the chain names and end solved, and no asset may be missing on the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Globals.h"
#include "app/LevelScreen.h"
#include "engine/core/Sprite.h"
#include "engine/media/Assets.h"
#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"
#include "frame/LevelScene.h"
#include "frame/SceneTable.h"
#include "host/Autoplay.h"
#include "host/Harness.h"
#include "host/Script.h"
#include "scenes/dressup/DressupScene.h"
#include "scenes/painting/MehandiScene.h"
#include "scenes/spa/SpaScene.h"
#include "scenes/story/BaratSwagat.h"
#include "scenes/story/CarView.h"
#include "scenes/story/CardView.h"
#include "scenes/story/View4_MemoryGame.h"
#include "tests/support/Support.h"

namespace {

using eng::Vec2;

// The harness's touches, written down as a shaadi script as they are sent
// (with the frames run since the last one), so the run can be replayed.
class RecordingFinger : public Autoplay::Finger {
  public:
    explicit RecordingFinger(Harness& h) : h_(h) {}
    void down(Vec2 p) override {
        record("down", p);
        h_.down(p);
    }
    void move(Vec2 p) override {
        record("move", p);
        h_.move(p);
    }
    void up(Vec2 p) override {
        record("up", p);
        h_.up(p);
    }
    void tap(Vec2 p) {
        record("tap", p);
        h_.tap(p);
    }
    void frame() {
        h_.frame();
        ++idle_;
    }
    void advance(double s) {
        for (long n = std::lround(s / h_.frameSeconds()); n > 0; --n)
            frame();
    }
    bool waitFor(const std::function<bool()>& done, double limit) {
        const double until = h_.time() + limit;
        while (!done()) {
            if (h_.time() >= until || h_.ended()) return false;
            frame();
        }
        return true;
    }
    std::string script() {
        flushIdle();
        return script_;
    }

  private:
    void flushIdle() {
        if (idle_ == 0) return;
        char line[64];
        std::snprintf(line, sizeof line, "advance %.9g\n",
                      static_cast<double>(idle_) * h_.frameSeconds());
        script_ += line;
        idle_ = 0;
    }
    void record(const char* verb, Vec2 at) {
        flushIdle();
        char line[96];
        std::snprintf(line, sizeof line, "%s %.9g %.9g\n", verb, static_cast<double>(at.x),
                      static_cast<double>(at.y));
        script_ += line;
    }

    Harness& h_;
    std::string script_;
    long idle_ = 0;
};

template <class T>
T* layer(Harness& h) {
    if (!h.scene()) return nullptr;
    for (eng::Node* c : h.scene()->getChildren())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

std::string settledScene() {
    auto& d = eng::Director::instance();
    return d.isInTransition() ? "" : sceneClassName(d.getRunningScene());
}

bool inputLive(Harness& h) {
    LevelScene* l = layer<LevelScene>(h);
    return l && l->touchListener() && l->touchListener()->isEnabled() &&
           eng::Director::instance().events().isEnabled();
}

// The frame's next button is up: "setting_next.png" at the row's spot.
bool nextShown(Harness& h) {
    LevelScene* l = layer<LevelScene>(h);
    if (!l) return false;
    const Vec2 at = l->row().next.at(l->tallOffset());
    for (eng::Node* c : l->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(c);
            s && s->getTexture() == "setting_next.png" && s->getPosition() == at)
            return s->isVisible() && s->getOpacity() == 255 && s->getScale() > 0.5f;
    return false;
}

std::string missingAssets() {
    std::string s;
    for (const auto& a : eng::Assets::instance().misses())
        s += (s.empty() ? "" : " ") + a;
    return s;
}

// The chain, in order, with what each scene must show once played.
struct Level {
    const char* scene;
    void (*solved)(Harness&);
};

void pairsFound(Harness& h) {
    EXPECT_EQ(layer<View4_MemoryGame>(h)->pairsFound(), View4_MemoryGame::kCards / 2);
}
void cardDone(Harness& h) {
    EXPECT_TRUE(layer<CardView>(h)->done());
}
void carDone(Harness& h) {
    EXPECT_TRUE(layer<CarView>(h)->done());
}
void baraatDone(Harness& h) {
    EXPECT_TRUE(layer<BaratSwagat>(h)->done());
}
void spaDone(Harness& h) {
    EXPECT_TRUE(layer<SpaScene>(h)->flag(kSpaDoneFlag));
}
void mehandiDone(Harness& h) {
    auto* s = layer<MehandiScene>(h);
    EXPECT_EQ(s->markerCount(), kMehandiPoints);
    EXPECT_EQ(s->driedFlag(), 1);
}
void dressed(Harness& h) {
    EXPECT_TRUE(layer<DressupScene>(h)->done());
}
void curtainsClosed(Harness& h) {
    EXPECT_EQ(h.findByImage("Bed_Curtain1.png")->getPosition(), Vec2(190, 561))
        << "curtains still open";
}
void nothing(Harness&) {}

const Level kChain[] = {
    {"View4_MemoryGame", pairsFound},
    {"RingExchange", nothing},
    {"CallView", nothing},
    {"CardView", cardDone},
    {"MenSpa", spaDone},
    {"MenHaldi", nothing},
    {"MenDressup", dressed},
    {"HandMehandi", mehandiDone},
    {"LegMehandi", mehandiDone},
    {"SpaView", spaDone},
    {"Haldi", nothing},
    {"MakeupView", dressed},
    {"DressupView", dressed},
    {"CarView", carDone},
    {"BaratSwagat", baraatDone},
    {"Nikah", nothing},
    {"Bidaai", nothing},
    {"BedRoom", curtainsClosed},
};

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
    auto h = std::make_unique<Harness>(o);  // a fresh store: every lock in place
    RecordingFinger finger(*h);
    ASSERT_EQ(settledScene(), "SplashScreen");

    std::vector<std::string> arrived;
    Autoplay player(finger);
    player.onArrived = [&](const std::string& scene) {
        SCOPED_TRACE(scene);
        const size_t i = arrived.size();
        arrived.push_back(scene);
        ASSERT_LT(i, std::size(kChain));
        EXPECT_EQ(scene, kChain[i].scene);
        EXPECT_EQ(whichLevel, sceneRow(scene)->level);
        EXPECT_TRUE(inputLive(*h));
    };
    player.onSolved = [&](const std::string& scene) {
        SCOPED_TRACE(scene);
        const size_t i = arrived.size() - 1;
        ASSERT_EQ(scene, kChain[i].scene);
        kChain[i].solved(*h);
        EXPECT_EQ(missingAssets(), "");
        if (i + 1 < std::size(kChain)) {
            EXPECT_EQ(std::string(sceneRow(scene)->nextScene), kChain[i + 1].scene);
        }
    };
    for (;;) {
        player.beforeFrame();
        if (player.finished() || player.stuck() || h->ended()) break;
        finger.frame();
    }
    ASSERT_TRUE(player.finished()) << player.error();
    ASSERT_EQ(arrived.size(), std::size(kChain));

    // The evening is over and nothing leads on; home goes back to the map,
    // open on the last level.
    ASSERT_EQ(settledScene(), "BedRoom");
    finger.advance(1.0);
    EXPECT_FALSE(nextShown(*h));
    ASSERT_TRUE(finger.waitFor([&] { return inputLive(*h); }, 8));
    eng::Rect home = h->findByImage("setting_Menu.png")->getWorldBoundingBox();
    finger.tap({home.midX(), home.midY()});
    ASSERT_TRUE(finger.waitFor([] { return settledScene() == "LevelScreen"; }, kSwitch))
        << settledScene();
    EXPECT_EQ(layer<LevelScreen>(*h)->page, LevelScreen::kLevels - 1);
    EXPECT_EQ(missingAssets(), "");

    // The same game again from its script: through the scripted runner in
    // this process and through the shaadi binary, each must end in the very
    // same state.
    const nlohmann::json played = h->dump();
    const std::string script = finger.script();
    h.reset();  // the director is one per process: the replay needs it
    const std::string dir = testsupport::outputPath("chain");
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
