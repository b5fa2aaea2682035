// Assets through SDL_RWops: a relative name on Android is looked up in the package's assets.
// A name that leads to a file on disk is examined first, without opening it: the streams
// open with fopen, which waits forever on a FIFO and reads a device without end.
#include "backend/AssetStream.h"

#include <SDL2/SDL_rwops.h>
#include <SDL2/SDL_thread.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "base/FileKind.h"

namespace engine {

namespace {

struct CloseStream {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using Stream = std::unique_ptr<SDL_RWops, CloseStream>;

Stream open(const std::string& path) { return Stream(SDL_RWFromFile(path.c_str(), "rb")); }

[[noreturn]] void tooLarge(const std::string& path, long long size, size_t maxBytes) {
    throw std::runtime_error(path + " is " + std::to_string(size) + " bytes, more than the " +
                             std::to_string(maxBytes) + " it may have");
}

// Files on disk only (links followed); a package asset has no path to look at.
void refuseWhatIsNoAssetFile(const std::string& path, size_t maxBytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;
    if (!S_ISREG(info.st_mode))
        throw std::runtime_error(path + " is " + fileKindOf(info.st_mode) + ", not a regular file");
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        tooLarge(path, info.st_size, maxBytes);
}

}  // namespace

bool AssetStream::exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 || open(path) != nullptr;
}

void AssetStream::releaseThreadState() { SDL_TLSCleanup(); }

std::string AssetStream::read(const std::string& path, size_t maxBytes) {
    refuseWhatIsNoAssetFile(path, maxBytes);
    Stream stream = open(path);
    if (!stream) throw std::runtime_error("cannot open " + path + ": " + SDL_GetError());
    // The size is only a hint for the buffer: a stream may not know it and a file may change
    // meanwhile, so the reading below keeps to the limit by itself.
    const Sint64 size = SDL_RWsize(stream.get());
    if (size > 0 && static_cast<unsigned long long>(size) > maxBytes)
        tooLarge(path, size, maxBytes);
    std::string bytes;
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    char chunk[64 * 1024];
    for (;;) {
        // One byte past the limit is enough to know it was passed.
        const size_t wanted = std::min(sizeof chunk, maxBytes + 1 - bytes.size());
        const size_t got = SDL_RWread(stream.get(), chunk, 1, wanted);
        if (got == 0) break;
        bytes.append(chunk, got);
        if (bytes.size() > maxBytes)
            throw std::runtime_error(path + " grew past the " + std::to_string(maxBytes) +
                                     " bytes it may have");
    }
    // SDL_RWread says 0 both at the end and on an error; only a stream that stopped short of
    // its known size was cut off by an error.
    if (size >= 0 && static_cast<Sint64>(bytes.size()) < size)
        throw std::runtime_error("cannot read " + path + ": " + SDL_GetError());
    return bytes;
}

}  // namespace engine
