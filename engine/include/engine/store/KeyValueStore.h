// The persistent settings: booleans and integers by key, kept in one JSON file in the
// writable folder.
//
// flush() writes atomically (temporary file, flush to disk, rename, sync the folder), so a
// crash at any moment leaves either the old or the new file; loading removes the temporary
// files that killed saves left. A file that cannot be read or parsed, or nests deeper than
// any settings file, is renamed to "<name>.corrupt" and the store starts empty (callers get
// their defaults). A failed write is logged, keeps the old file and returns false.
//
// Another game may share the folder: a flush reads the file again under the lock and writes
// back only the keys this store changed, over what the file holds by then, so that neither
// game undoes the other's settings. Keys nobody set are never written; the file is compact.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/LockHistory.h"

namespace engine {

class KeyValueStore {
public:
    explicit KeyValueStore(std::string path);

    // A key stored with the other type reads as the default.
    bool getBool(const std::string& key, bool defaultValue) const;
    int getInt(const std::string& key, int defaultValue) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    // A change of what the key holds rather than a value (a count that goes up): at the next
    // flush it is applied again to what the file holds then (`defaultValue` when the file has
    // no int there), so that another game's changes meanwhile are kept.
    void changeInt(const std::string& key, int defaultValue, std::function<int(int)> change);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // Writes when something changed since the last successful write; true when the file
    // holds every value afterwards.
    bool flush();

    const std::string& path() const { return path_; }
    // Told, with the reason, whenever a write is refused (after the log has been told). Empty:
    // nobody is.
    void setSaveFailureHandler(std::function<void(const std::string& reason)> handler) {
        onSaveFailed_ = std::move(handler);
    }

    // Told after every write that succeeded: a host whose files live in memory until it
    // copies them out (a browser's storage) copies them then. Empty: nobody is.
    void setSavedHandler(std::function<void()> handler) { onSaved_ = std::move(handler); }

private:
    using Value = std::variant<bool, int>;
    using Values = std::map<std::string, Value>;
    // What this store did to a key since the last write.
    struct Pending {
        std::optional<Value> set;
        int defaultValue = 0;
        std::vector<std::function<int(int)>> changes;
    };

    void load();
    // What the file holds; nothing when it was unreadable (and is set aside now).
    std::optional<Values> readFile();
    void sayUnlocked(const FileLock& lock);
    void removeStaleTemporaries() const;
    void setAside(const std::string& reason);
    void set(const std::string& key, Value value);
    Values mergedOver(Values onDisk) const;
    static std::string serialize(const Values& values);
    bool writeAtomically(const std::string& text);

    std::string path_;
    Values values_;
    std::map<std::string, Pending> pending_;
    LockHistory lockHistory_;
    bool dirty_ = false;
    std::function<void(const std::string&)> onSaveFailed_;
    std::function<void()> onSaved_;
};

}  // namespace engine
