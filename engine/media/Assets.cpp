/*
 * Resolves asset names to paths, image sizes, texture ids and text, with one mutex guarding the
 * lookup tables. imageSize() caches failures as well as sizes, so a missing file is not probed
 * again until setRoot() or clearCache() drops the entries. Texture ids survive both calls, so an
 * id keeps its name for the whole run.
 */
#include "engine/media/Assets.h"

#include <sys/stat.h>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

Assets& Assets::instance() {
    static Assets a;
    return a;
}

void Assets::setRoot(std::string dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    root_ = std::move(dir);
    sizes_.clear();
}

std::string Assets::pathOf(const std::string& name) const {
    if (!name.empty() && name[0] == '/') return name;
    return root_.empty() ? name : root_ + "/" + name;
}

bool Assets::exists(const std::string& name) const {
    struct stat st {};
    // The name must lead to a regular file; a directory gives false.
    return !name.empty() && ::stat(pathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<Size> Assets::imageSize(const std::string& name) {
    {
        // The lock ends with this block because recordMiss() below takes the same non-recursive
        // mutex. Two threads may therefore read the same header at once; the later one overwrites
        // the entry.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = sizes_.find(name);
        if (it != sizes_.end()) return it->second;
    }
    std::optional<Size> result;
    if (name.empty()) {
        result = std::nullopt;
    } else {
        int w = 0, h = 0;
        std::string err;
        if (readPngSize(pathOf(name), w, h, err)) {
            result = Size{static_cast<float>(w), static_cast<float>(h)};
        } else {
            recordMiss(name, err);
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    sizes_[name] = result;
    return result;
}

int Assets::textureId(const std::string& name) {
    if (name.empty()) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = ids_.find(name);
    if (it != ids_.end()) return it->second;
    // names_ starts with one empty entry, so the first name gets id 1 and 0 stays free for "no
    // texture".
    int id = static_cast<int>(names_.size());
    names_.push_back(name);
    ids_[name] = id;
    return id;
}

std::string Assets::textureName(int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return id > 0 && id < static_cast<int>(names_.size()) ? names_[static_cast<size_t>(id)] : "";
}

std::optional<std::string> Assets::readText(const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::ifstream in(pathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file gives an empty string, not nullopt. No failure here is recorded as a miss.
    ss << in.rdbuf();
    return ss.str();
}

void Assets::recordMiss(const std::string& name, const std::string& reason) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The first reason for a name stays, and repeats are not logged until clearCache().
        if (misses_.count(name)) return;
        misses_[name] = reason;
    }
    log("asset: cannot load \"%s\": %s", name.c_str(), reason.c_str());
}

std::vector<std::string> Assets::misses() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> v;
    for (auto& [k, _] : misses_)
        v.push_back(k);
    return v;
}

void Assets::clearCache() {
    std::lock_guard<std::mutex> lock(mutex_);
    sizes_.clear();
    misses_.clear();
}

}  // namespace eng
