/*
 * Keeps copies of a template for reuse instead of making and destroying one for each use.
 * Initialize or InitializeAll fills the idle list; Provide moves an item to the in-use list, or
 * makes one if the pool is Dynamic; Collect moves it back, and the UnInitialize methods empty both
 * lists. Each move updates the item's poolingState and then calls the item's hook and the matching
 * event. Both lists hold Ref handles, because scene objects can be destroyed outside the pool, so
 * a handle is checked before its item is used.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "foundation/pool/IItemPoolable.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/core/Templates.h"

namespace Tovrik::Pooling {

// Reusable copies of one template scene object. Idle items wait under the cache node; the item
// collected last is provided first. A plain object: its owner keeps it in a field. Dropping the
// pool stops its running initialise tasks.
template <class T> class GameObjectPool {
public:
    using Callback = std::function<void()>;

    Platform::Event<T*> OnItemCreated;
    Platform::Event<T*> OnItemProvided;
    Platform::Event<T*> OnItemPreCollected;
    Platform::Event<T*> OnItemCollected;
    Platform::Event<T*> OnItemPreDestroy;
    Platform::Event<T*> OnItemDestroyed;

    // Makes no items: they come from Initialize, InitializeAll or a Provide on a Dynamic pool.
    // Without a cache node, idle items wait under the container itself.
    GameObjectPool(T* templateItem, std::string poolName, PoolType poolType, int poolInitCount,
                   Platform::GameObject* container, Platform::GameObject* cacheTransform = nullptr,
                   bool isOnCollectSetActiveFalse = true)
        : _template(templateItem), _poolName(std::move(poolName)), _poolType(poolType), _container(container),
          _cacheTransform(cacheTransform != nullptr ? cacheTransform : container), _poolInitCount(poolInitCount),
          _isOnCollectSetActiveFalse(isOnCollectSetActiveFalse) {}

    ~GameObjectPool() { _lifetime.Cancel(); }
    // Every item's DoPoolCollectThis holds this pool's address, so the pool must stay where it was
    // built. Deleting the copy operations also leaves the class without implicit moves.
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    T* templateItem() const { return _template.Get(); }
    const std::string& poolName() const { return _poolName; }
    PoolType poolType() const { return _poolType; }
    int poolInitCount() const { return _poolInitCount; }
    bool isInitialized() const { return _isInitialized; }
    // The counts are list sizes: they include handles whose item was destroyed elsewhere and do
    // not depend on isInitialized, so they can exceed the sizes of the snapshots below.
    int itemsInPoolCount() const { return static_cast<int>(_itemsInPool.size()); }
    int inUsingItemsCount() const { return static_cast<int>(_itemsInUsing.size()); }
    int allItemsCount() const { return itemsInPoolCount() + inUsingItemsCount(); }
    const std::list<Platform::Ref<T>>& itemsInUsing() const { return _itemsInUsing; }

    // Snapshots taken when called; empty while the pool is not initialised.
    std::vector<T*> GetItemsInPool() const { return _isInitialized ? Live(_itemsInPool) : std::vector<T*>{}; }
    std::vector<T*> GetItemsInUsing() const { return _isInitialized ? Live(_itemsInUsing) : std::vector<T*>{}; }
    // Idle items come first, then the used ones, each group in its list's order.
    std::vector<T*> GetAllItems() const {
        std::vector<T*> all = GetItemsInPool();
        std::vector<T*> used = GetItemsInUsing();
        all.insert(all.end(), used.begin(), used.end());
        return all;
    }

    // Also works before initialisation: the idle list is then empty, so a Dynamic pool makes an
    // item and a Constant one logs an error and returns null. The object's active flag is not
    // changed here, so a new item, made inactive, stays so unless a hook or handler turns it on.
    T* Provide(Platform::GameObject* overrideParent = nullptr, bool resetLocalTransform = false,
               PoolAddType poolAddType = PoolAddType::AddLast) {
        Platform::GameObject* parent = overrideParent != nullptr ? overrideParent : _container.Get();
        T* item = TakeIdle();
        if (item == nullptr) {
            if (_poolType == PoolType::Constant) {
                Platform::Log::Error("[GameObjectPool]-" + _poolName + " | Provide | Out of cache! ");
                return nullptr;
            }
            // A new item is made directly under the requested parent and goes straight to the
            // in-use list, never through the idle one.
            item = CreateItem(parent);
            if (item == nullptr) {
                return nullptr;
            }
        }
        Platform::GameObject& object = item->GetGameObject();
        if (object.Parent() != parent) {
            object.SetParent(parent, true);
        }
        if (resetLocalTransform) {
            object.GetTransform().SetLocalEulerAngles({0, 0, 0});
            object.GetTransform().SetLocalPosition({0, 0, 0});
            object.GetTransform().SetLocalScale({1, 1, 1});
        }
        if (poolAddType == PoolAddType::AddLast) {
            _itemsInUsing.emplace_back(item);
        } else {
            _itemsInUsing.emplace_front(item);
        }
        // The item is listed and marked before the hooks run, so a hook that returns it at once
        // passes Collect's state check and is found in the in-use list.
        item->poolingState(ItemPoolState::Provided);
        Raise(OnItemProvided, item, &IItemPoolable<T>::OnPoolProvidedThis);
        return item;
    }

    bool Collect(const Platform::Ref<T>& itemRef) {
        T* item = itemRef.Get();
        if (item == nullptr) {
            Platform::Log::Error("[GameObjectPool]-" + _poolName + " | Collect | item is null");
            return false;
        }
        // A second Collect must not add the item to the idle list again, or two Provide calls
        // could hand out the same object. It still returns true, because the item is in the pool.
        if (item->poolingState() == ItemPoolState::Collected) {
            Platform::Log::Error("[GameObjectPool]-" + _poolName + " | item.poolingState == ItemPoolState.collected | " +
                                 item->GetGameObject().Name() + ": ");
            return true;
        }
        RemoveFrom(_itemsInUsing, item);
        Raise(OnItemPreCollected, item, &IItemPoolable<T>::OnPoolPreCollectedThis);
        if (!itemRef) {
            return true; // a hook destroyed it; nothing left to keep
        }
        Platform::GameObject& object = item->GetGameObject();
        if (_isOnCollectSetActiveFalse) {
            object.SetActive(false);
        }
        Platform::GameObject* cache = _cacheTransform.Get();
        if (object.Parent() != cache) {
            object.SetParent(cache, true);
        }
        // Listed as idle and marked before the hooks run, so a handler that calls Provide here can
        // receive this very item.
        _itemsInPool.emplace_back(item);
        item->poolingState(ItemPoolState::Collected);
        Raise(OnItemCollected, item, &IItemPoolable<T>::OnPoolCollectedThis);
        return true;
    }

    // Walks a copy of the in-use list, so a hook that collects or provides another item cannot
    // break the walk; an item a hook already collected is passed over.
    void CollectAll() {
        std::vector<Platform::Ref<T>> using_(_itemsInUsing.begin(), _itemsInUsing.end());
        for (auto& item : using_) {
            if (item && item->poolingState() != ItemPoolState::Collected) {
                Collect(item);
            }
        }
        // Handles to destroyed items were passed over above, and Collect could not remove them
        // either, as it returns early on null; they are dropped here.
        std::erase_if(_itemsInUsing, [](const Platform::Ref<T>& item) { return item == nullptr; });
    }

    Platform::Task<void> Initialize(int numberPerFrame = 1, Callback onCompleted = {}) {
        return Initialize(Platform::CancellationToken::None(), numberPerFrame, std::move(onCompleted));
    }

    // Spreads the creation over frames. If the pool is already initialised it returns without
    // calling onCompleted. A run cancelled during a pause leaves isInitialized false, while the
    // items made so far stay in the idle list.
    Platform::Task<void> Initialize(Platform::CancellationToken token, int numberPerFrame = 1,
                                    Callback onCompleted = {}) {
        if (_isInitialized) {
            co_return;
        }
        // Either the caller's token or the end of the pool stops the pauses.
        auto linked = Platform::CancellationTokenSource::CreateLinked({token, _lifetime.Token()});
        for (int i = 0; i < _poolInitCount; ++i) {
            if (T* item = CreateItem(_cacheTransform.Get())) {
                _itemsInPool.emplace_back(item);
            }
            // With 5 items and 2 per frame it pauses after the 2nd and 4th, then makes the 5th and
            // completes. Zero or a negative number means no pause at all. A failed creation counts
            // towards the frame's share too.
            if (numberPerFrame > 0 && (i + 1) % numberPerFrame == 0) {
                co_await Platform::Tasks::NextFrame(linked.Token());
            }
        }
        _isInitialized = true;
        if (onCompleted) {
            onCompleted();
        }
    }

    // Fills the pool within the call, with no pauses and nothing to cancel; onCompleted runs
    // before it returns.
    void InitializeAll(Callback onCompleted = {}) {
        if (_isInitialized) {
            return;
        }
        for (int i = 0; i < _poolInitCount; ++i) {
            if (T* item = CreateItem(_cacheTransform.Get())) {
                _itemsInPool.emplace_back(item);
            }
        }
        _isInitialized = true;
        if (onCompleted) {
            onCompleted();
        }
    }

    Platform::Task<void> UnInitialize(int numberPerFrame = 1, Callback onCompleted = {}) {
        return UnInitialize(Platform::CancellationToken::None(), numberPerFrame, std::move(onCompleted));
    }

    Platform::Task<void> UnInitialize(Platform::CancellationToken token, int numberPerFrame = 1,
                                      Callback onCompleted = {}) {
        // Cleared before anything is destroyed, so the snapshot methods return empty lists
        // throughout the teardown.
        _isInitialized = false;
        auto linked = Platform::CancellationTokenSource::CreateLinked({token, _lifetime.Token()});
        // Counts across both lists: with 3 idle and 2 used items at 2 per frame, the pauses come
        // after the 2nd idle item and the 1st used one.
        int destroyed = 0;
        for (auto* list : {&_itemsInPool, &_itemsInUsing}) {
            // Emptiness is tested afresh each time, since hooks and code running during a pause
            // can change the list.
            while (!list->empty()) {
                DestroyFront(*list);
                ++destroyed;
                if (numberPerFrame > 0 && destroyed % numberPerFrame == 0) {
                    co_await Platform::Tasks::NextFrame(linked.Token());
                }
            }
        }
        if (onCompleted) {
            onCompleted();
        }
    }

    void UnInitializeAll(Callback onCompleted = {}) {
        _isInitialized = false;
        for (auto* list : {&_itemsInPool, &_itemsInUsing}) {
            while (!list->empty()) {
                DestroyFront(*list);
            }
        }
        if (onCompleted) {
            onCompleted();
        }
    }

private:
    using Hook = void (IItemPoolable<T>::*)();

    // The item's own hook is the event's first handler; owners' handlers follow.
    static void Raise(const Platform::Event<T*>& event, T* item, Hook hook) {
        (item->*hook)();
        event.Invoke(item);
    }

    // The pointers are plain, so they are good only while their items exist; code that keeps them
    // across frames should hold a Ref.
    static std::vector<T*> Live(const std::list<Platform::Ref<T>>& list) {
        std::vector<T*> live;
        for (auto& item : list) {
            if (T* raw = item.Get()) {
                live.push_back(raw);
            }
        }
        return live;
    }

    static void RemoveFrom(std::list<Platform::Ref<T>>& list, T* item) {
        auto it = std::find_if(list.begin(), list.end(), [item](const Platform::Ref<T>& r) { return r.Get() == item; });
        if (it != list.end()) {
            list.erase(it);
        }
    }

    // The newest idle item, passing over any destroyed while idle (their scene went away).
    T* TakeIdle() {
        while (!_itemsInPool.empty()) {
            // The handle is copied out first, because pop_back destroys the list's own element.
            Platform::Ref<T> item = _itemsInPool.back();
            _itemsInPool.pop_back();
            if (item) {
                return item.Get();
            }
        }
        return nullptr;
    }

    // Returns an inactive item in the Collected state, or null after logging. It adds the item to
    // neither list; that is the caller's part.
    T* CreateItem(Platform::GameObject* parent) {
        T* templateItem = _template.Get();
        if (templateItem == nullptr) {
            Platform::Log::Error("[GameObjectPool]-" + _poolName + " | CreateItem | template is null");
            return nullptr;
        }
        Platform::GameObject* copy = Platform::Clone(templateItem->GetGameObject(), parent, false);
        T* item = copy != nullptr ? copy->GetComponent<T>() : nullptr;
        if (item == nullptr) {
            Platform::Log::Error("[GameObjectPool]-" + _poolName + " | CreateItem | copy has no item component");
            if (copy != nullptr) {
                // The copy is already in the scene, so it is destroyed rather than left behind
                // with no list holding it.
                Platform::Object::Destroy(copy);
            }
            return nullptr;
        }
        copy->SetActive(false);
        item->poolingState(ItemPoolState::Collected);
        // The function captures a handle, not the raw pointer, so a copy of it called after the
        // item is gone reaches Collect's null check. The pool is captured by plain pointer and
        // must still exist at the call.
        Platform::Ref<T> handle(item);
        item->DoPoolCollectThis = [this, handle] { return Collect(handle); };
        Platform::Ref<T> templateHandle = _template;
        item->GetTemplate = [templateHandle] { return templateHandle.Get(); };
        Raise(OnItemCreated, item, &IItemPoolable<T>::OnPoolCreatedThis);
        return item;
    }

    // Drops the first entry even if its item is already gone, which lets the callers' loops reach
    // an empty list.
    void DestroyFront(std::list<Platform::Ref<T>>& list) {
        Platform::Ref<T> item = list.front();
        if (T* raw = item.Get()) {
            Raise(OnItemPreDestroy, raw, &IItemPoolable<T>::OnPoolPreDestroyThis);
            Platform::Object::Destroy(&raw->GetGameObject());
        }
        // A hook may have changed the list by now, for instance by collecting another item, so the
        // front is compared before popping; otherwise the entry is searched for by handle.
        if (!list.empty() && list.front() == item) {
            list.pop_front();
        } else {
            std::erase(list, item);
        }
        // The destroyed event is raised only if the handle still resolves after Destroy.
        if (T* raw = item.Get()) {
            Raise(OnItemDestroyed, raw, &IItemPoolable<T>::OnPoolDestroyedThis);
        }
    }

    // Asked afresh for every copy, so losing the template makes later creations fail with a log
    // line.
    Platform::Ref<T> _template;
    std::string _poolName;
    PoolType _poolType;
    Platform::Ref<Platform::GameObject> _container;
    Platform::Ref<Platform::GameObject> _cacheTransform;
    int _poolInitCount;
    bool _isOnCollectSetActiveFalse;
    bool _isInitialized = false;
    // The back is the item collected last, and TakeIdle takes from there.
    std::list<Platform::Ref<T>> _itemsInPool;
    std::list<Platform::Ref<T>> _itemsInUsing;
    // Linked into every paced Initialize and UnInitialize; only the destructor cancels it.
    Platform::CancellationTokenSource _lifetime;
};

} // namespace Tovrik::Pooling
