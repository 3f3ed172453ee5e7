#include "shell/app/PennfoldGame.h"

#include <string>

#include "audio/AudioManager_Base.h"
#include "audio/AudioRuntimeData_Base.h"
#include "foundation/services/GameInitializer.h"
#include "foundation/storage/UserData.h"
#include "foundation/time/TimeManager.h"
#include "gameplay/manager/LevelManager.h"
#include "gameplay/manager/LevelModelRuntimeData.h"
#include "gameplay/manager/ShippedLevelContent.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/currency/CurrencyConfigDatabase.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "modules/help/HelpConfigDatabase.h"
#include "modules/help/HelpManager.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "modules/tutorial/TutorialRuntimeData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticHelperRuntimeData.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AppsFlyerService.h"
#include "services/firebase/FirebaseManager.h"
#include "services/iap/IAPManager.h"
#include "shell/ScreenTable.h"
#include "shell/app/GameManager.h"

using Platform::GameObject;

namespace {

// The module services' start ranks: coins and helps first (the level screens show both), then
// the level list.
constexpr int CurrencyOrder = 10;
constexpr int HelpOrder = 20;
constexpr int LevelOrder = 30;

// A shipped asset that cannot be read leaves its service without it; that service then reports
// its error and start-up goes on.
template <class T> T LoadedOrNone(Platform::ValueResult<T> loaded, const char* what) {
    if (!loaded.ok) {
        Platform::Log::Error(std::string("[PennfoldGame] ") + what + " not loaded: " + loaded.message);
        return T{};
    }
    return std::move(loaded.value);
}

// Each long-lived manager is a root object of its own, so it survives the later scene loads.
GameObject& SurvivingRoot(const char* name) {
    GameObject* object = GameObject::Create(name);
    Platform::DontDestroyOnLoad(*object);
    return *object;
}

} // namespace

void PennfoldGame::RegisterScenes(Options options) {
    {
        _assets = std::make_shared<GameAssets>();
        _assets->userData = std::make_shared<Pennfold::UserData>();
        _assets->audioRuntimeData = std::make_shared<Tovrik::AudioManager::AudioRuntimeData_Base>();
        _assets->gameControllerRuntimeData = std::make_shared<Pennfold::Gameplay::GameControllerRuntimeData>();
        _assets->helpModelRuntimeData = std::make_shared<Pennfold::ModuleHelp::HelpModelRuntimeData>();
        _assets->currencyRuntimeData = std::make_shared<Pennfold::ModuleCurrency::CurrencyRuntimeData>();
        _assets->levelModelRuntimeData = std::make_shared<Pennfold::ModuleLevel::LevelModelRuntimeData>();
        _assets->analyticHelperRuntimeData = std::make_shared<Pennfold::ModuleAnalytic::AnalyticHelperRuntimeData>();
        _assets->tutorialRuntimeData = std::make_shared<Pennfold::ModuleTutorial::TutorialRuntimeData>();
    }
    std::shared_ptr<GameAssets> assets = _assets;
    Platform::SceneManager::Register(FirstSceneName,
                                     [options = std::move(options), assets] { BuildFirstScene(options, *assets); });
    Platform::SceneManager::Register(GamePlaySceneName, [assets] { BuildGamePlayScene(*assets); });
    Platform::SceneManager::Register(EmptySceneName, [] {});
}

bool PennfoldGame::Start(Options options) {
    RegisterScenes(std::move(options));
    return Platform::SceneManager::LoadScene(FirstSceneName);
}

