/*
 * Takes items from a pool, places them, returns them and takes them again, checking that links,
 * locks and running animations from the first use do not survive into the second. ProvidePlaced
 * pairs Provide with Place, because an item gets its cell and record only when DoInit runs.
 * Returning an animal stops its random idles, returning a gate drops its lock, and returning food
 * ends its eating; the next placement sets the item up again. Each pool works from one template
 * item.
 */
#include "foundation/pool/GameObjectPool.h"
#include "gameplay/animals/AnimalAnimatorController.h"
#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/items/MapItemClickHandler.h"
#include "gameplay/items/MapItem_Attachable_Lock.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/items/MapItem_Obstacle_Animal.h"
#include "gameplay/templates/MapItemTemplateSettings.h"
#include "tests/gameplay/GameplayTestSupport.h"

using namespace Pennfold::Gameplay;
using namespace GameplayTest;
namespace Ids = MapItemTemplateSettings::Ids;
using D = AdvancedMatrixDirection;
using Tovrik::Pooling::GameObjectPool;
using Tovrik::Pooling::ItemPoolState;
using Tovrik::Pooling::PoolType;

namespace {

// Items taken from and returned to a pool of their template, as the board builder does.
class MapItemPoolTest : public BoardItemTest {
protected:
    void SetUp() override {
        BoardItemTest::SetUp();
        board = Platform::GameObject::Create("Board");
        cache = Platform::GameObject::Create("Cache");
        templates = Platform::GameObject::Create("Templates");
        // Templates hang under a parent that is switched off, so they take no part in the running
        // scene.
        templates->SetActive(false);
    }

    std::unique_ptr<GameObjectPool<MapItemBase>> PoolOf(int mapId) {
        MapItemBase* item = MapItemTemplates::Create(mapId, templates);
        return std::make_unique<GameObjectPool<MapItemBase>>(item, std::to_string(mapId), PoolType::Dynamic, 0, board,
                                                             cache);
    }

    template <class T> T* ProvidePlaced(GameObjectPool<MapItemBase>& pool, AdvancedMatrixVector cell) {
        MapItemBase* item = pool.Provide();
        EXPECT_NE(item, nullptr);
        Place(*item, cell);
        return dynamic_cast<T*>(item);
    }

    Platform::GameObject* board = nullptr;
    Platform::GameObject* cache = nullptr;
    Platform::GameObject* templates = nullptr;
};

TEST_F(MapItemPoolTest, ReusedAnimalIsRelinkedAndReportsTapsOnce) {
    auto pool = PoolOf(MapItemTemplates::AnimalId(MapItem_Animal::AnimalType::Pig, D::BottomToTop, 2));
    auto* animal = ProvidePlaced<MapItem_Animal>(*pool, {1, 1, 0});
    ASSERT_NE(animal, nullptr);
    AnimalAnimatorController* driver = animal->animalAnimatorController();
    EXPECT_TRUE(driver->isRandomAnimIdles());
    EXPECT_EQ(animal->poolingState(), ItemPoolState::Provided);

    ASSERT_TRUE(animal->DoPoolCollectThis());
    // A second return of an item already in the pool is accepted and still answers true.
    EXPECT_TRUE(animal->DoPoolCollectThis());
    EXPECT_FALSE(animal->GetGameObject().ActiveSelf());
    EXPECT_FALSE(driver->isRandomAnimIdles());

    auto* again = ProvidePlaced<MapItem_Animal>(*pool, {3, 2, 0});
    // The same object must come back, or the checks below would look at a fresh item and say
    // nothing about reuse.
    ASSERT_EQ(again, animal);
    EXPECT_TRUE(driver->isRandomAnimIdles());
    // A BottomToTop body runs toward smaller y, so for an animal placed at (3,2,0) the second cell
    // lies at (3,1,0).
    EXPECT_EQ(animal->animalSubs()[1]->curMatrixPosition(), AdvancedMatrixVector(3, 1, 0));
    EventRecorder<MapItem_Animal> clicked(MapItem_Animal::OnAnimalClicked);
    animal->animalSubs()[1]->GetGameObject().GetComponent<MapItemClickHandler>()->OnMouseUpAsButton();
    ASSERT_EQ(clicked.Count(), 1);
    EXPECT_EQ(clicked.raised[0], animal);
}

TEST_F(MapItemPoolTest, ReturnedGateForgetsItsLockAndReturnedFoodStopsEating) {
    auto gates = PoolOf(Ids::GateFirst);
    auto locks = PoolOf(Ids::LockFirst + 1);
    auto foods = PoolOf(Ids::FoodFruitBasket);
    auto* gate = ProvidePlaced<MapItem_Construction_Gate>(*gates, {0, 0, 1});
    auto* lock = ProvidePlaced<MapItem_Attachable_Lock>(*locks, {0, 0, 2});
    auto* food = ProvidePlaced<MapItem_Obstacle_Animal>(*foods, {1, 0, 0});
    gate->SetGateOpen(true);
    gate->SetAttachableLock(lock);
    // The gate goes back to the pool closed and locked, the hardest case for reuse: a lock left
    // behind would refuse the opening at the end.
    gate->SetGateOpen(false);
    food->DoAnim_BeingEating(1.0f);

    EXPECT_TRUE(gates->Collect(gate));
    EXPECT_TRUE(foods->Collect(food));
    EXPECT_EQ(gate->attachable_Lock(), nullptr);
    EXPECT_FALSE(gate->isLocked());
    EXPECT_FALSE(food->isAnimEating());

    auto* reused = ProvidePlaced<MapItem_Construction_Gate>(*gates, {5, 0, 1});
    ASSERT_EQ(reused, gate);
    reused->SetGateOpen(true);
    EXPECT_TRUE(reused->isOpen());
}

} // namespace
