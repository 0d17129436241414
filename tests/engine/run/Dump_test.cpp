// The inspector dump of the scene graph: the common fields of every node,
// the fields of each node kind, world boxes, and children in drawing order.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/actions/Action.h"
#include "engine/core/Label.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/RenderTarget.h"
#include "engine/core/Sprite.h"
#include "engine/run/Dump.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using nlohmann::json;

// Returns the first match in the dump's order, as a reference into `parent`, so the dumped tree
// has to outlive the result; a temporary tree would leave it dangling.
const json& childOfType(const json& parent, const std::string& type) {
    for (const auto& c : parent["children"])
        if (c["type"] == type) return c;
    // Static, so that a reference can still be returned after the failure is recorded. Looking up
    // a key in this null value throws, which ends the calling test there.
    static const json none;
    ADD_FAILURE() << "no child of type " << type;
    return none;
}

TEST_F(EngineTest, DumpOfEachNodeKind) {
    // The pictures have to be on disk before the sprites are created, since the sizes expected
    // further down, such as 40 x 20, come from them.
    enginetest::writeTestPng(assets_, "box.png", 40, 20);
    enginetest::writeTestPng(assets_, "bar.png", 100, 10);
    assets_.write("fx.plist",
                  "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>5</integer>"
                  "</dict></plist>");

    auto* sprite = eng::Sprite::create("box.png");
    sprite->setClassName("Gift");
    sprite->setPosition(100, 200);
    sprite->setScale(2, 0.5f);
    sprite->setFlippedX(true);
    sprite->setTag(7);
    sprite->setOpacity(254);
    // No frame is ticked before the dump, so both this endless action and the delay still count,
    // which gives the 2 expected under "actions".
    sprite->runAction(eng::act::repeatForever(eng::act::rotateBy(1.0f, 10)));
    sprite->runAction(eng::act::delay(3));
    layer()->addChild(sprite, 3);

    eng::LabelDef def;
    def.text = "Hello";
    def.fontSize = 20;
    def.dimensions = {200, 40};
    def.color = {200, 10, 20};
    def.hAlign = eng::TextHAlign::Right;
    def.vAlign = eng::TextVAlign::Center;
    def.overflow = eng::Overflow::Shrink;
    auto* label = eng::Label::create(def);
    // A hidden node must still appear in the dump, with "visible" false.
    label->setVisible(false);
    layer()->addChild(label, 1);

    auto* bar = eng::ProgressTimer::create(eng::Sprite::create("bar.png"));
    bar->setType(eng::ProgressTimer::Type::Bar);
    bar->setPercentage(100.0f / 3.0f);
    layer()->addChild(bar, 2);

    auto* fx = eng::ParticleSystem::create("fx.plist");
    // There is no such file, yet the node is created and added; the dump has to show it with its
    // file name and not emitting.
    auto* broken = eng::ParticleSystem::create("nothing.plist");
    layer()->addChild(fx, 4);
    // Both systems have z 4, so their order in the dump is the order of adding; the checks on
    // systems[0] and systems[1] rely on that.
    layer()->addChild(broken, 4);

    auto* target = eng::RenderTarget::create(768, 1024);
    target->setPosition(384, 512);
    layer()->addChild(target, 5);

    auto* dim = eng::LayerColor::create({10, 20, 30, 128});
    // Added last but with the lowest z, so it must come first; adding order alone would put it at
    // the end.
    layer()->addChild(dim, -1);

    json tree = eng::dumpTree(scene());
    EXPECT_EQ(tree["type"], "Scene");
    const json& l = tree["children"][0];
    EXPECT_EQ(l["type"], "Layer");
    // An assertion, not an expectation, because the lookups below make sense only if all seven
    // children were dumped.
    ASSERT_EQ(l["children"].size(), 7u);
    // Drawing order: by z.
    std::vector<std::string> types;
    for (const auto& c : l["children"])
        types.push_back(c["type"]);
    EXPECT_EQ(types,
              (std::vector<std::string>{"LayerColor", "Label", "ProgressTimer", "Sprite",
                                        "ParticleSystem", "ParticleSystem", "RenderTarget"}));

    const json& s = childOfType(l, "Sprite");
    EXPECT_EQ(s["class"], "Gift");
    EXPECT_EQ(s["image"], "box.png");
    EXPECT_EQ(s["flipX"], true);
    EXPECT_EQ(s["flipY"], false);
    EXPECT_EQ(s["x"], 100);
    EXPECT_EQ(s["y"], 200);
    EXPECT_EQ(s["anchorX"], 0.5);
    EXPECT_EQ(s["anchorY"], 0.5);
    EXPECT_EQ(s["width"], 40);
    EXPECT_EQ(s["height"], 20);
    EXPECT_EQ(s["scaleX"], 2);
    EXPECT_EQ(s["scaleY"], 0.5);
    EXPECT_EQ(s["rotation"], 0);
    EXPECT_EQ(s["opacity"], 254);
    EXPECT_EQ(s["visible"], true);
    EXPECT_EQ(s["tag"], 7);
    EXPECT_EQ(s["z"], 3);
    EXPECT_EQ(s["actions"], 2);
    // Left, bottom, right, top. The 40 x 20 picture scaled by 2 and 0.5 is 80 x 10, centred on
    // (100, 200): 100 - 40, 200 - 5, 100 + 40, 200 + 5.
    EXPECT_EQ(s["world"], (json{60, 195, 140, 205}));
    // The sprite has no children, but the key must be there as an array, so that a reader can loop
    // over it without a test.
    EXPECT_TRUE(s["children"].is_array());

    const json& lb = childOfType(l, "Label");
    EXPECT_EQ(lb["text"], "Hello");
    EXPECT_EQ(lb["font"], "Arial");
    EXPECT_EQ(lb["fontSize"], 20);
    EXPECT_EQ(lb["color"], (json{200, 10, 20}));
    EXPECT_EQ(lb["hAlign"], "right");
    EXPECT_EQ(lb["vAlign"], "center");
    EXPECT_EQ(lb["overflow"], "shrink");
    EXPECT_EQ(lb["width"], 200);
    EXPECT_EQ(lb["height"], 40);
    EXPECT_EQ(lb["visible"], false);
    EXPECT_EQ(lb["tag"], -1);
    // The key is left out when no class name was set, unlike the tag, which shows its default of
    // -1.
    EXPECT_FALSE(lb.contains("class"));

    const json& p = childOfType(l, "ProgressTimer");
    // 100 / 3 rounded to four decimals. The image beside it is that of the sprite handed to the
    // timer.
    EXPECT_EQ(p["percent"], 33.3333);
    EXPECT_EQ(p["image"], "bar.png");

    std::vector<json> systems;
    for (const auto& c : l["children"])
        if (c["type"] == "ParticleSystem") systems.push_back(c);
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_EQ(systems[0]["file"], "fx.plist");
    EXPECT_EQ(systems[0]["emitting"], true);
    EXPECT_EQ(systems[1]["file"], "nothing.plist");
    EXPECT_EQ(systems[1]["emitting"], false);

    const json& rt = childOfType(l, "RenderTarget");
    EXPECT_EQ(rt["renderTarget"], true);
    // The 768 x 1024 target sits at (384, 512), half its size, so its box starts at 0, 0 only if
    // it is anchored at its centre.
    EXPECT_EQ(rt["world"], (json{0, 0, 768, 1024}));

    const json& c = childOfType(l, "LayerColor");
    EXPECT_EQ(c["color"], (json{10, 20, 30}));
    EXPECT_EQ(c["opacity"], 128);
    EXPECT_EQ(c["z"], -1);
}

