/*
 * Offers a rewarded video in exchange for opening a lock. The owner calls show() and passes
 * touches to handleTouch(), which sends a hit to watch() or dismiss(); both hide the popup. The
 * layer's scale is the popup's whole state: 0 is hidden, 1 takes touches. Unlocks live in the
 * Director's store, where isVideoUnlocked() reads back what unlockVideo() wrote.
 */
#include "frame/VideoPopup.h"

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/run/Director.h"
#include "engine/store/KeyValueStore.h"
#include "frame/SceneTable.h"

std::string videoLockKey(int lockNumber) {
    return "VideoLock_" + std::to_string(lockNumber);
}

// With no store installed, the lock counts as closed.
bool isVideoUnlocked(int lockNumber) {
    eng::KeyValueStore* s = eng::Director::instance().getStore();
    return s && s->getBoolForKey(videoLockKey(lockNumber), false);
}

void unlockVideo(int lockNumber) {
    // The level map's popup can be left open over an open level (a tap on the
    // card under it): that level has no key to write.
    if (lockNumber < 1 || lockNumber > kVideoLocks) return;
    if (eng::KeyValueStore* s = eng::Director::instance().getStore()) {
        s->setBoolForKey(videoLockKey(lockNumber), true);
        s->flush();
    }
}

VideoPopup::VideoPopup(eng::Node* owner) {
    float T = isIphone5 ? kTallOffset : 0;
    layer = eng::Layer::create();
    layer->setPosition(0, 0);
    layer->setScale(0);
    if (owner) owner->addChild(layer, 20);
    dim = eng::LayerColor::create({0, 0, 0, 150}, LP(1024, 768), LP(975.36f, 1300.48f));
    layer->addChild(dim);
    dim->setPosition(0, -T);
    panel = createSprite(layer, "Videopoup.png", frameCentre(), 0, 1, 1);
    watchButton = createSprite(layer, "VideoButton1.png", {240, 440}, 0, 1, 1);
    dismissButton = createSprite(layer, "VideoButton2.png", {500, 440}, 0, 1, 1);
}

void VideoPopup::show() {
    layer->setScale(1);
}

void VideoPopup::hide() {
    layer->stopAllActions();
    layer->setScale(0);
}

bool VideoPopup::isShown() const {
    // The exact comparison works because show() and hide() write 1 and 0. A layer scaled to 0.5
    // would be open but not shown, and handleTouch() would turn its touches down.
    return layer->getScaleX() == 1.0f;
}

bool VideoPopup::isOpen() const {
    return layer->getScaleX() > 0;
}

bool VideoPopup::handleTouch(eng::Vec2 p, int lockNumber, const std::function<void()>& hideBadges) {
    if (!isShown()) return false;
    // The buttons' boxes are in the popup layer's space.
    eng::Vec2 q = layer->nodeToParentTransform().inverse().apply(p);
    auto idleHit = [q](eng::Sprite* b) {
        return b->getNumberOfRunningActions() == 0 && b->getBoundingBox().containsPoint(q);
    };
    if (idleHit(watchButton)) {
        watch(lockNumber, hideBadges);
        return true;
    }
    if (idleHit(dismissButton)) {
        dismiss();
        return true;
    }
    return false;
}

void VideoPopup::watch(int lockNumber, const std::function<void()>& hideBadges) {
    TapItem();
    TapEffect(watchButton);
    // From here isShown() is false, so a second tap on the button cannot request another video
    // until show() is called again.
    hide();
    if (hideBadges) hideBadges();
    BridgeClass::ShowRewardedVideo();
    // The unlock stands whatever the host later reports about the video.
    unlockVideo(lockNumber);
}

void VideoPopup::dismiss() {
    TapItem();
    TapEffect(dismissButton);
    hide();
}
