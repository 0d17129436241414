/*
 * Puts the engine's singletons into a known state around each test and feeds touches to the
 * dispatcher. SetUp resets the director before giving it a view, points the assets at the test's
 * own folder, and then builds and runs a scene with one layer. Touch helpers convert design points
 * through the director, so they need that view in place.
 */
#include "tests/engine/EngineFixture.h"

#include <fstream>

namespace enginetest {

void TempDir::write(const std::string& name, const std::string& text) const {
    std::ofstream out(file(name), std::ios::binary);
    out << text;
}

void writeTestPng(const TempDir& dir, const std::string& name, int w, int h) {
    eng::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    std::string err;
    ASSERT_TRUE(eng::writePng(dir.file(name), img, err)) << err;
}

void EngineTest::SetUp() {
    auto& d = eng::Director::instance();
    d.reset();
    d.setRenderer(nullptr);
    auto view = std::make_shared<eng::View>("test", eng::Size{768, 1024});
    view->setDesignResolutionSize(768, 1024);
    d.setView(view);
    eng::Log::instance().setEcho(false);
    eng::Log::instance().clear();
    auto& assets = eng::Assets::instance();
    assets.setRoot(assets_.path());
    assets.clearCache();
    scene_ = eng::Scene::create();
    layer_ = eng::Layer::create();
    scene_->addChild(layer_);
    d.runWithScene(scene_);
    // Drained only once the layer has a parent and the director has the scene, so both survive the
    // drain.
    eng::AutoreleasePool::instance().drain();
}

// Runs before the fixture's members are destroyed, so the asset folder still exists while the
// engine lets go of it.
void EngineTest::TearDown() {
    eng::Director::instance().reset();
    eng::Assets::instance().clearCache();
    eng::Log::instance().clear();
}

static eng::Vec2 toView(eng::Vec2 p) {
    return eng::Director::instance().convertToUI(p);
}
void EngineTest::touchDown(eng::Vec2 p, int id) {
    events().touchBegan(id, toView(p));
}
void EngineTest::touchMove(eng::Vec2 p, int id) {
    events().touchMoved(id, toView(p));
}
void EngineTest::touchUp(eng::Vec2 p, int id) {
    events().touchEnded(id, toView(p));
}
void EngineTest::touchCancel(eng::Vec2 p, int id) {
    events().touchCancelled(id, toView(p));
}

}  // namespace enginetest
