/*
 * Keeps one map from class name to factory for the whole process, so that scenes can be made by
 * name alone.
 */
#include "frame/SceneRegistry.h"

#include <map>

namespace {
// Function-local so that registrations from static initialisers in any
// translation unit find it constructed.
std::map<std::string, SceneFactory>& table() {
    static std::map<std::string, SceneFactory> t;
    return t;
}
}  // namespace

bool registerScene(const std::string& className, SceneFactory factory) {
    // A repeated name replaces the earlier factory.
    table()[className] = std::move(factory);
    // The constant result lets a static initialiser make the call.
    return true;
}

bool hasScene(const std::string& className) {
    return table().count(className) != 0;
}

SceneFactory unregisterScene(const std::string& className) {
    auto it = table().find(className);
    if (it == table().end()) return nullptr;
    // Moved out first, because the erase destroys the entry.
    SceneFactory f = std::move(it->second);
    table().erase(it);
    return f;
}

eng::Scene* createSceneByName(const std::string& className) {
    auto it = table().find(className);
    return it == table().end() ? nullptr : it->second();
}

std::vector<std::string> registeredScenes() {
    std::vector<std::string> v;
    // The map is sorted, so names come in alphabetical order, not in order of registration.
    for (auto& [k, _] : table())
        v.push_back(k);
    return v;
}
