#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/generator/MapItemConfigData.h"
#include "gameplay/items/MapItemType.h"
#include "platform/io/Result.h"

class LevelMapData;

namespace Platform {
class GameObject;
}

namespace Pennfold::Gameplay {

// The map item catalogue: which map ids exist, the type and board layer of each and the template
// its items are copied from. Shipped as content ("configs/mapitems.json"); DoInit builds the
// look-ups once.
class MapItemConfigDatabase {
public:
    using RuntimeDataPtr = std::shared_ptr<const MapItemConfigRuntimeData>;

    // Where the shipped catalogue lives in the content folder.
    static constexpr const char* ContentPath = "configs/mapitems";

    MapItemConfigDatabase() = default;
    explicit MapItemConfigDatabase(std::vector<MapItemConfigByTypeDatabase> mapItemConfigsByTypeDatas)
        : _mapItemConfigsByTypeDatas(std::move(mapItemConfigsByTypeDatas)) {}

    // Reads the catalogue asset and makes each entry's template (through the template registry,
    // where the item templates must be registered) under templateParent, or under a new inactive
    // root "MapItemTemplates" when none is given. A file that cannot be read, a type that is no
    // MapItemType, a negative layer, an id of 0 or an unknown template key fails the whole load
    // with a message naming the entry.
    static Platform::ValueResult<std::shared_ptr<MapItemConfigDatabase>> Load(
        std::string_view relativePath = ContentPath, Platform::GameObject* templateParent = nullptr);
    static Platform::ValueResult<std::shared_ptr<MapItemConfigDatabase>> FromText(
        std::string_view text, std::string_view sourceName, Platform::GameObject* templateParent = nullptr);

    const std::vector<MapItemConfigByTypeDatabase>& mapItemConfigsByTypeDatas() const {
        return _mapItemConfigsByTypeDatas;
    }

    // Builds the look-ups from the by-type entries, once; later calls do nothing.
    void DoInit();
    bool isInitialized() const { return _isInitialized; }

    // The record of a map id, or none after logging "NOT FOUND".
    const MapItemConfigRuntimeData* GetMapItemConfig(std::int32_t mapID) const;
    // The same without the log line, for callers that only ask.
    const MapItemConfigRuntimeData* FindMapItemConfig(std::int32_t mapID) const;
    // The board layer of a type, or -1 after logging "NOT FOUND".
    std::int32_t GetMapItemTypeLayer(MapItemType mapItemType) const;

    const std::map<std::int32_t, RuntimeDataPtr>& mapItemPrefabByIDDict() const { return _mapItemPrefabByIDDict; }
    const std::map<MapItemType, std::int32_t>& mapItemLayerDict() const { return _mapItemLayerDict; }
    const std::map<MapItemType, std::vector<RuntimeDataPtr>>& mapItemConfigByMapItemTypeDict() const {
        return _mapItemConfigByMapItemTypeDict;
    }
    const std::vector<RuntimeDataPtr>& allConfigs() const { return _allConfigs; }

    // Checks a decoded map against what its ids stand for: every animal's body lies inside the
    // grid, every item's catalogue layer is below the map's layer count and the map holds at least
    // one animal. Ids the catalogue lacks are left to the board build (which logs and skips them)
    // and count for nothing. The message names the first
    // fault (and how many more there are). Initialises the look-ups when needed.
    Platform::Result CheckMap(const LevelMapData& levelMapData);

    // Makes the level map decoder run CheckMap of this catalogue on every map it decodes (while
    // the catalogue lives); RemoveMapContentCheck takes it away again if this catalogue is the one
    // installed.
    static void InstallMapContentCheck(const std::shared_ptr<MapItemConfigDatabase>& database);
    static void RemoveMapContentCheck(const MapItemConfigDatabase* database);

private:
    std::vector<MapItemConfigByTypeDatabase> _mapItemConfigsByTypeDatas;
    std::map<MapItemType, std::vector<RuntimeDataPtr>> _mapItemConfigByMapItemTypeDict;
    std::map<std::int32_t, RuntimeDataPtr> _mapItemPrefabByIDDict;
    std::map<MapItemType, std::int32_t> _mapItemLayerDict;
    std::vector<RuntimeDataPtr> _allConfigs;
    bool _isInitialized = false;
};

} // namespace Pennfold::Gameplay
