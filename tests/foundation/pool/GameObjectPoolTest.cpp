/*
 * Exercises a pool through its public calls: providing, collecting, filling in frame batches and
 * walking the items in use. PoolItem writes its hook calls into one shared list, so a test can
 * compare their order as plain strings. The fixture resets the world, the clock and that list
 * before a test, then builds a template item with a container and a cache node. The tests step the
 * frame loop by hand, which moves batched filling and destruction forward at known frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/pool/GameObjectPool.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace Platform;
using namespace Tovrik::Pooling;

namespace {

// Shared by all items, because the pool makes them itself and a test could not hand each one a
// list before its created hook runs.
std::vector<std::string> g_hooks;

class PoolItem : public CloneableComponent<PoolItem>, public IItemPoolable<PoolItem> {
public:
    // The name is read when the hook runs. An item renamed after Provide is therefore logged as
    // "created item" first and as "collected A" later.
    void OnPoolCreatedThis() override { g_hooks.push_back("created " + Name()); }
    void OnPoolProvidedThis() override { g_hooks.push_back("provided " + Name()); }
    void OnPoolCollectedThis() override { g_hooks.push_back("collected " + Name()); }
};

class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the objects are made, so the template, container and cache belong
        // to the fresh world.
        World::Instance().Reset();
        FrameLoop::ResetTime();
        g_hooks.clear();
        templateObject = GameObject::Create("item");
        templateItem = templateObject->AddComponent<PoolItem>();
        container = GameObject::Create("container");
        cache = GameObject::Create("cache");
    }
    void TearDown() override { World::Instance().Reset(); }

    // Items made one by one with distinct names, so orders can be read.
    std::vector<PoolItem*> ProvideNamed(GameObjectPool<PoolItem>& pool, int count) {
        std::vector<PoolItem*> items;
        for (int i = 0; i < count; ++i) {
            PoolItem* item = pool.Provide();
            // Index 0 becomes "A", 1 becomes "B" and so on. The renaming follows Provide, so the
            // created and provided hooks have already logged the template's name.
            item->GetGameObject().SetName(std::string(1, static_cast<char>('A' + i)));
            items.push_back(item);
        }
        return items;
    }

    GameObject* templateObject = nullptr;
    PoolItem* templateItem = nullptr;
    GameObject* container = nullptr;
    GameObject* cache = nullptr;
};

// With a starting count of 0 a constant pool has nothing idle and may not make more, so Provide
// returns null and logs the reason.
TEST_F(Pools, ConstantPoolOutOfCacheGivesNoneAndKeepsCounts) {
    LogCapture log;
    GameObjectPool<PoolItem> pool(templateItem, "board", PoolType::Constant, 0, container, cache);
    EXPECT_EQ(pool.Provide(), nullptr);
    EXPECT_TRUE(log.Contains("[GameObjectPool]-board | Provide | Out of cache! "));
    EXPECT_EQ(pool.allItemsCount(), 0);
}

TEST_F(Pools, DynamicPoolMakesANewItemUnderTheTargetParentWithoutActivatingIt) {
    GameObjectPool<PoolItem> pool(templateItem, "board", PoolType::Dynamic, 0, container, cache);
    std::vector<PoolItem*> created, provided;
    pool.OnItemCreated.Add([&](PoolItem* item) { created.push_back(item); });
    pool.OnItemProvided.Add([&](PoolItem* item) { provided.push_back(item); });
    // The layer sits below the container, so a parent equal to the layer shows that the argument
    // was used and not the pool's own container.
    GameObject* layer = GameObject::Create("layer", container);

    PoolItem* item = pool.Provide(layer);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(created, std::vector<PoolItem*>{item});
    EXPECT_EQ(provided, std::vector<PoolItem*>{item});
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"created item", "provided item"}));
    EXPECT_EQ(item->GetGameObject().Parent(), layer);
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());
    EXPECT_EQ(item->poolingState(), ItemPoolState::Provided);
    EXPECT_EQ(item->GetTemplate(), templateItem);
    EXPECT_EQ(pool.inUsingItemsCount(), 1);
}

TEST_F(Pools, LastCollectedIsProvidedFirstAndItemsWaitUnderTheCache) {
    GameObjectPool<PoolItem> pool(templateItem, "board", PoolType::Dynamic, 0, container, cache);
    auto items = ProvideNamed(pool, 3);
    for (PoolItem* item : items) {
        // Activated first, so that the inactive state checked below is the work of collecting.
        item->GetGameObject().SetActive(true);
        EXPECT_TRUE(item->DoPoolCollectThis());
        EXPECT_EQ(item->GetGameObject().Parent(), cache);
        EXPECT_FALSE(item->GetGameObject().ActiveSelf());
    }
    // Collected in the order A, B, C, the items come back as C, B, A. Three calls use up the idle
    // items without making a new one.
    EXPECT_EQ(pool.Provide(), items[2]);
    EXPECT_EQ(pool.Provide(), items[1]);
    EXPECT_EQ(pool.Provide(), items[0]);
    EXPECT_EQ(pool.itemsInPoolCount(), 0);
}

TEST_F(Pools, SecondCollectAndMissingItemAreReportedWithoutChanges) {
    LogCapture log;
    GameObjectPool<PoolItem> pool(templateItem, "board", PoolType::Dynamic, 0, container, cache);
    PoolItem* item = pool.Provide();
    ASSERT_TRUE(pool.Collect(item));
    int collectedEvents = 0;
    // Added after the first collect, so the counter sees only what the second one raises.
    pool.OnItemCollected.Add([&](PoolItem*) { ++collectedEvents; });

    // Collecting an idle item again still returns true, although it changes nothing; only the null
    // item below gives false.
    EXPECT_TRUE(pool.Collect(item));
    EXPECT_TRUE(log.Contains("[GameObjectPool]-board | item.poolingState == ItemPoolState.collected | item: "));
    EXPECT_EQ(collectedEvents, 0);
    EXPECT_EQ(pool.itemsInPoolCount(), 1);

    EXPECT_FALSE(pool.Collect(nullptr));
    EXPECT_TRUE(log.Contains("[GameObjectPool]-board | Collect | item is null"));
}

TEST_F(Pools, WithoutDeactivationOrCacheNodeItemsStayActiveUnderTheContainer) {
    // The null cache sends collected items back to the container, and the final false leaves them
    // active.
    GameObjectPool<PoolItem> pool(templateItem, "fx", PoolType::Dynamic, 0, container, nullptr, false);
    GameObject* layer = GameObject::Create("layer", container);
    PoolItem* item = pool.Provide(layer);
    item->GetGameObject().SetActive(true);
    pool.Collect(item);
    EXPECT_TRUE(item->GetGameObject().ActiveSelf());
    EXPECT_EQ(item->GetGameObject().Parent(), container);
}

TEST_F(Pools, EnumerationsAreEmptyUntilInitialised) {
    // The 2 is only a target: the constructor makes no items. Provide makes one on demand, and
    // InitializeAll then adds two idle ones, giving 1 + 2 = 3 in all.
    GameObjectPool<PoolItem> pool(templateItem, "board", PoolType::Dynamic, 2, container, cache);
    pool.Provide();
    EXPECT_EQ(pool.allItemsCount(), 1);
    EXPECT_TRUE(pool.GetAllItems().empty());
    pool.InitializeAll();
    EXPECT_EQ(pool.GetItemsInPool().size(), 2u);
    EXPECT_EQ(pool.GetAllItems().size(), 3u);
}

TEST_F(Pools, InitializeMakesItemsInFrameBatches) {
    struct Case {
        int count;
        long completedFrame; // frames stepped when onCompleted runs
    };
    // In batches of 2, five items arrive as 2 at once, 4 after one frame and 5 after two. Four
    // items are all there after one frame, yet completion is reported only in the second.
    for (Case c : {Case{5, 2}, Case{4, 2}}) {
        SCOPED_TRACE(c.count);
        // Reset again for each case, as the second would otherwise start at frame 2 and
        // completedAt would be off by that much.
        World::Instance().Reset();
        FrameLoop::ResetTime();
        auto* holder = GameObject::Create("holder");
        auto* tmpl = GameObject::Create("t")->AddComponent<PoolItem>();
        GameObjectPool<PoolItem> pool(tmpl, "p", PoolType::Constant, c.count, holder);
        long completedAt = -1;
        pool.Initialize(2, [&] { completedAt = Time::FrameCount(); });
        EXPECT_EQ(pool.itemsInPoolCount(), 2);
        FrameLoop::Step(1.0 / 60);
        EXPECT_EQ(pool.itemsInPoolCount(), 4);
        EXPECT_FALSE(pool.isInitialized());
        FrameLoop::Step(1.0 / 60);
        EXPECT_EQ(pool.itemsInPoolCount(), c.count);
        EXPECT_TRUE(pool.isInitialized());
        EXPECT_EQ(completedAt, c.completedFrame);

        bool calledAgain = false;
        // Once initialised, a pool ignores further calls: it makes no items and does not run the
        // new callback.
        pool.InitializeAll([&] { calledAgain = true; });
        pool.Initialize(1, [&] { calledAgain = true; });
        EXPECT_FALSE(calledAgain);
        EXPECT_EQ(pool.itemsInPoolCount(), c.count);
    }
}

TEST_F(Pools, CancelledInitializeKeepsItemsAndStaysUninitialised) {
    GameObjectPool<PoolItem> pool(templateItem, "p", PoolType::Constant, 4, container);
    CancellationTokenSource source;
    bool completed = false;
    pool.Initialize(source.Token(), 1, [&] { completed = true; });
    // The first batch of one was made inside Initialize, so it stays. Without the cancellation,
    // the two frames below would bring the count to 3.
    source.Cancel();
    FrameLoop::Step(1.0 / 60);
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(pool.itemsInPoolCount(), 1);
    EXPECT_FALSE(pool.isInitialized());
    EXPECT_FALSE(completed);
}

TEST_F(Pools, CollectAllWalksInUseOrderAndSurvivesHooksCollectingOthers) {
    GameObjectPool<PoolItem> pool(templateItem, "board", PoolType::Dynamic, 0, container, cache);
    auto items = ProvideNamed(pool, 2);
    // AddFirst puts this item ahead of A and B, so the walk in CollectAll meets F, A, B.
    PoolItem* first = pool.Provide(nullptr, false, PoolAddType::AddFirst);
    first->GetGameObject().SetName("F");
    EXPECT_EQ(pool.itemsInUsing().front(), first);

    // Collecting A also collects B, as a lock does with its gate.
    pool.OnItemPreCollected.Add([&](PoolItem* item) {
        if (item == items[0]) {
            pool.Collect(items[1]);
        }
    });
    g_hooks.clear();
    LogCapture log;
    pool.CollectAll();
    // B comes before A because the pre-collect event of A collects B before A's own hook runs. The
    // walk must then pass over B, or the double-collect message checked below would appear.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"collected F", "collected B", "collected A"}));
    EXPECT_EQ(pool.inUsingItemsCount(), 0);
    EXPECT_FALSE(log.Contains("collected |"));
    EXPECT_EQ(pool.Provide(), items[0]);
}

TEST_F(Pools, ProvidePassesOverIdleItemsThatWereDestroyed) {
    GameObjectPool<PoolItem> pool(templateItem, "board", PoolType::Dynamic, 0, container, cache);
    auto items = ProvideNamed(pool, 2);
    pool.Collect(items[0]);
    pool.Collect(items[1]);
    // B was collected last and would be provided first. Once the frame step has carried out its
    // destruction, Provide has to go on to A.
    Object::Destroy(&items[1]->GetGameObject());
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(pool.Provide(), items[0]);
}

} // namespace
