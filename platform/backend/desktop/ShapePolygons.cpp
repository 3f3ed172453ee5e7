/*
 * Builds outlines for sprite shapes and partial image fills as point lists in a unit square with
 * its origin at the bottom left. MapToQuad then places such points on a real quad, whose corners
 * run bottom left, top left, top right, bottom right. Grow pushes an outline outwards by a
 * distance in the units of its points, so a width in output units needs the mapping done first.
 * Nothing is kept between calls.
 */
#include "platform/backend/desktop/ShapePolygons.h"

#include <algorithm>
#include <cmath>

namespace Platform::ShapePolygons {
namespace {

// Points on a full circle, 9 degrees apart.
constexpr int CircleSegments = 40;

// Appends steps + 1 points, both ends included. Angles run counter-clockwise from the right, and
// separate x and y radii allow an ellipse.
void Arc(std::vector<Vector2>& out, Vector2 center, Vector2 radius, float fromDegrees, float toDegrees, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(steps)) * Deg2Rad;
        out.push_back({center.x + radius.x * std::cos(a), center.y + radius.y * std::sin(a)});
    }
}

// Where the ray from an inner (or edge) point at an angle leaves the unit square.
Vector2 SquareExit(Vector2 from, float radians) {
    const float dx = std::cos(radians), dy = std::sin(radians);
    float t = 1e9f;
    // The nearest side ahead wins. A direction almost parallel to a side skips it, which avoids
    // dividing by nearly zero: from (0, 0) straight up only the top counts, giving (0, 1).
    if (dx > 1e-6f) t = std::min(t, (1 - from.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -from.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - from.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -from.y / dy);
    return {from.x + dx * t, from.y + dy * t};
}

// A pie of the unit square around center, sweeping clockwise from startDegrees.
std::vector<Vector2> Pie(Vector2 center, float startDegrees, float sweepDegrees) {
    // The centre comes first, so the outline closes through it.
    std::vector<Vector2> out{center};
    // Steps of at most 4 degrees, and at least two of them: a 90 degree sweep takes 23.
    const int steps = std::max(2, static_cast<int>(std::ceil(sweepDegrees / 4.0f)));
    for (int i = 0; i <= steps; ++i) {
        float degrees = startDegrees - sweepDegrees * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(SquareExit(center, degrees * Deg2Rad));
    }
    return out;
}

} // namespace

