// The records kept for the dump (log, sound calls, host calls) hold a
// bounded tail whatever the session's length, and the dump says how much
// each let go; a session that outgrew nothing has no such field.
#include <gtest/gtest.h>

#include <string>

#include "bridge/BridgeClass.h"
#include "engine/core/Log.h"
#include "engine/media/Sound.h"
#include "host/Harness.h"

namespace {

using nlohmann::json;

struct Record {
    const char* list;     // the dump's list
    const char* dropped;  // the dump's count of entries let go
    size_t capacity;
    void (*add)(Harness&, int n);        // entry number n
    std::string (*read)(const json& e);  // what tells an entry apart
    std::string (*expected)(int n);      // ... for entry number n
};

const Record kRecords[] = {
    {"log", "logDropped", eng::Log::kCapacity, [](Harness&, int n) { eng::log("line %d", n); },
     [](const json& e) { return e.get<std::string>(); },
     [](int n) { return "line " + std::to_string(n); }},
    {"audio", "audioDropped", eng::RecordingSoundEngine::kCapacity,
     [](Harness& h, int n) {
         h.sound().playEffect("e" + std::to_string(n) + ".mp3", false, 1, 0, 1);
     },
     [](const json& e) { return e["file"].get<std::string>(); },
     [](int n) { return "e" + std::to_string(n) + ".mp3"; }},
    {"host", "hostDropped", BridgeClass::kCallCapacity,
     [](Harness&, int n) { n % 2 ? BridgeClass::RateUs() : BridgeClass::openURL(); },
     [](const json& e) { return e["method"].get<std::string>(); },
     [](int n) { return std::string(n % 2 ? "RateUs" : "openURL"); }},
};

void PrintTo(const Record& r, std::ostream* os) {
    *os << r.list;
}

class BoundedRecords : public ::testing::TestWithParam<Record> {};

TEST_P(BoundedRecords, KeepTheLatestAndCountWhatWentInTheDump) {
    const Record& r = GetParam();
    HarnessOptions o;
    o.launch = false;
    Harness h(o);
    const size_t before = h.dump()[r.list].size();
    EXPECT_FALSE(h.dump().contains(r.dropped));

    const int total = static_cast<int>(r.capacity) * 2 + 7;
    for (int n = 0; n < total; ++n)
        r.add(h, n);
    json j = h.dump();
    const json& list = j[r.list];
    ASSERT_TRUE(j.contains(r.dropped));
    EXPECT_LE(list.size(), r.capacity);
    EXPECT_GE(list.size(), r.capacity / 2) << "a long tail is kept";
    // Nothing goes uncounted, and the tail ends with the newest entries.
    EXPECT_EQ(j[r.dropped].get<size_t>() + list.size(), before + static_cast<size_t>(total));
    for (int back = 1; back <= 3; ++back)
        EXPECT_EQ(r.read(list[list.size() - static_cast<size_t>(back)]), r.expected(total - back));
}

INSTANTIATE_TEST_SUITE_P(Records, BoundedRecords, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.list); });

}  // namespace
