// A small JSON document in the writable folder that more than one game may share: written
// so that a crash never leaves a torn file (temporary file, flushed to disk, renamed over
// the old one), and changed only under a lock, merged with what the file holds at that
// moment. A file that cannot be read, or nests deeper than any of ours, is moved aside, not
// overwritten, and the document starts empty.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

#include "engine/store/LockHistory.h"

namespace desktop {

class AtomicJsonFile {
public:
    // Given what the file holds now (an empty object when nothing usable), the document to
    // write, or nothing when the file already says it all.
    using Merge = std::function<std::optional<nlohmann::json>(const nlohmann::json& onDisk)>;

    explicit AtomicJsonFile(std::string path) : path_(std::move(path)) {}

    // The stored object, or an empty object when there is none or it was unreadable. Also
    // removes the temporary files that killed saves of this file left.
    nlohmann::json load() const;
    // Reads the file again, merges and writes, with other games kept out meanwhile. False
    // when a document to write could not be written: logged as an error naming the file
    // the first time, as a debug line while the saves go on failing.
    bool update(const Merge& merge) const;

    const std::string& path() const { return path_; }
    // Why the last save was refused; empty once a save got through.
    const std::string& saveError() const { return saveError_; }

private:
    nlohmann::json read() const;
    bool save(const nlohmann::json& document) const;
    void setAside(const std::string& why) const;
    void sayUnlocked(const engine::FileLock& lock, bool loading) const;

    std::string path_;
    mutable std::string saveError_;
    mutable engine::LockHistory lockHistory_;  // what load() and update() met, for the next
};

}  // namespace desktop
