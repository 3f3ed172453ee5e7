#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/grid/AdvancedMatrix.h"
#include "foundation/pool/GameObjectPool.h"
#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/generator/MapItemConfigDatabase.h"
#include "gameplay/items/MapItemBase.h"
#include "gameplay/items/MapItemRuntimeData.h"
#include "gameplay/items/MapItem_Attachable_Key.h"
#include "gameplay/items/MapItem_Booster_UFO.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/items/MapItem_Ground.h"
#include "gameplay/items/MapItem_Obstacle_Animal.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"

class LevelMapData;

namespace Pennfold::Gameplay {

// Turns a decoded map into a board of pooled map items and keeps that board for the rules: the
// item matrix (cells hold handles, so a destroyed item reads as an empty cell), the items by type
// and the typed lists of animals, food, gates, keys and UFO boosters. Between builds the board
// changes only through DoAddItem, DoMove and DoRemoveItem, which keep the matrix, the type map and
// the lists in agreement.
class MapGenerator : public Platform::Component {
public:
    using AdvancedMatrixVector = Tovrik::AdvancedMatrix::AdvancedMatrixVector;
    using ItemMatrix = Tovrik::AdvancedMatrix::AdvancedMatrix<Platform::Ref<MapItemBase>>;
    using GroundMatrix = Tovrik::AdvancedMatrix::AdvancedMatrix<Platform::Ref<MapItem_Ground>>;
    using ItemPool = Tovrik::Pooling::GameObjectPool<MapItemBase>;
    using RuntimeDataPtr = std::shared_ptr<MapItemRuntimeData>;
    template <class T> using ItemList = std::vector<Platform::Ref<T>>;

    ~MapGenerator() override;

    // Scene wiring, set before DoInit: the catalogue and the three scene nodes (idle pooled items,
    // ground tiles, layer containers).
    void SetMapItemConfigDatabase(std::shared_ptr<MapItemConfigDatabase> database);
    void SetNodes(Platform::GameObject* itemCacheTF, Platform::GameObject* itemGroundActivedTF,
                  Platform::GameObject* itemActivedTF);

    // Once per gameplay scene: initialises the catalogue, installs its map check in the level
    // map decoder and makes one pool per map id; the task ends at the end of the frame.
    Platform::Task<void> DoInit();
    // Replaces the board with the map's items. A map whose grid is none gives an empty board.
    Platform::Task<void> DoGenMap(std::shared_ptr<const LevelMapData> levelMapData);
    // Places an item for the record and returns it; none (logged) for an id without a pool, before
    // the first build, or for an item whose cells would leave the grid. An item already on one of
    // its cells is a map error: it is logged and taken off the board, the new item stays.
    MapItemBase* DoAddItem(const RuntimeDataPtr& mapItemRuntimeData);
    // Moves an item (an animal: its head) to tarPos. The matrix shows the target cells at once;
    // the task ends when the item's own move has finished, after calling onDone.
    Platform::Task<void> DoMove(MapItemBase* mapItemBase, AdvancedMatrixVector tarPos,
                                std::function<void()> onDone = {});
    // Takes the record's item off the board at once; the item returns to its pool once a food's
    // eating animation has ended. Nothing happens when the record has no item.
    Platform::Task<void> DoRemoveItem(RuntimeDataPtr mapItemRuntimeData);

    // Ground tiles under the board (no caller in the game): rebuilt only when the size changes.
    void DoGenGround(AdvancedMatrixVector mapSize);
    // Returns one item to its pool (no caller in the game).
    void DoCollect(MapItemBase* mapItemBase);

