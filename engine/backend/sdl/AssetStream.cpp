// Assets through SDL_RWops: a relative name on Android is looked up in the package's assets.
#include "engine/backend/AssetStream.h"

#include <SDL2/SDL_rwops.h>
#include <SDL2/SDL_thread.h>

#include <memory>
#include <stdexcept>

namespace engine {

namespace {

struct CloseStream {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using Stream = std::unique_ptr<SDL_RWops, CloseStream>;

Stream open(const std::string& path) { return Stream(SDL_RWFromFile(path.c_str(), "rb")); }

}  // namespace

bool AssetStream::exists(const std::string& path) { return open(path) != nullptr; }

void AssetStream::releaseThreadState() { SDL_TLSCleanup(); }

std::string AssetStream::read(const std::string& path) {
    Stream stream = open(path);
    if (!stream) throw std::runtime_error("cannot open " + path + ": " + SDL_GetError());
    std::string bytes;
    // The size is only a hint: a stream may not know it, a file may change meanwhile, and a
    // folder opened by mistake claims an absurd one.
    const Sint64 size = SDL_RWsize(stream.get());
    constexpr Sint64 kLargestHint = 64 << 20;
    if (size > 0 && size <= kLargestHint) bytes.reserve(static_cast<size_t>(size));
    char chunk[64 * 1024];
    for (;;) {
        const size_t got = SDL_RWread(stream.get(), chunk, 1, sizeof chunk);
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    // SDL_RWread says 0 both at the end and on an error; only a stream that stopped short of
    // its known size was cut off by an error.
    if (size >= 0 && static_cast<Sint64>(bytes.size()) < size)
        throw std::runtime_error("cannot read " + path + ": " + SDL_GetError());
    return bytes;
}

}  // namespace engine
