#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

class Component;
class GameObject;

// Owns every root object and drives the component hooks. One per process, reached through
// Instance(); the frame loop calls its Run* steps in phase order.
class World {
public:
    // Roots marked to survive scene loads carry this scene id.
    static constexpr int SurvivingSceneId = -1;

    static World& Instance();

    // Snapshot of the root objects, in creation order.
    std::vector<GameObject*> Roots() const;
    int ObjectCount() const;

    int ActiveSceneId() const { return _activeSceneId; }
    void SetActiveSceneId(int sceneId) { _activeSceneId = sceneId; }
    // Marks a root object (and so its subtree) to survive scene loads; children are ignored.
    void MarkSurviving(GameObject& object);

    // While a batch is open, creation and enable hooks wait; closing the outermost batch runs
    // them for every object made meanwhile, by execution order, then creation order. Scene and
    // template builders run inside one, so every component's fields are set before its Awake.
    void BeginBatch();
    void EndBatch();
    bool InBatch() const { return _batchDepth > 0; }

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Ends what Destroy marked during the frame.
    void FlushDestroyed();

    // The per-frame hooks a component type may leave out.
    enum class Hook { Update = 1, LateUpdate = 2 };
    // The component's type has the default (empty) hook: no instance of it is called for it again.
    void NoteHookless(Component* component, Hook hook);

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();

    // Destroys every object at once, surviving ones included, ends every waiting task and scene
    // load; for tests and shutdown.
    void Reset();

private:
    friend class GameObject;
    friend class Component;
    friend class Object;

    World() = default;

    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);

    void Activate(Component* component);
    void Deactivate(Component* component);
    void Register(Component* component);
    void Unregister(Component* component);
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);
    void EndObject(GameObject* object);
    void MarkDeadRecursive(GameObject* object);
    // Enabled components by execution order; holes are null until compacted.
    struct HookList {
        std::map<int, std::vector<Component*>> buckets;
        bool hasHoles = false;
    };
    static constexpr int AllHooks = 0;
    void Add(HookList& list, int slot, Component* component);
    void Remove(HookList& list, int slot, Component* component);
    static void Compact(HookList& list, int slot);
    template <class Fn> static void ForEach(HookList& list, Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> _roots;
    int _activeSceneId = 0;
    int _batchDepth = 0;
    std::vector<Ref<Component>> _awaitingActivation;
    std::vector<Ref<Component>> _awaitingStart;
    std::vector<Ref<Object>> _destroyQueue;
    // Every enabled component (for the broadcasts), those whose type has an Update, those whose
    // type has a LateUpdate; slots 0, 1 and 2 of a component's registry indices.
    HookList _lists[3];
    // By dynamic type: the hooks (bits of Hook) the type was found to leave out.
    std::unordered_map<std::type_index, int> _hooklessTypes;
};

// Opens a World batch for its scope.
class ActivationBatch {
public:
    ActivationBatch() { World::Instance().BeginBatch(); }
    ~ActivationBatch() { World::Instance().EndBatch(); }
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};

} // namespace Platform
