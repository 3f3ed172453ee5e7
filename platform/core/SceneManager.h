#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;
class SceneManager;

// One asynchronous scene load. Progress goes 0 -> 0.45 -> 0.9 over the first two frames after
// the load begins (one step per frame); while activation is held it stays at 0.9. In the first
// frame in which activation is allowed at 0.9 the scene is activated: progress 1, done, and the
// completion callbacks run.
class SceneLoadOperation {
public:
    const std::string& SceneName() const { return _sceneName; }
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // True when the scene does not exist; such an operation is done at once with progress 0.
    bool Failed() const { return _failed; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    // Runs when the load is done; at once when it already is.
    void OnCompleted(std::function<void(SceneLoadOperation&)> callback);

private:
    friend class SceneManager;
    void Finish();

    std::string _sceneName;
    float _progress = 0;
    int _steps = 0;
    bool _done = false;
    bool _failed = false;
    bool _allowActivation = true;
    std::vector<std::function<void(SceneLoadOperation&)>> _callbacks;
};

// Scenes are builders registered by name. Loading one (single mode) destroys every root object
// not marked to survive (DontDestroyOnLoad), makes the new scene active, and runs its builder
// inside an ActivationBatch, so every object of the scene has had Awake and OnEnable before any
// Start. Loads run one after another in the order they were asked for, from the end of each
// frame's input phase, so the new scene's objects start in that frame's update.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static constexpr float HeldProgress = 0.9f;
    static constexpr int LoadSteps = 2; // frames from the start of a load until it reaches 0.9

    static void Register(std::string name, Builder builder);
    static bool Exists(std::string_view name);
    static void Unregister(std::string_view name);

    // Loads now, within the call (the app's first scene). Returns false for an unknown name.
    static bool LoadScene(std::string_view name);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

    static const std::string& ActiveSceneName() { return _activeName; }
    static int ActiveSceneId();

    // Forgets loads in flight and the active scene's name (registrations stay). World::Reset
    // calls it.
    static void ResetLoads();

private:
    struct Scene {
        std::string name;
        Builder builder;
    };
    static const Scene* FindScene(std::string_view name);
    static void Activate(const Scene& scene);
    static void EnsureInstalled();
    static void RunLoads();

    static inline std::vector<Scene> _scenes;
    static inline std::vector<std::shared_ptr<SceneLoadOperation>> _loads;
    static inline std::string _activeName;
    static inline int _nextSceneId = 1;
    static inline bool _installed = false;
};

// Keeps a root object (and its subtree) through scene loads; a child is refused with a warning.
void DontDestroyOnLoad(GameObject& object);

} // namespace Platform
