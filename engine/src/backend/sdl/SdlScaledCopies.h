// Scaled copies made once. SDL's software blitter blends a scaled copy about ten times
// slower per pixel than an unscaled one, and rounds that blend differently on each
// processor, so a picture drawn at a scaled size is scaled once into a picture of its own,
// which the engine blends unscaled: the same pixels, as SDL samples both ways alike. A copy
// no frame asked for is let go at the frame's end.
#pragma once

#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "backend/sdl/SdlTexture.h"
#include "engine/base/Ref.h"

namespace engine {

class SdlScaledCopies {
public:
    explicit SdlScaledCopies(std::weak_ptr<const bool> rendererAlive);
    // The copies are read back once and kept with their pixels readable, for a renderer that
    // blends them itself.
    void keepPixelsReadable() { readable_ = true; }

    // The pixels `source` of `texture` scaled to width x height, or null when more copies
    // than a screen needs are kept already (or SDL cannot make it). Draws into a texture of
    // its own, so it must be called while nothing of the frame is drawn yet.
    SdlTexture* find(SDL_Renderer* renderer, SdlTexture& texture, const SDL_Rect& source, int width,
                     int height);
    // Forgets the copies not asked for since the last call.
    void endFrame();
    void clear() { entries_.clear(); }

private:
    struct Entry {
        RefPtr<SdlTexture>
            from;  // held, so a new picture at the same address is not mistaken for it
        SDL_Rect source;
        int width, height;
        RefPtr<SdlTexture> scaled;
        bool askedNow = true;
        bool failed = false;
    };

    RefPtr<SdlTexture> make(SDL_Renderer* renderer, SdlTexture& texture, const SDL_Rect& source,
                            int width, int height) const;
    SdlPtr<SDL_Texture> readBack(SDL_Renderer* renderer, int width, int height,
                                 const uint8_t** pixels, int* pitch) const;

    std::weak_ptr<const bool> rendererAlive_;
    bool readable_ = false;
    std::vector<Entry> entries_;
};

}  // namespace engine
