// The settings file, a typed view of the stored-file protocol in the settings' own words.
#include "engine/store/KeyValueStore.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/store/StoredFile.h"

namespace engine {

namespace {

StoredFile::Voice settingsVoice() {
    StoredFile::Voice voice;
    voice.name = "settings file {file}";
    voice.contentReason = "{reason}";
    voice.setAside =
        "settings file {file} {reason}; it was moved to {aside} and the defaults are used";
    voice.notSetAside =
        "settings file {file} {reason} and cannot be moved aside ({error}); the defaults are used";
    voice.notSaved = "settings not saved: {error}; {file} is unchanged";
    voice.notSavedAgain = "";  // each refusal is an error: the settings matter more
    voice.savedUnsynced = "settings saved to {file}, but {error}";
    voice.sayUnmadeLockAtLoad = true;  // loaded first in the folder, it is the one to say so
    return voice;
}

// The settings a stored document holds; a value of neither kind is said and `dropped` set.
KeyValueStore::Values valuesOf(const nlohmann::json& document, const std::string& path,
                               bool& dropped) {
    KeyValueStore::Values values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_boolean()) {
            values[key] = value.get<bool>();
        } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max()) {
            values[key] = value.get<int>();
        } else {
            logError(
                "settings file %s: the value of \"%s\" is neither a boolean nor an int; it is "
                "dropped",
                path.c_str(), key.c_str());
            dropped = true;
        }
    }
    return values;
}

nlohmann::json documentOf(const KeyValueStore::Values& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values)
        // An init-capture: clang 14, which builds the fuzzers, cannot capture a binding.
        std::visit([&json, &name = key](auto v) { json[name] = v; }, value);
    return json;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string path)
    : file_(std::make_unique<StoredFile>(std::move(path), settingsVoice())) {
    // A value dropped here is left out of the next flush's file.
    values_ = valuesOf(file_->load().document, file_->path(), dirty_);
}

KeyValueStore::~KeyValueStore() = default;

const std::string& KeyValueStore::path() const { return file_->path(); }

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

bool KeyValueStore::flush() {
    if (!dirty_) return true;
    Values merged;
    const bool saved = file_->update([&](const StoredFile::Contents& onDisk) {
        // A file damaged since the load (set aside now) leaves what this game knows as the
        // base.
        merged = mergedOver(onDisk.damaged ? values_ : valuesOf(onDisk.document, path(), dirty_));
        return std::optional<nlohmann::json>(documentOf(merged));
    });
    if (!saved) {
        if (onSaveFailed_) onSaveFailed_(file_->saveError());
        return false;
    }
    values_ = std::move(merged);
    pending_.clear();
    dirty_ = false;
    if (onSaved_) onSaved_();
    return true;
}

}  // namespace engine
