// One libFuzzer program per reader; SHAADI_FUZZ_TARGET names which.
#include <cstddef>
#include <cstdint>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Target* target = fuzz::find(SHAADI_FUZZ_TARGET);
    if (!target) __builtin_trap();
    target->run(data, size);
    return 0;
}
