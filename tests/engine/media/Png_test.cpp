// libpng wrappers: what is written reads back pixel for pixel, and broken
// input comes back as an error message, never a crash.
#include <gtest/gtest.h>

#include "engine/media/Assets.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::TempDir;

// Writes an image with known pixels and reads it back through the size reader and the full
// decoder, then tries missing, damaged and inconsistent input. Pixels are four bytes each in RGBA
// order, so a buffer must hold width * height * 4 bytes.
TEST(Png, WrittenPixelsReadBack) {
    TempDir dir;
    eng::Image img;
    img.width = 3;
    img.height = 2;
    for (int i = 0; i < 6; ++i) {
        // Runs from 0 to 200 in steps of 40, which fits a byte and makes the six pixels differ.
        // The alpha of 128 would reveal a step that drops alpha or multiplies the colours by it.
        uint8_t v = static_cast<uint8_t>(i * 40);
        img.rgba.insert(img.rgba.end(), {v, static_cast<uint8_t>(255 - v), 7, 128});
    }
    std::string err;
    ASSERT_TRUE(eng::writePng(dir.file("p.png"), img, err)) << err;
    int w = 0, h = 0;
    ASSERT_TRUE(eng::readPngSize(dir.file("p.png"), w, h, err)) << err;
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    eng::Image back;
    ASSERT_TRUE(eng::decodePng(dir.file("p.png"), back, err)) << err;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, img.rgba);
}

TEST(Png, ErrorsAreReported) {
    TempDir dir;
    dir.write("junk.png", "\x89PNG\r\n\x1a\n garbage after a good signature");
    eng::Image img;
    std::string err;
    int w = 0, h = 0;
    EXPECT_FALSE(eng::readPngSize(dir.file("none.png"), w, h, err));
    EXPECT_EQ(err, "missing file");
    err.clear();
    EXPECT_FALSE(eng::decodePng(dir.file("junk.png"), img, err));
    EXPECT_NE(err.find("corrupt PNG"), std::string::npos) << err;

    eng::Image bad;
    bad.width = 2;
    bad.height = 2;
    bad.rgba.assign(3, 0);  // too few bytes for 2 x 2
    EXPECT_FALSE(eng::writePng(dir.file("bad.png"), bad, err));
    eng::Image ok{1, 1, {1, 2, 3, 4}};
    EXPECT_FALSE(eng::writePng(dir.file("no/such/dir.png"), ok, err));
    // A full disk takes the header and fails only when the rows are flushed.
    err.clear();
    EXPECT_FALSE(eng::writePng("/dev/full", ok, err));
    EXPECT_NE(err, "");
}

}  // namespace
