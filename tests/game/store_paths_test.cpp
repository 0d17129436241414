// Whatever is at the store's path, the game launches, reaches the menu and
// keeps its keys for the session.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "shell_fixture.h"

using namespace shell_test;
namespace fs = std::filesystem;

namespace {

// One kind of thing to find at the store's path. The name also becomes the test's suffix, so it
// may hold only letters, digits and underscores.
struct PathCase {
    const char* name;
    // Makes what sits at the path in `dir`; returns the store path.
    std::string (*make)(const std::string& dir);
    // Whether a save to this path can succeed. Unreadable content still counts as true, since the
    // file can be replaced; a folder, device or missing parent does not.
    bool saves;
};

std::string writeFile(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

const PathCase kPaths[] = {
    {"aFolder", [](const std::string& d) { return d; }, false},
    {"aFifo",
     [](const std::string& d) {
         // Opening a fifo for reading normally blocks until a writer appears, and none does here,
         // so a plain open would hang the launch.
         std::string p = d + "/fifo";
         ::mkfifo(p.c_str(), 0644);
         return p;
     },
     false},
    {"aDevice",
     [](const std::string& d) {
         // Reading this device never reaches an end, so a read-until-EOF loop would not finish.
         fs::create_symlink("/dev/zero", d + "/zero");
         return d + "/zero";
     },
     false},
    {"aSymlinkLoop",
     [](const std::string& d) {
         fs::create_symlink(d + "/loop", d + "/loop");
         return d + "/loop";
     },
     false},
    {"aHugeSparseFile",
     [](const std::string& d) {
         std::string p = writeFile(d + "/store.json", "{}");
         // 16ull << 30 is 16 GiB, nearly all of it a hole that takes no disk space; reading the
         // file whole would need that much memory.
         fs::resize_file(p, 16ull << 30);
         return p;
     },
     true},
    {"deepNesting",
     [](const std::string& d) {
         // 400000 brackets that are never closed: invalid JSON, and deep enough to exhaust the
         // stack of a parser that recurses per level.
         return writeFile(d + "/store.json", "{\"a\": " + std::string(400000, '[') + "}");
     },
     true},
    {"binaryJunk",
     [](const std::string& d) {
         // The length 8 is given because the data starts with a NUL; without it the string would
         // end there and be empty.
         return writeFile(d + "/store.json", std::string("\0\xff\x01junk\0", 8));
     },
     true},
    {"aMissingFolder", [](const std::string& d) { return d + "/no/such/folder/store.json"; },
     false},
    {"aNameTooLong", [](const std::string& d) { return d + "/" + std::string(5000, 'x'); }, false},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in PathCase's namespace;
// failures then show the name instead of raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class StorePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(StorePaths, TheGameLaunchesAndReachesTheMenu) {
    const PathCase& c = GetParam();
    char tmpl[] = "/tmp/shaadi-paths-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    {
        HarnessOptions o = options();
        // The obstacle is made before the Harness exists, so the store meets it at launch. The
        // inner block ends the game before the folder is removed.
        o.storePath = c.make(dir);
        Harness h(o);
        h.advance(7.2);
        EXPECT_EQ(h.sceneName(), "MainScreen");
        // The fallback is 0, so 1 shows that the key was set and is held in memory even where
        // saving is impossible.
        EXPECT_EQ(h.store().getFloatForKey("AdScaleRatio", 0), 1.0f);
        EXPECT_EQ(h.store().hasUnsavedChanges(), !c.saves);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StorePaths, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(StoreRetry, AKeyWhoseSaveFailedIsSavedWhenTheGameGoesToTheBackground) {
    char tmpl[] = "/tmp/shaadi-retry-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    std::string dir = tmpl, path = dir + "/later/store.json";
    {
        HarnessOptions o = options();
        o.storePath = path;
        Harness h(o);
        h.advance(1);
        // Makes sure the first save really failed; otherwise the check after background() would
        // prove nothing.
        ASSERT_TRUE(h.store().hasUnsavedChanges()) << "its folder is missing";
        fs::create_directory(dir + "/later");
        h.background();
        EXPECT_FALSE(h.store().hasUnsavedChanges());
        h.foreground();
    }
    // A second store on the same path, opened once the game is gone, so the value can only have
    // come from the file.
    eng::KeyValueStore back(path);
    EXPECT_EQ(back.getFloatForKey("AdScaleRatio", 0), 1.0f);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
