// The stored-file protocol, on the crash-safe file helper, the bounded parser and the lock.
#include "engine/store/StoredFile.h"

#include <initializer_list>
#include <utility>

#include "engine/base/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/BoundedJson.h"
#include "engine/store/FileLock.h"

namespace engine {

namespace {

using Filling = std::initializer_list<std::pair<const char*, std::string>>;

// `line` with each {placeholder} of `filling` put in. What is put in is not searched again:
// a path may hold braces of its own.
std::string fillIn(const std::string& line, Filling filling) {
    std::string out;
    size_t from = 0;
    // Each round copies the text before one pair of braces, then the value. In "{reason}" open is
    // 0 and close is 7, so the name is the 6 characters from 1 and the search goes on from 8.
    for (size_t open; (open = line.find('{', from)) != std::string::npos;) {
        const size_t close = line.find('}', open);
        // An opening brace with no closing one ends the search; the rest, brace included, is
        // appended below as plain text.
        if (close == std::string::npos) break;
        out.append(line, from, open - from);
        const std::string placeholder = line.substr(open + 1, close - open - 1);
        const std::string* value = nullptr;
        for (const auto& [name, text] : filling)
            if (placeholder == name) value = &text;
        // A name the filling lacks stays in the line with its braces.
        out += value ? *value : line.substr(open, close + 1 - open);
        from = close + 1;
    }
    return out.append(line, from, std::string::npos);
}

}  // namespace

StoredFile::StoredFile(std::string path) : StoredFile(std::move(path), Voice{}) {}

StoredFile::StoredFile(std::string path, Voice voice)
    : path_(std::move(path)), voice_(std::move(voice)) {}

StoredFile::Contents StoredFile::load() {
    // The lock lives until load returns, so the clean-up and the read both run under it. Failing
    // to take it stops neither.
    const FileLock lock(path_, lockHistory_.nextWait());
    sayUnlocked(lock, true);
    removeStaleTemporaries();
    return read();
}

// Under the lock, a load's clean-up never takes another game's save in progress for a stale
// one, and a change's merge never misses one.
bool StoredFile::update(const Merge& merge) {
    // Read, merge and save share this one lock, which is let go only after save has returned;
    // nobody else who takes the lock can write between the read and the replace.
    const FileLock lock(path_, lockHistory_.nextWait());
    sayUnlocked(lock, false);
    const std::optional<nlohmann::json> document = merge(read());
    // A merge that returns no document has nothing to write: that counts as success and leaves
    // saveError_ as it was.
    return !document || save(*document);
}

void StoredFile::sayUnlocked(const FileLock& lock, bool loading) {
    // Asked for held locks too, because the call itself updates the history that sets the next
    // wait.
    if (!lockHistory_.isNews(lock)) return;
    const bool unmade = lock.failure() == FileLock::Failure::CannotOpen;
    if (loading && unmade && !voice_.sayUnmadeLockAtLoad) return;
    const bool stuck = lock.failure() == FileLock::Failure::StillLocked;
    logError("%s: %s; going on without the lock%s", fillIn(voice_.name, {{"file", path_}}).c_str(),
             lock.error().c_str(), stuck ? " (later saves try it once and do not wait)" : "");
}

void StoredFile::removeStaleTemporaries() const {
    const std::vector<std::string> removed = AtomicFile::removeStaleTemporaries(path_);
    if (!removed.empty())
        log("%s: removed %zu temporary files of saves that were cut short",
            fillIn(voice_.name, {{"file", path_}}).c_str(), removed.size());
}

// A missing file gives plain empty contents without the damaged mark. One that is there but cannot
// be read or parsed is moved aside and comes back marked.
StoredFile::Contents StoredFile::read() {
    const AtomicFile::ReadResult file = AtomicFile::read(path_);
    if (file.status == AtomicFile::ReadResult::Status::Missing) return {};
    if (file.status == AtomicFile::ReadResult::Status::Unreadable) return setAside(file.error);
    BoundedJson::Result parsed = BoundedJson::parse(file.text);
    if (!parsed.error.empty())
        return setAside(fillIn(voice_.contentReason, {{"reason", parsed.error}}));
    // Valid JSON such as [1] or 7 parses without an error, so it has to be refused here.
    if (!parsed.document.is_object())
        return setAside(fillIn(voice_.contentReason, {{"reason", "does not hold a JSON object"}}));
    Contents contents;
    contents.document = std::move(parsed.document);
    return contents;
}

StoredFile::Contents StoredFile::setAside(const std::string& reason) const {
    std::string error;
    const std::string aside = AtomicFile::setAside(path_, ".corrupt", error);
    if (aside.empty())
        logError("%s",
                 fillIn(voice_.notSetAside, {{"file", path_}, {"reason", reason}, {"error", error}})
                     .c_str());
    else
        logError("%s",
                 fillIn(voice_.setAside, {{"file", path_}, {"reason", reason}, {"aside", aside}})
                     .c_str());
    // The mark is set whether or not the move worked, so a caller can tell these empty contents
    // from those of a missing file.
    Contents damaged;
    damaged.damaged = true;
    return damaged;
}

bool StoredFile::save(const nlohmann::json& document) {
    const AtomicFile::WriteResult result = AtomicFile::write(path_, document.dump() + "\n");
    if (!result.written) {
        // Said before saveError_ is set: sayNotSaved takes a non-empty saveError_ as the sign that
        // the save before this one was refused too.
        sayNotSaved(result.error);
        saveError_ = result.error;
        return false;
    }
    // From here the next refusal counts as a first one again.
    saveError_.clear();
    if (!result.folderSynced)
        logError("%s",
                 fillIn(voice_.savedUnsynced, {{"file", path_}, {"error", result.error}}).c_str());
    return true;
}

void StoredFile::sayNotSaved(const std::string& error) const {
    // A refusal straight after another is a repeat even if its reason differs. With no wording for
    // repeats, each one is logged as an error.
    const bool again = !saveError_.empty() && !voice_.notSavedAgain.empty();
    const std::string line =
        fillIn(again ? voice_.notSavedAgain : voice_.notSaved, {{"file", path_}, {"error", error}});
    if (again)
        log("%s", line.c_str());
    else
        logError("%s", line.c_str());
}

}  // namespace engine
