/*
 * Shared ground for the map generator tests: it sets up an initialised generator on the real
 * content, makes small maps and item records from bare ids, and checks the finished board for
 * contradictions. A test usually passes the result of MapOf to Build, changes the board through
 * the generator and then asks BoardAgrees whether matrix, type map and typed lists still match.
 * Generator work runs as tasks, so the fixture steps one frame after starting it and expects it to
 * be done by then.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/generator/MapGenerator.h"
#include "gameplay/generator/MapItemConfigDatabase.h"
#include "gameplay/level/LevelHelper.h"
#include "gameplay/level/LevelMapData.h"
#include "gameplay/templates/MapItemTemplates.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/io/ContentFolder.h"
#include "tests/gameplay/GameplayTestSupport.h"

namespace GeneratorTest {

using namespace Pennfold::Gameplay;
namespace ModuleLevel = Pennfold::ModuleLevel;
using GameplayTest::AdvancedMatrixDirection;
using GameplayTest::AdvancedMatrixVector;

// One map id at a board cell (x from the left, y from the bottom) of a map layer.
struct Placed {
    int x;
    int y;
    int layer;
    int id;
};

// Each entry has to lie inside the grid: with 5 columns and 5 rows the far corner is x 4, y 4. Two
// entries for one cell do not add up; the later id replaces the earlier one.
inline std::shared_ptr<const LevelMapData> MapOf(int columns, int rows, int layers, const std::vector<Placed>& ids) {
    IntArray3D grid(columns, rows, layers);
    for (const Placed& placed : ids) {
        grid(placed.x, placed.y, placed.layer) = placed.id;
    }
    return std::make_shared<const LevelMapData>(std::move(grid));
}

// The facing is part of the id, so the same animal facing another way is another catalogue entry.
// The length counts body cells, from 1 to 4.
inline int AnimalId(MapItem_Animal::AnimalType kind, AdvancedMatrixDirection facing, int length) {
    return MapItemTemplates::AnimalId(kind, facing, length);
}

// A generator on the shipped catalogue, initialised, in a clean world.
class MapGeneratorTest : public GameplayTest::BoardItemTest {
protected:
    // The order matters: the content root and the templates are in place before the database
    // loads, and the generator has its database and nodes before DoInit. A failed ASSERT in here
    // makes GoogleTest skip the test body but still run TearDown.
    void SetUp() override {
        BoardItemTest::SetUp();
        Platform::ContentFolder::SetRoot(std::string(PENNFOLD_SOURCE_DIR) + "/content");
        MapItemTemplates::RegisterAll();
        auto loaded = MapItemConfigDatabase::Load();
        ASSERT_TRUE(loaded.ok) << loaded.message;
        database = loaded.value;

        root = Platform::GameObject::Create("Gameplay");
        Platform::GameObject* board = Platform::GameObject::Create("MapGenerator", root);
        cache = Platform::GameObject::Create("Cache", root);
        // Inactive, so that whatever is parked under it is not active in the scene, whatever its
        // own flag says.
        cache->SetActive(false);
        ground = Platform::GameObject::Create("Ground", board);
        items = Platform::GameObject::Create("Items", board);
        generator = board->AddComponent<MapGenerator>();
        generator->SetMapItemConfigDatabase(database);
        generator->SetNodes(cache, ground, items);
        Platform::Task<void> init = generator->DoInit();
        Platform::FrameLoop::Step(0.02);
        ASSERT_TRUE(init.IsSucceeded());
        ASSERT_TRUE(generator->isInitialized());
    }

    void TearDown() override {
        // The content check and the content root are static and outlive the fixture, and a test
        // may have changed the check itself. Both are cleared so that the next suite does not
        // inherit them.
        ModuleLevel::LevelHelper::SetMapContentCheck({});
        Platform::ContentFolder::SetRoot({});
        BoardItemTest::TearDown();
    }

    // May be called again on the same generator to replace the board with another map. The ASSERT
    // leaves this helper but not the calling test, which runs on after a failure.
    void Build(const std::shared_ptr<const LevelMapData>& map) {
        Platform::Task<void> build = generator->DoGenMap(map);
        Platform::FrameLoop::Step(0.02);
        ASSERT_TRUE(build.IsSucceeded());
    }

    MapItemBase* At(int x, int y, int z) const {
        // Null for an empty cell. Where an animal stands, the cell holds one of its related items,
        // so compare the result with relatedMapItems() rather than with the animal alone.
        return generator->advancedMatrixItemData()->GetItem(x, y, z).Get();
    }

    // The record a freshly placed item of the id at the cell would get from the board build.
    std::shared_ptr<MapItemRuntimeData> RecordFor(int id, int x, int y) const {
        // The id has to be in the catalogue, because layer and facing are both read from its
        // config. A record for cell (2, 3) gets the world position (2, 0, 3): the board's y runs
        // along the world's z.
        const MapItemConfigRuntimeData* config = database->FindMapItemConfig(id);
        EXPECT_NE(config, nullptr) << id;
        return std::make_shared<MapItemRuntimeData>(
            id, config->prefab()->mapItemDirectionDefault(), AdvancedMatrixVector(x, y, config->mapLayer()),
            Platform::Vector3(static_cast<float>(x), 0.0f, static_cast<float>(y)));
    }

    int InUse() const {
        int count = 0;
        // Every catalogue id has its own pool, so the total is a sum over all ids. An animal
        // counts once, however long it is. The total can exceed the number of listed items while
        // removed food is still being eaten, as it goes back to its pool only afterwards.
        for (const auto& [id, config] : database->mapItemPrefabByIDDict()) {
            count += generator->GetPool(id)->inUsingItemsCount();
        }
        return count;
    }

    std::shared_ptr<MapItemConfigDatabase> database;
    Platform::GameObject* root = nullptr;
    Platform::GameObject* cache = nullptr;
    Platform::GameObject* ground = nullptr;
    Platform::GameObject* items = nullptr;
    MapGenerator* generator = nullptr;
};

// The lists hold different item types, so both sides are compared as MapItemBase pointers. An
// entry whose item was destroyed yields null and matches no live item.
template <class T> bool Holds(const std::vector<Platform::Ref<T>>& list, const MapItemBase* item) {
    return std::any_of(list.begin(), list.end(),
                       [item](const Platform::Ref<T>& entry) { return static_cast<const MapItemBase*>(entry.Get()) == item; });
}

// The board's bookkeeping agrees with itself: every filled cell belongs to a listed item and shows
// that item's own cell; every listed item fills exactly its own cells; the typed lists are the
// type map filtered by kind. Failures name the cell or item.
inline ::testing::AssertionResult BoardAgrees(const MapGenerator& generator) {
    // Works from both ends. The first pass goes from the type map to the matrix and the typed
    // lists, the second compares totals, and the third goes from the matrix back. It stops at the
    // first disagreement, so later steps can rely on what earlier ones established.
    const MapGenerator::ItemMatrix* matrix = generator.advancedMatrixItemData();
    if (matrix == nullptr) {
        return ::testing::AssertionFailure() << "no matrix";
    }
    std::vector<const MapItemBase*> listed;
    for (const auto& [type, list] : generator.mapItemByTypeDict()) {
        for (const auto& entry : list) {
            const MapItemBase* item = entry.Get();
            // Comes first because every check after it dereferences the item.
            if (item == nullptr) {
                return ::testing::AssertionFailure() << "a destroyed item is listed";
            }
            if (item->itemType() != type) {
                return ::testing::AssertionFailure() << "item listed under the wrong type";
            }
            // A duplicate would be counted twice in the totals below and make them wrong for a
            // misleading reason.
            if (std::find(listed.begin(), listed.end(), item) != listed.end()) {
                return ::testing::AssertionFailure() << "item listed twice at " << item->curMatrixPosition().ToString();
            }
            listed.push_back(item);
            // The link has to hold in both directions: the item knows its record, and the record
            // points back to this very item, not to one that used it before.
            if (item->mapItemRuntimeData() == nullptr || item->mapItemRuntimeData()->curMapItemBase() != item) {
                return ::testing::AssertionFailure() << "record not linked at " << item->curMatrixPosition().ToString();
            }
            // An animal of length 4 has four related items, and each must be found in the matrix
            // at the position it reports for itself.
            for (const MapItemBase* cell : item->relatedMapItems()) {
                if (matrix->GetItem(cell->curMatrixPosition()).Get() != cell) {
                    return ::testing::AssertionFailure()
                           << "cell " << cell->curMatrixPosition().ToString() << " does not hold its item";
                }
            }
            // Comparing the two flags catches both errors at once: an item missing from the list
            // of its kind, and an item in the list of another kind.
            auto typed = [&](bool is, bool holds, const char* name) {
                return is == holds ? ::testing::AssertionSuccess()
                                   : ::testing::AssertionFailure() << name << " list disagrees at "
                                                                   << item->curMatrixPosition().ToString();
            };
            // dynamic_cast cannot remove const, and the casts below name non-const types. They
            // serve to ask for the type; nothing is written through the pointer.
            auto* self = const_cast<MapItemBase*>(item);
            for (auto result : {
                     typed(dynamic_cast<MapItem_Animal*>(self) != nullptr, Holds(generator.mapItem_Animals(), item), "animal"),
                     typed(dynamic_cast<MapItem_Obstacle_Animal*>(self) != nullptr,
                           Holds(generator.mapItem_Obstacle_Animals(), item), "food"),
                     typed(dynamic_cast<MapItem_Construction_Gate*>(self) != nullptr, Holds(generator.mapItem_Gates(), item),
                           "gate"),
                     typed(dynamic_cast<MapItem_Attachable_Key*>(self) != nullptr,
                           Holds(generator.mapItem_Attachables_Keys(), item), "key"),
                     typed(dynamic_cast<MapItem_Booster_UFO*>(self) != nullptr, Holds(generator.mapItem_Booster_UFOs(), item),
                           "UFO"),
                 }) {
                if (!result) {
                    return result;
                }
            }
        }
    }
    // The loop above showed that each listed item is in its proper list. If the totals match as
    // well, the typed lists have no room for an extra or repeated entry.
    const std::size_t typedCount = generator.mapItem_Animals().size() + generator.mapItem_Obstacle_Animals().size() +
                                   generator.mapItem_Gates().size() + generator.mapItem_Attachables_Keys().size() +
                                   generator.mapItem_Booster_UFOs().size();
    std::size_t expectedTyped = 0;
    int cells = 0;
    for (const MapItemBase* item : listed) {
        auto* self = const_cast<MapItemBase*>(item);
        // Adds one for an item of the five listed kinds and nothing for the rest, such as fences
        // and locks, which have no typed list compared here.
        expectedTyped += dynamic_cast<MapItem_Animal*>(self) || dynamic_cast<MapItem_Obstacle_Animal*>(self) ||
                                 dynamic_cast<MapItem_Construction_Gate*>(self) ||
                                 dynamic_cast<MapItem_Attachable_Key*>(self) || dynamic_cast<MapItem_Booster_UFO*>(self)
                             ? 1
                             : 0;
        cells += static_cast<int>(item->relatedMapItems().size());
    }
    if (typedCount != expectedTyped) {
        return ::testing::AssertionFailure() << "a typed list holds an item the type map lacks";
    }
    int filled = 0;
    for (int z = 0; z < matrix->SizeZ(); ++z) {
        for (int y = 0; y < matrix->SizeY(); ++y) {
            for (int x = 0; x < matrix->SizeX(); ++x) {
                MapItemBase* cell = matrix->GetItem(x, y, z).Get();
                if (cell == nullptr) {
                    continue;
                }
                ++filled;
                // Catches a cell that was not cleared after a move: it still holds the item, but
                // the item now reports its new position.
                if (!(cell->curMatrixPosition() == AdvancedMatrixVector(x, y, z))) {
                    return ::testing::AssertionFailure() << "cell (" << x << "," << y << "," << z << ") holds an item at "
                                                         << cell->curMatrixPosition().ToString();
                }
            }
        }
    }
    // An item removed from the type map but left in the matrix passes the position check, yet
    // makes filled one larger than cells. The matrix keeps its own count, which is compared too,
    // so a cell changed without updating that count also shows up here.
    if (filled != cells || matrix->Count() != cells) {
        return ::testing::AssertionFailure() << filled << " filled cells (count " << matrix->Count() << ") for " << cells
                                             << " item cells";
    }
    return ::testing::AssertionSuccess();
}

} // namespace GeneratorTest
