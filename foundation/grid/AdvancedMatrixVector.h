#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/grid/AdvancedMatrixDirection.h"
#include "foundation/grid/AdvancedMatrixPosition.h"

namespace Tovrik::AdvancedMatrix {

// A cell of the grid (x column from the left, y row from the bottom, z layer from the lowest),
// or a grid size when used as one. Arithmetic wraps in 32 bits instead of overflowing, so a step
// from an extreme value is never undefined.
class AdvancedMatrixVector {
public:
    static const AdvancedMatrixVector NotSet;  // (-1, -1, -1): "no cell"
    static const AdvancedMatrixVector Zero;    // (0, 0, 0)

    static const AdvancedMatrixPosition mainPositions2D;           // Up, Down, Left, Right
    static const AdvancedMatrixPosition crossPositions2D;          // the four diagonal neighbours
    static const AdvancedMatrixPosition allPositions2D;            // all eight neighbours
    static const AdvancedMatrixPosition allPositions2DWithCenter;  // the eight and Center

    constexpr AdvancedMatrixVector() = default;
    constexpr AdvancedMatrixVector(std::int32_t x, std::int32_t y, std::int32_t z) : _x(x), _y(y), _z(z) {}

    constexpr std::int32_t x() const { return _x; }
    constexpr std::int32_t y() const { return _y; }
    constexpr std::int32_t z() const { return _z; }
    constexpr std::int32_t column() const { return _x; }
    constexpr std::int32_t row() const { return _y; }
    constexpr std::int32_t layer() const { return _z; }

    // One step to a neighbouring cell; the steps within a layer keep z, Forward/Backward keep x, y.
    constexpr AdvancedMatrixVector Left() const { return Offset(-1, 0, 0); }
    constexpr AdvancedMatrixVector Right() const { return Offset(1, 0, 0); }
    constexpr AdvancedMatrixVector Up() const { return Offset(0, 1, 0); }
    constexpr AdvancedMatrixVector Down() const { return Offset(0, -1, 0); }
    constexpr AdvancedMatrixVector TopLeft() const { return Offset(-1, 1, 0); }
    constexpr AdvancedMatrixVector TopRight() const { return Offset(1, 1, 0); }
    constexpr AdvancedMatrixVector BottomLeft() const { return Offset(-1, -1, 0); }
    constexpr AdvancedMatrixVector BottomRight() const { return Offset(1, -1, 0); }
    constexpr AdvancedMatrixVector Forward() const { return Offset(0, 0, 1); }
    constexpr AdvancedMatrixVector Backward() const { return Offset(0, 0, -1); }

    constexpr bool operator==(const AdvancedMatrixVector& other) const = default;

    constexpr AdvancedMatrixVector operator+(const AdvancedMatrixVector& other) const {
        return Offset(other._x, other._y, other._z);
    }
    constexpr AdvancedMatrixVector operator-(const AdvancedMatrixVector& other) const {
        return {WrapSub(_x, other._x), WrapSub(_y, other._y), WrapSub(_z, other._z)};
    }

    // x XOR y XOR (z << 2) in 32-bit arithmetic.
    constexpr std::int32_t GetHashCode() const {
        const auto shifted = static_cast<std::uint32_t>(_z) << 2;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(_x) ^ static_cast<std::uint32_t>(_y) ^ shifted);
    }

    // "(x,y,z)", for example "(3,0,1)".
    std::string ToString() const;

    // The opposite of a single direction; `None` for `None`, `All` and any combination of bits.
    static AdvancedMatrixDirection GetDirection180(AdvancedMatrixDirection direction);

private:
    static constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    }
    static constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    }
    constexpr AdvancedMatrixVector Offset(std::int32_t dx, std::int32_t dy, std::int32_t dz) const {
        return {WrapAdd(_x, dx), WrapAdd(_y, dy), WrapAdd(_z, dz)};
    }

    std::int32_t _x = 0;
    std::int32_t _y = 0;
    std::int32_t _z = 0;
};

inline constexpr AdvancedMatrixVector AdvancedMatrixVector::NotSet{-1, -1, -1};
inline constexpr AdvancedMatrixVector AdvancedMatrixVector::Zero{0, 0, 0};

inline constexpr AdvancedMatrixPosition AdvancedMatrixVector::mainPositions2D =
    AdvancedMatrixPosition::Up | AdvancedMatrixPosition::Down | AdvancedMatrixPosition::Left |
    AdvancedMatrixPosition::Right;
inline constexpr AdvancedMatrixPosition AdvancedMatrixVector::crossPositions2D =
    AdvancedMatrixPosition::TopLeft | AdvancedMatrixPosition::TopRight | AdvancedMatrixPosition::BottomLeft |
    AdvancedMatrixPosition::BottomRight;
inline constexpr AdvancedMatrixPosition AdvancedMatrixVector::allPositions2D =
    AdvancedMatrixVector::mainPositions2D | AdvancedMatrixVector::crossPositions2D;
inline constexpr AdvancedMatrixPosition AdvancedMatrixVector::allPositions2DWithCenter =
    AdvancedMatrixVector::allPositions2D | AdvancedMatrixPosition::Center;

} // namespace Tovrik::AdvancedMatrix

template <>
struct std::hash<Tovrik::AdvancedMatrix::AdvancedMatrixVector> {
    std::size_t operator()(const Tovrik::AdvancedMatrix::AdvancedMatrixVector& vector) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(vector.GetHashCode()));
    }
};
