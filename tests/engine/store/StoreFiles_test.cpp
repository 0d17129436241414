// Whatever sits at the store's path, a launch reads what it can, leaves
// what it cannot read exactly as it was, keeps broken files aside without
// overwriting an earlier copy, and saves an unlock as soon as a save can
// succeed, logging each trouble once. Rows about permissions run as an
// unprivileged user (a forked child as "nobody" when the tests run as root,
// who ignores permission bits).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Serves as both user id and group id when the child gives up root.
constexpr uid_t kNobody = 65534;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Writes by the string's length, so the rows with a NUL byte inside reach the file whole.
void spit(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A row's make may point path somewhere else, even below a folder that does not exist. dir stays
// the temporary folder, which is where copies are looked for and what is handed to nobody.
struct Place {
    std::string dir, path;
};

// What is at a path, without opening anything that could block.
json snapshot(const std::string& path) {
    // lstat does not follow links, so the symlink loop and the link to a device are recorded as
    // links with their target and never opened.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "absent";
    if (S_ISLNK(st.st_mode)) return {{"link", fs::read_symlink(path).string()}};
    if (S_ISDIR(st.st_mode)) return "folder";
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (!S_ISREG(st.st_mode)) return "special";
    // Files over 2 MiB are described by size alone, which keeps the 8 GiB sparse file from being
    // read. The deep nesting rows, at 500000 to 600000 bytes and a little more, are still compared
    // in full.
    if (st.st_size > (1 << 21)) return {{"bytes", st.st_size}};
    // The mode is part of the record, so a row that expects the file untouched also notices
    // changed permission bits.
    return {{"text", slurp(path)}, {"mode", st.st_mode & 07777}};
}

// Kept copies of broken stores next to the store, by name.
json copies(const Place& p) {
    // Starts as an empty object, not null, so that a folder without copies still gives an object
    // to look names up in.
    json j = json::object();
    for (const auto& e : fs::directory_iterator(p.dir)) {
        std::string name = e.path().filename().string();
        if (name.rfind("store.json.corrupt", 0) == 0) j[name] = snapshot(e.path().string());
    }
    return j;
}

// Yes means that all three flushes succeed, Never that all three fail, and AfterRepair that three
// fail and a fourth, made after repair, succeeds.
enum class Saves { Yes, Never, AfterRepair };

// One row of the table. The steps run in the order make, launch, hinder, three flushes, repair,
// one more flush. The fields with defaults come last so that simple rows can leave them out.
struct StoreCase {
    const char* name;
    void (*make)(Place&);              // what sits at the store path at launch
    const char* atLaunch;              // the keys read, as JSON
    Saves saves;                       // what becomes of this session's unlocks
    // Exactly one line even though a failing row flushes three times: a repeat of the same trouble
    // must not be logged again.
    std::vector<const char*> logged;   // each in exactly one log line
    int newCopies = 0;                 // broken files kept aside, each as it was
    bool permissions = false;          // meaningless for root: run as nobody
    void (*hinder)(Place&) = nullptr;  // before the first save
    void (*repair)(Place&) = nullptr;  // before the last save
    bool rootOwnsTheStore = false;     // nobody may not link it: it is copied
};

const char* const kGood = R"({"VideoLock_1": true, "AdScaleRatio": 0.5, "level": 3})";

void writeStore(const Place& p, const std::string& text) {
    spit(p.path, text);
}

// The rows hold plain function pointers, so their lambdas cannot capture. The full-disk row passes
// the old limit and signal handler from hinder to repair through these globals.
rlimit g_fsize{};
void (*g_xfsz)(int) = nullptr;

const StoreCase kCases[] = {
    {"nothingYet", [](Place&) {}, "{}", Saves::Yes, {}},
    {"aGoodStore",
     [](Place& p) { writeStore(p, kGood); },
     R"({"AdScaleRatio":0.5,"VideoLock_1":true,"level":3})",
     Saves::Yes,
     {}},
    {"aValueOfTheWrongKind",
     [](Place& p) {
         // The string "true" is not taken for a bool. Only that key is dropped, and its neighbours
         // on both sides survive.
         writeStore(p, R"({"VideoLock_1": true, "VideoLock_2": "true", "VideoLock_3": true})");
     },
     R"({"VideoLock_1":true,"VideoLock_3":true})",
     Saves::Yes,
     {"dropped \"VideoLock_2\"", "kept as"},
     1},
    {"aStringValue",
     [](Place& p) { writeStore(p, R"({"a": true, "b": "text"})"); },
     R"({"a":true})",
     Saves::Yes,
     {"dropped \"b\"", "kept as"},
     1},
    {"nullNestedAndListValues",
     [](Place& p) {
         // Null, object and list values are dropped with one log line each, while the float and
         // the bool are kept. The file is still copied only once.
         writeStore(p, R"({"a": null, "b": {"c": 1}, "d": [1, [2]], "e": 2.5, "f": false})");
     },
     R"({"e":2.5,"f":false})",
     Saves::Yes,
     {"dropped \"a\"", "dropped \"b\"", "dropped \"d\"", "kept as"},
     1},
    {"cutInsideANumber",
     [](Place& p) { writeStore(p, R"({"VideoLock_1": true, "count": 12)"); },
     R"({"VideoLock_1":true})",
     Saves::Yes,
     {"is broken", "kept as"},
     1},
    {"cutInsideAWord",
     [](Place& p) {
         // 22 characters end the text at "VideoLock_1": tru, so the value is unfinished and no key
         // can be read. Compare the row above, where the key before the cut is complete and is
         // kept.
         writeStore(p, std::string("{\n  \"VideoLock_1\": true,\n  \"whichLevel\": 4\n}\n", 22));
     },
     "{}",
     Saves::Yes,
     {"is broken", "kept as"},
     1},
    {"binaryJunk",
     [](Place& p) { writeStore(p, std::string("\x01\xff\xfe garbage \0 bytes", 18)); },
     "{}",
     Saves::Yes,
     {"is broken", "kept as"},
     1},
    {"aNulInsideANumber",
     [](Place& p) { writeStore(p, std::string("{\"VideoLock_1\": 1\0 2}", 21)); },
     "{}",
     Saves::Yes,
     {"is broken", "kept as"},
     1},
    {"anEmptyFile",
     [](Place& p) { writeStore(p, ""); },
     "{}",
     Saves::Yes,
     {"is broken", "kept as"},
     1},
    {"aListAtTheTop",
     [](Place& p) { writeStore(p, "[1, 2, 3]"); },
     "{}",
     Saves::Yes,
     {"not a JSON object", "kept as"},
     1},
    {"deepNesting",
     [](Place& p) {
         // Well-formed JSON, 300000 lists deep. Code that recursed once per level could run out of
         // stack here; the row expects just this one key to be dropped.
         writeStore(p, "{\"VideoLock_1\": true, \"deep\": " + std::string(300000, '[') +
                           std::string(300000, ']') + "}");
     },
     R"({"VideoLock_1":true})",
     Saves::Yes,
     {"dropped \"deep\"", "kept as"},
     1},
    {"deepNestingUnclosed",
     [](Place& p) { writeStore(p, "{\"a\": " + std::string(500000, '[')); },
     "{}",
     Saves::Yes,
     {"is broken", "kept as"},
     1},
    {"aHugeFileIsNotRead",
     [](Place& p) {
         writeStore(p, kGood);
         // The file still begins with a complete good store, yet no key is expected from it: its
         // size alone rules it out. The ull suffix matters, as 8 << 30 does not fit an int.
         fs::resize_file(p.path, 8ull << 30);  // sparse: reading it would take minutes
     },
     "{}",
     Saves::Yes,
     {"larger than", "kept as"},
     1},
    {"anEarlierCopyIsKept",
     [](Place& p) {
         // With .corrupt and .corrupt.2 taken, the new copy has to become .corrupt.3. The test
         // also checks that these two still hold their text.
         spit(p.path + ".corrupt", "the first broken store");
         spit(p.path + ".corrupt.2", "the second");
         writeStore(p, R"({"VideoLock_4": true, "x": "y"})");
     },
     R"({"VideoLock_4":true})",
     Saves::Yes,
     {"dropped \"x\"", "corrupt.3"},
     1},
    {"aFolder",
     [](Place& p) { fs::create_directory(p.path); },
     "{}",
     Saves::Never,
     {"cannot read"}},
    {"aFifo",
     [](Place& p) { ASSERT_EQ(::mkfifo(p.path.c_str(), 0644), 0); },
     "{}",
     Saves::Never,
     {"cannot read"}},
    {"aDevice",
     [](Place& p) { fs::create_symlink("/dev/zero", p.path); },
     "{}",
     Saves::Never,
     {"cannot read"}},
    {"aSymlinkLoop",
     [](Place& p) { fs::create_symlink(p.path, p.path); },
     "{}",
     Saves::Never,
     {"cannot read"}},
    {"aSymlinkToAStore",
     [](Place& p) {
         spit(p.dir + "/real.json", kGood);
         // The target is relative, so it resolves against the link's own folder. The row asks that
         // the next launch finds the unlocks through this path, not that the path is still a link.
         fs::create_symlink("real.json", p.path);
     },
     R"({"AdScaleRatio":0.5,"VideoLock_1":true,"level":3})",
     Saves::Yes,
     {}},
    {"aPathThroughAFile",
     [](Place& p) {
         // The store path's folder is a file: nothing can be saved there.
         spit(p.dir + "/file", "not a folder");
         p.path = p.dir + "/file/store.json";
     },
     "{}",
     Saves::Never,
     {"cannot write"}},
    {"aMissingFolderMadeLater",
     [](Place& p) { p.path = p.dir + "/later/store.json"; },
     "{}",
     Saves::AfterRepair,
     {"cannot write", "saved again"},
     0,
     false,
     nullptr,
     [](Place& p) { fs::create_directories(fs::path(p.path).parent_path()); }},
    {"aFullDisk",
     [](Place& p) { writeStore(p, kGood); },
     R"({"AdScaleRatio":0.5,"VideoLock_1":true,"level":3})",
     Saves::AfterRepair,
     {"cannot write", "saved again"},
     0,
     false,
     [](Place&) {
         ::getrlimit(RLIMIT_FSIZE, &g_fsize);
         g_xfsz = ::signal(SIGXFSZ, SIG_IGN);
         rlimit small = g_fsize;
         // 16 bytes is less than any store with these keys needs, so the write breaks off
         // part-way. The file from make was written before the limit and must still be there after
         // the failure.
         small.rlim_cur = 16;
         ::setrlimit(RLIMIT_FSIZE, &small);
     },
     [](Place&) {
         ::setrlimit(RLIMIT_FSIZE, &g_fsize);
         ::signal(SIGXFSZ, g_xfsz);
     }},
    {"aFolderInItsPlaceAfterLaunch",
     [](Place& p) { writeStore(p, kGood); },
     R"({"AdScaleRatio":0.5,"VideoLock_1":true,"level":3})",
     Saves::AfterRepair,
     {"cannot rename over the store", "saved again"},
     0,
     false,
     [](Place& p) {
         // Runs after launch, so the keys are already in memory. The temporary can be written, but
         // a file cannot be renamed over a directory, so only the last step fails. Repair deletes
         // the directory, and the next save must restore the old keys from memory alone.
         fs::remove(p.path);
         fs::create_directories(p.path + "/inside");
     },
     [](Place& p) { fs::remove_all(p.path); }},
    {"aBrokenFileThatCannotBeLinked",
     [](Place& p) { writeStore(p, R"({"VideoLock_1": true, "VideoLock_2": [true]})"); },
     R"({"VideoLock_1":true})",
     Saves::Yes,
     {"dropped \"VideoLock_2\"", "kept as"},
     1,
     true,
     nullptr,
     nullptr,
     true},
    {"anUnreadableFile",
     [](Place& p) {
         writeStore(p, kGood);
         // The snapshot runs as the same user and cannot read the text either, so it is the file's
         // kind and mode that show it was left alone.
         fs::permissions(p.path, fs::perms::none);
     },
     "{}",
     Saves::Never,
     {"cannot read"},
     0,
     true},
    {"aReadOnlyFolder",
     [](Place& p) {
         writeStore(p, kGood);
         // The file must be written before the folder is locked. It can then still be read, but no
         // temporary can be created next to it.
         fs::permissions(p.dir, fs::perms::owner_read | fs::perms::owner_exec);
     },
     R"({"AdScaleRatio":0.5,"VideoLock_1":true,"level":3})",
     Saves::AfterRepair,
     {"cannot write", "saved again"},
     0,
     true,
     nullptr,
     [](Place& p) { fs::permissions(p.dir, fs::perms::owner_all); }},
    {"aBrokenFileInAReadOnlyFolder",
     [](Place& p) {
         // At launch the folder takes no copy, so the broken file stays the only record of its
         // contents. Once repair opens the folder, the copy has to be made before the save
         // replaces the file; the test finds it with the original text.
         writeStore(p, R"({"VideoLock_1": true, "VideoLock_2": "yes"})");
         fs::permissions(p.dir, fs::perms::owner_read | fs::perms::owner_exec);
     },
     R"({"VideoLock_1":true})",
     Saves::AfterRepair,
     {"cannot keep a copy", "kept as", "saved again"},
     1,
     true,
     nullptr,
     [](Place& p) { fs::permissions(p.dir, fs::perms::owner_all); }},
};

// One launch with the case's file, two unlocks each saved, and a later
// launch reading them back; everything seen goes into the result.
json play(const StoreCase& c, Place& p) {
    // Everything is collected as JSON and judged by the test body, because play may run in a child
    // process whose only way back is text through a pipe.
    json r;
    auto& log = eng::Log::instance();
    log.clear();
    // Taken before the store is opened, since opening it may already set a broken file aside.
    r["before"] = snapshot(p.path);
    r["copiesBefore"] = copies(p);
    std::vector<bool> saved;
    {
        eng::KeyValueStore s(p.path);
        r["atLaunch"] = s.toJson();
        if (c.hinder) c.hinder(p);
        s.setBoolForKey("VideoLock_5", true);
        saved.push_back(s.flush());
        s.setBoolForKey("VideoLock_6", true);
        saved.push_back(s.flush());
        // Nothing has changed since the flush before. It must still report failure while earlier
        // changes are unsaved, and success when they are saved.
        saved.push_back(s.flush());
        if (c.repair) {
            c.repair(p);
            saved.push_back(s.flush());
        }
        r["inMemory"] = s.getBoolForKey("VideoLock_5") && s.getBoolForKey("VideoLock_6");
        r["unsaved"] = s.hasUnsavedChanges();
    }
    r["saved"] = saved;
    r["after"] = snapshot(p.path);
    r["copiesAfter"] = copies(p);
    // Looks at the entry itself without following it, so a dangling link left under the
    // temporary's name would count too.
    r["temporary"] = fs::exists(fs::symlink_status(p.path + ".tmp"));
    // Copied and cleared before the next launch, whose own messages about the same path would
    // otherwise spoil the count of one line per trouble.
    r["log"] = log.lines();
    log.clear();
    eng::KeyValueStore back(p.path);
    r["nextLaunch"] = back.toJson();
    return r;
}

// Runs `play` as nobody in a child, the folder handed over to that user.
json playAsNobody(const StoreCase& c, Place& p) {
    // The iterator does not yield the top folder, so that is handed over separately. lchown
    // changes a link itself and not its target, which for one row is a system device.
    for (const auto& e : fs::recursive_directory_iterator(p.dir))
        if (!c.rootOwnsTheStore || e.path() != p.path) ::lchown(e.path().c_str(), kNobody, kNobody);
    ::chown(p.dir.c_str(), kNobody, kNobody);
    int fds[2];
    if (::pipe(fds) != 0) return {{"error", "pipe"}};
    pid_t pid = ::fork();
    // The child runs the row and sends back its result. It leaves through _exit so that the exit
    // handlers and buffered output inherited from the test process do not run twice.
    if (pid == 0) {
        ::close(fds[0]);
        std::string out;
        // The group has to go first: once the user id is no longer root's, the process may not
        // change its group.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            out = R"({"error": "cannot become nobody"})";
        } else {
            out = play(c, p).dump();
        }
        size_t off = 0;
        // A write to a pipe may take only part of the data, so it continues from where it stopped.
        // If it fails, the parent gets cut-off text, which does not parse.
        while (off < out.size()) {
            ssize_t n = ::write(fds[1], out.data() + off, out.size() - off);
            if (n <= 0) break;
            off += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // Reads until the child's end closes, which works only because the parent has closed its own
    // write end. Waiting for the child first could hang: a result larger than the pipe's buffer
    // blocks the child until someone reads.
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Hand the folder back so that it can be removed.
    ::chown(p.dir.c_str(), 0, 0);
    fs::permissions(p.dir, fs::perms::owner_all);
    // With exceptions off, bad or empty text gives a discarded value, which is not an object, so
    // the test's first assertion reports a child that died.
    return json::parse(text, nullptr, false);
}

// Counts lines, not occurrences: a line that holds the part twice counts once.
int linesWith(const json& log, const std::string& part) {
    int n = 0;
    for (const auto& l : log)
        if (l.get<std::string>().find(part) != std::string::npos) ++n;
    return n;
}

// GoogleTest finds this by argument type and prints the row's name in place of the raw bytes of
// the struct.
void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreFiles : public ::testing::TestWithParam<StoreCase> {
  protected:
    void SetUp() override { eng::Log::instance().setEcho(false); }
    void TearDown() override { eng::Log::instance().clear(); }
};

TEST_P(StoreFiles, WhatSurvivesAndWhatIsLogged) {
    const StoreCase& c = GetParam();
    enginetest::TempDir dir;
    Place p{dir.path(), dir.file("store.json")};
    c.make(p);
    // Root ignores permission bits, so these rows need the child only when the tests run as root.
    // Any other user can play them directly.
    json r = c.permissions && ::geteuid() == 0 ? playAsNobody(c, p) : play(c, p);
    ASSERT_TRUE(r.is_object() && !r.contains("error")) << r.dump();
    SCOPED_TRACE(r["log"].dump(1));

    EXPECT_EQ(r["atLaunch"], json::parse(c.atLaunch));
    EXPECT_TRUE(r["inMemory"]) << "an unlock is kept for the session";
    EXPECT_FALSE(r["temporary"]);
    for (const char* part : c.logged)
        EXPECT_EQ(linesWith(r["log"], part), 1) << part;

    // A save must keep what launch could read as well as add the two unlocks, so the next launch
    // is compared with both together.
    json expected = json::parse(c.atLaunch);
    expected["VideoLock_5"] = true;
    expected["VideoLock_6"] = true;
    const json& saved = r["saved"];
    switch (c.saves) {
        case Saves::Yes:
            EXPECT_EQ(saved, json({true, true, true}));
            EXPECT_EQ(r["nextLaunch"], expected);
            EXPECT_FALSE(r["unsaved"]);
            break;
        case Saves::Never:
            EXPECT_EQ(saved, json({false, false, false}));
            EXPECT_EQ(r["after"], r["before"]) << "left exactly as it was";
            EXPECT_TRUE(r["unsaved"]);
            break;
        case Saves::AfterRepair:
            EXPECT_EQ(saved, json({false, false, false, true}));
            EXPECT_EQ(r["nextLaunch"], expected);
            EXPECT_FALSE(r["unsaved"]);
            break;
    }

    // Earlier copies are untouched; each new one holds the broken file as it was.
    json before = r["copiesBefore"], after = r["copiesAfter"];
    // Looking up a name that is gone gives null, which equals no snapshot, so a deleted copy fails
    // here as well as a changed one.
    for (auto& [name, what] : before.items())
        EXPECT_EQ(after[name], what) << name;
    int fresh = 0;
    for (auto& [name, what] : after.items()) {
        if (before.contains(name)) continue;
        ++fresh;
        // For a text file only the contents count, since a copy may have another mode than the
        // original. The huge file has no text in its snapshot and is compared by size.
        if (r["before"].contains("text")) {
            EXPECT_EQ(what["text"], r["before"]["text"]) << name;
        } else {
            EXPECT_EQ(what, r["before"]) << name;
        }
    }
    // Holds for zero too: a row with a good store, or with one that cannot be read, must leave no
    // copy behind.
    EXPECT_EQ(fresh, c.newCopies);
}

// The row's name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StoreFiles, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
