// Running the generator again gives the committed pack, byte for byte.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>

#include "catalogue.h"
#include "pack.h"

using namespace assetgen;

namespace {
// A file that cannot be opened reads as an empty string, not as an error.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(Regeneration, MatchesTheCommittedPack) {
    if (!haveSoundTools())
        GTEST_SKIP() << "sox, espeak-ng or lame missing: cannot regenerate the sounds";
    // mkdtemp fills in the X's in place, so this must be a writable array; dir then points into
    // it.
    char tmpl[] = "/tmp/assetgen-regen-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    ASSERT_NE(dir, nullptr);
    ASSERT_EQ(run({ASSETGEN_BIN, "--out", dir}), 0);
    std::vector<std::string> files{"CATALOGUE.tsv"};
    for (const Entry& e : expand())
        files.push_back(e.name);
    for (const std::string& f : files) {
        const std::string fresh = slurp(std::string(dir) + "/" + f);
        // Without this check, a file missing from both folders would compare equal as two empty
        // strings.
        EXPECT_FALSE(fresh.empty()) << f << " was not regenerated";
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
        EXPECT_TRUE(fresh == slurp(std::string(ASSETS_DIR) + "/" + f))
            << f << " differs from the committed pack";
    }
    run({"rm", "-rf", dir});
}
