// The persistent settings: booleans and integers by key, kept in one JSON file in the
// writable folder.
//
// flush() writes atomically (temporary file, flush to disk, rename, sync the folder), so a
// crash at any moment leaves either the old or the new file; loading removes the temporary
// files that killed saves left. A file that cannot be read or parsed, or nests deeper than
// any settings file, is renamed to "<name>.corrupt" and the store starts empty (callers get
// their defaults). A failed write is logged, keeps the old file and returns false. Only keys
// that were set (or read from the file) are ever written, compact.
#pragma once

#include <map>
#include <functional>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    explicit KeyValueStore(std::string path);

    // A key stored with the other type reads as the default.
    bool getBool(const std::string& key, bool defaultValue) const;
    int getInt(const std::string& key, int defaultValue) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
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

private:
    using Value = std::variant<bool, int>;

    void load();
    void removeStaleTemporaries() const;
    void setAside(const std::string& reason);
    void set(const std::string& key, Value value);
    std::string serialize() const;
    bool writeAtomically(const std::string& text);

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    std::function<void(const std::string&)> onSaveFailed_;
};

}  // namespace engine
