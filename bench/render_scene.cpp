// Render targets and whole scenes on the offscreen GLES renderer: eraser
// stamps per second into a frame-sized target (a stroke of 1,000 stamps
// between one begin and end), and the frame time of the heaviest fixture
// scene: a full-frame background, 200 sprites, two particle systems, a label
// and a render target, run by the director like any game scene.
#include <benchmark/benchmark.h>

#include "bench/render_fixtures.h"
#include "engine/actions/Action.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderTarget.h"
#include "engine/core/Sprite.h"
#include "engine/run/Director.h"

namespace {

using namespace benchrender;

void BM_EraserStroke(benchmark::State& state) {
    Game g;
    if (!g.gl) {
        state.SkipWithError("no EGL context");
        return;
    }
    auto* target = eng::RenderTarget::create(kFrameW, kFrameH);
    // Neither the target nor the brush is added to a scene, so this function holds its own
    // reference to each and gives both back after the last stroke.
    target->retain();
    auto* brush = eng::Sprite::create("brush.png");
    brush->retain();
    brush->setBlendFunc(eng::kBlendEraser);
    const int stamps = 1000;
    // The renderer's count keeps running, so the value before the loop is subtracted at the end
    // and the difference is divided by the strokes.
    long before = g.gl->stats().targetDrawCalls;
    long strokes = 0;
    for (auto _ : state) {
        // Each stroke starts from a full opaque red surface; without the refill, later strokes
        // would erase what is already transparent.
        target->clear({1, 0, 0, 1});
        target->begin();
        for (int i = 0; i < stamps; ++i) {
            // A wavy stroke across the frame.
            float t = static_cast<float>(i) / stamps;
            // x runs from 20 to about 747 and y stays between 212 and 812, so the 32-pixel brush
            // remains inside the 768 x 1024 target.
            brush->setPosition(20 + t * (kFrameW - 40), 512 + 300 * std::sin(t * 12.0f));
            target->drawNode(brush);
        }
        target->end();
        // Waiting here puts the GPU's work inside the measured time, not just the queueing of
        // commands.
        g.gl->finish();
        ++strokes;
    }
    // Items are stamps: 50 iterations count as 50,000, which gives the rate in stamps per second.
    state.SetItemsProcessed(state.iterations() * stamps);
    state.counters["draw_calls_per_stroke"] =
        static_cast<double>(g.gl->stats().targetDrawCalls - before) / static_cast<double>(strokes);
    brush->release();
    target->release();
}
BENCHMARK(BM_EraserStroke)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeaviestScene(benchmark::State& state) {
    Game g;
    if (!g.gl) {
        state.SkipWithError("no EGL context");
        return;
    }
    using namespace eng::act;
    auto& d = eng::Director::instance();
    auto* scene = eng::Scene::create();
    auto* bg = eng::Sprite::create("full.png");
    // The anchor at the lower-left corner lets the frame-sized picture cover the frame from the
    // origin.
    bg->setAnchorPoint({0, 0});
    scene->addChild(bg, -1);
    // A paint surface over half the frame with a stroke already erased.
    auto* surface = eng::RenderTarget::create(kFrameW, kFrameH);
    surface->setPosition(kFrameW / 2.0f, kFrameH / 2.0f);
    scene->addChild(surface, 0);
    surface->clear({0.9f, 0.3f, 0.5f, 1});
    auto* brush = eng::Sprite::create("brush.png");
    brush->setBlendFunc(eng::kBlendEraser);
    // The stroke is made once, before timing, so the measured frames draw only its result. Steps
    // of 2.5 pixels with a 32-pixel brush overlap into one continuous line.
    surface->begin();
    for (int i = 0; i < 200; ++i) {
        brush->setPosition(100.0f + 2.5f * i, 300 + 200 * std::sin(i * 0.05f));
        surface->drawNode(brush);
    }
    surface->end();
    auto spots = placements(200, 64);
    for (size_t i = 0; i < spots.size(); ++i) {
        // The first 100 sprites share one picture and the last 100 the other, so the picture
        // changes once in the order they are added.
        auto* s = eng::Sprite::create(i < 100 ? "sprite64.png" : "other64.png");
        // placements gives bottom-left corners; half of 64 is added to get the centre.
        s->setPosition(spots[i].x + 32, spots[i].y + 32);
        scene->addChild(s, 1);
        // One turn takes 2 to 6 seconds depending on i % 5; sprite 7, for example, takes 4.
        s->runAction(repeatForever(rotateBy(2.0f + static_cast<float>(i % 5), 360)));
    }
    for (int k = 0; k < 2; ++k) {
        eng::ParticleSettings ps;
        ps.maxParticles = 250;
        ps.life = 2;
        ps.speed = 120;
        ps.speedVariance = 40;
        ps.angleVariance = 180;
        ps.startSize = 24;
        ps.endSize = 4;
        ps.startColor = {1, 0.8f, 0.2f, 1};
        ps.endColor = {1, 0.2f, 0.1f, 0};
        ps.texture = "spark.png";
        // The two systems blend differently: k = 0 uses ordinary alpha blending, k = 1 adds its
        // light to what is below.
        ps.blend = {eng::blend::SrcAlpha, k ? eng::blend::One : eng::blend::OneMinusSrcAlpha};
        auto* p = eng::ParticleSystem::createWithSettings(ps);
        p->setPosition(k ? 200.0f : 560.0f, 700);
        scene->addChild(p, 2);
    }
    auto* label = eng::Label::createWithSystemFont("Haldi ceremony: paint her hands", "Arial", 40,
                                                   {700, 60}, eng::TextHAlign::Center);
    label->setPosition(kFrameW / 2.0f, kFrameH - 60.0f);
    scene->addChild(label, 3);
    d.runWithScene(scene);
    // 2.5 seconds is longer than the 2-second particle life, so the first particles have already
    // expired when timing starts.
    g.harness->advance(2.5);  // particle systems at their full count
    g.gl->finish();
    // Both totals are taken after the warm-up, so the quads counter is an average over the timed
    // frames, while draw_calls describes just the last one.
    long quads0 = g.gl->stats().quads, frames0 = g.gl->stats().frames;
    for (auto _ : state) {
        g.harness->frame();
        g.gl->finish();
    }
    state.counters["draw_calls"] = g.gl->drawCallsLastFrame();
    state.counters["quads"] = static_cast<double>(g.gl->stats().quads - quads0) /
                              static_cast<double>(g.gl->stats().frames - frames0);
}
BENCHMARK(BM_HeaviestScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
