/*
 * Finds game files under a root folder and remembers what was learned about them. Image and sound
 * checks try a cache by name first, then a process-wide one by path, which holds for as long as
 * the file's stat data stays the same; failures end up in recordMiss. The mutexes are released
 * before a file is decoded or a miss is recorded, and mutex_ is not recursive, so code holding it
 * must not call a method that locks it.
 */
#include "engine/media/Assets.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace {

// One version of a file: the full checks are done once per version, so the
// many runs of a test process decode each picture once.
struct Stamp {
    dev_t dev;
    ino_t ino;
    off_t size;
    long long mtime;
    bool operator==(const Stamp& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime == o.mtime;
    }
};

struct Checked {
    Stamp stamp;
    bool ok = false;
    Size size;
    std::string error;
};

std::mutex g_checkedMutex;
std::unordered_map<std::string, Checked> g_checked;  // by path

Checked checkOnce(const std::string& path,
                  const std::function<void(const std::string&, Checked&)>& check) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        // A missing file is not stored, so the next call looks at the disk again.
        Checked c;
        c.error = "missing file";
        return c;
    }
    // Whole seconds and nanoseconds become one count, so 2 s and 5 ns give 2000000005 and two
    // saves within a second can still be told apart.
    Stamp stamp{st.st_dev, st.st_ino, st.st_size,
                static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    {
        std::lock_guard<std::mutex> lock(g_checkedMutex);
        auto it = g_checked.find(path);
        if (it != g_checked.end() && it->second.stamp == stamp) return it->second;
    }
    Checked c;
    c.stamp = stamp;
    // Runs unlocked, so two threads may check the same file at once and the later result is
    // stored. The stamp was taken beforehand, so a file that changes during the check will not
    // match it next time.
    check(path, c);
    std::lock_guard<std::mutex> lock(g_checkedMutex);
    g_checked[path] = c;
    return c;
}

}  // namespace

Assets& Assets::instance() {
    static Assets a;
    return a;
}

void Assets::setRoot(std::string dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    root_ = std::move(dir);
    // Both caches are keyed by name, and a name may now lead to another path. Texture ids stay, as
    // they belong to names and not to files.
    sizes_.clear();
    sounds_.clear();
}

std::string Assets::pathOf(const std::string& name) const {
    if (!name.empty() && name[0] == '/') return name;
    return root_.empty() ? name : root_ + "/" + name;
}

bool Assets::exists(const std::string& name) const {
    struct stat st {};
    return !name.empty() && ::stat(pathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<Size> Assets::imageSize(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = sizes_.find(name);
        if (it != sizes_.end()) return it->second;
    }
    std::optional<Size> result;
    if (name.empty()) {
        result = std::nullopt;
    } else {
        Checked c = checkOnce(pathOf(name), [](const std::string& path, Checked& out) {
            int w = 0, h = 0;
            out.ok = checkPng(path, w, h, out.error);
            out.size = {static_cast<float>(w), static_cast<float>(h)};
        });
        if (c.ok) {
            result = c.size;
        } else {
            recordMiss(name, c.error);
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Failures are stored as nullopt too, so a bad image is not checked again until setRoot or
    // clearCache.
    sizes_[name] = result;
    return result;
}

int Assets::textureId(const std::string& name) {
    if (name.empty()) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = ids_.find(name);
    if (it != ids_.end()) return it->second;
    // names_ starts with one empty entry, so the first name gets id 1, the next 2, and 0 stays
    // with the empty name. The file itself is not looked at.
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
    ss << in.rdbuf();
    return ss.str();
}

bool Assets::checkSound(const std::string& name) {
    if (name.empty()) return true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = sounds_.find(name);
        if (it != sounds_.end()) return it->second;
    }
    Checked c = checkOnce(pathOf(name), [](const std::string& path, Checked& out) {
        out.ok = checkSoundFile(path, out.error);
    });
    if (!c.ok) recordMiss(name, c.error);
    std::lock_guard<std::mutex> lock(mutex_);
    sounds_[name] = c.ok;
    return c.ok;
}

void Assets::recordMiss(const std::string& name, const std::string& reason) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The first reason is kept, and returning here also skips the log line.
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
    sounds_.clear();
    misses_.clear();
}

}  // namespace eng
