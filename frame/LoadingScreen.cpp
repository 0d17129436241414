/*
 * Assembles the loading pictures and, for the overlay, shows the rectangle advertisement in place
 * of the banner until the bar is full. addLoadingOverlay() creates the layer, init() fills it
 * through buildLoadingArt(), and the bar's own actions switch the advertisements back. The layer
 * does not remove itself; that is left to its owner.
 */
#include "frame/LoadingScreen.h"

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/actions/Action.h"

using namespace eng::act;

LoadingArt buildLoadingArt(eng::Node* parent, float text1Y) {
    LoadingArt a;
    a.bg = createSprite(parent, "Loadingbg.png", frameCentre(), 0, 1, 1);
    a.text1 = createSprite(parent, "LoadingText1.png", {390, 200}, 0, 1, 1);
    a.text1->setPosition(384, text1Y);
    a.text2 = createSprite(parent, "LoadingText2.png", {390, 200}, 0, 1, 1);
    a.barFrame = createSprite(parent, "Loadingloding.png", {390, 130}, 0, 1, 1);
    a.bar = eng::ProgressTimer::create(eng::Sprite::create("Loadingbar.png"));
    a.bar->setType(eng::ProgressTimer::Type::Bar);
    a.bar->setMidpoint({0, 1});
    // Change along x only: the bar keeps its full height, and at 50 percent its left half shows.
    a.bar->setBarChangeRate({1, 0});
    a.barFrame->addChild(a.bar);
    eng::Size fs = a.barFrame->getContentSize();
    a.bar->setPosition(fs.width / 2, fs.height / 2);
    return a;
}

bool LoadingScreen::init() {
    if (!eng::Layer::init()) return false;
    setClassName("LoadingScreen");
    BridgeClass::hide_banner();
    BridgeClass::showBanner_rect();
    inner = eng::Layer::create();
    addChild(inner, 100 + 1);
    LoadingArt art = buildLoadingArt(inner, 950);
    bg = art.bg;
    text1 = art.text1;
    text2 = art.text2;
    barFrame = art.barFrame;
    bar = art.bar;
    // removeSelf() takes away the bar alone and comes last, since the sequence runs on the bar. Do
    // not use `bar` after that.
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
    // Gives up the reference from new. The owner's child list then keeps the overlay alive, so the
    // returned pointer holds only while it stays a child there.
    overlay->release();
    return overlay;
}
