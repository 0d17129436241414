// Class name -> createScene, for --scene, the level map and the level chain.
// Each scene unit registers itself with SHAADI_REGISTER_SCENE(Class); a name
// that is not registered is "not available" (the map logs it and stays).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

using SceneFactory = std::function<eng::Scene*()>;

bool registerScene(const std::string& className, SceneFactory factory);
bool hasScene(const std::string& className);
// Takes a scene out (a build without it); returns its factory to put back.
SceneFactory unregisterScene(const std::string& className);
// nullptr if not registered.
eng::Scene* createSceneByName(const std::string& className);
std::vector<std::string> registeredScenes();

#define SHAADI_REGISTER_SCENE(Class)       \
    static const bool Class##_registered = \
        registerScene(#Class, [] { return Class::createScene(); })
