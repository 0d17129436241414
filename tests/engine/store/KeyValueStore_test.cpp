// The key-value store: typed round trips through the file, defaults for
// absent keys, writers on several threads, and a flush that is atomic (no temporary left, the old
// file intact on failure).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::TempDir;
namespace fs = std::filesystem;

// A path that cannot be opened gives an empty string, not an error, so a comparison of two results
// proves something only when the first was read from a file known to exist.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Store : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is one object shared by the whole process. Clearing it before and after each
        // test keeps logged() from finding a line that another test caused.
        eng::Log::instance().setEcho(false);
        eng::Log::instance().clear();
    }
    void TearDown() override { eng::Log::instance().clear(); }
    bool logged(const std::string& part) const {
        for (const auto& l : eng::Log::instance().lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Must stay declared before path: members are initialised in declaration order, and path asks
    // dir for its file name.
    TempDir dir;
    std::string path = dir.file("store.json");
};

TEST_F(Store, ValuesRoundTripThroughTheFile) {
    const int ints[] = {0, 1, -7, 123456, INT_MAX, INT_MIN};
    // The checks below pick some of these by index: f1 is 0.1, f4 is the whole number 3 and f6 is
    // 12345.678. Reordering the list breaks them.
    const float floats[] = {0.0f, 0.1f, -2.5f, 1e-7f, 3.0f, 1.0f, 12345.678f};
    {
        // The inner scope ends this store before the next one opens, so what is read back can only
        // come from the file.
        eng::KeyValueStore s(path);
        s.setBoolForKey("yes", true);
        s.setBoolForKey("no", false);
        for (int i : ints)
            s.setIntegerForKey("i" + std::to_string(i), i);
        for (size_t k = 0; k < std::size(floats); ++k)
            s.setFloatForKey("f" + std::to_string(k), floats[k]);
        ASSERT_TRUE(s.flush());
    }
    eng::KeyValueStore s(path);
    // Each default differs from the stored value (the opposite bool, or 42, which is in neither
    // list), so a key that got lost shows up instead of passing by luck.
    EXPECT_TRUE(s.getBoolForKey("yes", false));
    EXPECT_FALSE(s.getBoolForKey("no", true));
    for (int i : ints)
        EXPECT_EQ(s.getIntegerForKey("i" + std::to_string(i), 42), i);
    for (size_t k = 0; k < std::size(floats); ++k)
        EXPECT_EQ(s.getFloatForKey("f" + std::to_string(k), 42), floats[k]) << k;
    // A whole float stays a float in the file.
    EXPECT_TRUE(s.toJson()["f4"].is_number_float());
    EXPECT_TRUE(s.toJson()["yes"].is_boolean());
    // What the dump shows is the float's own decimal, without double noise.
    EXPECT_EQ(s.toJson()["f1"], 0.1);
    // Widened to double, 12345.678f is 12345.677734375, which does not equal this literal. The
    // check passes only if the number is stored by its short decimal form.
    EXPECT_EQ(s.toJson()["f6"], 12345.678);
}

TEST_F(Store, AbsentKeysReadAsTheDefault) {
    eng::KeyValueStore s(path);
    EXPECT_TRUE(s.getBoolForKey("VideoLock_1", true));
    EXPECT_FALSE(s.getBoolForKey("VideoLock_1"));
    EXPECT_EQ(s.getIntegerForKey("level", 3), 3);
    EXPECT_EQ(s.getIntegerForKey("level"), 0);
    EXPECT_EQ(s.getFloatForKey("AdScaleRatio", 1.5f), 1.5f);
    EXPECT_FALSE(s.contains("level"));
    EXPECT_FALSE(fs::exists(path));  // reading creates nothing
}

TEST_F(Store, LaterWritesReplaceEarlierOnesOfAnyType) {
    eng::KeyValueStore s(path);
    s.setIntegerForKey("k", 5);
    s.setBoolForKey("k", true);
    ASSERT_TRUE(s.flush());
    eng::KeyValueStore back(path);
    EXPECT_TRUE(back.getBoolForKey("k"));
    // Tells the two writes apart: a leftover integer would read 5, while the bool that replaced it
    // converts to 1.
    EXPECT_EQ(back.getIntegerForKey("k"), 1);
}

// Six threads write 200 integers and 200 bools each, 2400 keys in all. Each thread also flushes at
// k = 0, 25, ..., 175, so 48 flushes compete with the writes and with one another.
TEST_F(Store, WritersOnSeveralThreadsLoseNoKey) {
    constexpr int kThreads = 6, kKeys = 200;
    {
        eng::KeyValueStore s(path);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&s, t] {
                for (int k = 0; k < kKeys; ++k) {
                    std::string key = "t" + std::to_string(t) + "_" + std::to_string(k);
                    s.setIntegerForKey(key, k);
                    s.setBoolForKey(key + "b", k % 2 == 0);
                    if (k % 25 == 0) s.flush();
                    // A thread must see its own write at once, even while other threads are
                    // writing or flushing. Keys carry the thread number, so no other thread can
                    // change this one.
                    EXPECT_EQ(s.getIntegerForKey(key, -1), k);
                }
            });
        }
        // The threads hold the store by reference, so they must be joined before it leaves the
        // scope, and before the last flush if that is to cover all keys.
        for (auto& th : threads)
            th.join();
        ASSERT_TRUE(s.flush());
    }
    eng::KeyValueStore back(path);
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeys; ++k) {
            std::string key = "t" + std::to_string(t) + "_" + std::to_string(k);
            ASSERT_EQ(back.getIntegerForKey(key, -1), k) << key;
            ASSERT_EQ(back.getBoolForKey(key + "b", k % 2 != 0), k % 2 == 0) << key;
        }
    }
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(Store, FlushLeavesNoTemporaryAndAFlushedKeyIsOnDisk) {
    eng::KeyValueStore s(path);
    s.setBoolForKey("VideoLock_3", true);
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // What a crash right after the flush would find on disk.
    auto j = nlohmann::json::parse(slurp(path));
    EXPECT_EQ(j["VideoLock_3"], true);
    EXPECT_GE(s.flushCount(), 1);
}

