/*
 * Provides the box tests behind ray casts and taps, and builds a rotation from a viewing
 * direction. IntersectRay narrows one distance interval axis by axis, while LookRotation builds
 * three perpendicular axes and converts them into a unit quaternion.
 */
#include "platform/world/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

bool Bounds::Contains(Vector3 point) const {
    Vector3 low = Min();
    Vector3 high = Max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y && point.z >= low.z &&
           point.z <= high.z;
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const Vector3 lowVector = Min();
    const Vector3 highVector = Max();
    const float low[3] = {lowVector.x, lowVector.y, lowVector.z};
    const float high[3] = {highVector.x, highVector.y, highVector.z};

    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // Dividing by a direction this close to zero would give unusable distances, so the axis is
        // settled by position alone.
        if (std::fabs(direction[axis]) < 1e-12f) {
            // Parallel to this pair of faces: inside the slab or never.
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        // With faces at 2 and 4, a ray from 6 along -1 gives t0 = 4 and t1 = 2; the swap puts the
        // nearer face first.
        float t0 = (low[axis] - origin[axis]) / direction[axis];
        float t1 = (high[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // The ray has left one slab before entering another, so it misses the box.
        if (enter > leave) {
            return std::nullopt;
        }
    }
    // A negative entry means that the origin is inside the box or the box lies behind it. A zero
    // direction that passes every slab check also ends here, with enter still at minus infinity.
    if (enter < 0.0f) {
        return std::nullopt;
    }
    return enter;
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) {
        return Quaternion::Identity();
    }
    Vector3 r = Vector3::Cross(up, f);
    if (r.Length() < 1e-6f) {
        // Looking straight along up (a camera looking down at the board): any right axis will do,
        // so take the one the world's forward axis gives, for a stable result.
        r = Vector3::Cross(Vector3::Forward(), f);
        if (r.Length() < 1e-6f) {
            r = Vector3::Right();
        }
    }
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);

    // Rotation matrix with columns r, u, f, turned into a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    Quaternion q;
    float trace = m00 + m11 + m22;
    // The branch is picked by the largest component, so that s stays well away from zero as a
    // divisor. A half turn about y has diagonal (-1, 1, -1) and trace -1, so the third branch runs
    // with s = 4 and y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    // Normalized again to remove the rounding left by the steps above.
    float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

} // namespace Platform
