#include "frame/LoadingScreen.h"

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/actions/Action.h"

using namespace eng::act;

bool LoadingScreen::init() {
    if (!eng::Layer::init()) return false;
    setClassName("LoadingScreen");
    BridgeClass::hide_banner();
    BridgeClass::showBanner_rect();
    inner = eng::Layer::create();
    addChild(inner, 100 + 1);
    bg = createSprite(inner, "Loadingbg.png", frameCentre(), 0, 1, 1);
    text1 = createSprite(inner, "LoadingText1.png", {390, 200}, 0, 1, 1);
    text1->setPosition(384, 950);
    text2 = createSprite(inner, "LoadingText2.png", {390, 200}, 0, 1, 1);
    barFrame = createSprite(inner, "Loadingloding.png", {390, 130}, 0, 1, 1);
    bar = eng::ProgressTimer::create(eng::Sprite::create("Loadingbar.png"));
    bar->setType(eng::ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    barFrame->addChild(bar);
    eng::Size fs = barFrame->getContentSize();
    bar->setPosition(fs.width / 2, fs.height / 2);
    bar->runAction(sequence(delay(0), progressFromTo(7.0f, 0, 100), callFunc([] {
                                BridgeClass::hide_banner_rect();
                                BridgeClass::showBanner();
                            }),
                            removeSelf()));
    return true;
}

LoadingScreen* addLoadingOverlay(eng::Node* owner) {
    // Built directly as a layer, not as a scene: it lies over the scene.
    auto* overlay = new LoadingScreen();
    overlay->init();
    if (owner) owner->addChild(overlay, 100, 1);
    overlay->release();
    return overlay;
}
