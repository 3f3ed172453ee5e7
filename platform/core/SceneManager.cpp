/*
 * Keeps a table of named scene builders and switches between scenes, either within the call or
 * through a queue. LoadSceneAsync appends an operation, and RunLoads, hooked into the input phase
 * on first use, moves the front one through its steps, activates its scene and finishes it. Both
 * routes meet in Activate, which destroys the old roots before the new builder runs. The table,
 * queue and active name are unlocked static state, so calls belong on one thread.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Platform {
namespace {
constexpr int LoadHandlerOrder = 1000; // after the input handlers
}

void SceneLoadOperation::OnCompleted(std::function<void(SceneLoadOperation&)> callback) {
    if (!callback) {
        return;
    }
    if (_done) {
        callback(*this);
        return;
    }
    _callbacks.push_back(std::move(callback));
}

void SceneLoadOperation::Finish() {
    // Set before the callbacks run, so one that calls OnCompleted again has its new callback run
    // at once instead of stored in a list that is no longer read.
    _done = true;
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& callback : callbacks) {
        callback(*this);
    }
}

void SceneManager::Register(std::string name, Builder builder) {
    for (Scene& scene : _scenes) {
        if (scene.name == name) {
            scene.builder = std::move(builder);
            return;
        }
    }
    _scenes.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::Exists(std::string_view name) { return FindScene(name) != nullptr; }

void SceneManager::Unregister(std::string_view name) {
    std::erase_if(_scenes, [name](const Scene& scene) { return scene.name == name; });
}

// The result points into _scenes and holds only until the table is next changed by Register or
// Unregister.
const SceneManager::Scene* SceneManager::FindScene(std::string_view name) {
    for (const Scene& scene : _scenes) {
        if (scene.name == name) {
            return &scene;
        }
    }
    return nullptr;
}

int SceneManager::ActiveSceneId() { return World::Instance().ActiveSceneId(); }

void SceneManager::Activate(const Scene& scene) {
    // Copy: the builder may register scenes, which moves the table.
    Scene loading = scene;
    World& world = World::Instance();
    // Handles: one root's OnDestroy may destroy another.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* root : world.Roots()) {
        roots.emplace_back(root);
    }
    for (Ref<GameObject>& root : roots) {
        if (root && root->SceneId() != World::SurvivingSceneId) {
            Object::DestroyImmediate(root.Get());
        }
    }
    // Id and name change before the builder runs, so code in it already sees the new scene.
    // Reloading the same scene also takes a new id.
    world.SetActiveSceneId(_nextSceneId++);
    _activeName = loading.name;
    Log::Info("[SceneManager] scene active: " + loading.name);
    if (loading.builder) {
        ActivationBatch batch;
        loading.builder();
    }
}

bool SceneManager::LoadScene(std::string_view name) {
    const Scene* scene = FindScene(name);
    if (scene == nullptr) {
        Log::Error("[SceneManager] LoadScene: no scene named '" + std::string(name) + "'");
        return false;
    }
    Activate(*scene);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->_sceneName = std::string(name);
    if (FindScene(name) == nullptr) {
        Log::Error("[SceneManager] LoadSceneAsync: no scene named '" + std::string(name) + "'");
        // An unknown name gives a finished operation, not null, so a callback added later still
        // runs at once and should look at Failed().
        operation->_failed = true;
        operation->_done = true;
        return operation;
    }
    EnsureInstalled();
    _loads.push_back(operation);
    return operation;
}

void SceneManager::EnsureInstalled() {
    // A second handler would move loads two steps per frame.
    if (!_installed) {
        _installed = true;
        FrameLoop::AddHandler(FramePhase::Input, &SceneManager::RunLoads, LoadHandlerOrder);
    }
}

void SceneManager::RunLoads() {
    if (_loads.empty()) {
        return;
    }
    // Only the oldest load moves; a held activation holds the ones behind it.
    std::shared_ptr<SceneLoadOperation> operation = _loads.front();
    // Each step returns, so _steps 1 gives 0.45, _steps 2 gives 0.9, and activation comes on the
    // third call at the earliest.
    if (operation->_steps < LoadSteps) {
        ++operation->_steps;
        operation->_progress = HeldProgress * static_cast<float>(operation->_steps) / LoadSteps;
        return;
    }
    if (!operation->_allowActivation) {
        return;
    }
    // Removed before Activate because the builder may queue loads or call ResetLoads, after which
    // the front may be gone. The local shared pointer keeps the operation alive.
    _loads.erase(_loads.begin());
    const Scene* scene = FindScene(operation->_sceneName);
    if (scene == nullptr) {
        Log::Error("[SceneManager] scene '" + operation->_sceneName + "' was unregistered while loading");
        operation->_failed = true;
    } else {
        Activate(*scene);
        operation->_progress = 1;
    }
    // Failed loads finish too, with progress left at 0.9, so waiting callbacks run in either case.
    operation->Finish();
}

void SceneManager::ResetLoads() {
    // Operations dropped from the queue never become done, and their callbacks do not run.
    _loads.clear();
    _activeName.clear();
}

void DontDestroyOnLoad(GameObject& object) { World::Instance().MarkSurviving(object); }

} // namespace Platform
