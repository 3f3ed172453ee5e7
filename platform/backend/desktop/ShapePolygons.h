#pragma once

#include <array>
#include <vector>

#include "platform/backend/desktop/SpriteBook.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace Platform {

// Flat shapes as polygons in the unit square (u to the right, v up: v = 1 is the front edge),
// ready to be mapped onto a placed quad. Every polygon is fanned from its first point, so each is
// convex or star-shaped around that point.
namespace ShapePolygons {

std::vector<Vector2> Shape(SpriteShape shape);
// A circle (an ellipse in a non-square quad) of a radius, in unit-square units.
std::vector<Vector2> Dot(Vector2 center, float radius);
// The part of the unit square a filled image shows for its method, origin and amount (empty at 0).
std::vector<Vector2> Fill(FillMethod method, int origin, float amount);

// A point of the quad with corners bottom left, top left, top right, bottom right.
Vector2 MapToQuad(const std::array<Vector2, 4>& quad, Vector2 uv);
std::vector<Vector2> MapToQuad(const std::array<Vector2, 4>& quad, const std::vector<Vector2>& uvs);
// The polygon pushed outwards by distance (for outlines drawn beneath the fill).
std::vector<Vector2> Grow(const std::vector<Vector2>& polygon, float distance);

} // namespace ShapePolygons
} // namespace Platform
