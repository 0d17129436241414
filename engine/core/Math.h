// Plain 2D math for the scene graph: points, sizes, rectangles, affine
// transforms and colours. Units are design units unless a name says pixels.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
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
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    bool hasArea() const { return size.width > 0 && size.height > 0; }
    // A box without area holds no point, so a node at scale 0 can't be hit;
    // otherwise points on the edge count.
    bool containsPoint(Vec2 p) const {
        return hasArea() && p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Touching counts, and a box of zero width or height still meets a box
    // that spans it (a signature growing from zero width is reached).
    bool intersectsRect(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Column-vector affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr Affine identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o: apply o first, then this.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    Rect applyRect(const Rect& r) const;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};
struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};
struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
};

namespace colors {
inline constexpr Color3B White{255, 255, 255};
inline constexpr Color3B Black{0, 0, 0};
inline constexpr Color3B Red{255, 0, 0};
}  // namespace colors

// GL blend factors, as plain numbers so the core needs no GL header.
namespace blend {
inline constexpr uint32_t Zero = 0;
inline constexpr uint32_t One = 1;
inline constexpr uint32_t SrcColor = 0x0300;
inline constexpr uint32_t OneMinusSrcColor = 0x0301;
inline constexpr uint32_t SrcAlpha = 0x0302;
inline constexpr uint32_t OneMinusSrcAlpha = 0x0303;
inline constexpr uint32_t DstAlpha = 0x0304;
inline constexpr uint32_t OneMinusDstAlpha = 0x0305;
}  // namespace blend

struct BlendFunc {
    uint32_t src = blend::One;
    uint32_t dst = blend::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
};
// Premultiplied images (the default) and the eraser brush of the paint surface.
inline constexpr BlendFunc kBlendPremultiplied{blend::One, blend::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendEraser{blend::Zero, blend::OneMinusSrcColor};

inline constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float d) {
    return d * kPi / 180.0f;
}

}  // namespace eng
