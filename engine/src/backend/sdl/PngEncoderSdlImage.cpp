// PNG encoding through SDL_image's own writer, for builds that carry no libpng (the phone's:
// SDL_image there reads with stb_image and writes with its bundled deflate). The bytes differ
// from libpng's; the pixels they decode to do not.
#include "render/PngEncoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>

namespace engine {

namespace {

// A write-only stream that appends to a string: SDL has memory streams only of a fixed size.
SDL_RWops* appendingStream(std::string& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* s) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
        // Only the position queries a writer makes; it never goes back.
        const auto size =
            static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
        return SDL_SetError("this stream only appends");
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(s->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* s) -> int {
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

}  // namespace

bool PngEncoder::encode(const Image& image, std::string& png, std::string& error) {
    png.clear();
    if (!hasItsPixels(image, error)) return false;
    // The surface only borrows the pixels; the writer reads them.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    SDL_RWops* stream = surface ? appendingStream(png) : nullptr;
    if (!stream || IMG_SavePNG_RW(surface.get(), stream, 1) != 0) {
        error = std::string("cannot encode the PNG: ") + SDL_GetError();
        png.clear();
        return false;
    }
    return true;
}

}  // namespace engine
