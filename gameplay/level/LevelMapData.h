#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "gameplay/level/IntArray3D.h"

// A decoded level map: map ids indexed [x, y, layer] - x the column from the left, y the row from
// the bottom, layer in ascending layer-id order - with the lengths (columns, rows, layers). The
// grid is none when there is no map. Decoded maps are shared by every reader and never changed.
class LevelMapData {
public:
    LevelMapData() = default;
    explicit LevelMapData(IntArray3D mapMatrixData) : _mapMatrixData(std::move(mapMatrixData)) {}

    // The grid, or nullptr when it is none.
    const IntArray3D* mapMatrixData() const { return _mapMatrixData ? &*_mapMatrixData : nullptr; }
    void SetMapMatrixData(std::optional<IntArray3D> mapMatrixData) { _mapMatrixData = std::move(mapMatrixData); }

    bool IsNone() const { return !_mapMatrixData.has_value(); }
    // "No map": no object at all, or one whose grid is none. Every "is the map none" test of the
    // level flow goes through here, so the two cases never diverge.
    static bool IsNoMap(const LevelMapData* map) { return map == nullptr || map->IsNone(); }
    static bool IsNoMap(const std::shared_ptr<const LevelMapData>& map) { return IsNoMap(map.get()); }

private:
    std::optional<IntArray3D> _mapMatrixData;
};
