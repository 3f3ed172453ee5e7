/*
 * Keeps the root objects and takes components through their life: Activate runs Awake and OnEnable
 * and lists the component for its hooks, RunStarts gives it its Start, and the update passes then
 * call it. While a batch is open, activation is only queued. Destruction is queued too: OnDisable
 * comes at once, OnDestroy and the freeing in FlushDestroyed. Hooks may create, disable or destroy
 * anything, so queues are swapped out before they are walked, waiting entries are Refs that can
 * turn null, and lists get null holes instead of shrinking during a pass.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/LayoutVersion.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TaskScheduler.h"

namespace Platform {

World& World::Instance() {
    static World* world = new World(); // never destroyed: objects may still unregister at exit
    return *world;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (auto& root : _roots) {
        roots.push_back(root.get());
    }
    return roots;
}

int World::ObjectCount() const {
    int count = 0;
    for (auto& root : _roots) {
        root->VisitHierarchy(true, [&](const GameObject&) {
            ++count;
            return true;
        });
    }
    return count;
}

void World::MarkSurviving(GameObject& object) {
    if (object.Parent() != nullptr) {
        Log::Warning("[World] only root objects survive scene loads: " + object.Path());
        return;
    }
    object._sceneId = SurvivingSceneId;
}

void World::AddRoot(std::unique_ptr<GameObject> root) { _roots.push_back(std::move(root)); }

// Hands ownership to the caller and keeps the other roots in order; null when the object is not a
// root.
std::unique_ptr<GameObject> World::TakeRoot(GameObject* root) {
    for (auto it = _roots.begin(); it != _roots.end(); ++it) {
        if (it->get() == root) {
            std::unique_ptr<GameObject> taken = std::move(*it);
            _roots.erase(it);
            return taken;
        }
    }
    return nullptr;
}

void World::BeginBatch() { ++_batchDepth; }

void World::EndBatch() {
    // A surplus EndBatch is ignored. With two batches open, the first call only lowers the depth
    // to 1 and the second goes on to run the hooks.
    if (_batchDepth == 0 || --_batchDepth > 0) {
        return;
    }
    std::vector<Ref<Component>> waiting;
    // The depth is already 0 here, so components made by the hooks below activate directly; should
    // a hook open a batch of its own, that batch fills the emptied queue and not the list being
    // walked.
    waiting.swap(_awaitingActivation);
    std::stable_sort(waiting.begin(), waiting.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        Component* x = a.Get();
        Component* y = b.Get();
        if (x == nullptr || y == nullptr) {
            // Components that are gone sort behind the living ones, which keeps the ordering
            // consistent without reading them.
            return x != nullptr && y == nullptr;
        }
        if (x->ExecutionOrder() != y->ExecutionOrder()) {
            return x->ExecutionOrder() < y->ExecutionOrder();
        }
        return x->_sequence < y->_sequence;
    });
    for (auto& ref : waiting) {
        if (Component* component = ref.Get()) {
            // Cleared even when the object is inactive now, or a later batch could not queue this
            // component again.
            component->_queuedForAwake = false;
            if (component->_gameObject->ActiveInHierarchy()) {
                Activate(component);
            }
        }
    }
}

// Can be called repeatedly: the flags let Awake run once and OnEnable once per enabling. Each flag
// is set before its hook, so a hook that leads back here does not run itself again.
void World::Activate(Component* component) {
    if (component->_pendingDestroy) {
        return;
    }
    if (_batchDepth > 0) {
        if (!component->_queuedForAwake) {
            component->_queuedForAwake = true;
            _awaitingActivation.emplace_back(component);
        }
        return;
    }
    Ref<Component> self(component);
    if (!component->_awoken) {
        component->_awoken = true;
        component->Awake();
        // Awake may have destroyed the component, so self is tested before the pointer is used
        // again. If the object was only switched off, OnEnable is left to a later Activate.
        if (!self || !component->_gameObject->ActiveInHierarchy()) {
            return;
        }
    }
    if (component->_enabled && !component->_enabledCalled && !component->_pendingDestroy) {
        component->_enabledCalled = true;
        Register(component);
        // Switching a component off and on before its first Start queues it twice; RunStarts skips
        // the second entry because _started is set by then.
        if (!component->_started) {
            _awaitingStart.push_back(self);
        }
        component->OnEnable();
    }
}

// _enabledCalled pairs the hooks: OnDisable runs only after a matching OnEnable. The component
// leaves the lists first, so a pass under way no longer reaches it.
void World::Deactivate(Component* component) {
    if (!component->_enabledCalled) {
        return;
    }
    component->_enabledCalled = false;
    Unregister(component);
    component->OnDisable();
}

void World::Register(Component* component) {
    // Remembered so that Remove looks in the bucket the component was put in, whatever
    // ExecutionOrder returns later.
    component->_registryOrder = component->ExecutionOrder();
    Add(_lists[AllHooks], AllHooks, component);
    auto known = _hooklessTypes.find(std::type_index(typeid(*component)));
    const int hookless = known != _hooklessTypes.end() ? known->second : 0;
    for (Hook hook : {Hook::Update, Hook::LateUpdate}) {
        // A Hook value serves both as bit and as list slot. A type noted with 1 (Update) skips
        // list 1 and still joins list 2; one noted with 3 is only in list 0, for the broadcasts.
        if ((hookless & static_cast<int>(hook)) == 0) {
            Add(_lists[static_cast<int>(hook)], static_cast<int>(hook), component);
        }
    }
}

void World::Unregister(Component* component) {
    for (int slot = 0; slot < 3; ++slot) {
        Remove(_lists[slot], slot, component);
    }
}

// Components of this type that are enabled later skip the list in Register; of those already
// listed, only the given one leaves here.
void World::NoteHookless(Component* component, Hook hook) {
    _hooklessTypes[std::type_index(typeid(*component))] |= static_cast<int>(hook);
    Remove(_lists[static_cast<int>(hook)], static_cast<int>(hook), component);
}

void World::Add(HookList& list, int slot, Component* component) {
    auto& bucket = list.buckets[component->_registryOrder];
    // The index is the bucket's size before the push, so Remove finds the entry without searching.
    component->_registryIndex[slot] = static_cast<int>(bucket.size());
    bucket.push_back(component);
}

// Leaves a null in place, so the other components' indices and a running ForEach stay correct. A
// negative index means "not in this list", which makes a second Remove harmless.
void World::Remove(HookList& list, int slot, Component* component) {
    int& index = component->_registryIndex[slot];
    if (index < 0) {
        return;
    }
    auto it = list.buckets.find(component->_registryOrder);
    if (it != list.buckets.end() && index < static_cast<int>(it->second.size())) {
        it->second[static_cast<size_t>(index)] = nullptr;
        list.hasHoles = true;
    }
    index = -1;
}

// Closes the holes and renumbers: in [A, null, C], C moves from index 2 to 1. It must not run
// inside ForEach, whose count was taken from the longer bucket.
void World::Compact(HookList& list, int slot) {
    if (!list.hasHoles) {
        return;
    }
    for (auto& [order, bucket] : list.buckets) {
        std::erase(bucket, nullptr);
        for (size_t i = 0; i < bucket.size(); ++i) {
            bucket[i]->_registryIndex[slot] = static_cast<int>(i);
        }
    }
    list.hasHoles = false;
}

template <class Fn> void World::ForEach(HookList& list, Fn&& fn) {
    for (auto& [order, bucket] : list.buckets) {
        // Components enabled during this pass wait for the next one.
        size_t count = bucket.size();
        // Goes by index, since a hook may add to this bucket and so move its storage; an entry
        // nulled during the pass is skipped.
        for (size_t i = 0; i < count; ++i) {
            if (Component* component = bucket[i]) {
                fn(component);
            }
        }
    }
}

// Components with equal execution order start in the order they were enabled. What is left after
// 64 rounds stays queued for the next call, so Starts that keep creating objects cannot hang the
// frame.
void World::RunStarts() {
    // Start may create objects whose own Start then also runs in this pass.
    for (int round = 0; round < 64 && !_awaitingStart.empty(); ++round) {
        std::vector<Ref<Component>> starting;
        starting.swap(_awaitingStart);
        std::stable_sort(starting.begin(), starting.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            Component* x = a.Get();
            Component* y = b.Get();
            if (x == nullptr || y == nullptr) {
                return x != nullptr && y == nullptr;
            }
            return x->ExecutionOrder() < y->ExecutionOrder();
        });
        for (auto& ref : starting) {
            Component* component = ref.Get();
            // A component disabled before its Start is dropped from the queue here; Activate
            // queues it again when it is next enabled.
            if (component != nullptr && !component->_started && component->_enabledCalled) {
                component->_started = true;
                component->Start();
            }
        }
    }
}

void World::RunUpdates() {
    ForEach(_lists[static_cast<int>(Hook::Update)], [](Component* component) {
        // A component enabled after RunStarts is already listed but must not be updated before its
        // Start.
        if (component->_started) {
            component->Update();
        }
    });
}

void World::RunLateUpdates() {
    ForEach(_lists[static_cast<int>(Hook::LateUpdate)], [](Component* component) {
        if (component->_started) {
            component->LateUpdate();
        }
    });
}

void World::BroadcastApplicationPause(bool paused) {
    // Unlike the update passes, the broadcasts also reach enabled components that have not started
    // yet.
    ForEach(_lists[AllHooks], [paused](Component* component) { component->OnApplicationPause(paused); });
}

void World::BroadcastApplicationFocus(bool focused) {
    ForEach(_lists[AllHooks], [focused](Component* component) { component->OnApplicationFocus(focused); });
}

void World::BroadcastApplicationQuit() {
    ForEach(_lists[AllHooks], [](Component* component) { component->OnApplicationQuit(); });
}

// The pending flag lets each object into the queue once and makes Activate refuse the component
// from here on.
void World::QueueDestroy(Object* object) {
    LayoutVersion::Note();
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        if (gameObject->_pendingDestroy) {
            return;
        }
        gameObject->_pendingDestroy = true;
        gameObject->RefreshActiveInHierarchy();
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (component->_pendingDestroy) {
            return;
        }
        component->_pendingDestroy = true;
        component->_gameObject->ComponentsChanged();
        Deactivate(component);
    }
    // Held as a Ref: if the object is destroyed some other way before the flush, the entry turns
    // null and is skipped.
    _destroyQueue.emplace_back(object);
}

void World::FlushDestroyed() {
    // OnDestroy hooks may destroy more; those end in this flush too.
    for (int round = 0; round < 64 && !_destroyQueue.empty(); ++round) {
        std::vector<Ref<Object>> ending;
        ending.swap(_destroyQueue);
        for (auto& ref : ending) {
            if (Object* object = ref.Get()) {
                DestroyNow(object);
            }
        }
    }
    // Holes are closed here and not in Remove, which hooks can trigger in the middle of a pass.
    for (int slot = 0; slot < 3; ++slot) {
        Compact(_lists[slot], slot);
    }
}

void World::EndObject(GameObject* object) {
    // Disable hooks first (DestroyImmediate does not pass through the deferred path).
    if (!object->_pendingDestroy) {
        object->_pendingDestroy = true;
        object->RefreshActiveInHierarchy();
    }
    object->VisitHierarchy(true, [](const GameObject& visited) {
        for (auto& component : visited._components) {
            // Components that never had Awake get no OnDestroy. The flag is cleared first, so a
            // hook that destroys the same object again cannot run it twice.
            if (component->_awoken && component->IsAlive()) {
                component->_awoken = false;
                component->OnDestroy();
            }
        }
        return true;
    });
}

void World::MarkDeadRecursive(GameObject* object) {
    object->VisitHierarchy(true, [](const GameObject& visited) {
        const_cast<GameObject&>(visited).MarkDead();
        for (auto& component : visited._components) {
            component->MarkDead();
        }
        return true;
    });
}

// The order matters: hooks run while the object is still whole, then it is marked dead, taken from
// its owner and freed.
void World::DestroyNow(Object* object) {
    LayoutVersion::Note();
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        Ref<GameObject> self(gameObject);
        EndObject(gameObject);
        // An OnDestroy hook may already have destroyed this very object, in which case nothing is
        // left to detach.
        if (!self) {
            return;
        }
        MarkDeadRecursive(gameObject);
        std::unique_ptr<GameObject> owned = gameObject->DetachFromOwner();
        owned.reset();
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        component->_pendingDestroy = true;
        component->_gameObject->ComponentsChanged();
        Deactivate(component);
        if (component->_awoken) {
            component->_awoken = false;
            component->OnDestroy();
        }
        component->MarkDead();
        auto& list = component->_gameObject->_components;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == component) {
                // Keeps the component alive past the erase, because the ComponentsChanged call
                // still reaches its object through it; it is freed on leaving the block.
                std::unique_ptr<Component> owned = std::move(*it);
                list.erase(it);
                component->_gameObject->ComponentsChanged();
                break;
            }
        }
    }
}

void World::Reset() {
    // Waiting coroutines first: their frames may hold handles into the objects.
    TaskScheduler::Reset();
    SceneManager::ResetLoads();
    _awaitingActivation.clear();
    _batchDepth = 0;
    // Tested afresh each time, since OnDestroy hooks may add roots while the list is being
    // emptied.
    while (!_roots.empty()) {
        DestroyNow(_roots.back().get());
    }
    // Cleared after the loop, because the hooks above may have queued more. _hooklessTypes stays,
    // as it describes types and not objects.
    _destroyQueue.clear();
    _awaitingStart.clear();
    for (HookList& list : _lists) {
        list.buckets.clear();
        list.hasHoles = false;
    }
    _activeSceneId = 0;
    // OnDestroy hooks may have started waits.
    TaskScheduler::Reset();
}

} // namespace Platform
