// Every committed fuzz input (the seed corpus and the inputs that once broke
// a reader) replayed through the same entries as the fuzzers, in this
// build's sanitizers, so a reader that breaks again fails here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file()) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, EveryKeptInputReadsSafely) {
    const fuzz::Target* t = fuzz::find(GetParam());
    ASSERT_NE(t, nullptr);
    const fs::path root = fs::path(SHAADI_SOURCE_DIR) / "fuzz";
    std::vector<std::string> seeds = filesIn(root / "corpus" / t->name);
    EXPECT_FALSE(seeds.empty()) << "no seed corpus in fuzz/corpus/" << t->name;
    std::vector<std::string> all = seeds;
    for (const auto& f : filesIn(root / "regressions" / t->name))
        all.push_back(f);
    for (const auto& f : all) {
        SCOPED_TRACE(f);
        std::ifstream in(f, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        t->run(bytes.data(), bytes.size());
    }
}

std::vector<std::string> names() {
    std::vector<std::string> v;
    for (const auto& t : fuzz::targets())
        v.push_back(t.name);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay, ::testing::ValuesIn(names()),
                         [](const auto& info) { return info.param; });

}  // namespace
