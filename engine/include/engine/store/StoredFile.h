// A small JSON object kept in the writable folder, which more than one game may share, and
// the one protocol every such file follows:
// - a load, and each change, holds the file's lock (FileLock); without it they go on all the
//   same, said once (LockHistory), since a race with another game's save at that moment is
//   less likely than a lost save;
// - a load removes the temporary files that killed saves left;
// - a read is bounded in size (AtomicFile) and nesting (BoundedJson); a file that cannot be
//   read or holds no object is moved to "<name>.corrupt" for a person to look at, never
//   saved over, and the document starts empty;
// - a change reads the file again and merges over what it holds then, so that neither game
//   undoes the other's;
// - a save replaces the file atomically, compact JSON and a newline, and says when the
//   folder could not be synced after the rename.
// Each owner speaks of its file in its own words (Voice); the steps are the same for all.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

#include "engine/store/LockHistory.h"

namespace engine {

class StoredFile {
public:
    // What the log says of the file. Each line is a template: {file} stands for the file's
    // path, {reason} for what is wrong with it, {aside} for the name it was moved to and
    // {error} for what failed. The defaults name a document by its path alone.
    struct Voice {
        // Begins the lines on the lock and on the temporary files.
        std::string name = "{file}";
        // A reason found in what the file says, rather than in what the file is.
        std::string contentReason = "it {reason}";
        std::string setAside = "{file} cannot be read ({reason}); kept as {aside}, starting empty";
        std::string notSetAside =
            "{file} cannot be read ({reason}) nor moved aside: {error}; starting empty";
        std::string notSaved = "{file} was not saved: {error}";
        // A refusal after a refusal tells nothing new (its temporary file's name aside), so
        // it is a debug line; empty: it is said as the first was, an error.
        std::string notSavedAgain = "{file} was not saved either: {error}";
        std::string savedUnsynced = "{file} saved, but {error}";
        // A lock file that cannot even be made means a folder that takes no file: the
        // settings store, which the engine opens first in the writable folder, names it, and
        // the files opened after it there need not say it again at their load.
        bool sayUnmadeLockAtLoad = false;
    };

    // What a read found: the stored object, empty when there was no file. A damaged file,
    // moved aside by that read, leaves the object empty and `damaged` set.
    struct Contents {
        nlohmann::json document = nlohmann::json::object();
        bool damaged = false;
    };
    // Given what the file holds now, the document to write, or nothing when the file
    // already says it all.
    using Merge = std::function<std::optional<nlohmann::json>(const Contents& onDisk)>;

    // In the default voice.
    explicit StoredFile(std::string path);
    StoredFile(std::string path, Voice voice);

    Contents load();
    // False when a document to write could not be written (the file is as it was).
    bool update(const Merge& merge);

    const std::string& path() const { return path_; }
    // Why the last save was refused; empty once a save got through.
    const std::string& saveError() const { return saveError_; }

private:
    void sayUnlocked(const FileLock& lock, bool loading);
    void removeStaleTemporaries() const;
    Contents read();
    Contents setAside(const std::string& reason) const;
    bool save(const nlohmann::json& document);
    void sayNotSaved(const std::string& error) const;

    std::string path_;
    Voice voice_;
    LockHistory lockHistory_;
    std::string saveError_;
};

}  // namespace engine
