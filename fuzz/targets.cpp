#include "fuzz/targets.h"

#include <stdlib.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/media/Assets.h"
#include "engine/store/KeyValueStore.h"
#include "host/Script.h"

namespace fuzz {

namespace {

// A property the reader promised; breaking it is a finding like a crash.
void require(bool ok) {
    if (!ok) __builtin_trap();
}

// One private folder per process, in memory where the system has one, so
// that the store's syncs cost nothing. Emptied before every input.
const std::string& scratch() {
    static const std::string dir = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "shaadi-fuzz-XXXXXX").string();
        require(::mkdtemp(tmpl.data()) != nullptr);
        static const std::string made = tmpl;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        eng::Log::instance().setEcho(false);
        return tmpl;
    }();
    return dir;
}

// Also forgets the last input's log lines, which would otherwise pile up and
// look to the fuzzer like a leak to scan for after every input.
std::string freshFile(const std::string& name, const uint8_t* data, size_t size) {
    eng::Log::instance().clear();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(scratch(), ec))
        std::filesystem::remove_all(e.path(), ec);
    std::string path = scratch() + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void script(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> cmds;
    std::string error;
    if (!parseScript(text, cmds, error)) {
        require(error.rfind("line ", 0) == 0);
        return;
    }
    double owed = 0;
    for (const auto& c : cmds) {
        // The runner turns every number into a float.
        for (double v : c.nums)
            require(std::isfinite(v) && std::fabs(v) <= FLT_MAX);
        if (c.verb == "advance") advanceFrames(c.nums.at(0), 1.0 / 60.0, owed);
    }
}

// The reader itself, then the particle system that reads such files, for a
// few frames of its own settings.
void plist(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto dict = eng::parsePlist(text, error);
    require(dict.has_value() || !error.empty());
    if (!dict) return;
    freshFile("fx.plist", data, size);
    eng::Assets::instance().setRoot(scratch());
    eng::Assets::instance().clearCache();
    eng::ParticleSystem* p = eng::ParticleSystem::create("fx.plist");
    p->retain();
    for (int i = 0; i < 10; ++i)
        p->update(1.0f / 60.0f);
    require(p->particleCount() <= 10000);
    p->release();
    eng::AutoreleasePool::instance().drain();
}

void png(const uint8_t* data, size_t size) {
    const std::string path = freshFile("picture.png", data, size);
    int w = 0, h = 0;
    std::string error;
    const bool header = eng::readPngSize(path, w, h, error);
    eng::Image img;
    if (!eng::decodePng(path, img, error)) {
        require(!error.empty());
        return;
    }
    require(header && img.width == w && img.height == h);
    require(img.rgba.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The headless check reads the file as the decoder does.
    int cw = 0, ch = 0;
    require(eng::checkPng(path, cw, ch, error) && cw == w && ch == h);
}

// The sound check tells MP3, WAV and Ogg apart by their bytes and walks
// their frames, chunks or pages.
void sound(const uint8_t* data, size_t size) {
    const std::string path = freshFile("sound.mp3", data, size);
    std::string error;
    if (!eng::checkSoundFile(path, error)) require(!error.empty());
}

// Whatever the file holds, the store opens, and what it kept is what it
// writes back and reads again.
void store(const uint8_t* data, size_t size) {
    const std::string path = freshFile("store.json", data, size);
    nlohmann::json kept;
    {
        eng::KeyValueStore s(path);
        kept = s.toJson();
        for (const auto& [key, value] : kept.items()) {
            require(s.contains(key));
            s.getBoolForKey(key);
            s.getIntegerForKey(key);
            s.getFloatForKey(key);
        }
        require(s.flush());
    }
    eng::KeyValueStore again(path);
    require(again.toJson() == kept);
}

}  // namespace

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"script", script}, {"plist", plist}, {"png", png}, {"store", store}, {"sound", sound},
    };
    return all;
}

const Target* find(const std::string& name) {
    for (const auto& t : targets())
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace fuzz
