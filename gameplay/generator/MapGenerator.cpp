/*
 * Builds a board from a level's grid of ids and keeps the item matrix, the lists by kind and the
 * pools in agreement as items come, move and go. DoInit has to run first, since it makes one pool
 * per catalogue id; DoGenMap then starts a fresh matrix and passes the grid's known ids to
 * AddItem. AddItem, DoMove and DoRemoveItem change the matrix through WriteCells and ClearCells,
 * and LeaveLists takes an item out of the lists. Waits hang on two cancellation sources, one for
 * frame waits and one for the current board.
 */
#include "gameplay/generator/MapGenerator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/items/MapItem_Attachable_Lock.h"
#include "gameplay/level/LevelHelper.h"
#include "gameplay/level/LevelMapData.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/core/Transform.h"

namespace Pennfold::Gameplay {

namespace {

using Tovrik::Pooling::ItemPoolState;
using Tovrik::Pooling::PoolAddType;
using Tovrik::Pooling::PoolType;

// Entries whose object is gone are dropped as well, so each removal also tidies the list. The cast
// to MapItemBase lets lists of different item classes be searched for the same item.
template <class T> void Erase(std::vector<Platform::Ref<T>>& list, const MapItemBase* item) {
    std::erase_if(list, [item](const Platform::Ref<T>& entry) {
        return entry == nullptr || static_cast<const MapItemBase*>(entry.Get()) == item;
    });
}

// A null item would match an entry whose object is gone, so callers must pass a real one, as
// DoRemoveItem does after its null check.
template <class T> bool Contains(const std::vector<Platform::Ref<T>>& list, const MapItemBase* item) {
    return std::any_of(list.begin(), list.end(), [item](const Platform::Ref<T>& entry) {
        return static_cast<const MapItemBase*>(entry.Get()) == item;
    });
}

std::string ItemText(const MapItemBase& item) {
    return "id " + std::to_string(item.curMapItemID()) + " at " + item.curMatrixPosition().ToString();
}

} // namespace

// Covers a generator that goes away without OnDestroy; after OnDestroy both containers are already
// empty and this changes nothing.
MapGenerator::~MapGenerator() {
    ForgetPools();
}

void MapGenerator::OnDestroy() {
    // The waits are cancelled before the pools are dropped, so a removal still waiting does not go
    // on to collect an item whose pool is gone.
    if (_mapGeneratorCTS) {
        _mapGeneratorCTS->Cancel();
    }
    if (_boardCTS) {
        _boardCTS->Cancel();
    }
    MapItemConfigDatabase::RemoveMapContentCheck(_mapItemConfigDatabase.get());
    ForgetPools();
}

// An item outliving its pool must not call back into it.
void MapGenerator::ForgetPools() {
    // _createdItems is filled by the pools' OnItemCreated, so it covers items lying in the cache
    // as well as those on the board. The hooks are cleared first, while the pools still exist.
    for (const auto& item : _createdItems) {
        if (MapItemBase* live = item.Get()) {
            live->DoPoolCollectThis = nullptr;
        }
    }
    _createdItems.clear();
    _poolItemsByMapIDDictionary.clear();
}

// DoInit makes the pools from the catalogue set here. One set after that changes the lookups in
// AddItem but adds no pools.
void MapGenerator::SetMapItemConfigDatabase(std::shared_ptr<MapItemConfigDatabase> database) {
    _mapItemConfigDatabase = std::move(database);
}

// DoInit hands the cache node and the active node to each pool it makes, so the nodes must be set
// before it.
void MapGenerator::SetNodes(Platform::GameObject* itemCacheTF, Platform::GameObject* itemGroundActivedTF,
                            Platform::GameObject* itemActivedTF) {
    _itemCacheTF = Platform::Ref<Platform::GameObject>(itemCacheTF);
    _itemGroundActivedTF = Platform::Ref<Platform::GameObject>(itemGroundActivedTF);
    _itemActivedTF = Platform::Ref<Platform::GameObject>(itemActivedTF);
}

MapGenerator::ItemPool* MapGenerator::GetPool(std::int32_t mapID) const {
    auto found = _poolItemsByMapIDDictionary.find(mapID);
    return found != _poolItemsByMapIDDictionary.end() ? found->second.get() : nullptr;
}

// DoInit and DoGenMap share this source: starting either one cancels a frame wait still pending
// from the other or from an earlier call.
Platform::CancellationToken MapGenerator::RestartFrameWait() {
    if (_mapGeneratorCTS) {
        _mapGeneratorCTS->Cancel();
    }
    // Linked to the generator itself, so no wait resumes on a destroyed generator.
    _mapGeneratorCTS = std::make_unique<Platform::CancellationTokenSource>(
        Platform::CancellationTokenSource::CreateLinked({Platform::CancellationToken::FromObject(*this)}));
    return _mapGeneratorCTS->Token();
}

Platform::Task<void> MapGenerator::DoInit() {
    if (_isInitialized) {
        co_return;
    }
    Platform::CancellationToken token = RestartFrameWait();
    if (!_mapItemConfigDatabase) {
        Platform::Log::Error("[MapGenerator] DoInit | no item catalogue");
        // A default catalogue stands in, so the steps below have an object to work on.
        _mapItemConfigDatabase = std::make_shared<MapItemConfigDatabase>();
    }
    _mapItemConfigDatabase->DoInit();
    MapItemConfigDatabase::InstallMapContentCheck(_mapItemConfigDatabase);
    ModuleLevel::LevelHelper::SetMapSettings(ModuleLevel::LevelMapSettings::Load());
    // Pools made by an earlier, unfinished DoInit are kept: their items may be out already.
    for (const auto& [mapID, config] : _mapItemConfigDatabase->mapItemPrefabByIDDict()) {
        if (_poolItemsByMapIDDictionary.contains(mapID)) {
            continue;
        }
        auto pool = std::make_unique<ItemPool>(config->prefab(), std::to_string(mapID), PoolType::Dynamic, 0,
                                               _itemActivedTF.Get(), _itemCacheTF.Get(), true);
        // The callback holds this. The pools are dropped in ForgetPools, at the latest from the
        // destructor, so it does not outlive the generator.
        pool->OnItemCreated.Add([this](MapItemBase* item) { _createdItems.emplace_back(item); });
        _poolItemsByMapIDDictionary.emplace(mapID, std::move(pool));
    }
    co_await Platform::Tasks::EndOfFrame(token);
    // Set only after the frame wait. If that wait is cancelled the flag stays false, and the next
    // DoInit runs again but skips the pools already made.
    _isInitialized = true;
}

Platform::Task<void> MapGenerator::DoGenMap(std::shared_ptr<const LevelMapData> levelMapData) {
    Platform::CancellationToken token = RestartFrameWait();
    if (_boardCTS) {
        _boardCTS->Cancel();
    }
    _boardCTS = std::make_unique<Platform::CancellationTokenSource>(
        Platform::CancellationTokenSource::CreateLinked({Platform::CancellationToken::FromObject(*this)}));
    // Removals cut off by the cancel above do not reach their own Erase. Left here, their entries
    // would make DoRemoveItem ignore the same pooled object on the new board.
    _pendingRemovals.clear();

    DoCollectAll(std::vector<std::int32_t>{-1});

    const IntArray3D* grid = levelMapData ? levelMapData->mapMatrixData() : nullptr;
    if (grid == nullptr) {
        Platform::Log::Error("[MapGenerator] DoGenMap | no map: the board stays empty");
    }
    // Without a grid all three sizes are 0. The code below still replaces the old matrix, with an
    // empty one, so nothing of the last board remains in it.
    const int columns = grid != nullptr ? grid->GetLength(0) : 0;
    const int rows = grid != nullptr ? grid->GetLength(1) : 0;
    const int layers = grid != nullptr ? grid->GetLength(2) : 0;

    // Centres the columns: five of them give 4 * -0.5 = -2, which takes x from 0..4 to -2..2 for
    // what hangs below the generator. Rows are not centred.
    GetTransform().SetLocalPosition({static_cast<float>(columns - 1) * -0.5f, 0.0f, 0.0f});
    PrepareLayer(layers + 1);

    _mapItemByTypeDict.clear();
    _mapItem_Animals.clear();
    _mapItem_Obstacle_Animals.clear();
    _mapItem_Gates.clear();
    _mapItem_Attachables_Keys.clear();
    _mapItem_Booster_UFOs.clear();
    _advancedMatrixItemData = std::make_unique<ItemMatrix>(false);
    _advancedMatrixItemData->InitEmpty({columns, rows, layers});

    if (grid != nullptr && _mapItemConfigDatabase) {
        // The order decides clashes, because WriteCells keeps the later item: a higher z wins over
        // a lower one, then a higher y, then a higher x.
        for (int z = 0; z < layers; ++z) {
            for (int y = 0; y < rows; ++y) {
                for (int x = 0; x < columns; ++x) {
                    const int id = (*grid)(x, y, z);
                    if (id == 0) {
                        continue;
                    }
                    const MapItemConfigRuntimeData* config = _mapItemConfigDatabase->GetMapItemConfig(id);
                    if (config == nullptr) {
                        continue;
                    }
                    const MapItemBase* prefab = config->prefab();
                    // The layer comes from the item's config, not from the grid's z, which only
                    // sets the order of adding. The grid's y becomes the position's z: cell (2, 3)
                    // lies at (2, 0, 3).
                    auto record = std::make_shared<MapItemRuntimeData>(
                        config->mapItemID(),
                        prefab != nullptr ? prefab->mapItemDirectionDefault()
                                          : Tovrik::AdvancedMatrix::AdvancedMatrixDirection::None,
                        AdvancedMatrixVector(x, y, config->mapLayer()),
                        Platform::Vector3(static_cast<float>(x), 0.0f, static_cast<float>(y)));
                    AddItem(record, "DoGenMap");
                }
            }
        }
    }
    // The board is already filled here, so a cancelled wait undoes none of it.
    co_await Platform::Tasks::EndOfFrame(token);
}

// Containers are kept from board to board. All are switched off, then the first layerCount are
// switched on again or made: going from 4 to 3 leaves Layer-3 inactive but ready for a deeper
// board.
void MapGenerator::PrepareLayer(int layerCount) {
    for (const auto& container : _itemActivedByLayer) {
        if (Platform::GameObject* live = container.Get()) {
            live->SetActive(false);
        }
    }
    for (int i = 0; i < layerCount; ++i) {
        if (i < static_cast<int>(_itemActivedByLayer.size()) && _itemActivedByLayer[static_cast<size_t>(i)]) {
            _itemActivedByLayer[static_cast<size_t>(i)]->SetActive(true);
            continue;
        }
        Platform::GameObject* layer = Platform::GameObject::Create("Layer-" + std::to_string(i), _itemActivedTF.Get());
        layer->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (i < static_cast<int>(_itemActivedByLayer.size())) {
            _itemActivedByLayer[static_cast<size_t>(i)] = Platform::Ref<Platform::GameObject>(layer); // was destroyed
        } else {
            _itemActivedByLayer.emplace_back(layer);
        }
    }
}

MapItemBase* MapGenerator::DoProvive(std::int32_t mapID, Platform::GameObject* overrideTF) {
    ItemPool* pool = GetPool(mapID);
    if (pool == nullptr) {
        return nullptr;
    }
    MapItemBase* item = pool->Provide(overrideTF, false, PoolAddType::AddLast);
    if (item != nullptr) {
        // A reused item may still carry a scale from its last use, so it starts again at 1.
        item->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    return item;
}

void MapGenerator::DoCollectAll(std::int32_t mapID) {
    if (ItemPool* pool = GetPool(mapID)) {
        pool->CollectAll();
    }
}

void MapGenerator::DoCollectAll(const std::vector<std::int32_t>& excludes) {
    for (const auto& [mapID, pool] : _poolItemsByMapIDDictionary) {
        if (std::find(excludes.begin(), excludes.end(), mapID) == excludes.end()) {
            pool->CollectAll();
        }
    }
}

// An item whose hook is empty, as after ForgetPools, is left where it is.
void MapGenerator::DoCollect(MapItemBase* mapItemBase) {
    if (mapItemBase != nullptr && mapItemBase->DoPoolCollectThis) {
        mapItemBase->DoPoolCollectThis();
    }
}

MapItemBase* MapGenerator::DoAddItem(const RuntimeDataPtr& mapItemRuntimeData) {
    return AddItem(mapItemRuntimeData, "DoAddItem");
}

// Shared by DoGenMap and DoAddItem; caller only labels the log lines. The item is provided,
// initialised and linked to its record before its cells are checked, and enters the lists and the
// matrix only after that check. Null means that nothing was placed.
MapItemBase* MapGenerator::AddItem(const RuntimeDataPtr& record, const char* caller) {
    const std::string prefix = std::string("[MapGenerator] ") + caller;
    if (!record) {
        Platform::Log::Error(prefix + " | no record");
        return nullptr;
    }
    if (!_advancedMatrixItemData || !_mapItemConfigDatabase) {
        Platform::Log::Error(prefix + " | no board yet | mapID: " + std::to_string(record->curMapItemID()));
        return nullptr;
    }
    const MapItemConfigRuntimeData* config = _mapItemConfigDatabase->GetMapItemConfig(record->curMapItemID());
    if (config == nullptr) {
        return nullptr;
    }
    // DoProvive would return null for a missing pool too, but without a message, so the case is
    // logged here.
    if (GetPool(config->mapItemID()) == nullptr) {
        Platform::Log::Error(prefix + " | NO POOL | mapID: " + std::to_string(config->mapItemID()));
        return nullptr;
    }
    // A layer without a container falls back to the common active node. A negative layer would
    // turn into a huge size_t and take the same path.
    const auto layer = static_cast<size_t>(config->mapLayer());
    Platform::GameObject* container =
        layer < _itemActivedByLayer.size() ? _itemActivedByLayer[layer].Get() : _itemActivedTF.Get();
    MapItemBase* item = DoProvive(config->mapItemID(), container);
    if (item == nullptr) {
        return nullptr;
    }
    item->GetGameObject().SetActive(true);
    item->DoInit(record);
    record->SetMapItemBase(item);

    // An item reaching outside the grid could not be found by the rules: it is not placed.
    for (const MapItemBase* cell : item->relatedMapItems()) {
        // All cells are checked, not just the item's own position, because a long item can start
        // inside the grid and end outside it.
        if (_advancedMatrixItemData->IsOutOfSize(cell->curMatrixPosition())) {
            Platform::Log::Error(prefix + " | MAP ERROR | " + ItemText(*item) + ": its cell " +
                                 cell->curMatrixPosition().ToString() + " is outside the " +
                                 _advancedMatrixItemData->Size().ToString() + " grid; the item is left out");
            // Undoes the link made above before the item goes back, so the record does not point
            // at a pooled object.
            record->SetMapItemBase(nullptr);
            DoCollect(item);
            return nullptr;
        }
    }

    _mapItemByTypeDict[item->itemType()].emplace_back(item);
    WriteCells(*item, caller);

    // These tests are separate, not else-branches, so an item joins every list its class fits.
    if (auto* animal = dynamic_cast<MapItem_Animal*>(item)) {
        _mapItem_Animals.emplace_back(animal);
    }
    if (auto* gate = dynamic_cast<MapItem_Construction_Gate*>(item)) {
        _mapItem_Gates.emplace_back(gate);
        gate->SetGateOpen(true);
    }
    if (auto* food = dynamic_cast<MapItem_Obstacle_Animal*>(item)) {
        _mapItem_Obstacle_Animals.emplace_back(food);
    }
    if (dynamic_cast<MapItem_Attachable_Base*>(item) != nullptr) {
        const AdvancedMatrixVector cell = item->curMatrixPosition();
        const AdvancedMatrixVector below(cell.x(), cell.y(),
                                         _mapItemConfigDatabase->GetMapItemTypeLayer(MapItemType::Construction));
        // The gate is looked up in the matrix at the lock's x and y on the Construction layer. It
        // must therefore be added before its lock: a lock that comes first finds no gate and
        // closes nothing.
        auto* gate = dynamic_cast<MapItem_Construction_Gate*>(_advancedMatrixItemData->GetItem(below).Get());
        auto* lock = dynamic_cast<MapItem_Attachable_Lock*>(item);
        if (lock != nullptr && gate != nullptr) {
            gate->SetAttachableLock(lock);
            gate->SetGateOpen(false);
        }
    }
    if (auto* key = dynamic_cast<MapItem_Attachable_Key*>(item)) {
        _mapItem_Attachables_Keys.emplace_back(key);
    }
    if (auto* ufo = dynamic_cast<MapItem_Booster_UFO*>(item)) {
        _mapItem_Booster_UFOs.emplace_back(ufo);
    }
    return item;
}

// Turns what a matrix cell holds into the whole item: a body cell gives its animal, while anything
// else, or a body cell with no animal, stands for itself.
MapItemBase* MapGenerator::OwnerOf(MapItemBase* cellObject) {
    if (auto* sub = dynamic_cast<MapItem_Animal_Sub*>(cellObject)) {
        if (MapItem_Animal* animal = sub->linkedAnimal()) {
            return animal;
        }
    }
    return cellObject;
}

// Works in passes: gather the other items in the target cells, take them off the board, then write
// this item. Gathering comes first because writing would overwrite the matrix's only trace of an
// occupant.
void MapGenerator::WriteCells(MapItemBase& item, const char* caller) {
    const std::vector<MapItemBase*> related = item.relatedMapItems();
    std::vector<MapItemBase*> covered;
    for (MapItemBase* cell : related) {
        MapItemBase* occupant = _advancedMatrixItemData->GetItem(cell->curMatrixPosition()).Get();
        if (occupant == nullptr || std::find(related.begin(), related.end(), occupant) != related.end()) {
            continue;
        }
        MapItemBase* owner = OwnerOf(occupant);
        // Owners are gathered, not cells, so an animal covered in three cells is logged and
        // removed once.
        if (std::find(covered.begin(), covered.end(), owner) == covered.end()) {
            covered.push_back(owner);
            Platform::Log::Error(std::string("[MapGenerator] ") + caller + " | MAP ERROR | cell " +
                                 cell->curMatrixPosition().ToString() + ": " + ItemText(item) + " covers " +
                                 ItemText(*owner) + "; the later item stays, the other is taken off the board");
        }
    }
    // The covered items leave the board whole, so no list keeps an item the matrix lost.
    for (MapItemBase* owner : covered) {
        LeaveLists(*owner);
        ClearCells(*owner);
        // The record is unlinked only while it still points at this owner; a link to another item
        // stays.
        if (const RuntimeDataPtr& ownerRecord = owner->mapItemRuntimeData();
            ownerRecord && ownerRecord->curMapItemBase() == owner) {
            ownerRecord->SetMapItemBase(nullptr);
        }
        // Collecting comes last because the steps above still read the owner's type, cells and
        // record.
        DoCollect(owner);
    }
    for (MapItemBase* cell : related) {
        _advancedMatrixItemData->SetItem(cell->curMatrixPosition(), Platform::Ref<MapItemBase>(cell));
    }
}

void MapGenerator::ClearCells(const MapItemBase& item) {
    if (!_advancedMatrixItemData) {
        return;
    }
    // Only cells that still hold one of the item's own objects: after a turn the body cells have
    // swapped places, and a cell another item has taken since is not this item's to empty.
    const std::vector<MapItemBase*> related = item.relatedMapItems();
    for (const MapItemBase* cell : related) {
        const AdvancedMatrixVector position = cell->curMatrixPosition();
        MapItemBase* occupant = _advancedMatrixItemData->GetItem(position).Get();
        if (occupant != nullptr && std::find(related.begin(), related.end(), occupant) != related.end()) {
            _advancedMatrixItemData->RemoveItemAt(position);
        }
    }
}

// Mirrors the lists AddItem fills. A list added there needs its Erase here, or it would keep items
// that have gone back to their pool.
void MapGenerator::LeaveLists(MapItemBase& item) {
    if (auto found = _mapItemByTypeDict.find(item.itemType()); found != _mapItemByTypeDict.end()) {
        Erase(found->second, &item);
    }
    Erase(_mapItem_Animals, &item);
    Erase(_mapItem_Obstacle_Animals, &item);
    Erase(_mapItem_Gates, &item);
    Erase(_mapItem_Attachables_Keys, &item);
    Erase(_mapItem_Booster_UFOs, &item);
}

Platform::Task<void> MapGenerator::DoMove(MapItemBase* mapItemBase, AdvancedMatrixVector tarPos,
                                          std::function<void()> onDone) {
    // Ending here does not call onDone.
    if (mapItemBase == nullptr || !_advancedMatrixItemData) {
        Platform::Log::Error("[MapGenerator] DoMove | no item or no board");
        co_return;
    }
    // ClearCells reads the positions the item holds now, so it must run before the move changes
    // them. WriteCells then reads the new ones before the move is awaited, which needs the item's
    // DoMove to set them before its first wait. The matrix thus shows the target while the item is
    // still travelling.
    ClearCells(*mapItemBase);
    Platform::Task<void> move = mapItemBase->DoMove(
        tarPos, Platform::Vector3(static_cast<float>(tarPos.x()), 0.0f, static_cast<float>(tarPos.y())), false);
    WriteCells(*mapItemBase, "DoMove");
    // Nothing of the generator is touched after this wait: it may be gone by then.
    co_await move;
    if (onDone) {
        onDone();
    }
}

// The record is taken by value, so it stays alive across the wait below.
Platform::Task<void> MapGenerator::DoRemoveItem(RuntimeDataPtr mapItemRuntimeData) {
    MapItemBase* raw = mapItemRuntimeData ? mapItemRuntimeData->curMapItemBase() : nullptr;
    // While food is being eaten its record still points at it, so a second call gets this far and
    // is turned away by _pendingRemovals.
    if (raw == nullptr || Contains(_pendingRemovals, raw)) {
        co_return;
    }
    const Platform::Ref<MapItemBase> item(raw);
    LeaveLists(*raw);
    ClearCells(*raw);

    if (auto* food = dynamic_cast<MapItem_Obstacle_Animal*>(raw); food != nullptr && food->isAnimEating()) {
        // The food stays visible while it is eaten, already off the board for the rules.
        _pendingRemovals.push_back(item);
        const Platform::Ref<MapItem_Obstacle_Animal> eating(food);
        // The wait belongs to the board: a new DoGenMap cancels it and collects the items itself.
        Platform::CancellationToken token = _boardCTS ? _boardCTS->Token() : Platform::CancellationToken::FromObject(*this);
        while (eating && eating->isAnimEating()) {
            co_await Platform::Tasks::EndOfFrame(token);
        }
        // Only the address in raw is compared, so this holds even if the food was destroyed while
        // waiting.
        Erase(_pendingRemovals, raw);
    }

    // An undo may have put an equal item back for the record meanwhile: that link stays.
    if (mapItemRuntimeData->curMapItemBase() == item.Get()) {
        mapItemRuntimeData->SetMapItemBase(nullptr);
    }
    // The item may have been destroyed or returned to its pool during the wait; testing for
    // Provided avoids collecting it twice.
    if (MapItemBase* live = item.Get(); live != nullptr && live->poolingState() == ItemPoolState::Provided) {
        DoCollect(live);
    }
}

void MapGenerator::DoGenGround(AdvancedMatrixVector mapSize) {
    if (_advancedMatrixGroundData && _advancedMatrixGroundData->SizeX() == mapSize.x() &&
        _advancedMatrixGroundData->SizeY() == mapSize.y()) {
        return;
    }
    constexpr std::int32_t groundID = 999;
    // Old tiles go back before the loop asks for new ones, so the pool can hand the same tiles out
    // again.
    DoCollectAll(groundID);
    _advancedMatrixGroundData = std::make_unique<GroundMatrix>(true);
    _advancedMatrixGroundData->InitEmpty({mapSize.x(), mapSize.y(), 1});
    for (int y = 0; y < mapSize.y(); ++y) {
        for (int x = 0; x < mapSize.x(); ++x) {
            // Uses the same mapping as DoGenMap, so tile (2, 3) lies at (2, 0, 3), under the item
            // of that cell.
            auto record = std::make_shared<MapItemRuntimeData>(
                groundID, Tovrik::AdvancedMatrix::AdvancedMatrixDirection::None, AdvancedMatrixVector(x, y, 0),
                Platform::Vector3(static_cast<float>(x), 0.0f, static_cast<float>(y)));
            // Tiles do not pass through AddItem: they have their own matrix and container, and
            // enter neither the item matrix nor the lists by kind.
            auto* ground = dynamic_cast<MapItem_Ground*>(DoProvive(groundID, _itemGroundActivedTF.Get()));
            if (ground == nullptr) {
                Platform::Log::Error("[MapGenerator] DoGenGround | no ground tile for mapID: 999");
                return;
            }
            ground->DoInit(record);
            ground->GetGameObject().SetActive(true);
            _advancedMatrixGroundData->SetItem({x, y, 0}, Platform::Ref<MapItem_Ground>(ground));
        }
    }
}

} // namespace Pennfold::Gameplay
