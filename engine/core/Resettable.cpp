/*
 * Keeps a process-wide list of named reset callbacks, filled by constructing a Resettable and run
 * in registration order. Duplicate names stay as separate entries, and destroying a Resettable
 * does not remove its callback.
 */
#include "engine/core/Resettable.h"

#include <utility>

namespace eng {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};
// Built on first use: registrations run during static initialisation.
std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}
}  // namespace

Resettable::Resettable(const char* name, std::function<void()> reset) {
    entries().push_back({name, std::move(reset)});
}

void Resettable::resetAll() {
    for (const Entry& e : entries())
        e.reset();
}

std::vector<std::string> Resettable::names() {
    std::vector<std::string> out;
    for (const Entry& e : entries())
        out.push_back(e.name);
    return out;
}

}  // namespace eng
