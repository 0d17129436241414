#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/run/Dump.h"

namespace eng {

namespace {

std::string errorText(int e) {
    return std::strerror(e);
}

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

using Json = nlohmann::json;

// Reads the top-level object key by key without building a tree, so a file
// nested a million levels deep costs no stack. A value is taken only once
// the comma or brace after it has been seen: a file cut inside a number
// does not leave a shorter number behind.
class StoreReader : public nlohmann::json_sax<Json> {
  public:
    template <class V>
    using Map = std::map<std::string, V>;

    Map<std::variant<bool, int, float>> values;
    std::vector<std::pair<std::string, std::string>> dropped;  // key, why
    std::string error;                                         // the file's own fault

    bool null() override { return scalar(std::nullopt, "null is not a bool or number"); }
    bool boolean(bool v) override { return scalar(v, ""); }
    bool number_integer(number_integer_t v) override {
        return scalar(static_cast<int>(std::clamp<number_integer_t>(v, INT_MIN, INT_MAX)), "");
    }
    bool number_unsigned(number_unsigned_t v) override {
        return scalar(static_cast<int>(std::min<number_unsigned_t>(v, INT_MAX)), "");
    }
    bool number_float(number_float_t v, const string_t&) override { return scalar(toFloat(v), ""); }
    bool string(string_t&) override {
        return scalar(std::nullopt, "a string is not a bool or number");
    }
    bool binary(binary_t&) override { return scalar(std::nullopt, "binary data"); }
    bool start_object(std::size_t) override {
        return open(true, "an object is not a bool or number");
    }
    bool start_array(std::size_t) override { return open(false, "a list is not a bool or number"); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (depth_ == 1) {
            commit();
            key_ = k;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

  private:
    bool scalar(std::optional<std::variant<bool, int, float>> v, const char* why) {
        if (depth_ == 0) {
            error = "not a JSON object";
            return false;
        }
        if (depth_ == 1) {
            pending_ = true;
            value_ = v;
            why_ = why;
        }
        return true;
    }
    bool open(bool object, const char* why) {
        if (depth_ == 0 && !object) {
            error = "not a JSON object";
            return false;
        }
        if (depth_ == 1) scalar(std::nullopt, why);
        ++depth_;
        return true;
    }
    bool close() {
        if (--depth_ == 0) commit();
        return true;
    }
    void commit() {
        if (!pending_) return;
        pending_ = false;
        if (value_) {
            values[key_] = *value_;
        } else {
            dropped.emplace_back(key_, why_);
        }
    }
    int depth_ = 0;
    bool pending_ = false;
    std::string key_;
    std::optional<std::variant<bool, int, float>> value_;
    std::string why_;
};

}  // namespace

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)), writePath_(path_) {
    load();
}

void KeyValueStore::refuse(const std::string& why) {
    refused_ = true;
    log("store: cannot read \"%s\" (%s); it is left as it is, and this session's changes stay "
        "in memory",
        path_.c_str(), why.c_str());
}

void KeyValueStore::load() {
    if (path_.empty()) return;
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        int e = errno;
        // Nothing there: no store yet, every key reads as its default.
        if (e == ENOENT || e == ENOTDIR) return;
        refuse(errorText(e));
        return;
    }
    // Devices, FIFOs and folders are never opened: opening some of them
    // blocks or has effects of its own, and none can hold a store.
    if (S_ISDIR(st.st_mode)) return refuse("a folder");
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
    struct stat lst {};
    if (::lstat(path_.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        // Saves go to the file the link names, so the link itself survives.
        if (char* real = ::realpath(path_.c_str(), nullptr)) {
            writePath_ = real;
            std::free(real);
        }
    }

    std::string problem;
    if (st.st_size > kMaxFileBytes) {
        hugeFile_ = true;
        problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    } else {
        int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return refuse(errorText(errno));
        struct stat fst {};
        if (::fstat(fd, &fst) != 0 || !S_ISREG(fst.st_mode)) {
            ::close(fd);
            return refuse("not a regular file");
        }
        std::string text;
        char buf[16384];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                int e = errno;
                ::close(fd);
                return refuse(errorText(e));
            }
            if (n == 0) break;
            text.append(buf, static_cast<size_t>(n));
            if (text.size() > static_cast<size_t>(kMaxFileBytes)) break;  // grew meanwhile
        }
        ::close(fd);
        if (text.size() > static_cast<size_t>(kMaxFileBytes)) {
            hugeFile_ = true;
            problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        } else {
            StoreReader reader;
            try {
                Json::sax_parse(text, &reader);
            } catch (const std::exception& e) {
                reader.error = e.what();
            }
            values_ = std::move(reader.values);
            for (const auto& d : reader.dropped)
                log("store: dropped \"%s\" from \"%s\": %s", d.first.c_str(), path_.c_str(),
                    d.second.c_str());
            if (!reader.error.empty()) {
                problem = "corrupt: " + reader.error;
            } else if (!reader.dropped.empty()) {
                problem = "it held values of the wrong kind";
            }
            if (!problem.empty()) brokenText_ = std::move(text);
        }
    }
    if (problem.empty()) return;
    log("store: \"%s\" is broken (%s); %zu good keys kept", path_.c_str(), problem.c_str(),
        values_.size());
    // The file is kept aside before anything is written over it; until that
    // works it is not written over at all.
    asidePending_ = true;
    std::string err;
    if (!keepAside(err)) {
        log("store: cannot keep a copy of the broken \"%s\" (%s); it is not written over until "
            "one is kept",
            path_.c_str(), err.c_str());
        failing_ = true;
    }
}

