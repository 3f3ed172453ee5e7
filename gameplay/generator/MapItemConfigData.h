#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/items/MapItemBase.h"
#include "gameplay/items/MapItemType.h"
#include "platform/core/Object.h"
#include "platform/io/RecordType.h"

namespace Pennfold::Gameplay {

// One catalogue entry: a map id and the template its items are copied from. The asset file names
// the template by its registry key ("MapItem/61"); loading the catalogue makes the template
// object and keeps a handle to it.
class MapItemConfigData {
public:
    MapItemConfigData() = default;
    MapItemConfigData(std::int32_t mapID, std::string prefabKey, MapItemBase* prefab = nullptr)
        : _mapID(mapID), _prefab(std::move(prefabKey)), _prefabObject(prefab) {}

    std::int32_t mapID() const { return _mapID; }
    const std::string& prefabKey() const { return _prefab; }
    // The template object; none until the catalogue was loaded with its templates.
    MapItemBase* prefab() const { return _prefabObject.Get(); }
    void SetPrefab(MapItemBase* prefab) { _prefabObject = Platform::Ref<MapItemBase>(prefab); }

private:
    PLATFORM_RECORD_ACCESS(MapItemConfigData);

    std::int32_t _mapID = 0;
    std::string _prefab;
    Platform::Ref<MapItemBase> _prefabObject;
};

PLATFORM_RECORD(MapItemConfigData, "Pennfold.Gameplay.MapItemConfigData", FIELD(_mapID), FIELD(_prefab))

// The catalogue entries of one item type, and the board layer every item of that type uses.
class MapItemConfigByTypeDatabase {
public:
    MapItemConfigByTypeDatabase() = default;
    MapItemConfigByTypeDatabase(MapItemType mapItemType, std::int32_t mapLayer, std::vector<MapItemConfigData> configDatas)
        : _mapItemType(mapItemType), _mapLayer(mapLayer), _configDatas(std::move(configDatas)) {}

    MapItemType mapItemType() const { return _mapItemType; }
    std::int32_t mapLayer() const { return _mapLayer; }
    const std::vector<MapItemConfigData>& configDatas() const { return _configDatas; }
    std::vector<MapItemConfigData>& configDatas() { return _configDatas; }

private:
    PLATFORM_RECORD_ACCESS(MapItemConfigByTypeDatabase);

    MapItemType _mapItemType = MapItemType::Ground;
    std::int32_t _mapLayer = 0;
    std::vector<MapItemConfigData> _configDatas;
};

PLATFORM_RECORD(MapItemConfigByTypeDatabase, "Pennfold.Gameplay.MapItemConfigByTypeDatabase", FIELD(_mapItemType),
                FIELD(_mapLayer), FIELD(_configDatas))

// What one map id stands for, as the catalogue's look-ups hand it out.
class MapItemConfigRuntimeData {
public:
    MapItemConfigRuntimeData(MapItemType mapItemType, std::int32_t mapLayer, std::int32_t mapItemID,
                             MapItemConfigData configData)
        : _mapItemType(mapItemType), _mapLayer(mapLayer), _mapItemID(mapItemID), _configData(std::move(configData)) {}

    MapItemType mapItemType() const { return _mapItemType; }
    std::int32_t mapLayer() const { return _mapLayer; }
    std::int32_t mapItemID() const { return _mapItemID; }
    const MapItemConfigData& configData() const { return _configData; }
    MapItemBase* prefab() const { return _configData.prefab(); }

private:
    MapItemType _mapItemType;
    std::int32_t _mapLayer;
    std::int32_t _mapItemID;
    MapItemConfigData _configData;
};

// "Construction" for MapItemType::Construction; the number for a value no member has.
std::string MapItemTypeName(MapItemType type);

} // namespace Pennfold::Gameplay
