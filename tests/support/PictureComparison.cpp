// Reading the two pictures through SDL_image and walking their pixels.
#include "PictureComparison.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

// Lets unique_ptr release surfaces through SDL, so the early returns in of() leak nothing.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Gives null when loading or converting fails. RGBA32 means bytes in the order R, G, B, A on any
// processor, which is what lets of() index channels as 4 * x + ch.
Picture loadRgba(const std::filesystem::path& path) {
    Picture loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace

PictureComparison PictureComparison::of(const std::filesystem::path& drawn,
                                        const std::filesystem::path& reference, int tolerance) {
    PictureComparison c;
    const Picture a = loadRgba(drawn);
    if (!a) {
        // Read at once, because a later SDL_image call may replace the message.
        c.error_ = drawn.string() + " cannot be read: " + IMG_GetError();
        return c;
    }
    const Picture b = loadRgba(reference);
    if (!b) {
        c.error_ = reference.string() + " cannot be read: " + IMG_GetError();
        return c;
    }
    if (a->w != b->w || a->h != b->h) {
        std::ostringstream sizes;
        sizes << a->w << "x" << a->h << " drawn, " << b->w << "x" << b->h << " in "
              << reference.string();
        c.error_ = sizes.str();
        return c;
    }
    // The box starts inside out, with right_ and bottom_ at -1, so the first differing pixel sets
    // all four edges.
    c.left_ = a->w, c.top_ = a->h;
    for (int y = 0; y < a->h; ++y) {
        // Rows are stepped by pitch, as SDL may pad them beyond 4 * w bytes.
        const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            ++c.pixels_;
            // The worst channel decides: (10, 20, 30, 255) against (12, 20, 25, 255) gives 5,
            // which differs but is not beyond a tolerance of 5.
            int most = 0;
            for (int ch = 0; ch < 4; ++ch)
                most = std::max(most, std::abs(rowA[4 * x + ch] - rowB[4 * x + ch]));
            if (most == 0) continue;
            ++c.differing_;
            if (most > tolerance) ++c.beyond_;
            c.largest_ = std::max(c.largest_, most);
            c.left_ = std::min(c.left_, x), c.right_ = std::max(c.right_, x);
            c.top_ = std::min(c.top_, y), c.bottom_ = std::max(c.bottom_, y);
        }
    }
    return c;
}

std::string PictureComparison::describe() const {
    if (!error_.empty()) return error_;
    if (differing_ == 0) return {};
    std::ostringstream what;
    what << differing_ << " pixels differ, by up to " << largest_ << " levels, within x " << left_
         << ".." << right_ << ", y " << top_ << ".." << bottom_ << " (from the top)";
    return what.str();
}
