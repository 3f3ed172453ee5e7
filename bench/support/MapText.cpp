/*
 * Builds level maps as one flat grid of ids per layer and writes them as JSON. FencedStretches
 * fills a MapText through Put, and its caller asks for the text with Json. Rows are held from the
 * bottom up and turned over on writing.
 */
#include "bench/support/MapText.h"

#include "platform/io/JsonText.h"

namespace BenchMaps {

namespace {
// A fence, then this many free cells.
constexpr int StretchCells = 5;
} // namespace

MapText::MapText(int width, int height, int layers)
    : _width(width), _height(height), _layers(static_cast<std::size_t>(layers), std::vector<int>(width * height, 0)) {}

// Rows lie end to end: at width 10, cell (3, 2) is index 23. Nothing checks the range, so callers
// must keep x below the width, or the id lands in the next row.
MapText& MapText::Put(int layer, int x, int y, int id) {
    _layers[static_cast<std::size_t>(layer)][static_cast<std::size_t>(y * _width + x)] = id;
    return *this;
}

std::string MapText::Json() const {
    Platform::JsonValue layers = Platform::JsonValue::array();
    for (std::size_t layer = 0; layer < _layers.size(); ++layer) {
        Platform::JsonValue data = Platform::JsonValue::array();
        // The top row goes out first: height 3 writes rows 2, 1, 0.
        for (int row = _height - 1; row >= 0; --row) {
            for (int x = 0; x < _width; ++x) {
                data.push_back(_layers[layer][static_cast<std::size_t>(row * _width + x)]);
            }
        }
        layers.push_back(Platform::JsonValue{
            {"id", static_cast<int>(layer) + 1}, {"width", _width}, {"height", _height}, {"data", std::move(data)}});
    }
    return Platform::JsonText::Write(Platform::JsonValue{{"layers", std::move(layers)}});
}

MapText FencedStretches(int width, int height, int animals, bool extras) {
    MapText map(width, height);
    map.Put(FenceLayer, width - 1, height - 1, Id::GateUp);
    map.Put(ItemLayer, width - 1, 0, Id::Animal(Id::Horse, Id::Left, 1));
    int placed = 0;
    for (int x = 0; x < width - 1; ++x) {
        int top = 0;
        // Fences repeat every 6 cells: height 20 gives 0, 6, 12 and 18, then the closing fence at
        // 19.
        for (int fence = 0; fence < height; fence += StretchCells + 1) {
            map.Put(FenceLayer, x, fence, Id::Fence);
            top = fence;
        }
        map.Put(FenceLayer, x, height - 1, Id::Fence);
        // Each stretch above a fence holds one animal facing up, its tail on the cell above it.
        for (int fence = 0; fence + 3 < height - 1 && placed < animals; fence += StretchCells + 1) {
            map.Put(ItemLayer, x, fence + 2, Id::Animal(placed % 3, Id::Up, 2));
            ++placed;
        }
        // Needs a free cell between the last two fences; at height 20 there is none (19 < 19
        // fails).
        if (extras && top + 1 < height - 1) {
            map.Put(ItemLayer, x, height - 2, Id::FoodCow + x % 3);
        }
    }
    if (extras) {
        map.Put(AttachLayer, 0, 1, Id::KeyRed);
        map.Put(AttachLayer, width - 1, height - 1, Id::LockRed);
    }
    return map;
}

} // namespace BenchMaps
