// The persistent settings: booleans and integers by key, kept in one JSON file in the
// writable folder, a typed view of a StoredFile: written atomically, so a crash at any
// moment leaves either the old or the new file; a file that cannot be read or parsed is kept
// aside as "<name>.corrupt" and the store starts empty (callers get their defaults); a
// failed write is logged, keeps the old file and returns false.
//
// Another game may share the folder: a flush reads the file again under the lock and writes
// back only the keys this store changed, over what the file holds by then, so that neither
// game undoes the other's settings. Keys nobody set are never written; the file is compact.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class StoredFile;

class KeyValueStore {
public:
    using Value = std::variant<bool, int>;
    using Values = std::map<std::string, Value>;

    explicit KeyValueStore(std::string path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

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

    const std::string& path() const;
    // Told, with the reason, whenever a write is refused (after the log has been told). Empty:
    // nobody is.
    void setSaveFailureHandler(std::function<void(const std::string& reason)> handler) {
        onSaveFailed_ = std::move(handler);
    }

    // Told after every write that succeeded: a host whose files live in memory until it
    // copies them out (a browser's storage) copies them then. Empty: nobody is.
    void setSavedHandler(std::function<void()> handler) { onSaved_ = std::move(handler); }

private:
    // What this store did to a key since the last write.
    struct Pending {
        std::optional<Value> set;
        int defaultValue = 0;
        std::vector<std::function<int(int)>> changes;
    };

    void set(const std::string& key, Value value);
    Values mergedOver(Values onDisk) const;

    std::unique_ptr<StoredFile> file_;  // behind a pointer: the JSON library stays inside
    Values values_;
    std::map<std::string, Pending> pending_;
    bool dirty_ = false;
    std::function<void(const std::string&)> onSaveFailed_;
    std::function<void()> onSaved_;
};

}  // namespace engine