TEST_F(Store, AFailedFlushKeepsTheOldFile) {
    {
        eng::KeyValueStore s(path);
        s.setIntegerForKey("old", 1);
        ASSERT_TRUE(s.flush());
    }
    std::string before = slurp(path);

    // 1. The temporary cannot be created (a directory is in its way).
    {
        eng::KeyValueStore s(path);
        s.setIntegerForKey("new", 2);
        // A directory under the temporary's name cannot be opened for writing, even by root, so
        // this step needs no permission change.
        fs::create_directory(path + ".tmp");
        EXPECT_FALSE(s.flush());
        fs::remove(path + ".tmp");
        EXPECT_EQ(slurp(path), before);
        EXPECT_TRUE(logged("cannot write"));
    }
    // 2. The disk fills up part-way through the write.
    {
        eng::KeyValueStore s(path);
        for (int i = 0; i < 200; ++i)
            s.setIntegerForKey("bulk" + std::to_string(i), i);
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // Going over the file size limit raises SIGXFSZ, which by default ends the process. Once
        // ignored, the write fails with an error that flush() can report.
        auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered, to 64 bytes; the hard limit stays, so an unprivileged
        // process may raise the soft one again. The 200 keys need far more than 64 bytes.
        struct rlimit small = old;
        small.rlim_cur = 64;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is kept and checked only after limit and handler are restored, since a
        // failing check may itself have to write output to a file.
        bool ok = s.flush();
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(ok);
        EXPECT_EQ(slurp(path), before);
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
    // 3. The folder does not take new files (only meaningful without root).
    if (::geteuid() != 0) {
        eng::KeyValueStore s(path);
        s.setIntegerForKey("new", 3);
        // Without write permission the folder can be listed and entered but takes no new entry. It
        // is restored before the checks so that the rest of the test can save.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        bool ok = s.flush();
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_FALSE(ok);
        EXPECT_EQ(slurp(path), before);
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
    // The store that failed keeps its keys for the next attempt.
    eng::KeyValueStore s(path);
    s.setIntegerForKey("new", 4);
    ASSERT_TRUE(s.flush());
    eng::KeyValueStore back(path);
    EXPECT_EQ(back.getIntegerForKey("old"), 1);
    EXPECT_EQ(back.getIntegerForKey("new"), 4);
}

TEST_F(Store, NonFiniteFloatsAreRefusedSoTheFileStaysReadable) {
    {
        eng::KeyValueStore s(path);
        s.setBoolForKey("VideoLock_2", true);
        s.setFloatForKey("AdScaleRatio", 0.5f);
        // A refused write must leave the earlier 0.5 in place, while "other", which had no earlier
        // value, must stay absent. JSON has no way to write NaN or infinity.
        s.setFloatForKey("AdScaleRatio", std::nanf(""));
        s.setFloatForKey("other", INFINITY);
        ASSERT_TRUE(s.flush());
        EXPECT_TRUE(logged("non-finite"));
    }
    // Drops the lines of the first store, so the next check sees only what opening the file again
    // logs.
    eng::Log::instance().clear();
    eng::KeyValueStore back(path);
    EXPECT_FALSE(logged("corrupt"));
    EXPECT_TRUE(back.getBoolForKey("VideoLock_2"));
    EXPECT_EQ(back.getFloatForKey("AdScaleRatio"), 0.5f);
    EXPECT_FALSE(back.contains("other"));
}

TEST_F(Store, OutOfRangeNumbersInTheFileReadSafely) {
    {
        std::ofstream out(path);
        // Written by hand because setFloatForKey() takes a float, which cannot hold 1e40. Reads
        // clamp to the nearest limit of the type asked for: "big" gives FLT_MAX as a float and
        // INT_MAX as an integer.
        out << R"({"big": 1e40, "tiny": -1e300, "wide": 3e9, "count": 7})";
    }
    eng::KeyValueStore s(path);
    EXPECT_EQ(s.getFloatForKey("big"), FLT_MAX);
    EXPECT_EQ(s.getFloatForKey("tiny"), -FLT_MAX);
    EXPECT_EQ(s.getIntegerForKey("big"), INT_MAX);
    EXPECT_EQ(s.getIntegerForKey("tiny"), INT_MIN);
    EXPECT_EQ(s.getIntegerForKey("count"), 7);
    EXPECT_TRUE(s.getBoolForKey("big"));
    EXPECT_FALSE(logged("corrupt"));
}

TEST_F(Store, AStoreWithoutAFileLivesInMemory) {
    eng::KeyValueStore s;
    s.setFloatForKey("AdScaleRatio", 0.75f);
    // With no path there is nothing to write, and that counts as success, so callers need no
    // special case.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.getFloatForKey("AdScaleRatio"), 0.75f);
}

}  // namespace
