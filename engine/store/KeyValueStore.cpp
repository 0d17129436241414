#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/run/Dump.h"

namespace eng {

namespace {

bool writeAll(int fd, const std::string& data) {
    size_t off = 0;
    while (off < data.size()) {
        ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        off += static_cast<size_t>(n);
    }
    return true;
}

// Conversions that stay defined for any stored value: a float read as an
// integer is cut into the int range, a huge double read from the file into
// the float range.
int toInt(bool v) {
    return v ? 1 : 0;
}
int toInt(int v) {
    return v;
}
int toInt(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(static_cast<double>(v), static_cast<double>(INT_MIN),
                                       static_cast<double>(INT_MAX)));
}
float toFloat(double v) {
    return static_cast<float>(
        std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// For showing: floats as the shortest decimal of the float itself (0.8, not
// 0.800000011920929).
nlohmann::json jsonValue(bool v) {
    return v;
}
nlohmann::json jsonValue(int v) {
    return v;
}
nlohmann::json jsonValue(float v) {
    return dumpFloat(v);
}

std::string dirOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {
    load();
}

void KeyValueStore::load() {
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // no store yet: every key reads as its default
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    std::string problem;
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) {
            problem = "not a JSON object";
        } else {
            for (auto& [k, v] : j.items()) {
                if (v.is_boolean()) {
                    values_[k] = v.get<bool>();
                } else if (v.is_number_integer()) {
                    values_[k] = v.get<int>();
                } else if (v.is_number()) {
                    values_[k] = toFloat(v.get<double>());
                } else {
                    problem = "key \"" + k + "\" has no bool or number value";
                    values_.clear();
                    break;
                }
            }
        }
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (problem.empty()) return;
    // Never lose a store silently: keep the broken file for inspection.
    std::string aside = path_ + ".corrupt";
    ::rename(path_.c_str(), aside.c_str());
    log("store: \"%s\" is corrupt (%s); kept as \"%s\", starting empty", path_.c_str(),
        problem.c_str(), aside.c_str());
    values_.clear();
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    return std::visit([](auto v) { return static_cast<bool>(v); }, it->second);
}

int KeyValueStore::getIntegerForKey(const std::string& key, int def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    return std::visit([](auto v) { return toInt(v); }, it->second);
}

float KeyValueStore::getFloatForKey(const std::string& key, float def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    return std::visit([](auto v) { return static_cast<float>(v); }, it->second);
}

void KeyValueStore::setBoolForKey(const std::string& key, bool v) {
    std::lock_guard<std::mutex> lock(mutex_);
    values_[key] = v;
    dirty_ = true;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int v) {
    std::lock_guard<std::mutex> lock(mutex_);
    values_[key] = v;
    dirty_ = true;
}

void KeyValueStore::setFloatForKey(const std::string& key, float v) {
    // JSON has no NaN or infinity: written out they would come back as null
    // and cost the whole store at the next launch. Such a write is refused.
    if (!std::isfinite(v)) {
        log("store: refusing a non-finite value for \"%s\"", key.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    values_[key] = v;
    dirty_ = true;
}

bool KeyValueStore::contains(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(key) != 0;
}

int KeyValueStore::flushCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return flushes_;
}

nlohmann::json KeyValueStore::toJson() const {
    std::lock_guard<std::mutex> lock(mutex_);
    nlohmann::json j = nlohmann::json::object();
    for (auto& kv : values_) {
        const std::string& k = kv.first;
        std::visit([&](auto x) { j[k] = jsonValue(x); }, kv.second);
    }
    return j;
}

bool KeyValueStore::flush() {
    // Held for the whole write so that two threads flushing never interleave
    // their temporary files.
    std::lock_guard<std::mutex> lock(mutex_);
    ++flushes_;
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    nlohmann::json j = nlohmann::json::object();
    // The file keeps each float's exact value, so it always reads back the same.
    for (auto& kv : values_) {
        const std::string& k = kv.first;
        std::visit([&](auto x) { j[k] = x; }, kv.second);
    }
    std::string data = j.dump(2) + "\n";
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("store: cannot write \"%s\": %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path_.c_str()) == 0;
    if (ok) {
        int dfd = ::open(dirOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        dirty_ = false;
    } else {
        log("store: cannot write \"%s\": %s", path_.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
    }
    return ok;
}

}  // namespace eng
