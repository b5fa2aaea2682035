// Inverse and box mapping of affine transforms (used for touch hit tests and bounds).
#include "engine/base/Transform.h"

#include <algorithm>

namespace engine {

// Inverts the 2x2 part through its determinant and maps rectangles by their corners. A zero
// determinant has no inverse and gives identity. Scale (2, 4) with translation (10, 20) has det 8
// and inverts to scale (0.5, 0.25) with translation (-5, -5).
Transform Transform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) return identity();
    const float ia = d / det;
    const float ib = -b / det;
    const float ic = -c / det;
    const float id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// All four corners are needed: under a quarter turn or a skew, the extremes may come from any of
// them.
Rect Transform::applyToRect(const Rect& r) const {
    const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                             apply({r.maxX(), r.maxY()}), apply({r.minX(), r.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
