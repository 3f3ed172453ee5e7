/*
 * Builds rotations from an axis and angle, combines them, applies them to vectors and reads them
 * back as angles. EulerAngles relies on the product order used in Euler, so the two must change
 * together.
 */
#include "platform/core/Math.h"

namespace Platform {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
           AngleAxis(degrees.z, Vector3::Forward());
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// With u as the vector part, this is v + 2w(u cross v) + 2u cross (u cross v), which keeps the
// length of v only for a unit quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() for the y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // Near x = 90 or -90 the y and z turns share an axis and cannot be told apart, so z is set to
    // 0 and y takes the whole turn.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * Rad2Deg;
        ez = 0.0f;
    } else {
        // asin gives -90 to 90, so other x angles come back as an equivalent triple: Euler({100,
        // 0, 0}) reads as about {80, 180, 180}.
        ex = std::asin(sinX) * Rad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Rad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Rad2Deg;
    }
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) {
            a += 360.0f;
        }
        // A rounding error such as -0.0001 becomes 359.9999 above; it is snapped to 0.
        return a >= 359.9995f ? 0.0f : a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

} // namespace Platform