TEST_F(EngineTest, DumpWorldBoxesAreInDesignCoordinates) {
    // This offset is what tells world boxes from parent boxes: it adds to the parent's 50, which
    // gives the 150 used below.
    layer()->setPosition(100, 0);
    auto* parent = eng::Node::create();
    parent->setPosition(50, 50);
    parent->setRotation(90);
    parent->setScale(2);
    auto* kid = eng::Node::create();
    kid->setContentSize({10, 20});
    kid->setPosition(5, 0);
    parent->addChild(kid);
    layer()->addChild(parent);
    json tree = eng::dumpTree(scene());
    // Scene, layer, parent, kid: one index for each level below the root.
    const json& k = tree["children"][0]["children"][0]["children"][0];
    // The kid spans (5..15, 0..20) in its parent, (10..30, 0..40) doubled,
    // turned clockwise to (0..40, -30..-10), then moved by (150, 50).
    EXPECT_EQ(k["world"], (json{150, 20, 190, 40}));
    // The position stays relative to the parent; only the world box takes in the transforms above
    // the node.
    EXPECT_EQ(k["x"], 5);
    // No node gives a JSON null, which compares equal to nullptr.
    EXPECT_EQ(eng::dumpTree(nullptr), nullptr);
}

TEST_F(EngineTest, DumpNumbersAreRoundedToFourDecimals) {
    auto* n = eng::Node::create();
    n->setPosition(1.0f / 3.0f, 2.0f / 3.0f);
    n->setRotation(10.123456f);
    layer()->addChild(n);
    json j = eng::dumpTree(n);
    // The comparison is exact and in double, so the rounding has to yield the double nearest to
    // 0.3333; a value rounded but kept as a float would not match.
    EXPECT_EQ(j["x"], 0.3333);
    EXPECT_EQ(j["y"], 0.6667);
    EXPECT_EQ(j["rotation"], 10.1235);
}

