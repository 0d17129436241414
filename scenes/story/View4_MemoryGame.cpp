#include "scenes/story/View4_MemoryGame.h"

#include <cstdio>
#include <numeric>
#include <vector>

#include "app/Globals.h"
#include "bridge/BridgeClass.h"
#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/run/Director.h"
#include "frame/SceneRegistry.h"
#include "scenes/story/RingExchange.h"

using namespace eng::act;

namespace {

// Grid slots, row by row from the top.
constexpr float kSlotX[] = {141, 307, 473, 639};
constexpr float kSlotY[] = {774, 600, 426, 252};

eng::Vec2 slot(int i) {
    return {kSlotX[i % 4], kSlotY[i / 4]};
}

const char* const kEnableKey = "EnableTouch";
const char* const kHoldKey = "HoldTouchOFF";
const char* const kHideKey = "CardHide";
// The background's "a turn is being judged" marker; tagged so that ending
// the turn does not also cancel a back-key leave running on the background.
constexpr int kBusyTag = 0x4d47;

}  // namespace

View4_MemoryGame::View4_MemoryGame() : LevelScene("View4_MemoryGame") {}

// This scene asks for the interstitial after the banner calls.
void View4_MemoryGame::advertise() {
    BridgeClass::hide_banner_rect();
    BridgeClass::showBanner();
    BridgeClass::RequestFullScreenAd();
}

bool View4_MemoryGame::buildContent() {
    // This scene has no way forward but through its last pair.
    if (nextButton_) {
        nextButton_->removeFromParent();
        nextButton_ = nullptr;
    }

    GenerateNumber();
    panel_ = createSprite(this, "RMV_Panel.png", {389, 517}, 0, 1, 1);

    for (int k = 1; k <= kCards; ++k) {
        int i = k - 1;
        int ringNo = ringNumber(k);
        auto* box = createSprite(this, "RMV_Box.png", cardPositions_[i], 3, 1, 1);
        box->setScale(0);
        box->runAction(sequence(delay(static_cast<float>(k) * 0.02f),
                                easeElasticOut(scaleTo(1.0f, 1.0f), 1.0f)));
        eng::Size s = box->getContentSize();
        eng::Vec2 centre{s.width / 2, s.height / 2};
        borders_[i] = createSprite(box, "RMV_Box.png", centre, 0, 1.1f, 1.1f);
        borders_[i]->setLocalZOrder(-3);  // behind the box
        char name[32];
        std::snprintf(name, sizeof name, "RMV_Ring%d.png", ringNo);
        rings_[i] = createSprite(box, name, centre, 3, 1, 1);
        box->setTag(500 + ringNo);
        boxes_[i] = box;
    }

    if (isIphone5) background_->setScaleY(1.27f);

    currentCard_ = 0;
    // The rings stay in view for five seconds to be memorised; touch comes
    // a second later (the scene table's touch delay).
    scheduleOnce([this](float) { CardHide(); }, 5.0f, kHideKey);
    return true;
}

void View4_MemoryGame::GenerateNumber() {
    std::vector<int> list(kCards);
    std::iota(list.begin(), list.end(), 1);
    auto& rnd = eng::Random::instance();
    for (uint32_t shuffles = 0;; ++shuffles) {
        uint32_t r = rnd.next() % kCards;
        if (r < shuffles) break;
        rnd.shuffle(list);
    }
    for (int i = 0; i < kCards; ++i) {
        slotOrder_[i] = list[i];
        eng::log("Random NO %d=>%d", i, slotOrder_[i]);
    }
    for (int i = 0; i < kCards; ++i)
        cardPositions_[slotOrder_[i] - 1] = slot(i);
}

void View4_MemoryGame::CardHide() {
    // Each box's turn hides the whole board's rings, not only its own: the
    // shrinks overlap and end together, so the rings go at once.
    auto hideRings = [this] {
        for (eng::Sprite* ring : rings_)
            ring->runAction(scaleTo(ringTime_, 0.0f));
    };
    for (eng::Sprite* box : boxes_)
        box->runAction(spawn(scaleTo(flipTime_, -1.0f, 1.0f), callFunc(hideRings)));
}

bool View4_MemoryGame::boardBusy() const {
    return background_->getNumberOfRunningActions() == 1;
}

