/*
 * Turns the catalogue's JSON text into template-backed entries, indexes them by map id and item
 * type, and uses the index to judge decoded maps. Load fetches the text and hands it to FromText,
 * which checks every entry before it makes a template object for each. DoInit then copies the
 * entries, template handles included, into shared records that the look-ups and CheckMap read, so
 * templates must be set before it runs. A process-wide owner pointer remembers which catalogue's
 * check the level decoder holds, so that removing one catalogue's check can't drop another's.
 */
#include "gameplay/generator/MapItemConfigDatabase.h"

#include <utility>

#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/items/DirectionName.h"
#include "gameplay/level/LevelHelper.h"
#include "gameplay/level/LevelMapData.h"
#include "gameplay/templates/MapItemTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonRecord.h"

namespace Pennfold::Gameplay {

namespace {

using Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
using Tovrik::AdvancedMatrix::AdvancedMatrixVector;

// The file's top-level record: the asset's one editor field.
struct MapItemCatalogueFile {
    // The field name doubles as the key in the JSON file, so renaming it would make existing
    // catalogues load as empty.
    std::vector<MapItemConfigByTypeDatabase> _mapItemConfigsByTypeDatas;
};
PLATFORM_RECORD(MapItemCatalogueFile, "Pennfold.Gameplay.MapItemConfigDatabase", FIELD(_mapItemConfigsByTypeDatas))

bool IsMapItemType(MapItemType type) {
    // The type comes from the file as data and can hold a value outside the enum. The test relies
    // on Ground being the lowest member and Booster the highest; a member added beyond either end
    // would be rejected here.
    const auto value = static_cast<std::int32_t>(type);
    return value >= static_cast<std::int32_t>(MapItemType::Ground) &&
           value <= static_cast<std::int32_t>(MapItemType::Booster);
}

std::string Plural(int count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string CellText(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// The body cells an id covers when its head is at (x, y): one cell for most items, the head and
// the cells behind it for an animal (the template tells its length and facing).
std::vector<AdvancedMatrixVector> BodyCells(const MapItemConfigRuntimeData& config, int x, int y,
                                            AdvancedMatrixDirection& facing) {
    const AdvancedMatrixVector head(x, y, 0);
    // The caller's variable is reset first, so an item without a facing reports None instead of a
    // value left from the previous cell.
    facing = AdvancedMatrixDirection::None;
    if (config.mapItemType() != MapItemType::Animal) {
        return {head};
    }
    int length = 1;
    // The cast yields null both for a missing template and for one that isn't an animal; the
    // length and facing are then decoded from the id itself.
    if (const auto* animal = dynamic_cast<const MapItem_Animal*>(config.prefab())) {
        facing = animal->mapItemDirectionDefault();
        length = static_cast<int>(animal->animalSubs().size());
    } else {
        MapItem_Animal::AnimalType kind{};
        if (!MapItemTemplates::DecodeAnimalId(config.mapItemID(), kind, facing, length)) {
            // An id that can't be decoded is treated as covering its head cell only, so the bounds
            // check can't fail on a guessed body.
            return {head};
        }
    }
    // A template without sub-parts gives length 0, which is raised to 1 so that the head cell is
    // still checked.
    return MapItem_Animal::GetBodyCells(head, facing, length > 0 ? length : 1);
}

} // namespace

std::string MapItemTypeName(MapItemType type) {
    switch (type) {
        case MapItemType::Ground: return "Ground";
        case MapItemType::Construction: return "Construction";
        case MapItemType::Animal: return "Animal";
        case MapItemType::Obstacle_animal: return "Obstacle_animal";
        case MapItemType::Attachable: return "Attachable";
        case MapItemType::Booster: return "Booster";
    }
    // Reached only by a value that matches no case, such as an unchecked number from the file;
    // FromText puts this text in its fault message.
    return std::to_string(static_cast<std::int32_t>(type));
}

Platform::ValueResult<std::shared_ptr<MapItemConfigDatabase>> MapItemConfigDatabase::Load(
    std::string_view relativePath, Platform::GameObject* templateParent) {
    using Loaded = Platform::ValueResult<std::shared_ptr<MapItemConfigDatabase>>;
    Platform::ValueResult<std::string> text = Platform::ContentFolder::LoadText(relativePath);
    if (!text.ok) {
        const std::string message = "item catalogue \"" + std::string(relativePath) + "\": " + text.message;
        Platform::Log::Error("[MapItemConfigDatabase] Load | FAILED | " + message);
        return Loaded::Failure(message);
    }
    return FromText(text.value, relativePath, templateParent);
}

Platform::ValueResult<std::shared_ptr<MapItemConfigDatabase>> MapItemConfigDatabase::FromText(
    std::string_view text, std::string_view sourceName, Platform::GameObject* templateParent) {
    using Loaded = Platform::ValueResult<std::shared_ptr<MapItemConfigDatabase>>;
    const std::string source = "item catalogue \"" + std::string(sourceName) + "\": ";
    // Logs and returns the same text, so the log line and the caller's result agree. It holds
    // source by reference and must not outlive this call.
    auto fail = [&source](const std::string& fault) {
        Platform::Log::Error("[MapItemConfigDatabase] Load | FAILED | " + source + fault);
        return Loaded::Failure(source + fault);
    };

    MapItemCatalogueFile file;
    Platform::JsonReadResult read = Platform::JsonRecord::Read(text, file);
    if (!read.ok) {
        return fail(read.parsed ? "unreadable value: " + read.message : "not a JSON object: " + read.message);
    }
    // A missing key leaves the vector as empty as an empty array does, so one message covers both.
    if (file._mapItemConfigsByTypeDatas.empty()) {
        return fail("\"_mapItemConfigsByTypeDatas\" is missing or empty");
    }
    // All entries are validated before the first template is created, so a fault found here leaves
    // no objects behind. Entries are numbered from 1 in messages. A repeated map id passes this
    // loop and is settled in DoInit.
    for (std::size_t i = 0; i < file._mapItemConfigsByTypeDatas.size(); ++i) {
        const MapItemConfigByTypeDatabase& byType = file._mapItemConfigsByTypeDatas[i];
        const std::string entry = "entry #" + std::to_string(i + 1);
        if (!IsMapItemType(byType.mapItemType())) {
            return fail(entry + ": _mapItemType " + MapItemTypeName(byType.mapItemType()) + " is not a MapItemType");
        }
        if (byType.mapLayer() < 0) {
            return fail(entry + " (" + MapItemTypeName(byType.mapItemType()) + "): _mapLayer " +
                        std::to_string(byType.mapLayer()) + " is negative");
        }
        for (const MapItemConfigData& config : byType.configDatas()) {
            // CheckMap skips cells holding 0 without a look-up, so an item under that id could
            // never be placed from a map.
            if (config.mapID() == 0) {
                return fail(entry + " (" + MapItemTypeName(byType.mapItemType()) + "): map id 0 is the empty cell");
            }
            if (!Platform::Templates::Exists(config.prefabKey())) {
                return fail(entry + " (" + MapItemTypeName(byType.mapItemType()) + "): map id " +
                            std::to_string(config.mapID()) + " names the template \"" + config.prefabKey() +
                            "\", which is not registered");
            }
        }
    }

    if (templateParent == nullptr) {
        templateParent = Platform::GameObject::Create("MapItemTemplates");
        templateParent->SetActive(false); // templates are copied, never played
    }
    for (MapItemConfigByTypeDatabase& byType : file._mapItemConfigsByTypeDatas) {
        for (MapItemConfigData& config : byType.configDatas()) {
            Platform::GameObject* root = Platform::Templates::Instantiate(config.prefabKey(), templateParent);
            MapItemBase* prefab = root != nullptr ? root->GetComponent<MapItemBase>() : nullptr;
            if (prefab == nullptr) {
                return fail("the template \"" + config.prefabKey() + "\" of map id " + std::to_string(config.mapID()) +
                            " has no map item");
            }
            // The handle must be stored before DoInit, which copies each config into its record; a
            // template set later would not reach those copies.
            config.SetPrefab(prefab);
        }
    }
    return Loaded::Success(std::make_shared<MapItemConfigDatabase>(std::move(file._mapItemConfigsByTypeDatas)));
}

void MapItemConfigDatabase::DoInit() {
    // A second pass would append every record to the lists again and report each id as duplicated.
    if (_isInitialized) {
        return;
    }
    for (const MapItemConfigByTypeDatabase& byType : _mapItemConfigsByTypeDatas) {
        const MapItemType type = byType.mapItemType();
        std::vector<RuntimeDataPtr>& ofType = _mapItemConfigByMapItemTypeDict[type];
        // The first asset of a type decides the type's layer.
        _mapItemLayerDict.try_emplace(type, byType.mapLayer());
        // Each record keeps its own entry's layer. With two entries of one type on layers 2 and 3,
        // the type look-up answers 2 while records from the second entry still say 3.
        for (const MapItemConfigData& config : byType.configDatas()) {
            auto runtime = std::make_shared<const MapItemConfigRuntimeData>(type, byType.mapLayer(), config.mapID(), config);
            ofType.push_back(runtime);
            _allConfigs.push_back(runtime);
            // The first record of an id wins and later ones are only logged. A duplicate has
            // already joined the per-type and full lists, so those can be longer than the id
            // look-up.
            if (!_mapItemPrefabByIDDict.try_emplace(config.mapID(), runtime).second) {
                Platform::Log::Error("[MapItemConfigDatabase] DoInit | DULICATED mapItemPrefab | itemID: " +
                                     std::to_string(config.mapID()));
            }
        }
    }
    _isInitialized = true;
}

const MapItemConfigRuntimeData* MapItemConfigDatabase::FindMapItemConfig(std::int32_t mapID) const {
    auto found = _mapItemPrefabByIDDict.find(mapID);
    // The record stays owned by the catalogue, so the pointer must not be kept beyond the
    // catalogue's life.
    return found != _mapItemPrefabByIDDict.end() ? found->second.get() : nullptr;
}

const MapItemConfigRuntimeData* MapItemConfigDatabase::GetMapItemConfig(std::int32_t mapID) const {
    const MapItemConfigRuntimeData* config = FindMapItemConfig(mapID);
    if (config == nullptr) {
        Platform::Log::Error("[MapItemConfigDatabase] GetMapItemConfig | NOT FOUND | mapID: " + std::to_string(mapID));
    }
    return config;
}

std::int32_t MapItemConfigDatabase::GetMapItemTypeLayer(MapItemType mapItemType) const {
    auto found = _mapItemLayerDict.find(mapItemType);
    if (found == _mapItemLayerDict.end()) {
        Platform::Log::Error("[MapItemConfigDatabase] GetMapItemTypeLayer | NOT FOUND | mapItemType: " +
                             MapItemTypeName(mapItemType));
        // FromText rejects negative layers, so -1 can't be confused with a layer from a loaded
        // catalogue.
        return -1;
    }
    return found->second;
}

Platform::Result MapItemConfigDatabase::CheckMap(const LevelMapData& levelMapData) {
    // Without the look-ups every id would seem unknown and each map would fail for having no
    // animal.
    DoInit();
    const IntArray3D* grid = levelMapData.mapMatrixData();
    if (grid == nullptr) {
        return Platform::Result::Success(); // "no map" is the level flow's to report
    }
    const int columns = grid->GetLength(0);
    const int rows = grid->GetLength(1);
    const int layers = grid->GetLength(2);
    std::string first;
    int faults = 0;
    // Counts every fault but keeps only the first text, which lets the walk go on and report a
    // total.
    auto fault = [&](std::string message) {
        if (faults++ == 0) {
            first = std::move(message);
        }
    };
    int animals = 0;
    int unknownCells = 0;
    // The generator's walk order, so the first fault named is the first item the build would meet.
    for (int z = 0; z < layers; ++z) {
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                const int id = (*grid)(x, y, z);
                // Both an empty cell and an unknown id end up with no record; only the unknown id
                // is counted, for the no-animal message.
                const MapItemConfigRuntimeData* config = id != 0 ? FindMapItemConfig(id) : nullptr;
                if (config == nullptr) {
                    unknownCells += id != 0 ? 1 : 0;
                    continue;
                }
                animals += config->mapItemType() == MapItemType::Animal ? 1 : 0;
                // Grid y runs opposite to the file's rows: with 10 rows, y 0 is file row 9 and y 9
                // is file row 0.
                const std::string where = "id " + std::to_string(id) + " at " + CellText(x, y) + " (file row " +
                                          std::to_string(rows - 1 - y) + ") of map layer " + std::to_string(z);
                // This compares the layer the catalogue assigns, not z, the layer the id was found
                // in. A map with 3 layers accepts catalogue layers 0 to 2.
                if (config->mapLayer() >= layers) {
                    fault(where + ": its catalogue layer is " + std::to_string(config->mapLayer()) + " (" +
                          MapItemTypeName(config->mapItemType()) + "), but the map has only " +
                          Plural(layers, "layer") + "; every catalogue layer must be below the layer count");
                }
                AdvancedMatrixDirection facing = AdvancedMatrixDirection::None;
                // A single-cell item covers just the cell being visited, which is inside the grid,
                // so only animals can fail the test below.
                const std::vector<AdvancedMatrixVector> cells = BodyCells(*config, x, y, facing);
                for (const AdvancedMatrixVector& cell : cells) {
                    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= columns || cell.y() >= rows) {
                        fault(where + ": the animal's body (" + Plural(static_cast<int>(cells.size()), "cell") +
                              ", facing " + DirectionName(facing) + ") reaches " + CellText(cell.x(), cell.y()) +
                              ", outside the " + std::to_string(columns) + " x " + std::to_string(rows) + " grid");
                        // One fault per body is enough; otherwise an animal with three cells
                        // outside would count three times in the total.
                        break;
                    }
                }
            }
        }
    }
    // Nothing could ever be played (or won by moving) on a board without an animal.
    if (animals == 0) {
        fault("the map holds no animal" +
              (unknownCells > 0 ? " once the " + Plural(unknownCells, "cell") + " with ids the catalogue lacks are skipped"
                                : std::string()));
    }
    if (faults == 0) {
        return Platform::Result::Success();
    }
    // With 3 faults the message ends in "(and 2 more)".
    if (faults > 1) {
        first += " (and " + std::to_string(faults - 1) + " more)";
    }
    return Platform::Result::Failure(first);
}

