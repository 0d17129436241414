// The one seedable uniform 32-bit random source of the game. Every random
// draw and every shuffle goes through it, so a seed replays a run.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace eng {

class Random {
  public:
    static Random& instance();
    void seed(uint32_t s);
    uint32_t seedValue() const { return seed_; }
    uint32_t next();    // uniform over 0 .. 2^32-1
    float uniform01();  // [0, 1)
    // Fisher-Yates with next(): the same on every platform.
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) {
            size_t j = next() % i;
            std::swap(v[i - 1], v[j]);
        }
    }
    uint64_t draws() const { return draws_; }

  private:
    std::mt19937 gen_{1};
    uint32_t seed_ = 1;
    uint64_t draws_ = 0;
};

}  // namespace eng
