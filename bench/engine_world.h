// A running scene of N plain sprites for the engine benchmarks. Every node
// runs a repeat-forever sequence of moves and scales and a repeating timer,
// the load a busy game scene puts on the action manager and the scheduler.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/run/Director.h"
#include "engine/run/Scheduler.h"

namespace benchworld {

inline constexpr float kFrame = 1.0f / 60.0f;

struct World {
    eng::Scene* scene = nullptr;
    std::vector<eng::Node*> nodes;
    long fired = 0;  // timer callbacks, so the work is not optimised away
};

inline void resetDirector() {
    auto& d = eng::Director::instance();
    d.reset();
    auto view = std::make_shared<eng::View>("bench", eng::Size{768, 1024});
    view->setDesignResolutionSize(768, 1024);
    d.setView(view);
}

inline eng::ActionPtr busyLoop() {
    using namespace eng::act;
    return repeatForever(sequence(moveBy(0.5f, {10, 0}), scaleTo(0.25f, 1.2f, 0.8f),
                                  moveBy(0.5f, {-10, 0}), scaleTo(0.25f, 1.0f)));
}

// `actions` and `timers` choose the load each node carries.
inline World makeWorld(int n, bool actions, bool timers) {
    resetDirector();
    World w;
    w.scene = eng::Scene::create();
    auto* layer = eng::Layer::create();
    w.scene->addChild(layer);
    eng::Director::instance().runWithScene(w.scene);
    w.nodes.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto* s = eng::Sprite::create();
        s->setPosition(static_cast<float>(i % 768), static_cast<float>(i % 1024));
        layer->addChild(s);
        if (actions) s->runAction(busyLoop());
        if (timers) {
            long* fired = &w.fired;
            s->schedule([fired](float) { ++*fired; }, 0.1f, "tick");
        }
        w.nodes.push_back(s);
    }
    eng::AutoreleasePool::instance().drain();
    return w;
}

}  // namespace benchworld