bool KeyValueStore::keepAside(std::string& error) {
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = writePath_ + ".corrupt" + (n == 1 ? "" : "." + std::to_string(n));
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;  // an earlier copy: never touched
        // A second name for the same file: nothing copied, nothing removed.
        if (::link(writePath_.c_str(), aside.c_str()) != 0) {
            if (errno == EEXIST) continue;
            if (hugeFile_) {
                // Where files cannot have two names, a file too big to copy moves.
                if (::rename(writePath_.c_str(), aside.c_str()) != 0) {
                    error = "cannot rename it to \"" + aside + "\": " + errorText(errno);
                    return false;
                }
            } else {
                int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                0644);
                if (fd < 0 && errno == EEXIST) continue;
                if (fd < 0) {
                    error = "cannot create \"" + aside + "\": " + errorText(errno);
                    return false;
                }
                int e = 0;
                if (!writeAll(fd, brokenText_) || ::fsync(fd) != 0) e = errno;
                if (::close(fd) != 0 && e == 0) e = errno;
                if (e != 0) {
                    ::unlink(aside.c_str());
                    error = "cannot write \"" + aside + "\": " + errorText(e);
                    return false;
                }
            }
        }
        log("store: the broken \"%s\" is kept as \"%s\"", path_.c_str(), aside.c_str());
        asidePending_ = false;
        brokenText_.clear();
        brokenText_.shrink_to_fit();
        return true;
    }
    error = "too many kept copies already";
    return false;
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
    // and cost the key at the next launch. Such a write is refused.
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

bool KeyValueStore::hasUnsavedChanges() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dirty_;
}

bool KeyValueStore::savesToDisk() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !path_.empty() && !refused_;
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

bool KeyValueStore::writeFile(std::string& error) {
    nlohmann::json j = nlohmann::json::object();
    // The file keeps each float's exact value, so it always reads back the same.
    for (auto& kv : values_) {
        const std::string& k = kv.first;
        std::visit([&](auto x) { j[k] = x; }, kv.second);
    }
    std::string data = j.dump(2) + "\n";
    std::string tmp = writePath_ + ".tmp";
    // Created afresh: a leftover temporary (or a link planted in its place)
    // is never written through.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(tmp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0)
        fd = ::open(tmp.c_str(), flags, 0644);
    if (fd < 0) {
        error = "cannot create \"" + tmp + "\": " + errorText(errno);
        return false;
    }
    // Each step that fails is named, with its own error.
    int e = 0;
    const char* step = "";
    if (!writeAll(fd, data)) {
        e = errno, step = "cannot write";
    } else if (::fsync(fd) != 0) {
        e = errno, step = "cannot sync";
    }
    if (::close(fd) != 0 && e == 0) e = errno, step = "cannot close";
    if (e == 0 && ::rename(tmp.c_str(), writePath_.c_str()) != 0) {
        e = errno, step = "cannot rename over the store";
    }
    if (e != 0) {
        ::unlink(tmp.c_str());
        error = std::string(step) + " \"" + tmp + "\": " + errorText(e);
        return false;
    }
    int dfd = ::open(dirOf(writePath_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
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
    if (refused_) return false;  // said once at load
    std::string error;
    bool ok = true;
    if (asidePending_ && !keepAside(error)) {
        error = "the broken file is not kept aside yet: " + error;
        ok = false;
    }
    if (ok) ok = writeFile(error);
    if (!ok) {
        if (!failing_) {
            log("store: cannot write \"%s\": %s; the changes stay for this session and are saved "
                "at the next flush that can",
                path_.c_str(), error.c_str());
        }
        failing_ = true;
        return false;
    }
    if (failing_) log("store: \"%s\" is saved again", path_.c_str());
    failing_ = false;
    dirty_ = false;
    return true;
}

}  // namespace eng