void PennfoldGame::BuildFirstScene(const Options& options, const GameAssets& assets) {
    ScreenTemplateContext context;
    context.audioRuntimeData = assets.audioRuntimeData;
    context.gameControllerRuntimeData = assets.gameControllerRuntimeData;
    context.helpModelRuntimeData = assets.helpModelRuntimeData;
    context.currencyRuntimeData = assets.currencyRuntimeData;
    context.analyticHelperRuntimeData = assets.analyticHelperRuntimeData;
    context.tutorialRuntimeData = assets.tutorialRuntimeData;
    ScreenTable::CreateManager(context);

    auto* timeManager = SurvivingRoot("TimeManager").AddComponent<TimeManager>();
    timeManager->SetServiceSettings(options.timeServiceSettings ? *options.timeServiceSettings
                                                                : TimeServiceSettings::Load());

    GameObject& firebaseObject = SurvivingRoot("FirebaseManager");
    if (options.addFirebaseManager) {
        options.addFirebaseManager(firebaseObject);
    } else {
        firebaseObject.AddComponent<Velloc::Services::FirebaseManager>();
    }
    SurvivingRoot("AnalyticService").AddComponent<Velloc::Services::AnalyticService>();
    SurvivingRoot("AppsFlyerService").AddComponent<Velloc::Services::AppsFlyerService>();
    SurvivingRoot("AdsManager").AddComponent<AdsManager>();
    SurvivingRoot("IAPManager").AddComponent<IAPManager>();
    auto* audioManager = SurvivingRoot("AudioManager").AddComponent<Tovrik::AudioManager::AudioManager_Base>();

    GameObject& initializerObject = SurvivingRoot("GameInitializer");
    auto* initializer = initializerObject.AddComponent<Tovrik::GameInitializer::GameInitializer>();
    if (options.addServices) {
        options.addServices(initializerObject, assets);
    } else {
        AddDefaultServices(initializerObject, assets);
    }

    auto* gameManager = SurvivingRoot("GameManager").AddComponent<GameManager>();
    gameManager->SetUserData(assets.userData);
    gameManager->SetIsDebug(options.isDebug);
    gameManager->SetStartupSettings(options.startupSettings ? *options.startupSettings : StartupSettings::Load());
    gameManager->SetGameInitializer(initializer);
    gameManager->SetAudioManager(audioManager);
    gameManager->SetLevelManager(initializerObject.GetComponentInChildren<Pennfold::ModuleLevel::LevelManager>(true));
    gameManager->SetSceneNames(GamePlaySceneName, EmptySceneName);
}

void PennfoldGame::AddDefaultServices(GameObject& initializerObject, const GameAssets& assets) {
    auto* currency = GameObject::Create("CurrencyManager", &initializerObject)
                         ->AddComponent<Pennfold::ModuleCurrency::CurrencyManager>();
    currency->SetServiceName("CurrencyManager");
    currency->SetOrder(CurrencyOrder);
    currency->SetConfigDatabase(
        LoadedOrNone(Pennfold::ModuleCurrency::CurrencyConfigDatabase::Load(), "the coin configuration"));
    currency->SetRuntimeData(assets.currencyRuntimeData);

    auto* help =
        GameObject::Create("HelpManager", &initializerObject)->AddComponent<Pennfold::ModuleHelp::HelpManager>();
    help->SetServiceName("HelpManager");
    help->SetOrder(HelpOrder);
    help->SetHelpConfigDatabase(LoadedOrNone(Pennfold::ModuleHelp::HelpConfigDatabase::Load(), "the help configuration"));
    help->SetHelpModelRuntimeData(assets.helpModelRuntimeData);
    help->SetGameControllerRuntimeData(assets.gameControllerRuntimeData);
    help->SetAnalyticHelperRuntimeData(assets.analyticHelperRuntimeData);

    auto* level =
        GameObject::Create("LevelManager", &initializerObject)->AddComponent<Pennfold::ModuleLevel::LevelManager>();
    level->SetServiceName("LevelManager");
    level->SetOrder(LevelOrder);
    level->SetLevelConfigDatabase(
        LoadedOrNone(Pennfold::ModuleLevel::ShippedLevelContent::LoadConfigDatabase(), "the level config sheet"));
    level->SetLevelContentDatabase(
        LoadedOrNone(Pennfold::ModuleLevel::ShippedLevelContent::LoadContentDatabase(), "the level maps"));
    level->SetLevelModelRuntimeData(assets.levelModelRuntimeData);
}

void PennfoldGame::BuildGamePlayScene(const GameAssets& assets) {
    auto* controller =
        GameObject::Create("GameplayController")->AddComponent<Pennfold::Gameplay::GameplayController>();
    controller->SetGameControllerRuntimeData(assets.gameControllerRuntimeData);
    controller->SetAudioRuntimeData(assets.audioRuntimeData);
}