std::vector<Vector2> Shape(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Rect: return {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        case SpriteShape::Triangle: return {{0, 0}, {0.5f, 1}, {1, 0}};
        case SpriteShape::Diamond: return {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        case SpriteShape::Ellipse: return Dot({0.5f, 0.5f}, 0.5f);
        case SpriteShape::RoundRect: {
            constexpr float r = 0.2f;
            std::vector<Vector2> out;
            // The four corner arcs run counter-clockwise from the top right, 7 points each; the
            // straight sides are simply the gaps between them. The radius is a share of each side,
            // so corners stretch on a quad that is not square.
            Arc(out, {1 - r, 1 - r}, {r, r}, 0, 90, 6);
            Arc(out, {r, 1 - r}, {r, r}, 90, 180, 6);
            Arc(out, {r, r}, {r, r}, 180, 270, 6);
            Arc(out, {1 - r, r}, {r, r}, 270, 360, 6);
            return out;
        }
    }
    return {};
}

std::vector<Vector2> Dot(Vector2 center, float radius) {
    std::vector<Vector2> out;
    // Stops one segment short of the full turn, at 351 degrees, so the first point is not
    // repeated.
    Arc(out, center, {radius, radius}, 0, 360.0f * (CircleSegments - 1) / CircleSegments, CircleSegments - 1);
    return out;
}

std::vector<Vector2> Fill(FillMethod method, int origin, float amount) {
    const float f = Clamp01(amount);
    // Nothing filled gives an empty list, which callers must be ready for.
    if (f <= 0) {
        return {};
    }
    switch (method) {
        case FillMethod::Horizontal:
            // Origin 1 fills from the right, others from the left: at 0.25 the strip covers x from
            // 0.75 to 1, or from 0 to 0.25.
            return origin == 1 ? std::vector<Vector2>{{1 - f, 0}, {1 - f, 1}, {1, 1}, {1, 0}}
                               : std::vector<Vector2>{{0, 0}, {0, 1}, {f, 1}, {f, 0}};
        case FillMethod::Vertical:
            // Origin 1 fills down from the top, others up from the bottom.
            return origin == 1 ? std::vector<Vector2>{{0, 1 - f}, {0, 1}, {1, 1}, {1, 1 - f}}
                               : std::vector<Vector2>{{0, 0}, {0, f}, {1, f}, {1, 0}};
        case FillMethod::Radial90: {
            // From a corner: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
            static const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // Each start is the side of the square that a clockwise sweep from that corner meets
            // first: from the bottom left, 90 (up) turns towards 0 (right).
            static const float starts[] = {90, 0, 270, 180};
            int o = std::clamp(origin, 0, 3);
            return Pie(corners[o], starts[o], 90 * f);
        }
        case FillMethod::Radial180: {
            // From an edge's middle: 0 bottom, 1 left, 2 top, 3 right.
            static const Vector2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float starts[] = {180, 90, 0, 270};
            int o = std::clamp(origin, 0, 3);
            return Pie(edges[o], starts[o], 180 * f);
        }
        case FillMethod::Radial360: {
            // From the centre, starting at 0 bottom, 1 right, 2 top, 3 left, clockwise.
            static const float starts[] = {270, 0, 90, 180};
            // With origin 1 and amount 0.25 the sweep goes from 0 to -90 degrees, filling the
            // bottom right quarter.
            return Pie({0.5f, 0.5f}, starts[std::clamp(origin, 0, 3)], 360 * f);
        }
    }
    return {};
}

Vector2 MapToQuad(const std::array<Vector2, 4>& quad, Vector2 uv) {
    // Goes along the bottom and top edges by x, then between those two points by y, so slanted or
    // rotated quads work too.
    Vector2 bottom = Vector2::Lerp(quad[0], quad[3], uv.x);
    Vector2 top = Vector2::Lerp(quad[1], quad[2], uv.x);
    return Vector2::Lerp(bottom, top, uv.y);
}

std::vector<Vector2> MapToQuad(const std::array<Vector2, 4>& quad, const std::vector<Vector2>& uvs) {
    std::vector<Vector2> out;
    out.reserve(uvs.size());
    for (Vector2 uv : uvs) {
        out.push_back(MapToQuad(quad, uv));
    }
    return out;
}

// Moves each corner along the bisector of its two edges. Outlines with fewer than three points, or
// a distance of zero or less, come back unchanged.
std::vector<Vector2> Grow(const std::vector<Vector2>& polygon, float distance) {
    const size_t n = polygon.size();
    if (n < 3 || distance <= 0) {
        return polygon;
    }
    // Twice the signed area; only its sign matters, positive for counter-clockwise points with y
    // up. It lets either winding grow outwards.
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const float side = area >= 0 ? 1.0f : -1.0f; // outward normal side for the winding
    auto normal = [&](Vector2 a, Vector2 b) {
        Vector2 d = b - a;
        float len = d.Length();
        // Repeated points make an edge without length; its normal is zero instead of a division by
        // zero.
        return len < 1e-6f ? Vector2{} : Vector2{d.y, -d.x} * (side / len);
    };
    std::vector<Vector2> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 prev = polygon[(i + n - 1) % n], here = polygon[i], next = polygon[(i + 1) % n];
        Vector2 n1 = normal(prev, here), n2 = normal(here, next);
        Vector2 sum = n1 + n2;
        float len = sum.Length();
        // Opposite normals cancel where the outline folds back on itself, leaving no bisector, so
        // the corner follows the first edge's normal.
        if (len < 1e-6f) {
            out.push_back(here + n1 * distance);
            continue;
        }
        Vector2 bisector = sum / len;
        // A corner must move further than its edges: at a right angle the cosine is 0.707, so it
        // moves 1.41 times the distance. The floor of 0.35 caps this at about 2.86 times, or sharp
        // tips would shoot far out.
        float cosHalf = std::max(0.35f, bisector.x * n1.x + bisector.y * n1.y);
        out.push_back(here + bisector * (distance / cosHalf));
    }
    return out;
}

} // namespace Platform::ShapePolygons
