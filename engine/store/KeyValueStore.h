// A persistent key-value store of bool, int and float keys. Absent keys
// read as the given default. flush() writes the whole store to a temporary
// file, syncs it and renames it over the old one (then syncs the folder), so
// a crash leaves either the old or the new store, never a torn one.
//
// What it promises about the file at its path, whatever is found there:
// - A file that cannot be read (permissions, a folder, a FIFO, a device, a
//   symlink loop...) is left exactly as it is and never written over; the
//   store runs in memory for the session and says so in the log, once.
// - In a readable file, every good key is kept; a value of the wrong kind is
//   dropped and logged, and a broken file is first kept aside as
//   "<file>.corrupt" (then ".corrupt.2", ".corrupt.3"...: an earlier copy is
//   never overwritten), before anything is written over it.
// - A failed save is logged once; the keys stay for the session and go to
//   disk at the next flush that succeeds (which logs that it did).
// - Reading never takes longer than reading a small file: huge files are not
//   read, and nothing blocks on a FIFO or a device.
// Safe from any thread.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class KeyValueStore {
  public:
    // Files above this are not a store this game wrote: kept aside unread.
    static constexpr long kMaxFileBytes = 1 << 20;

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
    // Returns false if the store is not on disk afterwards (logged once per
    // run of failures).
    bool flush();
    int flushCount() const;
    // Keys set since the last successful flush.
    bool hasUnsavedChanges() const;
    // False when the file at the path could not be read: it is never written.
    bool savesToDisk() const;

    // Every key with its typed value.
    nlohmann::json toJson() const;

  private:
    using Value = std::variant<bool, int, float>;
    void load();
    void refuse(const std::string& why);
    bool keepAside(std::string& error);
    bool writeFile(std::string& error);

    std::string path_;
    std::string writePath_;  // path_, or the file a symlink at path_ names
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    int flushes_ = 0;
    bool refused_ = false;       // unreadable file: left alone
    bool asidePending_ = false;  // a broken file to keep before overwriting it
    bool hugeFile_ = false;      // the broken file was too big to have been read
    std::string brokenText_;     // its content, for the copy
    bool failing_ = false;       // the last save failed (already logged)
};

}  // namespace eng
