// mkdtemp, so parallel test processes never share a folder.
#include "ScratchDir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

ScratchDir::ScratchDir(const std::string& purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("varnok-" + purpose + "-XXXXXX")).string();
    // mkdtemp overwrites the X characters in place, so it needs a writable copy ending in a null
    // byte; the folder's real name is then read back from it.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot make a scratch folder like " + pattern + ": " +
                                 std::strerror(errno));
    path_ = name.data();
}

ScratchDir::~ScratchDir() {
    if (std::getenv("VARNOK_KEEP_SCRATCH")) {
        std::fprintf(stderr, "scratch folder kept: %s\n", path_.c_str());
        return;
    }
    std::error_code ignored;
    // The error_code form is used because an exception must not leave a destructor.
    std::filesystem::remove_all(path_, ignored);
}
