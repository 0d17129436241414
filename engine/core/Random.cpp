#include "engine/core/Random.h"

namespace eng {

Random& Random::instance() {
    static Random r;
    return r;
}

void Random::seed(uint32_t s) {
    seed_ = s;
    gen_.seed(s);
    draws_ = 0;
}

uint32_t Random::next() {
    ++draws_;
    return static_cast<uint32_t>(gen_());
}

float Random::uniform01() {
    // 24 bits fill a float's mantissa exactly, so the result stays below 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace eng
