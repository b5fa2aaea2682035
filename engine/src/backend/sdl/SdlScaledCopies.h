// Scaled copies of the sizes that recur. SDL's software blitter blends a scaled copy about
// ten times slower per pixel than an unscaled one, and rounds that blend differently on each
// processor, so the engine blends scaled pictures itself, sampling the source as SDL does.
// A size drawn in two frames running (a steady label) is scaled once into a picture of its
// own; one that changes every frame (a picture growing) is sampled straight from its source
// and never kept. A copy no frame asked for is let go at the frame's end.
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

    // The pixels `source` of `texture` scaled to width x height, kept with their pixels
    // readable and no SDL texture yet; null when `texture`'s pixels cannot be read, when
    // more copies than a screen needs are kept already, or when `onlyRecurring` and this
    // size was not asked for in the frame before (the caller then samples the source itself).
    SdlTexture* find(SdlTexture& texture, const SDL_Rect& source, int width, int height,
                     bool onlyRecurring);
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
    };

    RefPtr<SdlTexture> make(const SdlTexture& texture, const SDL_Rect& source, int width,
                            int height) const;

    std::weak_ptr<const bool> rendererAlive_;
    std::vector<Entry> entries_;
};

}  // namespace engine
