// The settings file. The write path is the crash-safe sequence: temporary file in the same
// folder, fsync, rename over the old file, fsync the folder so the rename itself survives.
#include "engine/store/KeyValueStore.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/BoundedJson.h"
#include "engine/store/FileLock.h"

namespace engine {

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) { load(); }

// Loads and saves hold the lock, so that a load's clean-up never takes another game's save
// in progress for a stale one, and a save's merge never misses one. Without it they go on
// all the same: the settings matter more.
void KeyValueStore::sayUnlocked(const FileLock& lock) {
    if (!lockHistory_.isNews(lock)) return;
    const bool stuck = lock.failure() == FileLock::Failure::StillLocked;
    logError("settings file %s: %s; going on without the lock%s", path_.c_str(),
             lock.error().c_str(), stuck ? " (later saves try it once and do not wait)" : "");
}

void KeyValueStore::load() {
    const FileLock lock(path_, lockHistory_.nextWait());
    sayUnlocked(lock);
    removeStaleTemporaries();
    values_ = readFile().value_or(Values{});
}

std::optional<KeyValueStore::Values> KeyValueStore::readFile() {
    const AtomicFile::ReadResult file = AtomicFile::read(path_);
    if (file.status == AtomicFile::ReadResult::Status::Missing)
        return Values{};  // every value is its default
    if (file.status == AtomicFile::ReadResult::Status::Unreadable) {
        setAside(file.error);
        return std::nullopt;
    }
    const BoundedJson::Result parsed = BoundedJson::parse(file.text);
    if (!parsed.error.empty() || !parsed.document.is_object()) {
        setAside(parsed.error.empty() ? "does not hold a JSON object" : parsed.error);
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : parsed.document.items()) {
        if (value.is_boolean()) {
            values[key] = value.get<bool>();
        } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max()) {
            values[key] = value.get<int>();
        } else {
            logError(
                "settings file %s: the value of \"%s\" is neither a boolean nor an int; it is "
                "dropped",
                path_.c_str(), key.c_str());
            dirty_ = true;  // the next flush writes the file without it
        }
    }
    return values;
}

void KeyValueStore::removeStaleTemporaries() const {
    const std::vector<std::string> removed = AtomicFile::removeStaleTemporaries(path_);
    if (!removed.empty())
        log("settings file %s: removed %zu temporary files of saves that were cut short",
            path_.c_str(), removed.size());
}

void KeyValueStore::setAside(const std::string& reason) {
    // Kept for a person to look at; the defaults take over and the next flush starts anew.
    std::string error;
    const std::string corrupt = AtomicFile::setAside(path_, ".corrupt", error);
    if (!corrupt.empty())
        logError("settings file %s %s; it was moved to %s and the defaults are used", path_.c_str(),
                 reason.c_str(), corrupt.c_str());
    else
        logError("settings file %s %s and cannot be moved aside (%s); the defaults are used",
                 path_.c_str(), reason.c_str(), error.c_str());
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const bool* value = std::get_if<bool>(&found->second);
    return value ? *value : defaultValue;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

void KeyValueStore::setBool(const std::string& key, bool value) { set(key, value); }

void KeyValueStore::setInt(const std::string& key, int value) { set(key, value); }

void KeyValueStore::set(const std::string& key, Value value) {
    // Written even when it reads the same here: another game may have changed the file since.
    values_[key] = value;
    Pending& pending = pending_[key];
    pending.set = value;
    pending.changes.clear();
    dirty_ = true;
}

void KeyValueStore::changeInt(const std::string& key, int defaultValue,
                              std::function<int(int)> change) {
    values_[key] = change(getInt(key, defaultValue));
    Pending& pending = pending_[key];
    pending.defaultValue = defaultValue;
    pending.changes.push_back(std::move(change));
    dirty_ = true;
}

KeyValueStore::Values KeyValueStore::mergedOver(Values onDisk) const {
    for (const auto& [key, pending] : pending_) {
        if (pending.set) onDisk[key] = *pending.set;
        if (pending.changes.empty()) continue;
        const auto there = onDisk.find(key);
        const int* stored = there == onDisk.end() ? nullptr : std::get_if<int>(&there->second);
        int value = stored ? *stored : pending.defaultValue;
        for (const auto& change : pending.changes) value = change(value);
        onDisk[key] = value;
    }
    return onDisk;
}

std::string KeyValueStore::serialize(const Values& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values)
        // An init-capture: clang 14, which builds the fuzzers, cannot capture a binding.
        std::visit([&json, &name = key](auto v) { json[name] = v; }, value);
    return json.dump() + "\n";
}

bool KeyValueStore::flush() {
    if (!dirty_) return true;
    const FileLock lock(path_, lockHistory_.nextWait());
    sayUnlocked(lock);
    // A file damaged since the load (set aside now) leaves what this game knows as the base.
    Values merged = mergedOver(readFile().value_or(values_));
    if (!writeAtomically(serialize(merged))) return false;
    values_ = std::move(merged);
    pending_.clear();
    dirty_ = false;
    if (onSaved_) onSaved_();
    return true;
}

bool KeyValueStore::writeAtomically(const std::string& text) {
    const AtomicFile::WriteResult result = AtomicFile::write(path_, text);
    if (!result.written) {
        logError("settings not saved: %s; %s is unchanged", result.error.c_str(), path_.c_str());
        if (onSaveFailed_) onSaveFailed_(result.error);
        return false;
    }
    if (!result.folderSynced)
        logError("settings saved to %s, but %s", path_.c_str(), result.error.c_str());
    return true;
}

}  // namespace engine
