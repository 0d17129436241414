// Records kept for the dump and for tests (log lines, sound calls, host
// calls) keep a bounded tail, so that a session of any length runs in bounded
// memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

// Keeps at most `capacity` of the latest entries of a record that would
// otherwise grow for the whole session. The oldest quarter goes in one step,
// so appending stays cheap and the vector's type stays what readers expect.
template <class T>
void appendBounded(std::vector<T>& v, T item, size_t capacity, long& dropped) {
    if (v.size() >= capacity) {
        size_t drop = std::max<size_t>(1, capacity / 4);
        drop = std::min(drop, v.size());
        v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped += static_cast<long>(drop);
    }
    v.push_back(std::move(item));
}

}  // namespace eng
