// The property-list reader: the top-level dictionary as text values.
#include <gtest/gtest.h>

#include "engine/media/Assets.h"

namespace {

// Feeds property-list text to the parser and checks either the dictionary it returns or the error
// text it leaves. Values arrive as strings whatever their type in the document, so numbers keep
// their spelling.
TEST(Plist, ReadsTheTopLevelDictionary) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>50</integer>
  <key>speed</key><real>12.5</real>
  <key>textureFileName</key><string>star.png</string>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>nested</key><dict><key>x</key><real>1</real></dict>
</dict></plist>)";
    std::string err;
    auto d = eng::parsePlist(xml, err);
    ASSERT_TRUE(d) << err;
    EXPECT_EQ(d->at("maxParticles"), "50");
    EXPECT_EQ(d->at("speed"), "12.5");
    EXPECT_EQ(d->at("textureFileName"), "star.png");
    // Booleans turn into "1" and "0". A nested dictionary is dropped along with its key, and its
    // inner keys do not leak into the top level.
    EXPECT_EQ(d->at("on"), "1");
    EXPECT_EQ(d->at("off"), "0");
    EXPECT_EQ(d->count("nested"), 0u);
    EXPECT_EQ(d->count("x"), 0u);
}

TEST(Plist, BrokenDocumentsAreErrors) {
    // The fourth document is well-formed XML but lacks the plist element around its dictionary,
    // and that is refused too.
    for (const char* xml : {"", "<plist><dict><key>a</key><real>1</real>", "<plist></plist>",
                            "<dict><key>a</key><real>1</real></dict>", "not xml at all"}) {
        // A fresh string per document, so an earlier message cannot pass for this one's.
        std::string err;
        EXPECT_FALSE(eng::parsePlist(xml, err)) << xml;
        EXPECT_FALSE(err.empty()) << xml;
    }
}

}  // namespace
