// The layers of the tree, checked on every #include: engine; the game's
// globals and the bridge; frame; scenes; the shell screens; the hosts. A
// folder may include its own layer and those before it, never one after, and
// only the engine's backends and the hosts see the platform's headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The order is the rule: crossings() compares these values, so a larger one is a later layer that
// earlier ones may not include. A new layer has to be inserted at its place in the order, with its
// name at the same place in kLayerNames.
enum Layer { Engine, Base, Frame, Scenes, Shell, Hosts, Outside };
const char* const kLayerNames[] = {
    "engine", "globals and bridge", "frame", "scenes", "shell screens", "hosts", "outside"};

// Searching backwards from position 0 can match only at the very start. The folders are passed
// with their trailing slash, so "engine/" does not match a path such as "engines/x.h".
bool under(const std::string& path, const char* folder) {
    return path.rfind(folder, 0) == 0;
}

// Where a repository path belongs.
Layer layerOf(const std::string& path) {
    if (under(path, "engine/")) return Engine;
    // Has to come before the "app/" test below, or Globals would count as Shell and
    // frame/LevelScene.cpp could no longer include it. The dot covers Globals.h and Globals.cpp
    // but no longer file name.
    if (under(path, "app/Globals.") || under(path, "bridge/")) return Base;
    if (under(path, "frame/")) return Frame;
    if (under(path, "scenes/")) return Scenes;
    if (under(path, "app/")) return Shell;
    if (under(path, "host/")) return Hosts;
    return Outside;
}

// Platform headers only the engine's backends and the hosts may use.
bool platformHeader(const std::string& name) {
    return under(name, "SDL") || under(name, "GLES") || under(name, "EGL") || name == "jni.h";
}
bool seesPlatform(const std::string& path, const std::string& name) {
    // Decided before the folder test, since "host/" there would admit jni.h anywhere in the hosts,
    // while only host/jni/ may have it.
    if (name == "jni.h") return under(path, "host/jni/");
    return under(path, "engine/render/gl/") || under(path, "engine/media/sdl/") ||
           under(path, "host/");
}

// Every include of `text` (the file at repository path `file`) that crosses
// the map the wrong way, as "file:line: includes X (...)".
std::vector<std::string> crossings(const std::string& file, const std::string& text) {
    // Group 1 is the opening delimiter and group 2 the path. The # must be the first non-blank
    // character, so an include behind // is ignored, while one inside an #ifdef still counts.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> out;
    const Layer from = layerOf(file);
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string name = m[2];
        const std::string where = file + ":" + std::to_string(n) + ": includes " + name;
        // Angle includes are held only against the platform rule, so <vector> passes from any
        // layer.
        if (m[1] == "<") {
            if (platformHeader(name) && !seesPlatform(file, name))
                out.push_back(where +
                              " (only the engine's backends and the hosts use the platform)");
            continue;
        }
        // A quoted name is read as a path from the repository root, exactly as written. "Helper.h"
        // is therefore Outside even if it lies beside the including file.
        const Layer to = layerOf(name);
        if (to == Outside) {
            // Tested before the order, because Outside is the largest value and would otherwise
            // get the layer message.
            out.push_back(where + " (not a path of the tree's layers)");
        } else if (to > from) {
            out.push_back(where + " (" + kLayerNames[from] + " may not use " + kLayerNames[to] +
                          ")");
        }
    }
    return out;
}

TEST(Layers, TheCheckCatchesEveryWayToCrossTheMap) {
    const struct {
        const char* file;
        const char* line;
        bool crosses;
    } rows[] = {
        {"engine/core/Node.cpp", "#include \"engine/run/Director.h\"", false},
        {"engine/core/Node.cpp", "#include \"app/Globals.h\"", true},
        {"engine/run/Dump.cpp", "  #  include \"frame/SceneTable.h\"", true},
        {"bridge/BridgeClass.cpp", "#include \"app/Globals.h\"", false},
        {"app/Globals.cpp", "#include \"frame/LevelScene.h\"", true},
        {"frame/LevelScene.cpp", "#include \"app/Globals.h\"", false},
        {"frame/LevelScene.cpp", "#include \"app/MainScreen.h\"", true},
        {"frame/LevelScene.cpp", "#include \"scenes/story/Nikah.h\"", true},
        {"scenes/story/Nikah.cpp", "#include \"frame/LevelScene.h\"", false},
        {"scenes/story/Nikah.cpp", "#include \"app/LevelScreen.h\"", true},
        {"scenes/story/Nikah.cpp", "#include \"host/Harness.h\"", true},
        {"app/MainScreen.cpp", "#include \"frame/ShellScreen.h\"", false},
        {"app/MainScreen.cpp", "#include \"host/Window.h\"", true},
        {"host/Harness.cpp", "#include \"app/AppDelegate.h\"", false},
        {"scenes/spa/SpaScene.cpp", "#include \"Helper.h\"", true},
        {"scenes/spa/SpaScene.cpp", "#include <SDL.h>", true},
        {"app/Globals.cpp", "#include <GLES2/gl2.h>", true},
        {"bridge/BridgeClass.cpp", "#include <jni.h>", true},
        {"host/jni/JniHost.h", "#include <jni.h>", false},
        {"host/Harness.cpp", "#include <jni.h>", true},
        {"engine/render/gl/GlRenderer.cpp", "#include <EGL/egl.h>", false},
        {"engine/core/Sprite.cpp", "#include <SDL.h>", true},
        {"frame/FrameParts.cpp", "#include <vector>", false},
    };
    // Each row holds a single include line, so crossings() returns one entry or none.
    for (const auto& r : rows)
        EXPECT_EQ(crossings(r.file, r.line).size(), r.crosses ? 1u : 0u)
            << r.file << ": " << r.line;
}

TEST(Layers, NoSourceIncludesAcrossTheMapTheWrongWay) {
    const fs::path root = SHAADI_SOURCE_DIR;
    std::vector<std::string> found;
    int files = 0;
    // A folder missing here goes unchecked; one that does not exist makes the iterator throw,
    // which fails the test.
    for (const char* top : {"engine", "app", "bridge", "frame", "scenes", "host"}) {
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            ++files;
            for (auto& c : crossings(fs::relative(e.path(), root).generic_string(), text.str()))
                found.push_back(std::move(c));
        }
    }
    // Without this, a wrong root with empty folders would pass, having found nothing to report.
    EXPECT_GT(files, 0);
    // ADD_FAILURE does not stop the test, so one run lists every crossing.
    for (const auto& f : found)
        ADD_FAILURE() << f;
}

}  // namespace
