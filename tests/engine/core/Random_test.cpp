// The game's one random source: a seed replays every draw and shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/core/Random.h"

namespace {

std::vector<uint32_t> draws(uint32_t seed, int n) {
    auto& r = eng::Random::instance();
    // The source is one shared object, so seeding is what separates a run from whatever drew
    // before it.
    r.seed(seed);
    std::vector<uint32_t> v;
    for (int i = 0; i < n; ++i)
        v.push_back(r.next());
    return v;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto a = draws(42, 100);
    auto b = draws(42, 100);
    auto c = draws(43, 100);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The last run was seeded with 43. Seeding also restarts the draw count, which is why it reads
    // 100 and not 300 after three runs.
    EXPECT_EQ(eng::Random::instance().seedValue(), 43u);
    EXPECT_EQ(eng::Random::instance().draws(), 100u);
}

TEST(Random, Uniform01StaysInTheHalfOpenUnitRange) {
    auto& r = eng::Random::instance();
    r.seed(7);
    float lo = 1, hi = 0;
    // With this many draws, an even source is practically certain to come within 0.001 of both
    // ends, and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 100000; ++i) {
        float u = r.uniform01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    // It covers the range, not a corner of it.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(Random, ShuffleIsDeterministicAndAPermutation) {
    auto shuffled = [](uint32_t seed) {
        std::vector<int> v(16);
        // Sixteen distinct values mean that a lost or doubled element would show once the shuffled
        // list is sorted again.
        std::iota(v.begin(), v.end(), 1);
        eng::Random::instance().seed(seed);
        eng::Random::instance().shuffle(v);
        return v;
    };
    auto a = shuffled(5);
    EXPECT_EQ(a, shuffled(5));
    EXPECT_NE(a, shuffled(6));
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> want(16);
    std::iota(want.begin(), want.end(), 1);
    EXPECT_EQ(sorted, want);
    std::vector<int> empty;
    // An empty list must pass through without an element being touched.
    eng::Random::instance().shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
