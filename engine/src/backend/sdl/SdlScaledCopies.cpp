// Scaling with blending off into a cleared texture keeps every pixel's colour and alpha as
// the source has it; blending the result later is what SDL itself does when a scaled copy
// crosses the target's edge.
#include "backend/sdl/SdlScaledCopies.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A screen shows a handful of steadily scaled pictures; more are not worth keeping.
constexpr size_t kMostCopies = 32;

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

SdlScaledCopies::SdlScaledCopies(std::weak_ptr<const bool> rendererAlive)
    : rendererAlive_(std::move(rendererAlive)) {
    entries_.reserve(kMostCopies);
}

SdlTexture* SdlScaledCopies::find(SDL_Renderer* renderer, SdlTexture& texture,
                                  const SDL_Rect& source, int width, int height) {
    auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.from.get() == &texture && sameRect(e.source, source) && e.width == width &&
               e.height == height;
    });
    if (entry == entries_.end()) {
        if (entries_.size() >= kMostCopies) return nullptr;
        entries_.push_back(
            Entry{RefPtr<SdlTexture>::retain(&texture), source, width, height, nullptr});
        entry = entries_.end() - 1;
    }
    entry->askedNow = true;
    // Made in the first frame that asks, not left to SDL for it: SDL's own blend of a scaled
    // copy rounds differently on each processor, and the engine's blend does not.
    if (!entry->scaled && !entry->failed) {
        entry->scaled = make(renderer, texture, source, width, height);
        entry->failed = !entry->scaled;
    }
    return entry->scaled.get();
}

void SdlScaledCopies::endFrame() {
    std::erase_if(entries_, [](const Entry& e) { return !e.askedNow; });
    for (Entry& e : entries_) e.askedNow = false;
}

RefPtr<SdlTexture> SdlScaledCopies::make(SDL_Renderer* renderer, SdlTexture& texture,
                                         const SDL_Rect& source, int width, int height) const {
    SdlPtr<SDL_Texture> scaled(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_TARGET, width, height));
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    if (!scaled || SDL_SetRenderTarget(renderer, scaled.get()) != 0) {
        logError("cannot keep a scaled copy of %s: %s", texture.name().c_str(), SDL_GetError());
        return nullptr;
    }
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_RenderSetScale(renderer, 1, 1);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureColorMod(texture.handle(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.handle(), 255);
    SDL_SetTextureBlendMode(texture.handle(), SDL_BLENDMODE_NONE);
    const int copied = SDL_RenderCopy(renderer, texture.handle(), &source, nullptr);
    SDL_RenderFlush(renderer);
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    if (copied == 0 && readable_) scaled = readBack(renderer, width, height, &pixels, &pitch);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    SDL_SetRenderTarget(renderer, was);
    if (copied != 0 || !scaled) {
        logError("cannot keep a scaled copy of %s: %s", texture.name().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
    auto kept = makeRef<SdlTexture>(std::move(scaled), width, height, "scaled " + texture.name(),
                                    rendererAlive_);
    kept->setReadablePixels(pixels, pitch);
    return kept;
}

// The scaled pixels of the bound target, in a texture of their own that keeps them readable.
SdlPtr<SDL_Texture> SdlScaledCopies::readBack(SDL_Renderer* renderer, int width, int height,
                                              const uint8_t** pixels, int* pitch) const {
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), width * 4) !=
        0)
        return nullptr;
    return SdlTexture::createReadable(renderer, width, height, rows.data(), width * 4, pixels,
                                      pitch);
}

}  // namespace engine