TEST_F(EngineTest, DumpNumbersNeverShowNegativeZero) {
    // A box turned by 90 degrees has an edge at -0.0 in float noise.
    auto* n = eng::Node::create();
    n->setContentSize({10, 10});
    // The x rounds to zero at four decimals but comes from a negative number, and the y is a
    // negative zero from the start: two ways to end up with a minus sign.
    n->setPosition(-0.00001f, -0.0f);
    n->setRotation(-0.0f);
    layer()->addChild(n);
    json j = eng::dumpTree(n);
    for (const json* v : {&j["x"], &j["y"], &j["rotation"], &j["world"][0], &j["world"][1]}) {
        EXPECT_EQ(*v, 0);
        // -0.0 compares equal to 0, so the line above cannot see the sign; it has to be read
        // separately.
        EXPECT_FALSE(std::signbit(v->get<double>())) << v->dump();
    }
    // Checks the printed text: "0.0" has no minus sign and is still written as a floating-point
    // number, not as an integer.
    EXPECT_EQ(json(eng::dumpRound(-0.00004)).dump(), "0.0");
}

// Plain widening would turn 0.8f into about 0.800000012. Each `out` is instead the double of the
// shortest decimal that still reads back as the same float; 1/3 needs eight digits for that,
// 0.33333334.
TEST_F(EngineTest, DumpFloatsShowTheirShortestDecimal) {
    const struct {
        float in;
        double out;
    } rows[] = {{0.8f, 0.8},
                {1.0f, 1.0},
                {0.1f, 0.1},
                {-2.5f, -2.5},
                {0.0f, 0.0},
                {-0.0f, 0.0},
                {FLT_MIN, 1.1754944e-38},
                {12345.678f, 12345.678},
                {FLT_MAX, 3.4028235e+38},
                {FLT_TRUE_MIN, 1e-45},
                {0.3f, 0.3},
                {16777216.0f, 16777216.0},
                {1.0f / 3.0f, 0.33333334}};
    for (const auto& r : rows) {
        EXPECT_EQ(eng::dumpFloat(r.in), r.out) << r.in;
        // The way back: narrowing the result must give the very float that went in, also at the
        // extremes. 1e-45 has one digit, yet it rounds to the smallest denormal.
        EXPECT_EQ(static_cast<float>(eng::dumpFloat(r.in)), r.in) << r.in;
        // Covers the 0.0f and -0.0f rows, which the equality checks cannot tell apart.
        if (r.out == 0) {
            EXPECT_FALSE(std::signbit(eng::dumpFloat(r.in))) << r.in;
        }
    }
}

}  // namespace
