// Sprites take their content size from the PNG header; a missing or broken
// image gives a sprite of size zero and one recorded miss, however often it
// is asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace {

using eng::Size;
using enginetest::EngineTest;

// Writes small image files into the fixture's asset folder, makes sprites from them and compares
// their sizes with the numbers written. The asset loader is one shared instance that keeps a list
// of the names it failed to load; counting a name in that list shows whether a repeated failure
// was recorded again. The tests expect that list to hold nothing left over from an earlier one.
int missesOf(const std::string& name) {
    auto m = eng::Assets::instance().misses();
    return static_cast<int>(std::count(m.begin(), m.end(), name));
}

TEST_F(EngineTest, SpriteSizeComesFromThePngHeader) {
    struct Case {
        const char* file;
        int w, h;
    };
    // The sides of the last two images differ, so a swapped width and height would show.
    for (Case c : {Case{"one.png", 1, 1}, Case{"wide.png", 200, 30}, Case{"tall.png", 17, 301}}) {
        enginetest::writeTestPng(assets_, c.file, c.w, c.h);
        auto* s = eng::Sprite::create(c.file);
        EXPECT_EQ(s->getContentSize(), (Size{float(c.w), float(c.h)})) << c.file;
        EXPECT_EQ(s->getTexture(), c.file);
        EXPECT_EQ(s->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
    }
    EXPECT_TRUE(eng::Assets::instance().misses().empty());
}

TEST_F(EngineTest, SetTextureTakesTheNewImagesSize) {
    enginetest::writeTestPng(assets_, "small.png", 10, 10);
    enginetest::writeTestPng(assets_, "big.png", 64, 32);
    auto* s = eng::Sprite::create("small.png");
    s->setTexture("big.png");
    EXPECT_EQ(s->getContentSize(), (Size{64, 32}));
    // This name was never written; the failed load must replace the old 64 x 32 and not leave it
    // standing.
    s->setTexture("gone.png");
    EXPECT_EQ(s->getContentSize(), (Size{0, 0}));
}

TEST_F(EngineTest, BrokenImagesGiveAnEmptySpriteAndOneMiss) {
    enginetest::writeTestPng(assets_, "good.png", 8, 8);
    // The bytes of a valid file are the base for the damaged ones. They are read in binary mode so
    // that no line-ending translation changes them.
    std::string good;
    {
        std::ifstream in(assets_.file("good.png"), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    assets_.write("empty.png", "");
    assets_.write("text.png", "this is not a picture");
    // A PNG starts with an 8-byte signature, then 4 bytes of chunk length, 4 of chunk name, 4 of
    // width and 4 of height. Cutting at 20 therefore keeps the width and loses the height.
    assets_.write("signature-only.png", good.substr(0, 8));
    assets_.write("cut-header.png", good.substr(0, 20));
    std::string badHeader = good;
    badHeader[12] = 'X';  // the IHDR chunk name
    assets_.write("bad-chunk.png", badHeader);
    std::string zero = good;
    // Bytes 16 to 19 hold the width and 20 to 23 the height, so this clears both and leaves the
    // rest of the file as it was.
    for (int i = 16; i < 24; ++i)
        zero[static_cast<size_t>(i)] = 0;  // width and height 0
    assets_.write("zero-size.png", zero);

    for (const char* file : {"missing.png", "empty.png", "text.png", "signature-only.png",
                             "cut-header.png", "bad-chunk.png", "zero-size.png"}) {
        // Two sprites from one bad file: the second request must fail in the same way without
        // adding a second miss.
        auto* a = eng::Sprite::create(file);
        auto* b = eng::Sprite::create(file);
        EXPECT_EQ(a->getContentSize(), (Size{0, 0})) << file;
        EXPECT_EQ(b->getContentSize(), (Size{0, 0})) << file;
        // A box of size zero does not contain even the sprite's own position, so a hit test on it
        // fails.
        EXPECT_FALSE(a->getBoundingBox().containsPoint(a->getPosition())) << file;
        EXPECT_EQ(missesOf(file), 1) << file;
    }
    EXPECT_EQ(missesOf("good.png"), 0);
    // Each miss is logged once too.
    auto lines = eng::Log::instance().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("\"missing.png\"") != std::string::npos;
                            }),
              1);
}

TEST_F(EngineTest, ASpriteWithoutAnImageIsEmpty) {
    auto* s = eng::Sprite::create();
    EXPECT_EQ(s->getContentSize(), (Size{0, 0}));
    EXPECT_TRUE(s->getTexture().empty());
    EXPECT_TRUE(eng::Assets::instance().misses().empty());
}

}  // namespace
