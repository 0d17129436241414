// The committed pack holds exactly the catalogue, and every file decodes.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <pugixml.hpp>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "catalogue.h"
#include "png_read.h"

using namespace assetgen;

namespace {

// Compares the files in the asset directory with the expanded catalogue, in both directions, and
// then the asset names found in the game's sources with that same catalogue. Each test expands the
// catalogue afresh and shares no state with the others, so they can run in any order. Pictures are
// decoded, sounds are checked by their raw bytes and particle files are parsed as XML. The small
// helpers report no errors of their own: a missing file reads as empty and a missing directory
// lists nothing, so the callers have to notice.
std::string pack(const std::string& name) {
    return std::string(ASSETS_DIR) + "/" + name;
}

// Opened as binary so that sound bytes arrive unchanged. A file that cannot be opened gives an
// empty string.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test must come first: for a string shorter than the tail the subtraction would
    // wrap round to a huge position and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            // Drops the directory's links to itself and its parent; following them would keep the
            // source walk below from ending. Other hidden files stay in the list and so count as
            // strays in the pack.
            if (n != "." && n != "..") out.push_back(n);
        }
        closedir(d);
    }
    return out;
}

}  // namespace

TEST(Catalogue, NamesAreUniqueAndMatchTheirKind) {
    std::set<std::string> seen;
    for (const Entry& e : expand()) {
        // insert reports false for a name already present, which is how a duplicate shows.
        EXPECT_TRUE(seen.insert(e.name).second) << "twice: " << e.name;
        // A percent sign left in a name means a numbered pattern was not fully expanded.
        EXPECT_EQ(e.name.find('%'), std::string::npos) << e.name;
        if (isImage(e)) {
            EXPECT_TRUE(endsWith(e.name, ".png")) << e.name;
            EXPECT_GT(e.row->h, 0) << e.name;
        } else if (isSound(e)) {
            EXPECT_TRUE(endsWith(e.name, ".mp3")) << e.name;
        } else {
            // Whatever is neither picture nor sound must be a particle file, so an entry of an
            // unknown kind fails here.
            EXPECT_TRUE(isPlist(e) && endsWith(e.name, ".plist")) << e.name;
        }
        // Wrapped in a string so that the text is compared and not the pointer.
        EXPECT_NE(std::string(e.row->note), "") << e.name;
    }
}

TEST(Catalogue, PackedTsvIsTheCatalogue) {
    const std::string tsv = slurp(pack("CATALOGUE.tsv"));
    std::istringstream in(tsv);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "name\twidth\theight\tnote");
    // Rows must stand in the same order as the expanded catalogue. The columns are compared as
    // text, so a size written with a leading zero fails. The note column is not compared.
    for (const Entry& e : expand()) {
        // Stops at the first missing row, since every later entry would only repeat the failure.
        ASSERT_TRUE(std::getline(in, line)) << "TSV ends before " << e.name;
        std::istringstream cols(line);
        std::string name, w, h;
        std::getline(cols, name, '\t');
        std::getline(cols, w, '\t');
        std::getline(cols, h, '\t');
        EXPECT_EQ(name, e.name);
        EXPECT_EQ(w, std::to_string(e.row->w)) << e.name;
        EXPECT_EQ(h, std::to_string(e.row->h)) << e.name;
    }
    // A newline after the last row is fine, because getline finds nothing behind it; a further
    // blank line counts as an extra row.
    EXPECT_FALSE(std::getline(in, line)) << "extra TSV row: " << line;
}

TEST(Pack, EveryPictureDecodesAtItsCataloguedSize) {
    for (const Entry& e : expand()) {
        if (!isImage(e)) continue;
        Png png;
        std::string why;
        ASSERT_TRUE(readPng(pack(e.name), &png, &why)) << e.name << ": " << why;
        EXPECT_EQ(png.width, e.row->w) << e.name;
        EXPECT_EQ(png.height, e.row->h) << e.name;
        // 6 is the PNG colour type for red, green and blue with an alpha channel.
        EXPECT_EQ(png.colourType, 6) << e.name << " is not RGBA";
    }
}

