// The dump view's own rules: times compare to the millisecond and add with
// their signs (a wrong sign would let a time check pass for the wrong
// moment), a lookup that finds nothing fails naming what it looked for, and
// a failed check names the node with the value it had.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/accept/DumpView.h"

namespace accept {
namespace {

// Each row says whether the two times should count as equal, so the comparison is tested in both
// directions. One frame is 16.7 ms, so 421 and 420 must differ, while 2.0004 s and 2 s fall within
// the same millisecond.
TEST(DumpView, TimesAddWithTheirSignsAndCompareToTheMillisecond) {
    const struct {
        Time got, want;
        bool same;
    } rows[] = {
        {seconds(1.5) + seconds(-2.25), seconds(-0.75), true},
        {seconds(7.1) + seconds(0.95), seconds(8.05), true},
        {seconds(0.2) - seconds(0.2), seconds(0), true},
        {seconds(-1) + seconds(-0.5), seconds(-1.5), true},
        {seconds(-1) + seconds(-0.5), seconds(1.5), false},
        {seconds(7) + frames(1), seconds(7.0167), true},
        {frames(421), frames(420), false},
        {seconds(2.0004), seconds(2), true},
        {Time::none(), seconds(0), false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.got == r.want, r.same)
            << testing::PrintToString(r.got) << " vs " << testing::PrintToString(r.want);
    // Equal size with opposite sign must not pass as near, even with a tolerance.
    EXPECT_THAT(seconds(-4.58), testing::Not(Within(seconds(4.58), seconds(0.05))));
    EXPECT_THAT(seconds(4.6), Within(seconds(4.58), seconds(0.05)));
    EXPECT_EQ(seconds(7) + frames(1), frames(421));
    EXPECT_EQ(frames(421).frame(), 421);
}

// The smallest dump that the checks below need: one title in one layer, two sounds and one host
// call. Changing a value here changes the messages and counts they expect.
nlohmann::json sample() {
    return nlohmann::json::parse(R"({
      "time": 1.5, "scene": "MainScreen", "globals": {"Music": 1}, "store": {},
      "audio": [{"t": 0.0, "op": "music.play", "file": "a.mp3", "loop": true},
                {"t": 1.0, "op": "effect.play", "file": "b.mp3", "loop": false, "id": 3}],
      "host": [{"t": 0.5, "method": "showAd"}], "log": ["touch end 0: 1.00, 2.00"],
      "missingAssets": [],
      "tree": {"type": "Scene", "children": [{"type": "Layer", "class": "MainScreen",
        "children": [{"type": "Sprite", "image": "Ms_title.png", "x": 256, "y": 1000,
                      "opacity": 254, "visible": true, "actions": 2,
                      "world": [36, 834.4, 476, 970.4]}]}]}})");
}

// Each lookup is expected to raise one non-fatal failure whose text holds the given words, so a
// wrong name in a test is reported and not passed over.
TEST(DumpView, ALookupThatFindsNothingFailsNamingIt) {
    Dump d(sample(), "menu");
    EXPECT_NONFATAL_FAILURE(d.image("Ms_titel.png"), "image \"Ms_titel.png\"");
    EXPECT_NONFATAL_FAILURE(d.byClass("LevelScreen"), "class \"LevelScreen\"");
    EXPECT_NONFATAL_FAILURE(d.audio().timeOf("file", "c.mp3"), "audio of menu");
    // The index counts from 0, and the sample has a single showAd, so 1 asks for a second that is
    // not there.
    EXPECT_NONFATAL_FAILURE(d.host().timeOf("method", "showAd", 1), "#1");
    EXPECT_NONFATAL_FAILURE(d.global("SFX"), "globals key \"SFX\"");
    EXPECT_NONFATAL_FAILURE(d.store("VideoLock_1"), "store key \"VideoLock_1\"");
    // The title's parent is the layer and the layer's parent is the scene, so the third step is
    // the one that fails.
    EXPECT_NONFATAL_FAILURE(d.image("Ms_title.png").parent().parent().parent(), "no parent");
    nlohmann::json gap = sample();
    gap["missingAssets"] = {"splash-screen.png"};
    // Here the failure comes from building the view itself: a missing asset is reported even if no
    // test looks for it.
    EXPECT_NONFATAL_FAILURE(Dump(gap, "gap"), "splash-screen.png");
}

TEST(DumpView, AFailedCheckNamesTheNodeAndWhatItHad) {
    Dump d(sample(), "menu");
    Node title = d.image("Ms_title.png");
    EXPECT_EQ(testing::DescribeMatcher<const Node&>(At(1, 2)), "has x=1.0 y=2.0");
    testing::StringMatchResultListener why;
    // x matches and is left out of the message; only the two fields that differ are listed.
    EXPECT_FALSE(
        Has({{"x", 256}, {"opacity", 255}, {"visible", false}}).MatchAndExplain(title, &why));
    EXPECT_EQ(why.str(), "opacity is 254; visible is true");
    const std::string shown = testing::PrintToString(title);
    EXPECT_NE(shown.find("Sprite \"Ms_title.png\" in menu"), std::string::npos) << shown;
    EXPECT_NE(shown.find("opacity=254"), std::string::npos) << shown;
    // The tap point is the middle of the world box: (36 + 476) / 2 = 256 and (834.4 + 970.4) / 2 =
    // 902.4.
    EXPECT_EQ(title.tapPoint(), "256 902.4");
    // The cut includes its own moment, as the sound at exactly 1 s is kept.
    EXPECT_EQ(d.audio().from(seconds(1)).files(), Strings{"b.mp3"});
    EXPECT_EQ(d.audio().where("op", "effect.play").values("id"), Strings{"3"});
}

}  // namespace
}  // namespace accept
