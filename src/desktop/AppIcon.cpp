// Each shape is a signed distance in icon units (the icon spans 0 to 1, y down); a pixel's
// cover is that distance in pixels around the edge, which gives clean edges at every size.
#include "desktop/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace desktop {
namespace {

struct Point {
    float x;
    float y;
};

struct Rgb {
    float r;
    float g;
    float b;
};

// Negative inside a box of centre `c`, half size `h` and corner radius `r`.
float roundedBox(Point p, Point c, Point h, float r) {
    const float qx = std::abs(p.x - c.x) - h.x + r;
    const float qy = std::abs(p.y - c.y) - h.y + r;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Negative inside a stroke of half width `w` from `a` to `b`, round at both ends.
float stroke(Point p, Point a, Point b, float w) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy) - w;
}

// Boxes of card, bar and frame (centre, half size, corner).
struct Box {
    Point centre;
    Point half;
    float corner;
};

constexpr Box kFrame{{0.5f, 0.5f}, {0.5f, 0.5f}, 0.18f};
constexpr Box kBar{{0.5f, 0.70f}, {0.42f, 0.11f}, 0.05f};
constexpr Box kCards[] = {{{0.24f, 0.70f}, {0.075f, 0.075f}, 0.02f},
                          {{0.50f, 0.70f}, {0.075f, 0.075f}, 0.02f},
                          {{0.76f, 0.70f}, {0.075f, 0.075f}, 0.02f}};
constexpr Rgb kCardColours[] = {
    {0.98f, 0.82f, 0.20f}, {0.30f, 0.84f, 0.35f}, {0.90f, 0.22f, 0.20f}};
constexpr Rgb kGold{0.95f, 0.71f, 0.14f};
constexpr Rgb kWhite{0.97f, 0.97f, 0.97f};
constexpr Rgb kBarColour{0.23f, 0.25f, 0.31f};
constexpr Rgb kBarEdge{0.55f, 0.58f, 0.66f};

float box(Point p, const Box& b) { return roundedBox(p, b.centre, b.half, b.corner); }

// The picture from back to front: each layer's distance and colour at a point.
struct Layer {
    std::function<float(Point)> distance;
    std::function<Rgb(Point)> colour;
};

std::vector<Layer> layers() {
    std::vector<Layer> all;
    // A dark night sky, lighter at the top.
    all.push_back({[](Point p) { return box(p, kFrame); },
                   [](Point p) {
                       return Rgb{0.17f - 0.08f * p.y, 0.20f - 0.09f * p.y, 0.32f - 0.14f * p.y};
                   }});
    all.push_back(
        {[](Point p) {
             return box(
                 p, {kBar.centre, {kBar.half.x + 0.02f, kBar.half.y + 0.02f}, kBar.corner + 0.02f});
         },
         [](Point) { return kBarEdge; }});
    all.push_back({[](Point p) { return box(p, kBar); }, [](Point) { return kBarColour; }});
    for (int i = 0; i < 3; ++i)
        all.push_back(
            {[i](Point p) { return box(p, kCards[i]); }, [i](Point) { return kCardColours[i]; }});
    // The V over the bar, pointing at the picker that stands over the green card.
    all.push_back({[](Point p) {
                       return std::min(stroke(p, {0.25f, 0.14f}, {0.5f, 0.47f}, 0.07f),
                                       stroke(p, {0.75f, 0.14f}, {0.5f, 0.47f}, 0.07f));
                   },
                   [](Point) { return kGold; }});
    all.push_back({[](Point p) {
                       return stroke(p, {0.5f, 0.555f}, {0.5f, 0.865f}, 0.026f);
                   },
                   [](Point) { return kWhite; }});
    return all;
}

}  // namespace

engine::Image AppIcon::paint(int size) {
    size = std::max(size, 1);
    engine::Image icon;
    icon.width = size;
    icon.height = size;
    icon.source = "the game's icon";
    icon.rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    const std::vector<Layer> picture = layers();
    const float pixel = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Point p{(static_cast<float>(x) + 0.5f) * pixel,
                          (static_cast<float>(y) + 0.5f) * pixel};
            Rgb colour{0, 0, 0};
            float alpha = 0;
            for (const Layer& layer : picture) {
                const float cover = std::clamp(0.5f - layer.distance(p) / pixel, 0.0f, 1.0f);
                if (cover <= 0) continue;
                const Rgb c = layer.colour(p);
                // Straight alpha, drawn over what lies below.
                const float out = cover + alpha * (1 - cover);
                colour = {(c.r * cover + colour.r * alpha * (1 - cover)) / out,
                          (c.g * cover + colour.g * alpha * (1 - cover)) / out,
                          (c.b * cover + colour.b * alpha * (1 - cover)) / out};
                alpha = out;
            }
            uint8_t* px = &icon.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) +
                                      static_cast<size_t>(x)) *
                                     4];
            px[0] = static_cast<uint8_t>(std::lround(colour.r * 255));
            px[1] = static_cast<uint8_t>(std::lround(colour.g * 255));
            px[2] = static_cast<uint8_t>(std::lround(colour.b * 255));
            px[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    }
    return icon;
}

}  // namespace desktop
