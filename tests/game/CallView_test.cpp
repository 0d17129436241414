// The phone call: line timing, the whole call from the first turn to the
// pulsing next button, the bubbles' labels, and leaving in the middle.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/media/Sound.h"
#include "engine/render/Renderer.h"
#include "frame/SceneRegistry.h"
#include "host/Harness.h"
#include "scenes/story/CallView.h"

namespace {

// A turn can only be noticed at a frame boundary, so the timing checks below allow one frame of
// error.
constexpr double kFrame = 1.0 / 60.0;

// Returns null when the scene has no such child, which is why the tests assert on the result
// before using it. The scene keeps ownership.
CallView* callView(Harness& h) {
    for (eng::Node* c : h.scene()->getChildren())
        if (auto* v = dynamic_cast<CallView*>(c)) return v;
    return nullptr;
}

eng::Vec2 centre(const eng::Node* n) {
    eng::Rect r = n->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

// Gives the recorded time of each play of the file in log order, so the size of the result is also
// the number of plays.
std::vector<double> effectTimes(Harness& h, const std::string& file) {
    std::vector<double> t;
    for (const auto& c : h.sound().calls())
        if (c.op == "effect.play" && c.file == file) t.push_back(c.t);
    return t;
}

// The celebration's flower fall (the scene adds it to its own layer).
int flowerFalls(const eng::Node* layer) {
    int n = 0;
    for (const eng::Node* c : layer->getChildren())
        if (auto* p = dynamic_cast<const eng::ParticleSystem*>(c))
            n += p->getFile() == "flowerFall_Main1.plist" ? 1 : 0;
    return n;
}

HarnessOptions callOptions() {
    HarnessOptions o;
    o.scene = "CallView";
    return o;
}

}  // namespace

// A line of up to 10 bytes lasts 2.5 s and each further byte adds 0.1 s, so 37 bytes last 2.5 + 27
// * 0.1 = 5.2 s. The ellipsis takes three bytes in UTF-8, and the cases that use it would come out
// differently if characters were counted.
TEST(CallViewLineDuration, ByteLengthRule) {
    struct Case {
        std::string line;
        float seconds;
    };
    const Case cases[] = {
        {"0123456789", 2.5f},                              // 10 bytes
        {"0123456789A", 2.6f},                             // 11 bytes
        {"Hi\xE2\x80\xA6", 2.5f},                          // 3 characters, 5 bytes
        {"\xE2\x80\xA6\xE2\x80\xA6\xE2\x80\xA6x", 2.5f},   // 4 characters, 10 bytes
        {"\xE2\x80\xA6\xE2\x80\xA6\xE2\x80\xA6xy", 2.6f},  // 5 characters, 11 bytes
        {"How's The Preparations Going Nikah..?", 5.2f},   // 37 bytes
        {"", 2.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CallView::lineDuration(c.line), c.seconds, 1e-5) << '"' << c.line << '"';
}

TEST(CallViewTimeline, EveryTurnThenTheNextButton) {
    Harness h(callOptions());
    CallView* call = callView(h);
    ASSERT_NE(call, nullptr);
    // Seconds for each line, indexed like the dialogue. Entry 0 is only a filler, as the opening
    // line is not timed by this rule: the first turn comes at 2.0 s. Entries 1 to 14 add up to
    // 44.6, the figure used wherever a test needs the end of the call.
    const std::vector<float> shownFor = {0,    2.5f, 2.9f, 2.7f, 5.2f, 2.9f, 2.5f, 3.1f,
                                         3.3f, 2.5f, 4.9f, 2.9f, 3.2f, 2.6f, 3.4f};
    // Ties the table to lineDuration first, so a changed dialogue line shows up here and not
    // merely as a shifted turn further down.
    for (int n = 1; n < CallView::kLines; ++n)
        EXPECT_NEAR(CallView::lineDuration(CallView::kDialogue[n]), shownFor[n], 1e-5) << n;

    EXPECT_EQ(call->lineIndex(), 0);
    for (int p = 0; p < 2; ++p)
        EXPECT_EQ(call->text(p)->getString(), "Hi\xE2\x80\xA6");

    // Frame by frame: when each turn comes, what it shows, where the panels go.
    std::vector<double> turnAt(CallView::kLines, 0);
    int seen = 0;
    eng::Sprite* next = dynamic_cast<eng::Sprite*>(h.findByImage("setting_next.png"));
    ASSERT_NE(next, nullptr);
    // The call ends at 2.0 + 44.6 = 46.6 s. Stopping 0.1 s earlier lets the loop insist that the
    // next button is still at rest in every frame.
    while (h.time() < 2.0 + 44.6 - 0.1) {
        h.frame();
        ASSERT_EQ(next->getNumberOfRunningActions(), 0) << "next button early at " << h.time();
        int i = call->lineIndex();
        if (i == seen) continue;
        // With one frame per step the index may grow by one at most; a larger jump would leave
        // gaps in turnAt.
        ASSERT_EQ(i, seen + 1) << "turns skipped at " << h.time();
        seen = i;
        turnAt[i] = h.time();
        EXPECT_EQ(call->text(i % 2)->getString(), CallView::kDialogue[i]);
        EXPECT_EQ(call->text(1 - i % 2)->getString(), CallView::kDialogue[i - 1]);
    }
    EXPECT_EQ(seen, CallView::kLines - 1);
    EXPECT_NEAR(turnAt[1], 2.0, kFrame + 1e-6);
    // The gap before turn n is the time its predecessor was on show, hence the index n - 1.
    for (int n = 2; n < CallView::kLines; ++n)
        EXPECT_NEAR(turnAt[n] - turnAt[n - 1], shownFor[n - 1], kFrame + 1e-6) << "line " << n;

    // The last line's 3.4 s run out: flowers, sparkle, and the pulse.
    EXPECT_TRUE(effectTimes(h, "sparkle.mp3").empty());
    EXPECT_EQ(flowerFalls(call), 0);
    h.advance(0.2);
    // An assert, because the next line reads element 0.
    ASSERT_EQ(effectTimes(h, "sparkle.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes(h, "sparkle.mp3")[0], turnAt[14] + 3.4, kFrame + 1e-6);
    EXPECT_EQ(flowerFalls(call), 1);
    EXPECT_EQ(next->getNumberOfRunningActions(), 1);
    EXPECT_GT(next->getScale(), 0.0f);
    h.advance(1.0);
    // The pulse swings between 0.9 and 1.0, and the small margin absorbs float rounding at either
    // end.
    EXPECT_GE(next->getScale(), 0.9f - 1e-4f);
    EXPECT_LE(next->getScale(), 1.0f + 1e-4f);
    EXPECT_EQ(call->lineIndex(), CallView::kLines - 1);
    // The last line stays up; nothing turns any more.
    EXPECT_EQ(call->text(0)->getString(), CallView::kDialogue[14]);
    EXPECT_EQ(call->text(1)->getString(), CallView::kDialogue[13]);
    // A long wait shows that the end of the call does not repeat itself.
    h.advance(10);
    EXPECT_EQ(effectTimes(h, "sparkle.mp3").size(), 1u);
}

// Each check comes 0.35 s after a turn, when the slide is over. The second panel is built at 1068
// but goes out only as far as 768, so its waiting place differs after its first turn.
TEST(CallViewTimeline, PanelsSlideInTurn) {
    Harness h(callOptions());
    CallView* call = callView(h);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->panel(0)->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(call->panel(1)->getPosition(), eng::Vec2(1068, 0));
    // The second speaker slides in from the right, the first out to the left.
    h.advance(2.0 + 0.35);
    EXPECT_EQ(call->panel(0)->getPosition(), eng::Vec2(-768, 0));
    EXPECT_EQ(call->panel(1)->getPosition(), eng::Vec2(0, 0));
    // And back for line 2.
    h.advance(2.5);
    EXPECT_EQ(call->lineIndex(), 2);
    EXPECT_EQ(call->panel(0)->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(call->panel(1)->getPosition(), eng::Vec2(768, 0));
}

// Every speaker has its own number of open frames, read from the view, so the expected times are
// worked out from it and not fixed in the test.
TEST(CallViewSpeakers, EachBlinksOnceAfterItsOwnRunOfOpenFrames) {
    Harness h(callOptions());
    CallView* call = callView(h);
    ASSERT_NE(call, nullptr);
    struct Look {
        double t;
        int p;
        bool closed;
    };
    std::vector<Look> looks;
    for (int p = 0; p < 2; ++p) {
        const int k = call->blinkFrames(p);
        EXPECT_GE(k, 30) << p;
        EXPECT_LE(k, 40) << p;
        // Frames of 0.1 s: k open, then the one closed frame, over and over.
        const double cycle = (k + 1) * 0.1;
        for (int round = 0; round < 2; ++round) {
            // With 30 open frames a cycle is 3.1 s: the eyes are closed from 3.0 to 3.1 s and
            // again from 6.1 to 6.2 s. The three looks around the first blink fall at 2.96, 3.05
            // and 3.14 s, in the open, closed and open stretch.
            const double blink = round * cycle + k * 0.1;
            looks.push_back({blink - 0.04, p, false});
            looks.push_back({blink + 0.05, p, true});
            looks.push_back({blink + 0.14, p, false});
        }
    }
    // The looks were gathered speaker by speaker, but the clock only runs forward, so both
    // speakers' looks must be merged into time order.
    std::sort(looks.begin(), looks.end(), [](const Look& a, const Look& b) { return a.t < b.t; });
    for (const auto& l : looks) {
        h.advance(l.t - h.time());
        // File names count speakers from 1: speaker 0 with closed eyes is "Call_1_2.png".
        const std::string want =
            "Call_" + std::to_string(l.p + 1) + (l.closed ? "_2.png" : "_1.png");
        EXPECT_EQ(call->speaker(l.p)->getTexture(), want) << "speaker " << l.p << " at " << l.t;
    }
}

TEST(CallViewTimeline, TapsElsewhereDoNotSkip) {
    Harness h(callOptions());
    CallView* call = callView(h);
    ASSERT_NE(call, nullptr);
    h.advance(2.5);
    ASSERT_EQ(call->lineIndex(), 1);
    for (eng::Vec2 p : {centre(call->bubble(1)), centre(call->speaker(1)), eng::Vec2{384, 300}})
        h.tap(p);
    h.advance(1.0);
    EXPECT_EQ(call->lineIndex(), 1);
    EXPECT_EQ(h.sceneName(), "CallView");
}

TEST(CallViewBubble, LabelKeepsLongLinesInsideItsBox) {
    Harness h(callOptions());
    CallView* call = callView(h);
    ASSERT_NE(call, nullptr);
    // Line 4 is the longest of the call.
    h.advance(2.0 + 2.5 + 2.9 + 2.7 + 0.1);
    ASSERT_EQ(call->lineIndex(), 4);
    for (int p = 0; p < 2; ++p) {
        eng::Label* t = call->text(p);
        const eng::LabelDef& d = t->def();
        EXPECT_EQ(d.font, "Arial");
        EXPECT_EQ(d.fontSize, 48);
        EXPECT_EQ(t->getColor(), eng::colors::Red);
        EXPECT_EQ(d.hAlign, eng::TextHAlign::Left);
        EXPECT_EQ(d.overflow, eng::Overflow::Shrink);
        EXPECT_EQ(d.dimensions, eng::Size(500, 195));
        EXPECT_EQ(t->getParent(), call->bubble(p));
        eng::Size b = call->bubble(p)->getContentSize();
        EXPECT_EQ(t->getPosition(), eng::Vec2(b.width / 2 + 20, b.height / 2));
    }
    eng::Label* longest = call->text(0);
    EXPECT_EQ(longest->getString(), CallView::kDialogue[4]);
    // However long the line, the box stays 500 x 195.
    EXPECT_EQ(longest->getContentSize(), eng::Size(500, 195));
    longest->setString(std::string(400, 'W'));
    EXPECT_EQ(longest->getContentSize(), eng::Size(500, 195));
}

// Draws a real frame and looks for red pixels, because the label's reported size stays the same
// even if its text were to spill over. The environment variable is set before the harness is built
// and its last argument, 0, leaves a value that is already there untouched.
TEST(CallViewBubble, ShrunkLineIsDrawnInsideItsBox) {
    // The offscreen renderer needs a GLES 2 context (Mesa's is enough).
    ::setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    HarnessOptions o = callOptions();
    o.offscreen = true;
    Harness h(o);
    CallView* call = callView(h);
    ASSERT_NE(call, nullptr);
    eng::Label* label = call->text(0);
    // Four copies of a 37-byte line, each with a space, make 152 bytes, too much for the box at
    // full font size.
    std::string longLine;
    for (int i = 0; i < 4; ++i)
        longLine += std::string(CallView::kDialogue[4]) + " ";
    label->setString(longLine);
    // Short of the first turn at 2.0 s, so panel 0 is still in place and the dialogue has not
    // replaced the test's text.
    h.advance(0.5);
    int w = 0, ht = 0;
    std::vector<uint8_t> rgba;
    // A machine without a usable graphics context skips the test and does not fail it.
    if (!h.renderer().readFrame(w, ht, rgba)) GTEST_SKIP() << "no offscreen renderer";
    // At this size one pixel is one design unit, so pixel positions can be compared with the
    // label's box directly.
    ASSERT_EQ(w, 768);
    ASSERT_EQ(ht, 1024);
    // The text is the only pure red on the groom's panel.
    const eng::Rect box = label->getWorldBoundingBox();
    const float slack = 2;
    int inside = 0, outside = 0;
    // Bands of rows with text in them: one per line of the layout.
    int bands = 0;
    bool inBand = false;
    for (int row = 0; row < ht; ++row) {
        bool rowHasText = false;
        for (int x = 0; x < w; ++x) {
            const uint8_t* px = &rgba[(size_t(row) * size_t(w) + size_t(x)) * 4];
            // The limits keep strong red only; edge pixels blended with the background may fall
            // out without harm.
            if (!(px[0] > 200 && px[1] < 60 && px[2] < 60)) continue;
            // Rows are counted from the top and the engine's y from the bottom, so row 0 becomes y
            // = 1023.
            float y = static_cast<float>(ht - 1 - row);
            bool in = x >= box.minX() - slack && x <= box.maxX() + slack &&
                      y >= box.minY() - slack && y <= box.maxY() + slack;
            (in ? inside : outside)++;
            rowHasText = rowHasText || in;
        }
        // A band is counted where text rows begin after a row without any. Two text rows, a blank
        // one and another text row make two bands.
        if (rowHasText && !inBand) ++bands;
        inBand = rowHasText;
    }
    // Without a minimum, an empty frame would satisfy the check for no red outside the box.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    // At 48 points no more than four lines fit in 195 units; more show only
    // because the text was made smaller.
    EXPECT_GT(bands, 4);
}

namespace {
// The way out is a plain function pointer, which the lambdas in the table convert to because they
// capture nothing.
struct LeaveCase {
    const char* name;
    void (*leave)(Harness&);
};
const LeaveCase kLeaves[] = {
    {"home button", [](Harness& h) { h.tap(centre(h.findByImage("setting_Menu.png"))); }},
    {"back key", [](Harness& h) { h.keyBack(); }},
};
}  // namespace

class CallViewLeave : public ::testing::TestWithParam<LeaveCase> {};

// Leaves in the middle of the call and then waits longer than the rest of it could take, to show
// that no turn or celebration arrives after the scene has gone.
TEST_P(CallViewLeave, PendingTurnGoesWithTheScene) {
    Harness h(callOptions());
    CallView* call = callView(h);
    ASSERT_NE(call, nullptr);
    h.advance(10);
    const int index = call->lineIndex();
    ASSERT_GT(index, 0);
    ASSERT_LT(index, CallView::kLines - 1);
    // The scene switch drops the scene's hold on the view, and this reference keeps the pointer
    // valid. Only EXPECT checks follow, so no failure returns early and skips the release at the
    // end.
    call->retain();  // to look at it after the switch
    GetParam().leave(h);
    h.advance(7.1);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    // Taken after the switch and not at the tap, so the test makes no demand on turns during the
    // leave itself.
    const int atSwitch = call->lineIndex();
    EXPECT_EQ(call->getNumberOfRunningActions(), 0);
    // More than the 44.6 s of the whole dialogue.
    h.advance(45);
    EXPECT_EQ(call->lineIndex(), atSwitch);
    EXPECT_TRUE(effectTimes(h, "sparkle.mp3").empty());
    EXPECT_EQ(flowerFalls(call), 0);
    call->release();
}

INSTANTIATE_TEST_SUITE_P(CallView, CallViewLeave, ::testing::ValuesIn(kLeaves),
                         [](const auto& info) {
                             // A test name may not contain spaces: "home button" becomes
                             // "home_button".
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST(CallViewNext, LeadsToTheInvitationCard) {
    Harness h(callOptions());
    // The pulse starts at 46.6 s. Half a second more gives the button a size, without which it
    // would have no box to tap.
    h.advance(2.0 + 44.6 + 0.5);
    eng::Node* next = h.findByImage("setting_next.png");
    ASSERT_NE(next, nullptr);
    ASSERT_GT(next->getScale(), 0.0f);
    h.tap(centre(next));
    h.advance(7.1);
    // CardView, or the level map while it is not built yet.
    EXPECT_EQ(h.sceneName(), hasScene("CardView") ? "CardView" : "LevelScreen");
}
