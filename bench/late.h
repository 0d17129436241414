// Benchmarks that can only be registered once static initialisation is over
// (one per scene of the game: the scenes register themselves then).
#pragma once

#include <vector>

namespace bench {

using Registration = void (*)();

inline std::vector<Registration>& lateRegistrations() {
    static std::vector<Registration> list;
    return list;
}

// At namespace scope: `const bool kLate = bench::registerLate(fn);`.
inline bool registerLate(Registration fn) {
    lateRegistrations().push_back(fn);
    return true;
}

}  // namespace bench
