// How to draw a rectangle of a picture cheaply when blending is done in software, where
// blending a pixel costs several times copying it: leave out the rows and margins that are
// wholly transparent, copy the parts that are wholly opaque, and blend only the rest.
// Worked out once per sheet frame, from the picture's opacity mask.
#pragma once

#include <vector>

#include "engine/render/OpacityMask.h"

namespace engine {

class CopyPlan {
public:
    struct Piece {
        int x, y, width, height;  // texture pixels, y down
        bool opaque;              // every pixel has alpha 255: may be copied unblended
    };

    CopyPlan() = default;  // no plan: the rectangle is drawn whole
    // For texels left..left+width-1 x top..top+height-1, which lie inside the mask's picture.
    static CopyPlan make(const OpacityMask& mask, int left, int top, int width, int height);

    bool isKnown() const { return known_; }
    bool isFor(int left, int top, int width, int height) const {
        return known_ && left == left_ && top == top_ && width == width_ && height == height_;
    }
    // Together they hold every pixel of the rectangle that is not wholly transparent, once;
    // none when the whole rectangle is.
    const std::vector<Piece>& pieces() const { return pieces_; }

private:
    bool known_ = false;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<Piece> pieces_;
};

}  // namespace engine
