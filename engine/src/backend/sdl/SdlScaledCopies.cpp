// A copy is made from the source's readable pixels by the same sampling that the draw list
// uses when it scales a picture straight from its source, so a size's first frame and the
// frames that reuse its copy show the same bytes.
#include "backend/sdl/SdlScaledCopies.h"

#include <algorithm>

#include "render/NearestSampling.h"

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

SdlTexture* SdlScaledCopies::find(SdlTexture& texture, const SDL_Rect& source, int width,
                                  int height, bool onlyRecurring) {
    if (!texture.pixels()) return nullptr;
    auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.from.get() == &texture && sameRect(e.source, source) && e.width == width &&
               e.height == height;
    });
    const bool recurring = entry != entries_.end();
    if (!recurring) {
        if (entries_.size() >= kMostCopies) return nullptr;
        entries_.push_back(
            Entry{RefPtr<SdlTexture>::retain(&texture), source, width, height, nullptr});
        entry = entries_.end() - 1;
    }
    entry->askedNow = true;
    if (!entry->scaled && (recurring || !onlyRecurring))
        entry->scaled = make(texture, source, width, height);
    return entry->scaled.get();
}

void SdlScaledCopies::endFrame() {
    std::erase_if(entries_, [](const Entry& e) { return !e.askedNow; });
    for (Entry& e : entries_) e.askedNow = false;
}

RefPtr<SdlTexture> SdlScaledCopies::make(const SdlTexture& texture, const SDL_Rect& source,
                                         int width, int height) const {
    const NearestSampling across(source.w, width);
    const NearestSampling down(source.h, height);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = texture.pixels() +
                             static_cast<size_t>(source.y + down.sourceOf(y)) * texture.pitch() +
                             static_cast<size_t>(source.x) * 4;
        across.sampleRow(row, 0, width, &rgba[static_cast<size_t>(y) * width * 4]);
    }
    auto kept = makeRef<SdlTexture>(SdlPtr<SDL_Texture>{}, width, height,
                                    "scaled " + texture.name(), rendererAlive_);
    kept->keepPixels(std::move(rgba));
    return kept;
}

}  // namespace engine
