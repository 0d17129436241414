// A small scene of engine pieces only, so that the runner, the dump and the
// renderer can be exercised without any game scene: a coloured backdrop, a
// sprite that spins, a label, a progress bar, and a box that jumps when tapped.
#include "engine/actions/Action.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"
#include "engine/run/Director.h"
#include "engine/run/EventDispatcher.h"
#include "frame/SceneRegistry.h"

namespace {

// Builds everything in init and keeps pointers only to the spinner and the box; the box is the one
// the touch handler needs later.
class EngineTestLayer : public eng::Layer {
  public:
    bool init() override {
        if (!eng::Layer::init()) return false;
        setClassName("EngineTestScene");
        using namespace eng::act;
        eng::Size win = eng::Director::instance().getWinSize();
        addChild(eng::LayerColor::create({40, 90, 160, 255}), -1);
        spinner_ = eng::Sprite::create("splash-screen.png");
        spinner_->setPosition(win.width / 2, win.height / 2);
        spinner_->setScale(0.5f);
        addChild(spinner_, 1);
        // One full turn every 4 s, without end.
        spinner_->runAction(repeatForever(rotateBy(4.0f, 360)));
        box_ = eng::LayerColor::create({230, 120, 40, 255}, 120, 120);
        // The 60 is half the box's width, which centres it horizontally.
        box_->setPosition(win.width / 2 - 60, 120);
        addChild(box_, 2);
        auto* label = eng::Label::createWithSystemFont("Shaadi engine test", "Arial", 40, {600, 60},
                                                       eng::TextHAlign::Center);
        label->setPosition(win.width / 2, win.height - 80);
        addChild(label, 3);
        auto* bar = eng::ProgressTimer::create(eng::Sprite::create("Loadingbar.png"));
        bar->setType(eng::ProgressTimer::Type::Bar);
        bar->setMidpoint({0, 1});
        // Only the width changes, growing from the left edge set by the midpoint's x of 0.
        bar->setBarChangeRate({1, 0});
        bar->setPosition(win.width / 2, win.height - 160);
        addChild(bar, 3);
        bar->runAction(repeatForever(progressFromTo(3.0f, 0, 100)));

        auto l = std::make_shared<eng::TouchListener>();
        l->onBegan = [this](eng::Touch* t) {
            eng::Vec2 p = convertToNodeSpace(t->getLocation());
            // The box is a child of this layer, so its bounding box and the converted point share
            // a space. The idle test ignores taps during a jump, which would otherwise stack a
            // second one on it.
            if (box_->getBoundingBox().containsPoint(p) && box_->getNumberOfRunningActions() == 0) {
                // A zero offset lands the box where it started, after one hop 120 high.
                box_->runAction(jumpBy(0.6f, {0, 0}, 120, 1));
            }
            return true;
        };
        // The handler captures the layer as a bare pointer, so it must not run once the layer is
        // gone.
        eng::Director::instance().events().addTouchListener(l, this);
        return true;
    }

  private:
    eng::Sprite* spinner_ = nullptr;
    eng::LayerColor* box_ = nullptr;
};

eng::Scene* createEngineTestScene() {
    auto* scene = eng::Scene::create();
    auto* layer = new EngineTestLayer();
    if (layer->init()) scene->addChild(layer);
    // Drops the reference that new gave; after addChild the scene holds its own. If init fails,
    // this frees the layer and the scene is returned empty.
    layer->release();
    return scene;
}

// The constant exists for its initializer, which registers the scene during static initialisation.
const bool registered = registerScene("EngineTestScene", createEngineTestScene);

}  // namespace