    bool isInitialized() const { return _isInitialized; }
    const std::shared_ptr<MapItemConfigDatabase>& mapItemConfigDatabase() const { return _mapItemConfigDatabase; }
    // None before the first build.
    ItemMatrix* advancedMatrixItemData() const { return _advancedMatrixItemData.get(); }
    GroundMatrix* advancedMatrixGroundData() const { return _advancedMatrixGroundData.get(); }
    const std::map<MapItemType, ItemList<MapItemBase>>& mapItemByTypeDict() const { return _mapItemByTypeDict; }
    const ItemList<MapItem_Animal>& mapItem_Animals() const { return _mapItem_Animals; }
    const ItemList<MapItem_Obstacle_Animal>& mapItem_Obstacle_Animals() const { return _mapItem_Obstacle_Animals; }
    const ItemList<MapItem_Construction_Gate>& mapItem_Gates() const { return _mapItem_Gates; }
    const ItemList<MapItem_Attachable_Key>& mapItem_Attachables_Keys() const { return _mapItem_Attachables_Keys; }
    const ItemList<MapItem_Booster_UFO>& mapItem_Booster_UFOs() const { return _mapItem_Booster_UFOs; }
    const std::vector<Platform::Ref<Platform::GameObject>>& itemActivedByLayer() const { return _itemActivedByLayer; }
    // The pool of a map id, or none.
    ItemPool* GetPool(std::int32_t mapID) const;

    void OnDestroy() override;

private:
    void PrepareLayer(int layerCount);
    MapItemBase* DoProvive(std::int32_t mapID, Platform::GameObject* overrideTF = nullptr);
    void DoCollectAll(std::int32_t mapID);
    void DoCollectAll(const std::vector<std::int32_t>& excludes = {});
    MapItemBase* AddItem(const RuntimeDataPtr& mapItemRuntimeData, const char* caller);
    // Writes the item's cells into the matrix; another item found on one is logged and taken off.
    void WriteCells(MapItemBase& item, const char* caller);
    // Empties the cells that hold one of the item's own cell objects.
    void ClearCells(const MapItemBase& item);
    // Leaves the type map and the typed lists.
    void LeaveLists(MapItemBase& item);
    // The board item a matrix cell object belongs to (an animal for its body cells).
    static MapItemBase* OwnerOf(MapItemBase* cellObject);
    Platform::CancellationToken RestartFrameWait();
    void ForgetPools();

    std::shared_ptr<MapItemConfigDatabase> _mapItemConfigDatabase;
    Platform::Ref<Platform::GameObject> _itemCacheTF;
    Platform::Ref<Platform::GameObject> _itemGroundActivedTF;
    Platform::Ref<Platform::GameObject> _itemActivedTF;
    bool _isInitialized = false;
    std::map<std::int32_t, std::unique_ptr<ItemPool>> _poolItemsByMapIDDictionary;
    std::unique_ptr<GroundMatrix> _advancedMatrixGroundData;
    std::unique_ptr<ItemMatrix> _advancedMatrixItemData;
    std::map<MapItemType, ItemList<MapItemBase>> _mapItemByTypeDict;
    ItemList<MapItem_Animal> _mapItem_Animals;
    ItemList<MapItem_Obstacle_Animal> _mapItem_Obstacle_Animals;
    ItemList<MapItem_Construction_Gate> _mapItem_Gates;
    ItemList<MapItem_Attachable_Key> _mapItem_Attachables_Keys;
    ItemList<MapItem_Booster_UFO> _mapItem_Booster_UFOs;
    std::vector<Platform::Ref<Platform::GameObject>> _itemActivedByLayer;
    std::unique_ptr<Platform::CancellationTokenSource> _mapGeneratorCTS;
    // Cancelled by every build: removals still waiting for an eating animation belong to the old
    // board, whose items the build has already collected.
    std::unique_ptr<Platform::CancellationTokenSource> _boardCTS;
    // Items taken off the board whose return to the pool is still pending.
    ItemList<MapItemBase> _pendingRemovals;
    // Every item the pools made, so none keeps a way back into a pool that is gone.
    ItemList<MapItemBase> _createdItems;
};

} // namespace Pennfold::Gameplay
