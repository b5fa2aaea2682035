// Small files that must survive a crash at any moment and another process saving the same
// file: read whole (regular files only, up to a size cap), replaced atomically (a temporary
// file of this save's own in the same folder, fsync, rename, fsync of the folder), and
// moved aside rather than overwritten when they cannot be read.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AtomicFile {
public:
    // Settings, leaderboard and achievements are a few hundred bytes; anything this large
    // is not one of ours, and reading it whole could exhaust the memory.
    static constexpr size_t kMaxSmallFileBytes = 1 << 20;

    struct ReadResult {
        enum class Status { Missing, Read, Unreadable } status = Status::Missing;
        std::string text;
        std::string error;  // why an existing file could not be read
    };
    struct WriteResult {
        bool written = false;       // the new contents are in place under the real name
        bool folderSynced = false;  // the rename itself is on disk too
        std::string error;          // what failed, naming the file
    };
    enum class Durability {
        Synced,    // on disk before it replaces the old file, and the rename synced too
        Unsynced,  // still never torn, but a power cut may lose it (pictures)
    };

    // A FIFO, a device, a folder or a file over `maxBytes` is Unreadable, never waited on.
    static ReadResult read(const std::string& path, size_t maxBytes = kMaxSmallFileBytes);
    // Every file the game writes goes through here. A name that holds anything but a regular
    // file (a FIFO, a device, a folder, a symbolic link) is refused and left as it is, with
    // what it is in the error. On failure the old file is untouched and no temporary file is
    // left; a write past the process's file size limit fails with "File too large" rather
    // than raising the signal that would end the process. Two processes may write the same
    // file at once: each save uses its own temporary file, the last rename wins, and a
    // reader sees one whole version or the other.
    static WriteResult write(const std::string& path, const std::string& text,
                             Durability durability = Durability::Synced);
    // Renames `path` to `path + suffix`, replacing an older file of that name. Returns the
    // new name, or an empty string with `error` set.
    static std::string setAside(const std::string& path, const std::string& suffix,
                                std::string& error);
    // The prefix of every temporary file a save of `path` creates: the name and ".tmp-", the
    // name cut short where the whole would not fit the folder's longest name with the six
    // letters that make it unique.
    static std::string temporaryPrefix(const std::string& path);

    // A save killed between creating its temporary file and renaming it leaves the file
    // behind. A save takes milliseconds, so one this old is no live save's.
    static constexpr std::chrono::seconds kStaleAfter{5};
    // Removes the temporary files that saves of `path` left: regular files named exactly
    // as this class names them (the prefix and six letters or digits), not modified for
    // `staleAfter`. Never follows a link. Returns the names removed.
    static std::vector<std::string> removeStaleTemporaries(
        const std::string& path, std::chrono::seconds staleAfter = kStaleAfter);
};

}  // namespace engine
