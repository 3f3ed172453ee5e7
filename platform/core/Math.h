/*
 * Float value types for vectors, rotations and colours, with the arithmetic that combines them.
 * The vector products and normalisation are what the quaternion code is built on, and a quaternion
 * turns a vector through operator*. Functions that take or give angles use degrees, and Deg2Rad
 * and Rad2Deg convert around the trigonometric calls. Equality compares components exactly, so
 * computed values may need a tolerance in the caller.
 */
#pragma once

#include <cmath>

namespace Platform {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // t is not clamped, so values outside 0 to 1 extrapolate: from 2 to 4 with t = 1.5 gives 5.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    // Component-wise product and quotient, as scales combine.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // A zero divisor gives 0 for that component instead of infinity or NaN: {6, 5, 4} by {2, 0, 4}
    // gives {3, 0, 1}. Scale cannot restore the component lost this way.
    static Vector3 InverseScale(Vector3 a, Vector3 b) {
        auto div = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
        return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: Cross(Right(), Up()) is Forward(), and swapping the arguments negates the
    // result.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    float Length() const { return std::sqrt(Dot(*this, *this)); }
    // A vector too short to have a usable direction gives zero, not a unit vector. Through this,
    // AngleAxis with a zero axis leaves vectors unturned.
    Vector3 Normalized() const {
        float len = Length();
        return len > 1e-12f ? *this / len : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
};

// Rotations compose like the phone engine's: Euler angles in degrees, applied z, then x, then y.
struct Quaternion {
    // The defaults are the identity rotation, which Identity() relies on.
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion Identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(Vector3 degrees);
    Vector3 EulerAngles() const; // each in [0, 360)
    // This is the conjugate, which undoes the rotation only at unit length, as there is no
    // division by the squared length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // a * b turns by b first and then by a, which is why Euler() writes z last to apply it first.
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// NaN fails both comparisons and is returned unchanged.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace Platform