bool View4_MemoryGame::onTouchBegan(eng::Touch* touch) {
    eng::Vec2 p = touchPoint(touch);
    if (boardBusy()) return true;

    for (int k = 1; k <= kCards; ++k) {
        eng::Sprite* b = box(k);
        if (!b->getBoundingBox().containsPoint(p)) continue;
        if (b->getNumberOfRunningActions() == 0 && background_->getNumberOfRunningActions() == 0 &&
            b->getOpacity() == 255 && (firstTap_ == 0 || secondTap_ == 0)) {
            b->setOpacity(254);  // open
            currentCard_ = k;
            TapItem();
            if (firstTap_ == 0) {
                firstTap_ = k;
            } else {
                secondTap_ = k;
            }
            CardShow();
        }
    }

    if (homeButton_->getBoundingBox().containsPoint(p)) {
        HoldTouchOFF(0.5f);
        TapItem();
        TapEffect(homeButton_);
        runLeaveSequence("LevelScreen", homeButton_);
    }
    return true;
}

void View4_MemoryGame::CardShow() {
    int card = currentCard_;
    eng::Sprite* ring = rings_[card - 1];
    float ringTime = ringTime_;
    box(card)->runAction(sequence(spawn(scaleTo(flipTime_, 1.0f, 1.0f), callFunc([ring, ringTime] {
                                            ring->runAction(scaleTo(ringTime, 1.0f));
                                        })),
                                  callFunc([this] {
                                      // When the second box was tapped before the first had turned
                                      // over, the first box's turn already judged the pair; the
                                      // second's own end must not count it again.
                                      if (background_->getActionByTag(kBusyTag)) return;
                                      CheckCardMatch();
                                  })));
}

eng::ActionPtr View4_MemoryGame::turnBack(int card) {
    eng::Sprite* ring = rings_[card - 1];
    float ringTime = ringTime_;
    return spawn(scaleTo(flipTime_, -1.0f, 1.0f), callFunc([ring, ringTime] {
                     ring->stopAllActions();
                     ring->runAction(scaleTo(ringTime, 0.0f));
                 }));
}

eng::ActionPtr View4_MemoryGame::scheduleHoldAfterTurn() {
    return callFunc(
        [this] { scheduleOnce([this](float passed) { HoldTouchOFF(passed); }, 0.5f, kHoldKey); });
}

void View4_MemoryGame::CheckCardMatch() {
    if (firstTap_ == 0 || secondTap_ == 0) return;

    // Safety net: whatever happens to this turn, input comes back in 4 s.
    unschedule(kHoldKey);
    unschedule(kEnableKey);
    DisableTouch();
    scheduleOnce([this](float) { EnableTouch(); }, 4.0f, kEnableKey);

    eng::Action* busy = background_->runAction(repeatForever(delay(10.0f)));
    busy->setTag(kBusyTag);

    eng::Sprite* first = box(firstTap_);
    eng::Sprite* second = box(secondTap_);
    if (first->getTag() == second->getTag()) {
        ++pairsFound_;
        setParticle(this, first->getPosition(), false);
        setParticle(this, second->getPosition(), false);
        // Hold the pair in view for a second, then let it vanish. Both keep
        // opacity 254, and at scale 0 they cannot be hit again.
        first->runAction(sequence(scaleTo(0.2f, 1.0f), scaleTo(0.2f, 1.0f), scaleTo(0.2f, 1.0f),
                                  scaleTo(0.2f, 1.0f), scaleTo(0.2f, 1.0f),
                                  callFunc([this] { CheckViewDone(); }), scheduleHoldAfterTurn(),
                                  scaleTo(0.2f, 0.0f)));
        second->runAction(sequence(scaleTo(0.2f, 1.0f), scaleTo(0.2f, 1.0f), scaleTo(0.2f, 1.0f),
                                   scaleTo(0.2f, 1.0f), scaleTo(0.2f, 1.0f), scaleTo(0.2f, 0.0f)));
        return;
    }

    first->setOpacity(255);
    second->setOpacity(255);
    first->stopAllActions();
    first->runAction(turnBack(firstTap_));
    second->stopAllActions();
    second->runAction(sequence(turnBack(secondTap_), callFunc([this] { CheckViewDone(); }),
                               scheduleHoldAfterTurn()));
}

void View4_MemoryGame::CheckViewDone() {
    firstTap_ = 0;
    secondTap_ = 0;
    background_->stopActionByTag(kBusyTag);

    if (pairsFound_ != cardCount_ / 2) return;
    setParticle(this, {0, 0}, true);
    DisableTouch();
    scheduleOnce([this](float) { EnableTouch(); }, 2.0f, kEnableKey);
    background_->runAction(sequence(delay(0.5f), callFunc([] {
                                        eng::Director::instance().replaceScene(
                                            RingExchange::createScene(), 1.0f);
                                    })));
}

SHAADI_REGISTER_SCENE(View4_MemoryGame);
