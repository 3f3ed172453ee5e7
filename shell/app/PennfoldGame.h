#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "foundation/time/TimeServiceSettings.h"
#include "shell/app/StartupSettings.h"

namespace Platform {
class GameObject;
}
namespace Tovrik::AudioManager {
class AudioDatabase;
class AudioDatabaseByGroup;
class AudioManager_Base;
class AudioRuntimeData_Base;
} // namespace Tovrik::AudioManager
namespace Pennfold::ModuleShop {
class ShopModelRuntimeData;
}
namespace Pennfold::ModuleVibrations {
class VibrationsRuntimeData;
}
namespace Velloc::Services {
class FirebaseManager;
}
namespace Pennfold {
class UserData;
}
namespace Pennfold::Gameplay {
class GameControllerRuntimeData;
}
namespace Pennfold::ModuleHelp {
class HelpModelRuntimeData;
}
namespace Pennfold::ModuleChest {
class ChestModelRuntimeData;
}
namespace Pennfold::ModuleCurrency {
class CurrencyRuntimeData;
}
namespace Pennfold::ModuleLevel {
class LevelConfigDatabase;
class LevelContentDatabase;
class LevelModelRuntimeData;
} // namespace Pennfold::ModuleLevel
namespace Pennfold::ModuleAnalytic {
class AnalyticHelperRuntimeData;
}
namespace Pennfold::ModuleTutorial {
class TutorialRuntimeData;
}
namespace Tovrik::ModuleGMTool2 {
struct DebugToolAssets;
}

// The shared data assets of a run: made once with the first scene and held for the whole run,
// so the screens, managers and later scenes all read the same ones.
struct GameAssets {
    std::shared_ptr<Pennfold::UserData> userData;
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> audioRuntimeData;
    std::shared_ptr<Pennfold::Gameplay::GameControllerRuntimeData> gameControllerRuntimeData;
    std::shared_ptr<Pennfold::ModuleHelp::HelpModelRuntimeData> helpModelRuntimeData;
    std::shared_ptr<Pennfold::ModuleCurrency::CurrencyRuntimeData> currencyRuntimeData;
    std::shared_ptr<Pennfold::ModuleLevel::LevelModelRuntimeData> levelModelRuntimeData;
    std::shared_ptr<Pennfold::ModuleAnalytic::AnalyticHelperRuntimeData> analyticHelperRuntimeData;
    std::shared_ptr<Pennfold::ModuleTutorial::TutorialRuntimeData> tutorialRuntimeData;
    std::shared_ptr<Pennfold::ModuleVibrations::VibrationsRuntimeData> vibrationsRuntimeData;
    std::shared_ptr<Pennfold::ModuleChest::ChestModelRuntimeData> chestModelRuntimeData;
    std::shared_ptr<Pennfold::ModuleShop::ShopModelRuntimeData> shopModelRuntimeData;
    std::shared_ptr<Tovrik::ModuleGMTool2::DebugToolAssets> debugTool;
    // The sound catalogue (none when it cannot be read: the run is then silent) and its group of
    // gameplay music.
    std::shared_ptr<Tovrik::AudioManager::AudioDatabase> audioDatabase;
    std::shared_ptr<const Tovrik::AudioManager::AudioDatabaseByGroup> groupMusicGameplay;
};

// How PennfoldGame builds a run.
struct PennfoldGameOptions {
    // Switches the engine log on for the run.
    bool isDebug = true;
    // Replaces the shipped settings when given.
    std::optional<StartupSettings> startupSettings;
    std::optional<TimeServiceSettings> timeServiceSettings;
    // Replace the shipped level sheet and maps of the default level service when given.
    std::shared_ptr<Pennfold::ModuleLevel::LevelConfigDatabase> levelConfigDatabase;
    std::shared_ptr<Pennfold::ModuleLevel::LevelContentDatabase> levelContentDatabase;
    // Puts the module services under the pipeline's object; empty: coins, helps and levels.
    std::function<void(Platform::GameObject& initializerObject, const GameAssets& assets)> addServices;
    // Makes the analytics and remote-configuration service on its object; empty: this
    // build's service.
    std::function<Velloc::Services::FirebaseManager*(Platform::GameObject& object)> addFirebaseManager;
};

// The game's scenes and how a run begins: "Start" (the long-lived managers: the shell, the
// screen manager, the service pipeline with the module services, the clock, audio and the
// outside services), "GamePlay" (the board's scene objects and the rules controller) and
// "SceneEmpty" (nothing; home is a screen over it). The gameplay scene's controller loads the
// current level as soon as it has started.
//
//   PennfoldGame::Start();                 // then run frames: loading screen, start-up, home
class PennfoldGame {
public:
    static constexpr const char* FirstSceneName = "Start";
    static constexpr const char* GamePlaySceneName = "GamePlay";
    static constexpr const char* EmptySceneName = "SceneEmpty";

    using Options = PennfoldGameOptions;

    // Registers the three scenes (again: the options replace earlier ones) with a new set of the
    // run's shared assets.
    static void RegisterScenes(Options options = {});
    // Registers the scenes and loads the first one now; false when it could not be loaded.
    static bool Start(Options options = {});

    // The run's shared assets; none before RegisterScenes.
    static const std::shared_ptr<GameAssets>& Assets() { return _assets; }

private:
    static void BuildFirstScene(const Options& options, const GameAssets& assets);
    static void BuildGamePlayScene(const GameAssets& assets);
    // The audio manager with its channels, as a surviving root.
    static Tovrik::AudioManager::AudioManager_Base* BuildAudioManager(const GameAssets& assets);
    static void AddDefaultServices(Platform::GameObject& initializerObject, const GameAssets& assets,
                                   const Options& options);
    // The chest service with its shipped table and icons.
    static void AddChestManager(Platform::GameObject& initializerObject, const GameAssets& assets);

    static inline std::shared_ptr<GameAssets> _assets;
};
