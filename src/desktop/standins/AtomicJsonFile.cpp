// Reading, merging and atomically replacing a JSON document, on the engine's crash-safe
// file helper and its lock.
#include "desktop/standins/AtomicJsonFile.h"

#include "engine/base/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/BoundedJson.h"
#include "engine/store/FileLock.h"

namespace desktop {

using engine::AtomicFile;

// Going on unlocked risks only a merge with another game's save at that very moment, where
// refusing would lose this game's for sure. A lock file that cannot even be made at load
// means a folder that takes no file (read-only): no game can save there to race with, and
// the settings store, which loads first from the same folder, has said so already.
void AtomicJsonFile::sayUnlocked(const engine::FileLock& lock, bool loading) const {
    const bool isNews = lockHistory_.isNews(lock);
    if (!isNews || (loading && lock.failure() == engine::FileLock::Failure::CannotOpen)) return;
    const bool stuck = lock.failure() == engine::FileLock::Failure::StillLocked;
    engine::logError("%s: %s; going on without the lock%s", path_.c_str(), lock.error().c_str(),
                     stuck ? " (later saves try it once and do not wait)" : "");
}

nlohmann::json AtomicJsonFile::load() const {
    const engine::FileLock lock(path_, lockHistory_.nextWait());
    sayUnlocked(lock, true);
    const std::vector<std::string> removed = AtomicFile::removeStaleTemporaries(path_);
    if (!removed.empty())
        engine::log("%s: removed %zu temporary files of saves that were cut short", path_.c_str(),
                    removed.size());
    return read();
}

bool AtomicJsonFile::update(const Merge& merge) const {
    const engine::FileLock lock(path_, lockHistory_.nextWait());
    sayUnlocked(lock, false);
    const std::optional<nlohmann::json> document = merge(read());
    return !document || save(*document);
}

nlohmann::json AtomicJsonFile::read() const {
    const AtomicFile::ReadResult file = AtomicFile::read(path_);
    if (file.status == AtomicFile::ReadResult::Status::Missing) return nlohmann::json::object();
    // A file that exists but cannot be read is moved aside too: saving over it would lose it.
    if (file.status == AtomicFile::ReadResult::Status::Unreadable) {
        setAside(file.error);
        return nlohmann::json::object();
    }
    engine::BoundedJson::Result parsed = engine::BoundedJson::parse(file.text);
    if (!parsed.error.empty()) {
        setAside("it " + parsed.error);
        return nlohmann::json::object();
    }
    if (!parsed.document.is_object()) {
        setAside("it does not hold a JSON object");
        return nlohmann::json::object();
    }
    return std::move(parsed.document);
}

void AtomicJsonFile::setAside(const std::string& why) const {
    std::string error;
    const std::string aside = AtomicFile::setAside(path_, ".corrupt", error);
    if (aside.empty()) {
        engine::logError("%s cannot be read (%s) nor moved aside: %s; starting empty",
                         path_.c_str(), why.c_str(), error.c_str());
    } else {
        engine::logError("%s cannot be read (%s); kept as %s, starting empty", path_.c_str(),
                         why.c_str(), aside.c_str());
    }
}

bool AtomicJsonFile::save(const nlohmann::json& document) const {
    const AtomicFile::WriteResult result = AtomicFile::write(path_, document.dump() + "\n");
    if (!result.written) {
        // Said once until a save gets through again: each refused save after the first
        // tells nothing new (its temporary file's name aside).
        if (saveError_.empty())
            engine::logError("%s was not saved: %s", path_.c_str(), result.error.c_str());
        else
            engine::log("%s was not saved either: %s", path_.c_str(), result.error.c_str());
        saveError_ = result.error;
        return false;
    }
    saveError_.clear();
    if (!result.folderSynced)
        engine::logError("%s saved, but %s", path_.c_str(), result.error.c_str());
    return true;
}

}  // namespace desktop
