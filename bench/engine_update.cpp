// Per-frame cost of the action manager and the scheduler as the number of
// running nodes grows. Every figure is reported per node ("per_node" is
// seconds per node and frame, or per call), so a flat column means the cost
// of a node does not depend on how many others run.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/engine_world.h"

namespace {

using benchworld::kFrame;

benchmark::Counter perItem(double items) {
    return benchmark::Counter(
        items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Counts(benchmark::internal::Benchmark* b) {
    for (int n : {100, 1000, 10000, 100000})
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

// One frame of actions: every node steps a repeat-forever sequence.
void BM_ActionUpdate(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    auto w = benchworld::makeWorld(n, true, true);
    auto& am = eng::Director::instance().actions();
    for (auto _ : state)
        am.update(kFrame);
    state.counters["per_node"] = perItem(n);
    eng::Director::instance().reset();
}
BENCHMARK(BM_ActionUpdate)->Apply(Counts);

// One frame of timers: every node has a repeating 0.1-s callback.
void BM_SchedulerUpdate(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    auto w = benchworld::makeWorld(n, true, true);
    auto& sc = eng::Director::instance().scheduler();
    for (auto _ : state)
        sc.update(kFrame);
    benchmark::DoNotOptimize(w.fired);
    state.counters["per_node"] = perItem(n);
    eng::Director::instance().reset();
}
BENCHMARK(BM_SchedulerUpdate)->Apply(Counts);

// A whole director frame (queue, actions, timers, pool) with the null renderer.
void BM_DirectorTick(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    auto w = benchworld::makeWorld(n, true, true);
    auto& d = eng::Director::instance();
    for (auto _ : state)
        d.tick(kFrame);
    state.counters["per_node"] = perItem(n);
    d.reset();
}
BENCHMARK(BM_DirectorTick)->Apply(Counts);

// The same 100 nodes, spread over the n, every iteration: they stay in the
// cache, so what remains of any growth with n is the algorithm's.
std::vector<eng::Node*> hotSet(const benchworld::World& w) {
    std::vector<eng::Node*> hot;
    size_t step = w.nodes.size() / 100;
    for (size_t i = 0; i < 100; ++i)
        hot.push_back(w.nodes[i * step]);
    return hot;
}

// Scenes re-arm keyed one-shots all the time (enable-touch timers, sound
// throttles): 100 nodes re-schedule, query and cancel a key per iteration,
// among n nodes that each have a timer. Cost per node, which must not grow
// with n.
void BM_Reschedule(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    auto w = benchworld::makeWorld(n, false, true);
    auto hot = hotSet(w);
    bool seen = false;
    for (auto _ : state) {
        for (eng::Node* node : hot) {
            node->scheduleOnce([](float) {}, 1.0f, "once");
            seen ^= node->isScheduled("tick");
            node->unschedule("once");
        }
    }
    benchmark::DoNotOptimize(seen);
    state.counters["per_node"] = perItem(static_cast<double>(hot.size()));
    eng::Director::instance().reset();
}
BENCHMARK(BM_Reschedule)->Apply(Counts);

// Stopping a node's actions and starting a new one (what every tap handler
// does), for 100 nodes per iteration among n running ones.
void BM_ActionRestart(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    auto w = benchworld::makeWorld(n, true, false);
    auto hot = hotSet(w);
    for (auto _ : state) {
        for (eng::Node* node : hot) {
            node->stopAllActions();
            node->runAction(benchworld::busyLoop());
        }
    }
    state.counters["per_node"] = perItem(static_cast<double>(hot.size()));
    eng::Director::instance().reset();
}
BENCHMARK(BM_ActionRestart)->Apply(Counts);

// Leaving a scene: n nodes with actions and timers are cleaned up and freed.
void BM_SceneTeardown(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = benchworld::makeWorld(n, true, true);
        state.ResumeTiming();
        eng::Director::instance().reset();
    }
    state.counters["per_node"] = perItem(n);
}
BENCHMARK(BM_SceneTeardown)->Apply(Counts);

}  // namespace
