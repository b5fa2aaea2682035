// The run's own writable folder.
#include "monkey/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace monkey {

TempFolder::TempFolder(const std::string& prefix) {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot make a folder " + pattern + ": " + std::strerror(errno));
    path_ = name.data();
}

TempFolder::~TempFolder() {
    std::error_code ignored;  // a folder that cannot be removed must not end the run badly
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace monkey
