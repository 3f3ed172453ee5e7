/*
 * Drives the board generator through a fixture and reads the result from places that have to
 * agree: the cell matrix, the per-type lists and the object pools. A build turns (x, y, map layer,
 * id) entries into pooled items, and an item's catalogue layer, not its map layer, gives its
 * matrix z. Adding, moving and removing change the matrix and lists inside the call, while
 * walking, eating and the return to the pool can end later, so tests look right after a call and
 * again after advancing time. Several tests interrupt a pending removal with a re-add, a new build
 * or the generator's destruction.
 */
#include <cmath>

#include "gameplay/items/MapItem_Attachable_Lock.h"
#include "gameplay/templates/MapItemTemplateSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "tests/gameplay/generator/MapGeneratorTestSupport.h"

using namespace GeneratorTest;
namespace Ids = MapItemTemplateSettings::Ids;
using D = AdvancedMatrixDirection;
using Kind = MapItem_Animal::AnimalType;
using Tovrik::Pooling::ItemPoolState;

namespace {

::testing::AssertionResult Near(Platform::Vector3 actual, Platform::Vector3 expected) {
    // The axes are compared one by one with a tolerance of 1e-4, since positions are floats that
    // went through arithmetic. A NaN makes its comparison false, so it ends in the failure below.
    if (std::fabs(actual.x - expected.x) < 1e-4f && std::fabs(actual.y - expected.y) < 1e-4f &&
        std::fabs(actual.z - expected.z) < 1e-4f) {
        return ::testing::AssertionSuccess();
    }
    // Returning an AssertionResult lets EXPECT_TRUE print both vectors, where a plain bool would
    // report just false.
    return ::testing::AssertionFailure() << "(" << actual.x << "," << actual.y << "," << actual.z << ") != ("
                                         << expected.x << "," << expected.y << "," << expected.z << ")";
}

// The five keys are spread over three map layers, but their catalogue layer is 2, so they share
// matrix layer 2. The keys list keeps the order in which the build met them, which is how the walk
// can be read afterwards.
TEST_F(MapGeneratorTest, WalksLayersThenRowsThenColumnsAndPlacesOnTheCatalogueLayer) {
    // Row-major order puts 61 before 62, a column walk would not; 63 on map layer 1 comes after
    // both, a walk with the layer innermost would not.
    Build(MapOf(3, 2, 3,
                {{2, 0, 0, Ids::KeyFirst}, {0, 1, 0, Ids::KeyFirst + 1}, {1, 0, 1, Ids::KeyFirst + 2},
                 {0, 0, 2, Ids::KeyFirst + 3}, {1, 1, 2, Ids::KeyFirst + 4}}));

    const auto& keys = generator->mapItem_Attachables_Keys();
    // The loop below indexes the expected table by the list's size, so a wrong count has to end
    // the test here.
    ASSERT_EQ(keys.size(), 5u);
    const std::vector<std::tuple<int, AdvancedMatrixVector>> expected{
        {Ids::KeyFirst, {2, 0, 2}},     {Ids::KeyFirst + 1, {0, 1, 2}}, {Ids::KeyFirst + 2, {1, 0, 2}},
        {Ids::KeyFirst + 3, {0, 0, 2}}, {Ids::KeyFirst + 4, {1, 1, 2}},
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& [id, cell] = expected[i];
        MapItem_Attachable_Key* key = keys[i].Get();
        EXPECT_EQ(key->curMapItemID(), id) << i;
        EXPECT_EQ(key->curMatrixPosition(), cell) << i;
        EXPECT_EQ(At(cell.x(), cell.y(), cell.z()), key) << i;
        // The column becomes local x and the row becomes local z, so the key in cell (0,1,2)
        // stands at (0, 0, 1). The layer adds nothing to the height.
        EXPECT_TRUE(Near(key->curLocalPosition(), {static_cast<float>(cell.x()), 0.0f, static_cast<float>(cell.y())}));
        // The parent is the container of the catalogue layer, so a key from map layer 0 and one
        // from map layer 2 hang under the same object.
        EXPECT_EQ(key->GetGameObject().Parent(), generator->itemActivedByLayer()[2].Get());
        EXPECT_TRUE(key->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(generator->advancedMatrixItemData()->Size(), AdvancedMatrixVector(3, 2, 3));
    // The root moves left by half the distance between the first and the last column: (3 - 1) / 2
    // = 1.
    EXPECT_TRUE(Near(generator->GetTransform().LocalPosition(), {-1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(BoardAgrees(*generator));
}

// The shift is (width - 1) / 2 in floating point: 5 columns give 2 and 4 columns give 1.5, where
// integer division would lose the half. Building the smaller map second shows what becomes of
// containers it does not need.
TEST_F(MapGeneratorTest, CentresTheColumnsAndReusesLayerContainers) {
    Build(MapOf(5, 1, 2, {}));
    EXPECT_TRUE(Near(generator->GetTransform().LocalPosition(), {-2.0f, 0.0f, 0.0f}));
    // A map with two layers leaves three containers, named from Layer-0 upwards by their index.
    ASSERT_EQ(generator->itemActivedByLayer().size(), 3u);
    Platform::GameObject* third = generator->itemActivedByLayer()[2].Get();
    EXPECT_EQ(third->Name(), "Layer-2");
    EXPECT_EQ(third->Parent(), items);

    Build(MapOf(4, 1, 1, {}));
    EXPECT_TRUE(Near(generator->GetTransform().LocalPosition(), {-1.5f, 0.0f, 0.0f}));
    // The one-layer map uses two containers. The third stays in the list as the same object and is
    // switched off instead of being destroyed.
    ASSERT_EQ(generator->itemActivedByLayer().size(), 3u);
    EXPECT_TRUE(generator->itemActivedByLayer()[0]->ActiveSelf());
    EXPECT_TRUE(generator->itemActivedByLayer()[1]->ActiveSelf());
    EXPECT_EQ(generator->itemActivedByLayer()[2].Get(), third);
    EXPECT_FALSE(third->ActiveSelf());
}

// Describes one gate with an optional second item on the same cell. The two sit on different map
// layers because a map layer holds one id per cell, and those layers decide which item the walk
// meets first.
struct LockCase {
    const char* name;
    int gateMapLayer;
    int lockMapLayer; // -1: no lock
    int attachable;   // the id on the gate's cell
    bool attached;
};

class LockAttachmentTest : public MapGeneratorTest, public ::testing::WithParamInterface<LockCase> {};

// Attachment is checked through the gate's link to the lock and through its open and locked flags,
// which must change together. Without a link the gate stays open, even in the case where the map
// puts a lock on the same cell.
TEST_P(LockAttachmentTest, ALockAttachesOnlyToAGatePlacedBeforeIt) {
    const LockCase& c = GetParam();
    std::vector<Placed> placed{{1, 0, c.gateMapLayer, Ids::GateFirst}};
    if (c.lockMapLayer >= 0) {
        placed.push_back({1, 0, c.lockMapLayer, c.attachable});
    }
    Build(MapOf(3, 1, 3, placed));
    ASSERT_EQ(generator->mapItem_Gates().size(), 1u);
    MapItem_Construction_Gate* gate = generator->mapItem_Gates()[0].Get();
    // Keys and locks have catalogue layer 2 and gates have layer 1, so the second item is looked
    // up at z = 2 whatever map layer it came from. The cast gives null for a key or an empty cell.
    auto* onCell = At(1, 0, 2);
    auto* lock = dynamic_cast<MapItem_Attachable_Lock*>(onCell);
    if (c.attached) {
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(gate->attachable_Lock(), lock);
        EXPECT_FALSE(gate->isOpen());
        EXPECT_TRUE(gate->isLocked());
        EXPECT_TRUE(lock->isLock());
    } else {
        EXPECT_EQ(gate->attachable_Lock(), nullptr);
        EXPECT_TRUE(gate->isOpen());
        EXPECT_FALSE(gate->isLocked());
    }
    EXPECT_TRUE(BoardAgrees(*generator));
}

// In LockBeforeGate the lock is on map layer 0 and the gate on 1, so there is no gate yet when the
// lock is placed. KeyOnGateIsNotAttached keeps the working order and changes the item's type,
// which shows that order alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Walk, LockAttachmentTest,
    ::testing::Values(LockCase{"LockAfterGate", 0, 1, Ids::LockFirst + 1, true},
                      LockCase{"LockBeforeGate", 1, 0, Ids::LockFirst + 1, false},
                      LockCase{"GateAlone", 0, -1, 0, false},
                      LockCase{"KeyOnGateIsNotAttached", 0, 1, Ids::KeyFirst + 1, false}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// One board goes through all the steps, and later checks depend on earlier ones: the cells tested
// for being empty at the end are those the animal reached with its second move.
TEST_F(MapGeneratorTest, AddMoveAndRemoveKeepTheListsAndTheMatrix) {
    // A cow of length 2 facing right has its body to the left of its head, so a head on (1,0) also
    // fills (0,0).
    const int cow = AnimalId(Kind::DairyCow, D::LeftToRight, 2);
    Build(MapOf(4, 4, 3,
                {{1, 0, 0, cow}, {3, 0, 0, Ids::BoosterUfo}, {0, 3, 0, Ids::FoodGrass}, {3, 3, 1, Ids::GateFirst + 2},
                 {2, 2, 2, Ids::KeyFirst}}));
    ASSERT_EQ(generator->mapItem_Animals().size(), 1u);
    ASSERT_EQ(generator->mapItem_Obstacle_Animals().size(), 1u);
    ASSERT_EQ(generator->mapItem_Gates().size(), 1u);
    ASSERT_EQ(generator->mapItem_Attachables_Keys().size(), 1u);
    ASSERT_EQ(generator->mapItem_Booster_UFOs().size(), 1u);
    MapItem_Animal* animal = generator->mapItem_Animals()[0].Get();
    // Parts are indexed from the head, so body[0] is on the cell the map names. Keeping the
    // pointers lets the move checks show that the same parts are shifted and not replaced.
    const std::vector<MapItem_Animal_Sub*> body = animal->animalSubs();
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(At(1, 0, 0), body[0]);
    EXPECT_EQ(At(0, 0, 0), body[1]);
    EXPECT_TRUE(BoardAgrees(*generator));

    // Add: the new food joins the end of its list and fills its cell.
    auto bagRecord = RecordFor(Ids::FoodBag, 2, 1);
    MapItemBase* bag = generator->DoAddItem(bagRecord);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bagRecord->curMapItemBase(), bag);
    EXPECT_EQ(generator->mapItem_Obstacle_Animals().back().Get(), bag);
    EXPECT_EQ(At(2, 1, 0), bag);
    EXPECT_TRUE(BoardAgrees(*generator));

    // Move: the matrix shows the target at once; the callback waits for the walk.
    int done = 0;
    Platform::Task<void> move = generator->DoMove(animal, {2, 0, 0}, [&done] { ++done; });
    // The head goes from column 1 to 2, the second part follows from 0 to 1, and column 0 becomes
    // free. No time has passed yet, so the matrix runs ahead of the visible position while the
    // animal walks.
    EXPECT_EQ(At(2, 0, 0), body[0]);
    EXPECT_EQ(At(1, 0, 0), body[1]);
    EXPECT_EQ(At(0, 0, 0), nullptr);
    EXPECT_TRUE(BoardAgrees(*generator));
    EXPECT_FALSE(move.IsCompleted());
    EXPECT_EQ(done, 0);
    // The extra 0.2 seconds keeps the check clear of the exact moment the walk ends.
    Advance(animal->moveDuration() + 0.2);
    EXPECT_TRUE(move.IsSucceeded());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Near(animal->GetTransform().LocalPosition(), {2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(generator->mapItem_Animals().size(), 1u);

    // Turning round and moving back clears the swapped body cells.
    animal->DoRotate180();
    // After the turn the body trails to the right, so a head on column 0 puts the second part on 1
    // and must leave 2 empty.
    Platform::Task<void> back = generator->DoMove(animal, {0, 0, 0});
    EXPECT_EQ(At(0, 0, 0), body[0]);
    EXPECT_EQ(At(1, 0, 0), body[1]);
    EXPECT_EQ(At(2, 0, 0), nullptr);
    EXPECT_TRUE(BoardAgrees(*generator));
    Advance(animal->moveDuration() + 0.2);
    EXPECT_TRUE(back.IsSucceeded());

    // Remove: the key leaves its list, its cell and its pool at once; the record keeps its data.
    MapItem_Attachable_Key* key = generator->mapItem_Attachables_Keys()[0].Get();
    auto keyRecord = key->mapItemRuntimeData();
    // Read before the removal so that the check is a difference of one, whatever else is on the
    // board.
    const int inUse = InUse();
    Platform::Task<void> removed = generator->DoRemoveItem(keyRecord);
    EXPECT_TRUE(removed.IsSucceeded());
    EXPECT_TRUE(generator->mapItem_Attachables_Keys().empty());
    EXPECT_EQ(At(2, 2, 2), nullptr);
    EXPECT_EQ(keyRecord->curMapItemBase(), nullptr);
    EXPECT_EQ(key->poolingState(), ItemPoolState::Collected);
    EXPECT_EQ(InUse(), inUse - 1);
    EXPECT_EQ(keyRecord->curMapItemID(), Ids::KeyFirst);
    EXPECT_EQ(keyRecord->matrixPosition(), AdvancedMatrixVector(2, 2, 2));
    EXPECT_TRUE(BoardAgrees(*generator));

    // Removing with a record whose item is gone does nothing; adding it again puts a key back.
    {
        Platform::LogCapture log;
        EXPECT_TRUE(generator->DoRemoveItem(keyRecord).IsSucceeded());
        EXPECT_TRUE(log.Lines().empty());
    }
    // Removal cleared the record's link to its item but kept the id and the matrix position, so
    // the same record can bring a key back to cell (2,2,2).
    MapItemBase* again = generator->DoAddItem(keyRecord);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(At(2, 2, 2), again);
    EXPECT_EQ(generator->mapItem_Attachables_Keys().size(), 1u);

    // Removing the animal, the gate and the UFO empties their lists and cells.
    generator->DoRemoveItem(animal->mapItemRuntimeData()).Forget();
    generator->DoRemoveItem(generator->mapItem_Gates()[0]->mapItemRuntimeData()).Forget();
    generator->DoRemoveItem(generator->mapItem_Booster_UFOs()[0]->mapItemRuntimeData()).Forget();
    EXPECT_TRUE(generator->mapItem_Animals().empty());
    EXPECT_TRUE(generator->mapItem_Gates().empty());
    EXPECT_TRUE(generator->mapItem_Booster_UFOs().empty());
    EXPECT_EQ(At(0, 0, 0), nullptr);
    EXPECT_EQ(At(1, 0, 0), nullptr);
    EXPECT_EQ(At(3, 3, 1), nullptr);
    EXPECT_TRUE(BoardAgrees(*generator));
}

TEST_F(MapGeneratorTest, FoodStillEatingLeavesItsCellAtOnceAndItsPoolAfterEating) {
    Build(MapOf(2, 2, 1, {{1, 1, 0, Ids::FoodGrass}}));
    MapItem_Obstacle_Animal* food = generator->mapItem_Obstacle_Animals()[0].Get();
    auto record = food->mapItemRuntimeData();
    // The animation has to be running before the removal starts, since it is what makes
    // DoRemoveItem wait. The key in the test above had nothing to wait for, and its removal
    // finished inside the call.
    food->DoAnim_BeingEating(0.5f);

    Platform::Task<void> removal = generator->DoRemoveItem(record);
    EXPECT_FALSE(removal.IsCompleted());
    EXPECT_EQ(At(1, 1, 0), nullptr);
    EXPECT_TRUE(generator->mapItem_Obstacle_Animals().empty());
    EXPECT_TRUE(BoardAgrees(*generator));
    // Until the animation ends the food still counts as handed out and stays active, although the
    // board has already let go of it.
    EXPECT_EQ(food->poolingState(), ItemPoolState::Provided);
    EXPECT_TRUE(food->GetGameObject().ActiveSelf());
    // A second removal of the same record while the first waits changes nothing.
    EXPECT_TRUE(generator->DoRemoveItem(record).IsSucceeded());

    // 0.3 seconds is inside the 0.5 second animation; the 0.4 seconds further down bring the total
    // to 0.7, past its end.
    Advance(0.3);
    EXPECT_FALSE(removal.IsCompleted());
    EXPECT_EQ(food->poolingState(), ItemPoolState::Provided);

    // The capture begins before the wait ends, so a message about collecting the food twice, for
    // instance because of the repeated removal, would be seen.
    Platform::LogCapture log;
    Advance(0.4);
    EXPECT_TRUE(removal.IsSucceeded());
    EXPECT_EQ(food->poolingState(), ItemPoolState::Collected);
    EXPECT_FALSE(food->GetGameObject().ActiveSelf());
    EXPECT_EQ(record->curMapItemBase(), nullptr);
    EXPECT_EQ(generator->GetPool(Ids::FoodGrass)->inUsingItemsCount(), 0);
    EXPECT_FALSE(log.Contains("collected")) << "collected twice";
}

// The old food and its replacement share one record. When the old removal finishes, it must leave
// the record's link and the cell alone, because both belong to the new item by then.
TEST_F(MapGeneratorTest, UndoDuringEatingKeepsTheNewItemLinked) {
    Build(MapOf(2, 2, 1, {{1, 1, 0, Ids::FoodGrass}}));
    MapItem_Obstacle_Animal* food = generator->mapItem_Obstacle_Animals()[0].Get();
    auto record = food->mapItemRuntimeData();
    food->DoAnim_BeingEating(0.5f);
    Platform::Task<void> removal = generator->DoRemoveItem(record);

    MapItemBase* putBack = generator->DoAddItem(record);
    ASSERT_NE(putBack, nullptr);
    // The old food is still handed out while it is being eaten, so the same id has to be served by
    // a different object.
    EXPECT_NE(putBack, food);
    Advance(0.7);
    EXPECT_TRUE(removal.IsSucceeded());
    EXPECT_EQ(food->poolingState(), ItemPoolState::Collected);
    EXPECT_EQ(record->curMapItemBase(), putBack);
    EXPECT_EQ(At(1, 1, 0), putBack);
    EXPECT_TRUE(BoardAgrees(*generator));
}

// A rebuild collects the old items without waiting for animations. The pending removal has to end
// as cancelled, or its last step would collect an object that the new board is already using.
TEST_F(MapGeneratorTest, ANewBoardCollectsTheOldOneAndCancelsItsPendingRemovals) {
    Build(MapOf(2, 2, 1, {{1, 1, 0, Ids::FoodGrass}, {0, 0, 0, Ids::BoosterUfo}}));
    MapItem_Obstacle_Animal* food = generator->mapItem_Obstacle_Animals()[0].Get();
    MapItemBase* ufo = generator->mapItem_Booster_UFOs()[0].Get();
    food->DoAnim_BeingEating(0.5f);
    Platform::Task<void> removal = generator->DoRemoveItem(food->mapItemRuntimeData());

    Platform::LogCapture log;
    Build(MapOf(3, 1, 1, {{2, 0, 0, Ids::FoodGrass}}));
    EXPECT_TRUE(removal.IsCancelled());
    EXPECT_EQ(ufo->poolingState(), ItemPoolState::Collected);
    // Collected items are moved out of the layer containers and under the cache object.
    EXPECT_EQ(ufo->GetGameObject().Parent(), cache);
    ASSERT_EQ(generator->mapItem_Obstacle_Animals().size(), 1u);
    // The pool hands the collected food out again for the new board; the old removal must not
    // take it back.
    MapItem_Obstacle_Animal* reused = generator->mapItem_Obstacle_Animals()[0].Get();
    EXPECT_EQ(reused, food);
    // A total of one shows that the old food was back in the pool before the new board asked for
    // one, so no second object was made.
    EXPECT_EQ(generator->GetPool(Ids::FoodGrass)->allItemsCount(), 1);
    // One second is longer than the 0.5 second animation, so a removal that was still alive would
    // have acted by now.
    Advance(1.0);
    EXPECT_EQ(reused->poolingState(), ItemPoolState::Provided);
    EXPECT_TRUE(generator->mapItem_Booster_UFOs().empty());
    EXPECT_TRUE(BoardAgrees(*generator));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MapGeneratorTest, ASecondBuildInTheSameFrameCancelsTheFirstOnesWait) {
    // Neither build has seen a frame when the second one starts, so the first is still waiting and
    // can be cancelled. The bag's cell tells which map was built: (0,0,0) belongs to the first and
    // (1,0,0) to the second.
    Platform::Task<void> first = generator->DoGenMap(MapOf(2, 1, 1, {{0, 0, 0, Ids::FoodBag}}));
    Platform::Task<void> second = generator->DoGenMap(MapOf(2, 1, 1, {{1, 0, 0, Ids::FoodBag}}));
    Platform::FrameLoop::Step(0.02);
    EXPECT_TRUE(first.IsCancelled());
    EXPECT_TRUE(second.IsSucceeded());
    EXPECT_EQ(At(0, 0, 0), nullptr);
    EXPECT_NE(At(1, 0, 0), nullptr);
}

TEST_F(MapGeneratorTest, NoMapGivesAnEmptyBoard) {
    Build(MapOf(2, 2, 1, {{1, 1, 0, Ids::FoodGrass}}));
    Platform::LogCapture log;
    // Map data without content still clears the board: the grass of the first build leaves its
    // list and its pool count drops to zero, and the missing map is logged.
    Build(std::make_shared<const LevelMapData>());
    EXPECT_TRUE(log.Contains("[MapGenerator] DoGenMap | no map"));
    EXPECT_EQ(generator->advancedMatrixItemData()->Count(), 0);
    EXPECT_TRUE(generator->mapItem_Obstacle_Animals().empty());
    EXPECT_EQ(InUse(), 0);
}

TEST_F(MapGeneratorTest, AddItemRefusesUnknownIdsAndItemsLeavingTheGrid) {
    Build(MapOf(3, 3, 1, {}));
    Platform::LogCapture log;
    auto unknown = std::make_shared<MapItemRuntimeData>(12345, D::None, AdvancedMatrixVector(0, 0, 0), Platform::Vector3());
    EXPECT_EQ(generator->DoAddItem(unknown), nullptr);
    EXPECT_TRUE(log.Contains("[MapItemConfigDatabase] GetMapItemConfig | NOT FOUND | mapID: 12345"));

    // A cow facing down with its head on the top row has its body above the grid.
    auto outside = RecordFor(AnimalId(Kind::DairyCow, D::TopToBottom, 2), 1, 2);
    EXPECT_EQ(generator->DoAddItem(outside), nullptr);
    EXPECT_TRUE(log.Contains("is outside the (3,3,1) grid"));
    // A refusal must leave nothing behind: the record gets no item, the list stays empty and no
    // pooled item remains in use.
    EXPECT_EQ(outside->curMapItemBase(), nullptr);
    EXPECT_EQ(InUse(), 0);
    EXPECT_TRUE(generator->mapItem_Animals().empty());
    EXPECT_TRUE(BoardAgrees(*generator));
}

TEST_F(MapGeneratorTest, GroundIsRebuiltOnlyForANewSize) {
    // The third component does not count towards the number of tiles: 3 x 2 gives six although it
    // is 0.
    generator->DoGenGround({3, 2, 0});
    auto* tiles = generator->advancedMatrixGroundData();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->Count(), 6);
    MapItem_Ground* corner = tiles->GetItem(2, 1, 0).Get();
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->curMatrixPosition(), AdvancedMatrixVector(2, 1, 0));
    EXPECT_EQ(corner->GetGameObject().Parent(), ground);

    // A different third component with the same width and height is not a new size, so the very
    // same matrix object must remain.
    generator->DoGenGround({3, 2, 5});
    EXPECT_EQ(generator->advancedMatrixGroundData(), tiles);

    generator->DoGenGround({2, 2, 0});
    EXPECT_EQ(generator->advancedMatrixGroundData()->Count(), 4);
    // Four tiles are in use while the pool still holds six, so the smaller ground was made from
    // tiles that already existed and two are idle.
    EXPECT_EQ(generator->GetPool(Ids::Ground)->inUsingItemsCount(), 4);
    EXPECT_EQ(generator->GetPool(Ids::Ground)->allItemsCount(), 6);
}

} // namespace

namespace {

TEST_F(MapGeneratorTest, ItemsOutlivingTheGeneratorCannotReachItsPools) {
    Build(MapOf(2, 2, 1, {{1, 1, 0, Ids::FoodGrass}}));
    MapItem_Obstacle_Animal* food = generator->mapItem_Obstacle_Animals()[0].Get();
    food->DoAnim_BeingEating(0.5f);
    Platform::Task<void> removal = generator->DoRemoveItem(food->mapItemRuntimeData());

    Platform::Object::DestroyImmediate(generator);
    // The fixture's pointer is cleared because the object it named has just been destroyed.
    generator = nullptr;
    // Runs past the 0.5 second animation, so that a wait which survived the generator would get
    // its chance to act.
    Advance(1.0);
    EXPECT_TRUE(removal.IsCancelled());
    ASSERT_NE(Platform::Ref<MapItem_Obstacle_Animal>(food), nullptr);
    // DoPoolCollectThis is the item's way back to its pool. It has to be empty now, since calling
    // it would lead into pools whose generator is gone.
    EXPECT_FALSE(static_cast<bool>(food->DoPoolCollectThis));
}

} // namespace
