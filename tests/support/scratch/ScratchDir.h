// A fresh folder under the system's temporary folder for one run of the program, removed
// afterwards (kept when VARNOK_KEEP_SCRATCH is set, to look at the dumps of a failure).
#pragma once

#include <filesystem>
#include <string>

class ScratchDir {
public:
    explicit ScratchDir(const std::string& purpose);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};
