// Level 2 from the level map: the whole phone call, line by line on the
// alternating panels, then the flowers, the pulsing next button and the way
// on to the invitation card.
#include <gtest/gtest.h>

#include "tests/accept/Play.h"
#include "tests/accept/levels.h"

namespace accept {
namespace {

// The dialogue, and how long each line stays on screen (tenths of a second).
const struct {
    const char* text;
    int tenths;
} kLines[] = {
    {"Hi…", 0},
    {"Hi..", 25},
    {"How are you..?", 29},
    {"I Am fine..!", 27},
    {"How's The Preparations Going Nikah..?", 52},
    {"Its Awesome..!", 29},
    {"Ok..", 25},
    {"And How's Yours?", 31},
    {"It's Also Awesome.", 33},
    {"Ok...", 25},
    {"Gorgeous,Shall We Go for a Dinner?", 49},
    {"Yes,Why Not..!", 29},
    {"I Will Pick You..", 32},
    {"Ok.. bye..!", 26},
    {"Ok bye take care..!", 34},
};

TEST(Call, TheWholeCallThenTheFlowersAndTheWayOn) {
    Session run(options("LevelScreen"));
    // The level's scene is built 8.2 s after its card is tapped (0.2 + 7.5 +
    // 0.5); the entered dump is 0.2 s after the build.
    run.play(mapToCard(2) + "dump map\ntap 384 512\nadvance 8.4\ndump entered\n");
    // One dump in the middle of each line's time on screen, the first turn
    // at 2 s after the build.
    Time at = seconds(0.2), start = seconds(2);
    for (int n = 1; n <= 14; ++n) {
        const Time shown = seconds(kLines[n].tenths / 10.0);
        const Time mid = start + shown * 0.5;
        run.play("advance " + num((mid - at).s) + "\ndump line-" + std::to_string(n) + "\n");
        at = mid;
        start = start + shown;
    }
    // The call is over; half a second later the button pulses.
    run.play("advance " + num((start + seconds(0.5) - at).s) +
             "\ndump done\ntap 718 945.6\nadvance 7.2\ndump left\n");

    EXPECT_EQ(run.dump("map").scene(), "LevelScreen");
    Dump d = run.dump("entered");
    EXPECT_EQ(d.scene(), "CallView");
    EXPECT_EQ(d.level(), 2);
    // Two panels, each with its own background (the frame's own is gone).
    std::vector<Node> panels;
    for (int s = 1; s <= 2; ++s) {
        const std::string bg = "Call_" + std::to_string(s) + "_Bg.png";
        EXPECT_EQ(d.count("image", bg), 1u) << bg;
        Node b = d.image(bg);
        EXPECT_THAT(b, Has({{"x", 384}, {"y", 512}, {"scaleY", 1.27}, {"z", 0}}));
        panels.push_back(b.parent());
        EXPECT_EQ(panels.back().type(), "Layer");
    }
    EXPECT_THAT(panels[0], At(0, 0));
    EXPECT_THAT(panels[1], At(1068, 0));
    EXPECT_THAT(d.image("Call_1_1.png"),
                Has({{"x", 131}, {"y", -129}, {"anchorX", 0}, {"anchorY", 0}, {"actions", 1}}));
    EXPECT_THAT(d.image("Call_2_1.png"),
                Has({{"x", 485}, {"y", 397}, {"anchorX", 0.5}, {"anchorY", 0.5}, {"actions", 1}}));
    const auto bubbles = d.all("image", "Call_1_Popup.png");
    EXPECT_EQ(bubbles.size(), 2u);
    for (const Node& b : bubbles) {
        EXPECT_THAT(b, At(300, 853));
        ASSERT_FALSE(b.children().empty()) << b.name();
        EXPECT_THAT(b.children()[0], Has({{"type", "Label"},
                                          {"text", "Hi…"},
                                          {"font", "Arial"},
                                          {"hAlign", "left"},
                                          {"overflow", "shrink"},
                                          {"color", nlohmann::json::array({255, 0, 0})},
                                          {"fontSize", 48},
                                          {"width", 500},
                                          {"height", 195},
                                          {"x", static_cast<int>(b.width()) / 2 + 20}}));
    }
    EXPECT_THAT(d.image("setting_Menu.png"),
                Has({{"x", 60}, {"y", 1054}, {"z", 100}, {"scaleX", 1}}));
    EXPECT_THAT(d.image("setting_next.png"),
                Has({{"x", 718}, {"y", 1054}, {"z", 100}, {"scaleX", 0}, {"actions", 0}}));

    // Each line on its speaker's panel, that panel in view, the other's line
    // before.
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE("line " + std::to_string(n));
        Dump l = run.dump("line-" + std::to_string(n));
        const auto labels = l.all("type", "Label");
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels[n % 2].text(), kLines[n].text);
        EXPECT_EQ(labels[1 - n % 2].text(), kLines[n - 1].text) << "the other panel";
        EXPECT_EQ(l.image("Call_" + std::to_string(n % 2 + 1) + "_Bg.png").parent().x(), 0)
            << "the speaker's panel in view";
        EXPECT_THAT(l.image("setting_next.png"), Has({{"scaleX", 0}, {"actions", 0}}));
    }

    Dump done = run.dump("done");
    EXPECT_EQ(done.count("file", "flowerFall_Main1.plist"), 1u) << "celebrations";
    EXPECT_THAT(done.find("file", "flowerFall_Main1.plist"),
                Has({{"z", 1000}, {"scaleY", -1}, {"x", 384}, {"y", 1144}}));
    // The map's card tap sparkled too; the call's own comes at its end.
    EXPECT_EQ(done.audio().from(seconds(50)).count("file", "sparkle.mp3"), 1u);
    EXPECT_THAT(done.image("setting_next.png"), Pulsing(0.9, 1.0));

    EXPECT_EQ(run.dump("left").scene(), "CardView");
}

}  // namespace
}  // namespace accept