TEST(Pack, EverySoundIsMp3WithoutInfoFrame) {
    for (const Entry& e : expand()) {
        if (!isSound(e)) continue;
        const std::string bytes = slurp(pack(e.name));
        // Also makes the two byte reads below valid: a missing file arrives as an empty string and
        // stops the test here.
        ASSERT_GT(bytes.size(), 400u) << e.name;
        // Where plain char is signed, a 0xFF byte would read as -1 and never equal 0xFF. A file
        // starting FF FB passes: FB & E0 is E0 and FB & 06 is 02. One starting with an ID3 tag
        // fails at the first byte.
        const auto b0 = static_cast<unsigned char>(bytes[0]),
                   b1 = static_cast<unsigned char>(bytes[1]);
        // starts with an MPEG audio frame: sync bits, layer III
        EXPECT_TRUE(b0 == 0xFF && (b1 & 0xE0) == 0xE0 && (b1 & 0x06) == 0x02) << e.name;
        // no info frame (it would carry the encoder's delay and version)
        EXPECT_EQ(bytes.find("Xing"), std::string::npos) << e.name;
        // Like the search before it, this covers the whole file and not just the first frame.
        EXPECT_EQ(bytes.find("Info"), std::string::npos) << e.name;
    }
}

TEST(Pack, EveryParticleFileHasTheKeysTheEngineReads) {
    static const char* kKeys[] = {"maxParticles",
                                  "duration",
                                  "emitterType",
                                  "angle",
                                  "angleVariance",
                                  "speed",
                                  "speedVariance",
                                  "gravityx",
                                  "gravityy",
                                  "sourcePositionVariancex",
                                  "sourcePositionVariancey",
                                  "particleLifespan",
                                  "particleLifespanVariance",
                                  "startParticleSize",
                                  "startParticleSizeVariance",
                                  "finishParticleSize",
                                  "finishParticleSizeVariance",
                                  "rotationStart",
                                  "rotationStartVariance",
                                  "rotationEnd",
                                  "rotationEndVariance",
                                  "radialAcceleration",
                                  "radialAccelVariance",
                                  "tangentialAcceleration",
                                  "tangentialAccelVariance",
                                  "startColorRed",
                                  "startColorGreen",
                                  "startColorBlue",
                                  "startColorAlpha",
                                  "startColorVarianceRed",
                                  "startColorVarianceGreen",
                                  "startColorVarianceBlue",
                                  "startColorVarianceAlpha",
                                  "finishColorRed",
                                  "finishColorGreen",
                                  "finishColorBlue",
                                  "finishColorAlpha",
                                  "finishColorVarianceRed",
                                  "finishColorVarianceGreen",
                                  "finishColorVarianceBlue",
                                  "finishColorVarianceAlpha",
                                  "blendFuncSource",
                                  "blendFuncDestination",
                                  "emissionRate",
                                  "textureFileName"};
    std::set<std::string> names;
    for (const Entry& e : expand())
        names.insert(e.name);
    for (const Entry& e : expand()) {
        if (!isPlist(e)) continue;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(pack(e.name).c_str())) << e.name;
        // In pugixml a child of a missing node is again an empty node, so the one check on dict
        // also covers a missing plist element.
        const pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << e.name;
        std::map<std::string, pugi::xml_node> values;
        // A plist dict is a flat run of key and value elements, so the value is the sibling right
        // after its key, and the loop steps from key to key past the values. If a key appears
        // twice, the later value wins.
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            values[k.text().get()] = k.next_sibling();
        }
        for (const char* key : kKeys) {
            // Must come before values[key], which would otherwise insert an empty node for a
            // missing key.
            ASSERT_TRUE(values.count(key)) << e.name << " lacks " << key;
            // The element's name is the value's type, as in <real> or <integer>.
            const std::string type = values[key].name();
            if (std::string(key) == "textureFileName") {
                EXPECT_EQ(type, "string");
                EXPECT_TRUE(names.count(values[key].text().get()))
                    << e.name << ": texture not in the pack";
            } else {
                EXPECT_TRUE(type == "real" || type == "integer") << e.name << " " << key;
            }
        }
        // a finite effect must end by itself: the game never removes them
        const double duration = values["duration"].text().as_double();
        // -1 stands for an effect that runs on without end. Anything else must be above 0 and at
        // most 5; text that is not a number converts to 0 and fails.
        EXPECT_TRUE(duration == -1 || (duration > 0 && duration <= 5)) << e.name;
    }
}

