// The inspector dump of a 2,000-node tree: what every scripted `dump` and
// every scenario test's lookup pays.
#include <benchmark/benchmark.h>

#include "bench/engine_world.h"
#include "engine/core/Label.h"
#include "engine/run/Dump.h"

namespace {

// 2,000 nodes: 40 layers of 49 sprites with a label each, some rotated and
// scaled, three levels deep under the scene.
void BM_DumpTree2000(benchmark::State& state) {
    benchworld::resetDirector();
    auto* scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    int count = 1;
    for (int l = 0; l < 40; ++l) {
        auto* layer = eng::Layer::create();
        layer->setPosition(static_cast<float>(l), 0);
        scene->addChild(layer, l % 3);
        ++count;
        for (int s = 0; s < 48; ++s) {
            auto* sprite = eng::Sprite::create();
            sprite->setContentSize({40, 30});
            sprite->setPosition(static_cast<float>(s * 16), static_cast<float>(l * 25));
            sprite->setRotation(static_cast<float>(s * 7));
            sprite->setScale(0.5f + static_cast<float>(s % 4) * 0.25f);
            layer->addChild(sprite, s % 5);
            ++count;
        }
        layer->addChild(eng::Label::createWithSystemFont("label", "Arial", 20));
        ++count;
    }
    eng::AutoreleasePool::instance().drain();
    size_t bytes = 0;
    for (auto _ : state) {
        auto j = eng::dumpTree(scene);
        bytes += j.size();
        benchmark::DoNotOptimize(j);
    }
    state.counters["nodes"] = count;
    state.counters["per_node"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    eng::Director::instance().reset();
}
BENCHMARK(BM_DumpTree2000)->Unit(benchmark::kMillisecond);

}  // namespace
