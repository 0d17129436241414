// Level 1, second scene: a short animation without input. A hand brings the
// ring to the bride's finger, then the same for the groom, with flowers
// falling; then the congratulation panel pops up and the next button pulses.
#pragma once

#include <functional>

#include "frame/LevelScene.h"

namespace eng {
class ParticleSystem;
}

class RingExchange : public LevelScene {
  public:
    RingExchange();
    static eng::Scene* createScene() { return createSceneOf<RingExchange>(); }

    // The bride's part; ends by calling BoyWearRing.
    void GirlWearRing();
    // The groom's part; ends with the finale.
    void BoyWearRing();

    bool onTouchBegan(eng::Touch* touch) override;

    // One partner's hands and rings.
    struct Part {
        eng::Sprite* hand = nullptr;      // the partner's own hand
        eng::Sprite* ringHand = nullptr;  // the hand that brings the ring
        eng::Sprite* ring = nullptr;      // the ring it brings
        eng::Sprite* onFinger = nullptr;  // the ring once worn
    };
    // Where one part moves its hands: targets, and the x offsets from the
    // targets when they slide off.
    struct Moves {
        eng::Vec2 handTarget;
        eng::Vec2 ringHandTarget;
        float handExit;
        float ringHandExit;
    };
    const Part& girl() const { return girl_; }
    const Part& boy() const { return boy_; }
    eng::ParticleSystem* flowerFall() const { return flowerFall_; }
    eng::Layer* finalLayer() const { return finalLayer_; }
    eng::Sprite* nextButton() const { return nextButton_; }

  protected:
    void buildBeforeButtons() override;
    bool buildContent() override;

  private:
    void wearRing(const Part& part, const Moves& m, std::function<void()> then);
    void finale();

    eng::Layer* handsLayer_ = nullptr;
    Part girl_, boy_;
    eng::ParticleSystem* flowerFall_ = nullptr;
    eng::Layer* finalLayer_ = nullptr;
    eng::Sprite* finalBackground_ = nullptr;
    eng::Sprite* ringBox_ = nullptr;
    eng::Sprite* congratulation_ = nullptr;
};
