#pragma once

#include <cstddef>
#include <vector>

// A fixed-size three-dimensional array of 32-bit integers, indexed [x, y, z] and stored with x
// changing fastest. The lengths are fixed at construction; a default one has no cells.
class IntArray3D {
public:
    IntArray3D() = default;
    IntArray3D(int length0, int length1, int length2)
        : _lengths{Clamp(length0), Clamp(length1), Clamp(length2)},
          _cells(static_cast<std::size_t>(_lengths[0]) * static_cast<std::size_t>(_lengths[1]) *
                 static_cast<std::size_t>(_lengths[2])) {}

    // The length along dimension 0 (x), 1 (y) or 2 (z); 0 for any other dimension.
    int GetLength(int dimension) const { return dimension >= 0 && dimension < 3 ? _lengths[dimension] : 0; }
    std::size_t Size() const { return _cells.size(); }

    bool Contains(int x, int y, int z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < _lengths[0] && y < _lengths[1] && z < _lengths[2];
    }

    // Unchecked access: callers stay inside the lengths (Contains tells).
    int& operator()(int x, int y, int z) { return _cells[Index(x, y, z)]; }
    int operator()(int x, int y, int z) const { return _cells[Index(x, y, z)]; }
    // The cell, or `fallback` outside the lengths.
    int Get(int x, int y, int z, int fallback = 0) const { return Contains(x, y, z) ? (*this)(x, y, z) : fallback; }

    bool operator==(const IntArray3D&) const = default;

private:
    static int Clamp(int length) { return length > 0 ? length : 0; }
    std::size_t Index(int x, int y, int z) const {
        return (static_cast<std::size_t>(z) * static_cast<std::size_t>(_lengths[1]) + static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(_lengths[0]) +
               static_cast<std::size_t>(x);
    }

    int _lengths[3] = {0, 0, 0};
    std::vector<int> _cells;
};