namespace {
const MapItemConfigDatabase*& InstalledCheckOwner() {
    // Used only for identity comparison and never dereferenced, so it may outlast the catalogue it
    // points to.
    static const MapItemConfigDatabase* owner = nullptr;
    return owner;
}
} // namespace

void MapItemConfigDatabase::InstallMapContentCheck(const std::shared_ptr<MapItemConfigDatabase>& database) {
    if (!database) {
        return;
    }
    database->DoInit();
    InstalledCheckOwner() = database.get();
    // The installed check must not keep the catalogue alive. Once the catalogue is gone the lock
    // fails and the check accepts every map.
    std::weak_ptr<MapItemConfigDatabase> weak = database;
    ModuleLevel::LevelHelper::SetMapContentCheck([weak](const LevelMapData& map) {
        std::shared_ptr<MapItemConfigDatabase> live = weak.lock();
        return live ? live->CheckMap(map) : Platform::Result::Success();
    });
}

void MapItemConfigDatabase::RemoveMapContentCheck(const MapItemConfigDatabase* database) {
    // If another catalogue has been installed since, the pointers differ and its check stays in
    // place. The empty function passed below clears the decoder's check.
    if (database != nullptr && InstalledCheckOwner() == database) {
        InstalledCheckOwner() = nullptr;
        ModuleLevel::LevelHelper::SetMapContentCheck({});
    }
}

} // namespace Pennfold::Gameplay
