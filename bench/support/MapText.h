#pragma once

#include <string>
#include <vector>

// Level maps made by benchmarks, in the level map file format.
namespace BenchMaps {

// Map ids of the shipped catalogue.
namespace Id {
inline constexpr int Fence = 40;
inline constexpr int GateUp = 52;
inline constexpr int FoodCow = 20;
inline constexpr int KeyRed = 61;
inline constexpr int LockRed = 71;
inline constexpr int Up = 2;
inline constexpr int Left = 4;
// kind: 0 cow, 1 pig, 2 horse.
inline constexpr int Animal(int kind, int direction, int length) { return 1000 + kind * 100 + direction * 10 + length; }
inline constexpr int Horse = 2;
} // namespace Id

// Map layers: animals, food and boosters; fences and gates; keys and locks.
inline constexpr int ItemLayer = 0;
inline constexpr int FenceLayer = 1;
inline constexpr int AttachLayer = 2;

// `layers` of width x height ids, written with rows from the top.
class MapText {
public:
    MapText(int width, int height, int layers = 3);
    // y counted from the bottom row, as the board counts it.
    MapText& Put(int layer, int x, int y, int id);
    int Width() const { return _width; }
    int Height() const { return _height; }
    std::string Json() const;

private:
    int _width;
    int _height;
    std::vector<std::vector<int>> _layers;
};

// A board of the given size whose columns but the last are cut by fences into stretches of five
// cells, each of the first `animals` stretches holding an animal of length 2 facing up (cows,
// pigs and horses in turn) that can walk up and down it; the last column is a barn gate's lane
// with a horse in it, so the map stays undecided however the animals walk. With `extras`, every
// column's top stretch holds a food item, and a red key and lock are on the board too.
MapText FencedStretches(int width, int height, int animals, bool extras = false);

} // namespace BenchMaps
