// Small files that must survive a crash at any moment: read whole, replaced atomically
// (temporary file in the same folder, fsync, rename, fsync of the folder), and moved aside
// rather than overwritten when they cannot be read.
#pragma once

#include <string>

namespace engine {

class AtomicFile {
public:
    struct ReadResult {
        enum class Status { Missing, Read, Unreadable } status = Status::Missing;
        std::string text;
        std::string error;  // why an existing file could not be read
    };
    struct WriteResult {
        bool written = false;      // the new contents are in place under the real name
        bool folderSynced = false; // the rename itself is on disk too
        std::string error;         // what failed, naming the file
    };

    static ReadResult read(const std::string& path);
    // On failure the old file is untouched and no temporary file is left.
    static WriteResult write(const std::string& path, const std::string& text);
    // Renames `path` to `path + suffix`, replacing an older file of that name. Returns the
    // new name, or an empty string with `error` set.
    static std::string setAside(const std::string& path, const std::string& suffix, std::string& error);
};

}  // namespace engine
