// Resource names to paths, and the writable folder that settings and screenshots go to.
#include "engine/cache/FileLocator.h"

#include <filesystem>
#include <system_error>

#include "backend/AssetStream.h"
#include "engine/base/ResourceError.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Joins resource names to the resource folder, reads text through AssetStream, and creates the
// writable folder on construction. Failures leave as ResourceError, naming the resource and who
// asked for it.
std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

void createFolder(const std::string& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    // The folder may already exist, which is no error; the second test makes sure that a folder
    // really stands there.
    if (error || !fs::is_directory(dir))
        throw ResourceError(dir, "FileLocator",
                            "cannot create the writable folder: " + error.message());
}

}  // namespace

FileLocator::FileLocator(std::string resourceDir, std::string writableDir)
    : resourceDir_(std::move(resourceDir)),
      writableDir_(withTrailingSlash(std::move(writableDir))) {
    // An empty writable folder means "none": the audio device's locator only reads.
    if (!writableDir_.empty()) createFolder(writableDir_);
}

std::string FileLocator::fullPath(const std::string& name) const {
    // Absolute names pass unchanged, and so does every name when no resource folder is set. With
    // "assets", "a.png" becomes "assets/a.png".
    if (name.empty() || name.front() == '/' || resourceDir_.empty()) return name;
    return withTrailingSlash(resourceDir_) + name;
}

bool FileLocator::exists(const std::string& name) const {
    return AssetStream::exists(fullPath(name));
}

std::string FileLocator::readText(const std::string& name, const std::string& askedBy,
                                  size_t maxBytes) const {
    const std::string path = fullPath(name);
    if (!exists(name)) throw ResourceError(name, askedBy, "no such file: " + path);
    try {
        return AssetStream::read(path, maxBytes);
    } catch (const std::runtime_error& error) {
        // The stream's error is thrown again under the name the caller used, with askedBy added.
        throw ResourceError(name, askedBy, error.what());
    }
}

}  // namespace engine
