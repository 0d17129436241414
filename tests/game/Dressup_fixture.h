// Shared by the dress-up scenario tests: a headless run of one dress-up
// scene and the moves a player makes in it (choose a category, page the
// panels, apply an item), all through taps on design-frame points.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <stdlib.h>

#include "bridge/BridgeClass.h"
#include "engine/core/Log.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/media/Sound.h"
#include "engine/run/Director.h"
#include "frame/SceneRegistry.h"
#include "frame/SceneTable.h"
#include "host/Harness.h"
#include "scenes/dressup/DressupScene.h"
#include "tests/support/Support.h"

namespace dressup_test {

// Time for a tap bounce (0.4 s) to finish, with a frame to spare.
constexpr double kBounce = 0.45;
// A side page's items grow for 0.8 s.
constexpr double kItemGrow = 0.85;
// The side panel slides in for 1.0 s and touch is held off as long.
constexpr double kSlideIn = 1.05;
constexpr double kSlideOut = 0.55;

inline eng::Vec2 centre(const eng::Node* n) {
    eng::Rect r = n->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

inline std::string numbered(const char* pattern, int n) {
    char s[96];
    std::snprintf(s, sizeof s, pattern, n);
    return s;
}

inline int particles(const eng::Node* layer, const std::string& file) {
    int n = 0;
    for (const eng::Node* c : layer->getChildren())
        if (auto* p = dynamic_cast<const eng::ParticleSystem*>(c)) n += p->getFile() == file;
    return n;
}

// Where the layer's sparkles burst, oldest first.
inline std::vector<eng::Vec2> sparklePoints(const eng::Node* layer) {
    std::vector<eng::Vec2> v;
    for (const eng::Node* c : layer->getChildren())
        if (auto* p = dynamic_cast<const eng::ParticleSystem*>(c))
            if (p->getFile() == "ToolCompleteParticle.plist") v.push_back(p->getPosition());
    return v;
}

inline eng::Vec2 lastSparkle(const eng::Node* layer) {
    std::vector<eng::Vec2> v = sparklePoints(layer);
    return v.empty() ? eng::Vec2{-1, -1} : v.back();
}

// One worn piece as the scene must build it.
struct PieceCase {
    Wear wear;
    const char* image;
    eng::Vec2 at;
    int z;
    bool visible;
    int opacity = -1;  // -1: not checked (a blinking piece)
};

inline void expectPieces(DressupScene* s, std::initializer_list<PieceCase> pieces,
                         const eng::Node* parent) {
    for (const PieceCase& p : pieces) {
        SCOPED_TRACE(p.image);
        eng::Sprite* piece = s->piece(p.wear);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getTexture(), p.image);
        EXPECT_EQ(piece->getPosition(), p.at);
        EXPECT_EQ(piece->getLocalZOrder(), p.z);
        EXPECT_EQ(piece->isVisible(), p.visible);
        if (p.opacity >= 0) {
            EXPECT_EQ(piece->getOpacity(), p.opacity);
        }
        EXPECT_EQ(piece->getParent(), parent);
    }
}

// A store file that outlives one run, so that later runs see an unlock.
class TempStore {
  public:
    TempStore() {
        char tmpl[] = "/tmp/shaadi-dressup-XXXXXX";
        if (char* d = ::mkdtemp(tmpl)) dir_ = d;
    }
    ~TempStore() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;
    std::string path() const { return dir_ + "/store.json"; }

  private:
    std::string dir_;
};

inline HarnessOptions sceneOptions(const std::string& scene, const std::string& store = "") {
    HarnessOptions o;
    o.scene = scene;
    o.storePath = store;
    return o;
}

inline DressupScene* dressupScene(Harness& h) {
    if (!h.scene()) return nullptr;
    for (eng::Node* c : h.scene()->getChildren())
        if (auto* v = dynamic_cast<DressupScene*>(c)) return v;
    return nullptr;
}

// One dress-up scene, past its touch delay.
class Play {
  public:
    explicit Play(const std::string& scene, const std::string& store = "")
        : h(sceneOptions(scene, store)) {
        s = dressupScene(h);
        h.advance(sceneRow(scene)->touchDelay + 0.1);
    }

    // Switches straight to a new visit of `scene` (as the level map would)
    // and waits for its touch delay.
    void enter(const std::string& scene) {
        eng::Director::instance().replaceScene(createSceneByName(scene), 0);
        h.frame();
        s = dressupScene(h);
        h.advance(sceneRow(scene)->touchDelay + 0.1);
    }

    void tap(const eng::Node* n) { h.tap(centre(n)); }

    int plays(const std::string& file) { return testsupport::plays(h.sound(), file); }
    int soundOps(const std::string& op) {
        int n = 0;
        for (const auto& c : h.sound().calls())
            n += c.op == op;
        return n;
    }
    int hostCalls(const std::string& method) {
        int n = 0;
        for (const auto& c : BridgeClass::calls())
            n += c.method == method;
        return n;
    }
    int celebrations() const { return particles(s, "flowerFall_Main1.plist"); }
    int sparkles() const { return particles(s, "ToolCompleteParticle.plist"); }

    bool bottomIn() const { return s->bottomLayer()->getPositionX() == 0; }
    bool sideIn() const { return s->sideLayer()->getPositionX() == 0; }

    // Pages the bottom panel with its arrows (a page that cannot be reached
    // fails the test rather than hanging it).
    void bottomPage(int page) { turn(s->bottomStrip(), page, kBounce); }

    // Taps the category's thumbnail (closing the side panel first where the
    // two panels take turns) and waits for its first side page.
    void choose(int category) {
        if (s->look().panelsTakeTurns && !bottomIn()) {
            tap(s->closeButton());
            h.advance(kSlideOut);
        }
        if (s->look().bottomPaged) bottomPage(s->category(category)->page);
        tap(s->thumbnail(category));
        h.advance(std::max(kSlideIn, kItemGrow));
    }

    void sidePage(int page) { turn(s->sideStrip(), page, kItemGrow); }

    void turn(const PagedStrip& strip, int page, double wait) {
        for (int i = 0; i < 10 && strip.page != page; ++i) {
            tap(strip.page < page ? strip.next : strip.previous);
            h.advance(wait);
        }
        if (strip.page != page) ADD_FAILURE() << "page " << page << " not reached";
    }

    // Chooses the category unless it is on show, finds the item's page and
    // taps the item.
    void apply(int category, int n) {
        if (s->currentCategory() != category || !sideIn()) choose(category);
        sidePage((n - 1) / 3);
        tap(s->item(category, n));
        h.advance(kBounce);
    }

    Harness h;
    DressupScene* s = nullptr;
};

}  // namespace dressup_test
