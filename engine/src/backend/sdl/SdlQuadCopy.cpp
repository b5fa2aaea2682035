// Matching a quad against the eight ways one rectangle can be copied onto another.
#include "backend/sdl/SdlQuadCopy.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Tries to express a textured quad as one rectangle copy with a quarter turn and an optional
// mirror. match() takes the bounds of both corner sets and rejects those that are not upright or
// not on whole texels. It then predicts with placed() where each texture corner would land, and
// the first combination that reproduces all four target corners becomes the copy. No state is kept
// between calls, and an empty result tells the caller that no single copy fits.
constexpr float kTolerance = 0.01f;

bool near(float a, float b) { return std::fabs(a - b) <= kTolerance; }

struct Box {
    float minX, minY, maxX, maxY;
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
    bool hasCorner(Vec2 p) const {
        return (near(p.x, minX) || near(p.x, maxX)) && (near(p.y, minY) || near(p.y, maxY));
    }
};

Box boundsOf(const Vec2 (&points)[4]) {
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec2& p : points) {
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

bool isUprightRectangle(const Vec2 (&points)[4], const Box& box) {
    // Also keeps match() from dividing by a zero width or height.
    if (box.width() <= kTolerance || box.height() <= kTolerance) return false;
    for (const Vec2& p : points)
        if (!box.hasCorner(p)) return false;
    // Neighbouring corners must differ: four points on two corners are no rectangle.
    for (int i = 0; i < 4; ++i)
        if (near(points[i].x, points[(i + 1) % 4].x) && near(points[i].y, points[(i + 1) % 4].y))
            return false;
    return true;
}

// Allows for float error: 64.004 counts as whole, 64.5 does not.
bool isWhole(float v) { return near(v, std::round(v)); }

// Where SDL puts the texture point (s, t), both 0..1 across the source, for a copy turned
// `quarterTurns` times clockwise about the centre of `target`.
Vec2 placed(float s, float t, int quarterTurns, bool mirrored, const Box& target) {
    // A sideways turn swaps the sides, so the unturned copy takes its width from the target's
    // height. For a target 20 wide and 10 high turned once, the copy is 10 by 20; its point (0, 0)
    // lies at (-5, -10) from the centre and lands at (+10, -5), the top right corner.
    const bool sideways = quarterTurns % 2 != 0;
    const float width = sideways ? target.height() : target.width();
    const float height = sideways ? target.width() : target.height();
    // The mirror is applied before the turn, so it flips the texture's own left and right,
    // whatever the angle.
    const float dx = ((mirrored ? 1 - s : s) - 0.5f) * width;
    const float dy = (t - 0.5f) * height;
    const float cx = (target.minX + target.maxX) / 2;
    const float cy = (target.minY + target.maxY) / 2;
    switch (quarterTurns) {
    case 1: return {cx - dy, cy + dx};
    case 2: return {cx - dx, cy - dy};
    case 3: return {cx + dy, cy - dx};
    default: return {cx + dx, cy + dy};
    }
}

}  // namespace

std::optional<SdlQuadCopy> SdlQuadCopy::match(const Vec2 (&target)[4], const Vec2 (&texels)[4]) {
    const Box onTarget = boundsOf(target);
    const Box inTexture = boundsOf(texels);
    if (!isUprightRectangle(target, onTarget) || !isUprightRectangle(texels, inTexture))
        return std::nullopt;
    // The source is an SDL_Rect of integers, so a fractional texel edge could not be kept.
    if (!isWhole(inTexture.minX) || !isWhole(inTexture.minY) || !isWhole(inTexture.maxX) ||
        !isWhole(inTexture.maxY))
        return std::nullopt;

    for (int quarterTurns = 0; quarterTurns < 4; ++quarterTurns) {
        for (bool mirrored : {false, true}) {
            bool fits = true;
            for (int i = 0; i < 4 && fits; ++i) {
                const float s = (texels[i].x - inTexture.minX) / inTexture.width();
                const float t = (texels[i].y - inTexture.minY) / inTexture.height();
                const Vec2 p = placed(s, t, quarterTurns, mirrored, onTarget);
                fits = near(p.x, target[i].x) && near(p.y, target[i].y);
            }
            if (!fits) continue;
            const bool sideways = quarterTurns % 2 != 0;
            const float width = sideways ? onTarget.height() : onTarget.width();
            const float height = sideways ? onTarget.width() : onTarget.height();
            SdlQuadCopy copy;
            copy.source = {static_cast<int>(std::lround(inTexture.minX)),
                           static_cast<int>(std::lround(inTexture.minY)),
                           static_cast<int>(std::lround(inTexture.width())),
                           static_cast<int>(std::lround(inTexture.height()))};
            // The unturned rectangle shares the target's centre. For a target from (0, 0) to (20,
            // 10) turned once, it starts at (5, -5) and measures 10 by 20.
            copy.destination = {(onTarget.minX + onTarget.maxX - width) / 2,
                                (onTarget.minY + onTarget.maxY - height) / 2, width, height};
            copy.angle = 90.0 * quarterTurns;
            copy.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
            return copy;
        }
    }
    // Reached when both shapes are upright but their corners are paired in an order that no turn
    // or mirror gives.
    return std::nullopt;
}

}  // namespace engine
