// A small JSON document in the writable folder, written so that a crash never leaves a torn
// file (temporary file, flushed to disk, renamed over the old one). A file that cannot be
// read is moved aside, not overwritten, and the document starts empty.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace desktop {

class AtomicJsonFile {
public:
    explicit AtomicJsonFile(std::string path) : path_(std::move(path)) {}

    // The stored object, or an empty object when there is none or it was unreadable.
    nlohmann::json load() const;
    // False (logged, naming the file) when the document could not be written.
    bool save(const nlohmann::json& document) const;

    const std::string& path() const { return path_; }

private:
    void setAside(const std::string& why) const;

    std::string path_;
};

}  // namespace desktop
