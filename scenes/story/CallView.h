// Level 2: the couple's phone call, fifteen lines said in turn. Two
// full-screen panels, one per speaker, slide in and out; each shows its
// speaker blinking and a speech bubble. The player only watches; after the
// last line the flowers fall and the next button pulses.
#pragma once

#include <array>
#include <string>

#include "frame/LevelScene.h"

namespace eng {
class Label;
}

class CallView : public LevelScene {
  public:
    static constexpr int kLines = 15;
    static const std::array<const char*, kLines> kDialogue;

    CallView();
    static eng::Scene* createScene() { return createSceneOf<CallView>(); }

    // Shows the next line on its speaker's panel, or, after the last one,
    // ends the call; it queues its own next turn on the scene.
    void setDialogue();

    // Seconds a line stays on screen: 2.5 s, or 0.1 s per byte plus 1.5 s
    // for lines of 11 bytes or more.
    static float lineDuration(const std::string& line);

    // Read access for tests.
    int lineIndex() const { return lineIndex_; }
    eng::Layer* panel(int p) const { return panels_[p]; }
    eng::Label* text(int p) const { return texts_[p]; }
    eng::Sprite* speaker(int p) const { return speakers_[p]; }
    eng::Sprite* bubble(int p) const { return bubbles_[p]; }
    // Closed-eye frame comes after this many open-eye frames.
    int blinkFrames(int p) const { return blinkFrames_[p]; }

  protected:
    std::string backgroundImage() const override;
    void buildBeforeButtons() override;
    bool buildContent() override;

  private:
    void buildPanel(int p);

    std::array<std::string, kLines> dialogue_;
    int lineIndex_ = 0;
    std::array<eng::Layer*, 2> panels_{};
    std::array<eng::Sprite*, 2> backgrounds_{};
    std::array<eng::Sprite*, 2> speakers_{};
    std::array<eng::Sprite*, 2> bubbles_{};
    std::array<eng::Label*, 2> texts_{};
    std::array<int, 2> blinkFrames_{};
};
