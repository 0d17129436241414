// A persistent key-value store of bool, int and float keys. Absent keys
// read as the given default. flush() writes the whole store to a temporary
// file, syncs it and renames it over the old one (then syncs the folder), so
// a crash leaves either the old or the new store, never a torn one. A file
// that cannot be parsed is reported in the log, kept aside as
// "<file>.corrupt", and replaced by an empty store. Safe from any thread.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class KeyValueStore {
  public:
    // An empty path keeps the store in memory only.
    explicit KeyValueStore(std::string path = "");
    const std::string& path() const { return path_; }

    bool getBoolForKey(const std::string& key, bool def = false) const;
    int getIntegerForKey(const std::string& key, int def = 0) const;
    float getFloatForKey(const std::string& key, float def = 0) const;
    void setBoolForKey(const std::string& key, bool v);
    void setIntegerForKey(const std::string& key, int v);
    void setFloatForKey(const std::string& key, float v);
    bool contains(const std::string& key) const;
    // Returns false (and logs) if the file could not be written.
    bool flush();
    int flushCount() const;

    // Every key with its typed value.
    nlohmann::json toJson() const;

  private:
    using Value = std::variant<bool, int, float>;
    void load();
    std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    int flushes_ = 0;
};

}  // namespace eng
