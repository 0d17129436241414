// Level 1, first scene: sixteen ring boxes hide eight pairs of rings. The
// rings show for five seconds, the boxes close, and the player opens two at a
// time; when all pairs are found the scene goes on to the ring exchange.
#pragma once

#include <array>

#include "frame/LevelScene.h"

class View4_MemoryGame : public LevelScene {
  public:
    static constexpr int kCards = 16;

    View4_MemoryGame();
    static eng::Scene* createScene() { return createSceneOf<View4_MemoryGame>(); }

    // Deals the boxes to the grid slots.
    void GenerateNumber();
    // Turns every box over to its back.
    void CardHide();
    // Opens the current card.
    void CardShow();
    // Judges the two open boxes.
    void CheckCardMatch();
    // Ends a turn; after the last pair, celebrates and moves on.
    void CheckViewDone();

    bool onTouchBegan(eng::Touch* touch) override;

    // Read access for tests and tools (card numbers 1..16).
    eng::Sprite* box(int card) const { return boxes_[card - 1]; }
    eng::Sprite* ring(int card) const { return rings_[card - 1]; }
    eng::Vec2 cardPosition(int card) const { return cardPositions_[card - 1]; }
    const std::array<int, kCards>& slotOrder() const { return slotOrder_; }
    int pairsFound() const { return pairsFound_; }
    int firstTap() const { return firstTap_; }
    int secondTap() const { return secondTap_; }
    static int ringNumber(int card) { return card <= kCards / 2 ? card : card - kCards / 2; }

  protected:
    void advertise() override;
    bool buildContent() override;

  private:
    bool boardBusy() const;
    // Turn a box to its back and shrink its ring.
    eng::ActionPtr turnBack(int card);
    // Re-enable after the turn: a HoldTouchOFF fed the time that passed.
    eng::ActionPtr scheduleHoldAfterTurn();

    int cardCount_ = kCards;
    std::array<int, kCards> slotOrder_{};
    std::array<eng::Vec2, kCards> cardPositions_{};
    std::array<eng::Sprite*, kCards> boxes_{};
    std::array<eng::Sprite*, kCards> borders_{};
    std::array<eng::Sprite*, kCards> rings_{};
    int firstTap_ = 0;
    int secondTap_ = 0;
    int currentCard_ = 0;
    int pairsFound_ = 0;
    float ringTime_ = 0.1f;
    float flipTime_ = 0.4f;
    eng::Sprite* panel_ = nullptr;
};
