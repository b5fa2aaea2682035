// The runs are worked out once: for each quad, the rows of its box that lie on screen; of a
// blended quad's rows, only the stretches of pixels that are not wholly transparent, split
// where they turn from opaque to translucent.
#include "MemoryFloor.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "backend/sdl/SdlFont.h"
#include "backend/sdl/SdlQuadCopy.h"

namespace varnok_bench {

MemoryFloor::MemoryFloor(const QuadRecorder& recorder, engine::Size designSize)
    : width_(static_cast<int>(designSize.width)),
      height_(static_cast<int>(designSize.height)),
      target_(static_cast<size_t>(width_) * height_ * 4) {
    addFrame(recorder);
}

void MemoryFloor::addFrame(const QuadRecorder& recorder) {
    Frame& frame = frames_.emplace_back();
    for (const RecordedQuad& quad : recorder.quads())
        if (quad.opacity > 0) addQuad(pictureOf(recorder, quad), quad, frame);
    for (const Run& run : frame.runs) {
        frame.bytes += run.bytes;
        if (run.blended) frame.blendedBytes += run.bytes;
    }
}

MemoryFloor::Picture MemoryFloor::pictureOf(const QuadRecorder& recorder,
                                            const RecordedQuad& quad) {
    const TextureSource* source = recorder.sourceOf(quad.texture.get());
    if (!source)
        throw std::runtime_error("memory floor: no source recorded for " + quad.texture->name());
    if (!source->font)
        return {source->image.rgba.data(), source->image.width, source->image.height,
                source->image.width * 4};
    auto* font = dynamic_cast<engine::SdlFont*>(source->font.get());
    if (!font)
        throw std::runtime_error("memory floor: the text \"" + source->text + "\" has no SDL font");
    engine::SdlPtr<SDL_Surface> text(TTF_RenderUTF8_Blended(font->handle(), source->text.c_str(),
                                                            SDL_Color{255, 255, 255, 255}));
    engine::SdlPtr<SDL_Surface> rgba(
        text ? SDL_ConvertSurfaceFormat(text.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) throw std::runtime_error("memory floor: cannot rasterise \"" + source->text + "\"");
    texts_.push_back(std::move(rgba));
    const SDL_Surface& s = *texts_.back();
    return {static_cast<const uint8_t*>(s.pixels), s.w, s.h, s.pitch};
}

void MemoryFloor::addQuad(const Picture& picture, const RecordedQuad& quad, Frame& frame) {
    engine::Vec2 corners[4];
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (int i = 0; i < 4; ++i) {
        corners[i] = {quad.quad.corners[i].x, static_cast<float>(height_) - quad.quad.corners[i].y};
        left = std::min(left, corners[i].x), right = std::max(right, corners[i].x);
        top = std::min(top, corners[i].y), bottom = std::max(bottom, corners[i].y);
    }
    const int x0 = std::max(0, static_cast<int>(left)),
              x1 = std::min(width_, static_cast<int>(std::ceil(right)));
    const int y0 = std::max(0, static_cast<int>(top)),
              y1 = std::min(height_, static_cast<int>(std::ceil(bottom)));
    if (x1 <= x0 || y1 <= y0) return;
    const auto copy = engine::SdlQuadCopy::match(corners, quad.quad.texCoords);
    const bool unscaled = copy && copy->angle == 0.0 && copy->flip == SDL_FLIP_NONE &&
                          static_cast<int>(copy->destination.w) == copy->source.w &&
                          static_cast<int>(copy->destination.h) == copy->source.h;
    for (int y = y0; y < y1; ++y) {
        const size_t rowStart = (static_cast<size_t>(y) * width_) * 4;
        if (!unscaled) {
            // Read from the picture's first rows, as many bytes as the box's row holds.
            const int from = std::min(y - y0, picture.height - 1);
            const size_t bytes = static_cast<size_t>(std::min(x1 - x0, picture.width)) * 4;
            frame.runs.push_back({picture.pixels + static_cast<size_t>(from) * picture.pitch,
                                  rowStart + x0 * 4u, bytes,
                                  !(quad.quad.opaque && quad.opacity == 255)});
            continue;
        }
        const int sx = copy->source.x + (x0 - static_cast<int>(copy->destination.x));
        const int sy = copy->source.y + (y - static_cast<int>(copy->destination.y));
        const int count =
            std::min({x1 - x0, copy->source.x + copy->source.w - sx, picture.width - sx});
        if (sy < 0 || sy >= picture.height || sx < 0) continue;
        const uint8_t* row = picture.pixels + static_cast<size_t>(sy) * picture.pitch;
        // Runs of pixels that are not wholly transparent, each all opaque or all translucent.
        const bool fullOpacity = quad.opacity == 255;
        auto blendedAt = [&](int x) { return !fullOpacity || row[(sx + x) * 4 + 3] != 255; };
        for (int x = 0; x < count;) {
            while (x < count && row[(sx + x) * 4 + 3] == 0) ++x;
            if (x >= count) break;
            const int start = x;
            const bool blended = blendedAt(x);
            while (x < count && row[(sx + x) * 4 + 3] != 0 && blendedAt(x) == blended) ++x;
            frame.runs.push_back({row + (sx + start) * 4, rowStart + (x0 + start) * 4u,
                                  static_cast<size_t>(x - start) * 4, blended});
        }
    }
}

namespace {

// Reads both rows and writes the target's, at the speed of memory: the pointers never
// overlap, which lets the compiler work on whole vectors.
void orInto(uint8_t* __restrict to, const uint8_t* __restrict from, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) to[i] |= from[i];
}

// A copy without a call for the short runs (edges of sprites and letters, thousands a
// frame), where calling memcpy would cost more than the bytes.
void copyRun(uint8_t* to, const uint8_t* from, size_t bytes) {
    if (bytes > 64) {
        std::memcpy(to, from, bytes);
        return;
    }
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t word;
        std::memcpy(&word, from + i, 8);
        std::memcpy(to + i, &word, 8);
    }
    for (; i < bytes; i += 4) {
        uint32_t pixel;
        std::memcpy(&pixel, from + i, 4);
        std::memcpy(to + i, &pixel, 4);
    }
}

}  // namespace

void MemoryFloor::drawFrame(size_t frame) {
    uint8_t* target = target_.data();
    for (const Run& run : frames_[frame].runs) copyRun(target + run.target, run.from, run.bytes);
}

void MemoryFloor::drawFrameReadingBlends(size_t frame) {
    uint8_t* target = target_.data();
    for (const Run& run : frames_[frame].runs) {
        uint8_t* to = target + run.target;
        if (!run.blended) {
            copyRun(to, run.from, run.bytes);
            continue;
        }
        orInto(to, run.from, run.bytes);
    }
}

}  // namespace varnok_bench
