/*
 * Plays a scripted phone conversation between two speakers, each on a full panel with a
 * background, a blinking figure and a speech bubble. buildBeforeButtons makes the panels, and
 * buildContent, which needs them, starts a timer for the first turn. From there setDialogue drives
 * itself: it slides the other panel in, sets the next line, waits as long as that line needs and
 * calls itself again. After the last line the next button starts to pulse.
 */
#include "scenes/story/CallView.h"

#include <cstdio>
#include <vector>

#include "app/Globals.h"
#include "engine/actions/Action.h"
#include "engine/core/Label.h"
#include "engine/core/Random.h"
#include "frame/SceneRegistry.h"
#include "frame/SceneTable.h"

using namespace eng::act;

namespace {
const char* const kDialogueKey = "setDialogue";
constexpr float kFirstTurn = 2.0f;  // line 0 stays until then
constexpr float kSlide = 0.3f;

}  // namespace

// Even lines are the first speaker's, odd lines the second's.
const std::array<const char*, CallView::kLines> CallView::kDialogue = {
    "Hi\xE2\x80\xA6",  // one ellipsis character
    "Hi..",
    "How are you..?",
    "I Am fine..!",
    "How's The Preparations Going Nikah..?",
    "Its Awesome..!",
    "Ok..",
    "And How's Yours?",
    "It's Also Awesome.",
    "Ok...",
    "Gorgeous,Shall We Go for a Dinner?",
    "Yes,Why Not..!",
    "I Will Pick You..",
    "Ok.. bye..!",
    "Ok bye take care..!",
};

CallView::CallView() : LevelScene("CallView") {}

float CallView::lineDuration(const std::string& line) {
    // Bytes, not characters: that is how long the lines were timed.
    size_t bytes = line.size();
    // The 34 bytes of the dinner question give 3.4 + 1.5 = 4.9 s. At 10 bytes the formula would
    // give 2.5 s, the fixed time for short lines, so the two cases meet there.
    if (bytes >= 11) return static_cast<float>(static_cast<double>(bytes) * 0.1 + 1.5);
    return 2.5f;
}

std::string CallView::backgroundImage() const {
    // The panels carry the backgrounds; the frame's own one is dropped in
    // buildContent.
    return numbered(row().background, 1);
}

void CallView::buildBeforeButtons() {
    for (int i = 0; i < kLines; ++i)
        dialogue_[i] = kDialogue[i];
    for (int p = 0; p < 2; ++p)
        buildPanel(p);
    panels_[1]->setPosition(LP(1324, 1068), 0);
    speakers_[0]->setAnchorPoint({0, 0});
    speakers_[0]->setPosition(131, 1 - T);
    speakers_[1]->setPosition(485, 527 - T);
}

void CallView::buildPanel(int p) {
    const int s = p + 1;
    auto* panel = eng::Layer::create();
    addChild(panel, 0);
    panels_[p] = panel;

    backgrounds_[p] = createSprite(panel, numbered("Call_%d_Bg.png", s), frameCentre(), 0, 1, 1);

    // Eyes open for 30 to 40 frames, then one closed frame, drawn per speaker.
    const std::string open = numbered("Call_%d_1.png", s);
    std::vector<std::string> frames{open};
    auto& rnd = eng::Random::instance();
    for (;;) {
        size_t count = frames.size();
        // The limit, 30 to 40, is drawn anew on each pass. The loop therefore cannot stop below 30
        // frames and must stop at 40, with shorter runs more likely than an even draw would give.
        size_t r = 30 + rnd.next() % 11;
        if (count >= r) break;
        frames.push_back(open);
    }
    // Counts the open frames, before the closed one is added. At 0.1 s a frame the eyes stay open
    // for 3 to 4 s.
    blinkFrames_[p] = static_cast<int>(frames.size());
    frames.push_back(numbered("Call_%d_2.png", s));
    speakers_[p] = createSprite(panel, open, frameCentre(), 0, 1, 1);
    speakers_[p]->runAction(repeatForever(animate(frames, 0.1f)));

    bubbles_[p] = createSprite(panel, "Call_1_Popup.png", {366, 853}, 0, 1, 1);
    eng::LabelDef def;
    def.text = dialogue_[0];
    def.font = "Arial";
    def.fontSize = 48;
    def.color = eng::colors::Red;
    def.hAlign = eng::TextHAlign::Left;
    def.dimensions = {500, 195};
    // Longer lines are shrunk to fit the 500 x 195 box.
    def.overflow = eng::Overflow::Shrink;
    texts_[p] = eng::Label::create(def);
    eng::Size b = bubbles_[p]->getContentSize();
    texts_[p]->setPosition(b.width / 2 + 20, b.height / 2);
    bubbles_[p]->addChild(texts_[p]);
    bubbles_[p]->setPosition(300, 853);
}

bool CallView::buildContent() {
    if (background_) background_->removeFromParent();
    // The back key's guard is the first speaker's background.
    background_ = backgrounds_[0];
    if (isIphone5) {
        for (auto* bg : backgrounds_)
            bg->setScaleY(1.27f);
    }
    lineIndex_ = 0;
    scheduleOnce([this](float) { setDialogue(); }, kFirstTurn, kDialogueKey);
    return true;
}

void CallView::setDialogue() {
    if (lineIndex_ + 1 < kLines) {
        // lineIndex_ is still the line being shown: after an even one the second speaker's panel
        // comes in, after an odd one the first's.
        if (lineIndex_ % 2 == 0) {
            panels_[0]->runAction(moveTo(kSlide, {LP(-1024, -768), 0}));
            panels_[1]->runAction(moveTo(kSlide, {0, 0}));
        } else {
            panels_[0]->runAction(moveTo(kSlide, {0, 0}));
            panels_[1]->runAction(moveTo(kSlide, {LP(1024, 768), 0}));
        }
        ++lineIndex_;
        texts_[lineIndex_ % 2]->setString(dialogue_[lineIndex_]);
        float shown = lineDuration(dialogue_[lineIndex_]);
        runAction(sequence(callFunc([] {}), delay(shown), callFunc([this] { setDialogue(); })));
        return;
    }
    setParticle(this, frameCentre(), true);
    nextButton_->runAction(
        sequence(delay(0), repeatForever(sequence(scaleTo(0.2f, 0.9f), scaleTo(0.2f, 1.0f)))));
}

SHAADI_REGISTER_SCENE(CallView);