TEST(Pack, HoldsNothingButTheCatalogueAndFitsTheBudget) {
    // The table file is part of the pack but not an entry of the catalogue, so it is added by
    // hand.
    std::set<std::string> names{"CATALOGUE.tsv"};
    for (const Entry& e : expand())
        names.insert(e.name);
    long long total = 0;
    // Looks only for extras; missing files fail in the tests that open them. The listing is one
    // level deep, so a subdirectory shows up as a stray name.
    for (const std::string& f : listDir(ASSETS_DIR)) {
        EXPECT_TRUE(names.count(f)) << "stray file in the pack: " << f;
        struct stat st {};
        if (stat(pack(f).c_str(), &st) == 0) total += st.st_size;
    }
    // 40 MiB, or 41,943,040 bytes, and the total must stay below it.
    EXPECT_LT(total, 40LL * 1024 * 1024);
}

// Asset names written in the game's own sources must all be in the pack; a
// name with %d must match at least one packed file.
TEST(GameSources, EveryAssetNameTheGameUsesIsPacked) {
    std::set<std::string> names;
    for (const Entry& e : expand())
        names.insert(e.name);
    // Matches a complete quoted name with one of the three extensions; group 1 is the name without
    // its quotes. A slash is not among the allowed characters, so a literal holding a path is
    // passed over.
    const std::regex literal("\"([A-Za-z0-9_ %-]+\\.(png|mp3|plist))\"");
    std::vector<std::string> stack;
    for (const char* top : {"app", "frame", "scenes", "bridge"})
        stack.push_back(std::string(REPO_DIR) + "/" + top);
    bool sawSource = false;
    // Walks the tree with an explicit stack: each directory found is pushed and listed on a later
    // round.
    while (!stack.empty()) {
        const std::string dir = stack.back();
        stack.pop_back();
        for (const std::string& f : listDir(dir)) {
            const std::string path = dir + "/" + f;
            struct stat st {};
            if (stat(path.c_str(), &st) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                stack.push_back(path);
                continue;
            }
            if (!endsWith(f, ".cpp") && !endsWith(f, ".h")) continue;
            sawSource = true;
            const std::string src = slurp(path);
            // Runs over the plain text, so a quoted name inside a comment is checked too. The
            // iterator points into src, which must stay alive and unchanged during the loop.
            for (std::sregex_iterator m(src.begin(), src.end(), literal), end; m != end; ++m) {
                const std::string name = (*m)[1];
                // Only the plain %d is treated as a pattern. A form such as %02d does not contain
                // it and is looked up exactly as written.
                if (name.find("%d") == std::string::npos) {
                    EXPECT_TRUE(names.count(name)) << name << " (" << path << ")";
                    continue;
                }
                // Turns the name into a regular expression: Call_1_%d.png becomes
                // Call_1_[0-9]+\.png, which matches Call_1_2.png.
                std::string re;
                for (size_t k = 0; k < name.size(); ++k) {
                    if (name.compare(k, 2, "%d") == 0) {
                        re += "[0-9]+";
                        // Skips the d; the loop's own step skips the percent sign.
                        ++k;
                    } else if (std::string(".()[]{}+*?^$|\\").find(name[k]) != std::string::npos) {
                        // Escapes characters with a special meaning, or the dot before the
                        // extension would match any character.
                        re += std::string("\\") + name[k];
                    } else {
                        re += name[k];
                    }
                }
                const std::regex pattern(re);
                // One match is enough, so a gap in a numbered series is not noticed here.
                bool any = false;
                for (const std::string& n : names)
                    any = any || std::regex_match(n, pattern);
                EXPECT_TRUE(any) << name << " (" << path << ")";
            }
        }
    }
    // Without sources nothing was compared, so the test reports itself as skipped and not as
    // passed.
    if (!sawSource) GTEST_SKIP() << "no game sources next to the pack";
}
