// A point or a displacement in design points (origin bottom-left, y up).
#pragma once

namespace engine {

// Does componentwise float arithmetic on x and y; the binary operators return a new value, while
// += and -= change the left side in place.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact, with no tolerance: results that differ only by rounding are unequal, and a NaN
    // component makes the test false.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
};

}  // namespace engine
