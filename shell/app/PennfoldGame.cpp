/*
 * Builds a run's scenes in code. RegisterScenes makes one set of shared data assets and gives the
 * scene manager a builder for each scene name. Start then loads the first scene, whose builder
 * creates the surviving managers, the module services under the initializer object and last the
 * shell that drives them. The gameplay builder runs on every load of its scene and wires new scene
 * objects to the same assets, which is how levels, screens and services see each other's state.
 * Each builder first creates objects, then hands them on through setters, so the object that
 * receives the others comes last.
 */
#include "shell/app/PennfoldGame.h"

#include <cmath>
#include <numbers>
#include <string>

#include "audio/AudioDatabase.h"
#include "audio/AudioIDs.h"
#include "audio/AudioManager.h"
#include "audio/AudioRuntimeData_Base.h"
#include "audio/AudioSceneSettings.h"
#include "audio/VibrationsManager.h"
#include "audio/VibrationsRuntimeData.h"
#include "debug/scene/DebugToolScene.h"
#include "foundation/services/GameInitializer.h"
#include "foundation/storage/StorageEncryptionSettings.h"
#include "foundation/storage/UserData.h"
#include "foundation/time/TimeManager.h"
#include "gameplay/camera/GameEndCameraController.h"
#include "gameplay/effects/BoardField.h"
#include "gameplay/effects/VFXController.h"
#include "gameplay/effects/VFX_Item_Particles.h"
#include "gameplay/generator/MapGenerator.h"
#include "gameplay/generator/MapItemConfigDatabase.h"
#include "gameplay/manager/LevelManager.h"
#include "gameplay/manager/LevelModelRuntimeData.h"
#include "gameplay/manager/ShippedLevelContent.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "gameplay/templates/MapItemTemplates.h"
#include "gameplay/ufo/UFOController.h"
#include "modules/chest/ChestConfigDatabase.h"
#include "modules/chest/ChestManager.h"
#include "modules/chest/ChestModelRuntimeData.h"
#include "modules/currency/CurrencyConfigDatabase.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "modules/help/HelpConfigDatabase.h"
#include "modules/help/HelpManager.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "modules/shop/ShopConfigDatabase.h"
#include "modules/shop/ShopManager.h"
#include "modules/shop/ShopModelRuntimeData.h"
#include "modules/tutorial/TutorialManager.h"
#include "modules/tutorial/TutorialRuntimeData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/media/ParticleSystem.h"
#include "platform/world/Camera.h"
#include "services/ads/AdsIronsourceHelper.h"
#include "services/ads/AdsManager.h"
#include "services/ads/GoogleAdsManager.h"
#include "services/analytics/AnalyticHelper.h"
#include "services/analytics/AnalyticHelperRuntimeData.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AppsFlyerService.h"
#include "services/firebase/FirebaseManager.h"
#include "services/iap/IAPManager.h"
#include "shell/ScreenTable.h"
#include "shell/app/GameManager.h"
#include "shell/level/HelpModelLink.h"
#include "shell/level/LevelFlowScreens.h"

using Platform::GameObject;

namespace {

// The module services' start ranks: the analytics catalogue, haptics, coins and helps first (the
// level screens show both), the tutorials, the chests, then the level list.
constexpr int AnalyticOrder = 4;
constexpr int VibrationsOrder = 5;
constexpr int CurrencyOrder = 10;
constexpr int HelpOrder = 20;
// Equal to the tutorials' rank, so the ranks set no order between these two. Both come after coins
// (10) and helps (20), whose runtime data the shop is given.
constexpr int ShopOrder = 25;
constexpr int TutorialOrder = 25;
// Above coins and helps because the chest service is given the runtime data of both.
constexpr int ChestOrder = 27;
constexpr int LevelOrder = 30;

// The gameplay scene's placements and timings. The level sheet places the camera root and the
// background per map; these are the rest.
namespace GamePlayScene {
// The level sheet puts the camera root over the middle of the board; the camera looks down at the
// root from above and a little in front, far enough for the sheet's fields of view to take in a
// whole board with the in-level screen's bars above and below it.
constexpr Platform::Vector3 CameraRootPosition{0, 0, 0};
constexpr float CameraPitch = 70;
// Length of the line from the camera to its root. Pitch and distance together give the camera's
// place in BuildGamePlayScene, so changing either moves the camera but keeps it aimed at the root.
constexpr float CameraDistance = 11;
constexpr Platform::Color Meadow{0.37f, 0.6f, 0.25f, 1};
constexpr Platform::Vector3 CameraEuler{CameraPitch, 0, 0};
// The end camera moves a pivot between the camera root and the camera.
constexpr Platform::Vector3 EndCameraDefaultPosition{0, 0, 0};
constexpr Platform::Vector3 EndCameraDefaultEuler{0, 0, 0};
// Offsets for the pivot, not for the camera. Turning the pivot by -10 swings the camera round the
// root from pitch 70 to 60, from (0, 10.34, -3.76) to (0, 9.53, -5.5); the shift then puts it at
// (0, 7.53, -4.5), so it ends lower and flatter.
constexpr Platform::Vector3 EndCameraTargetPosition{0, -2, 1};
constexpr Platform::Vector3 EndCameraTargetEuler{-10, 0, 0};
constexpr float EndCameraDuration = 1.0f;
constexpr float EndCameraDelay = 0.5f;
constexpr int HitEffectPoolCount = 3;
constexpr float HitEffectSeconds = 1.0f;
// Shorter than HitEffectSeconds, so the particle's 0.3 s run fits inside the 1 s given to the
// whole effect.
constexpr double HitParticleSeconds = 0.3;
// Where the UFO rests between flights, above the board.
constexpr Platform::Vector3 UFORestingPosition{0, 12, 10};
} // namespace GamePlayScene

// A task with nothing to do, for callers that must return one. The co_return is what makes this a
// coroutine; without it the function would end without returning its task.
Platform::Task<void> Completed() {
    co_return;
}

// A shipped asset that cannot be read leaves its service without it; that service then reports
// its error and start-up goes on.
template <class T> T LoadedOrNone(Platform::ValueResult<T> loaded, const char* what) {
    if (!loaded.ok) {
        Platform::Log::Error(std::string("[PennfoldGame] ") + what + " not loaded: " + loaded.message);
        // For the shared pointers loaded here this is null, so a setter or a later test may
        // receive none.
        return T{};
    }
    // The move is written out because a member of a local is not moved by a plain return; without
    // it the value would be copied.
    return std::move(loaded.value);
}

// Each long-lived manager is a root object of its own, so it survives the later scene loads.
GameObject& SurvivingRoot(const char* name) {
    // The object is created without a parent on purpose: surviving a scene load is a matter for
    // root objects, and children such as the module services survive through their root.
    GameObject* object = GameObject::Create(name);
    Platform::DontDestroyOnLoad(*object);
    return *object;
}

} // namespace

// Calling this again replaces _assets with a new set, so managers built from an earlier
// registration keep the old objects and no longer share state with scenes built from the new one.
// Register again only when the first scene is going to be built again too.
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
        _assets->vibrationsRuntimeData = std::make_shared<Pennfold::ModuleVibrations::VibrationsRuntimeData>();
        _assets->chestModelRuntimeData = std::make_shared<Pennfold::ModuleChest::ChestModelRuntimeData>();
        _assets->shopModelRuntimeData = std::make_shared<Pennfold::ModuleShop::ShopModelRuntimeData>();
        // Comes after the currency and level data are made, since the tool is handed those same
        // objects; moved higher, it would receive null pointers.
        _assets->debugTool =
            Tovrik::ModuleGMTool2::DebugToolAssets::Load(_assets->currencyRuntimeData, _assets->levelModelRuntimeData);
        _assets->audioDatabase = LoadedOrNone(Tovrik::AudioManager::AudioDatabase::Load(), "the audio catalogue");
        // With no catalogue the music group stays null as well, and the gameplay controller is
        // later given that null. The group is found through one of its tracks, so GAMEPLAY_MUSIC_1
        // has to stay in the group meant for gameplay.
        if (_assets->audioDatabase) {
            _assets->groupMusicGameplay =
                _assets->audioDatabase->FindGroupHolding(Tovrik::AudioManager::AudioIDs::GAMEPLAY_MUSIC_1);
        }
    }
    // The builders capture this copy, not the static member, so each keeps the set it was
    // registered with alive and in use even if _assets is replaced before the scene loads.
    std::shared_ptr<GameAssets> assets = _assets;
    Platform::SceneManager::Register(FirstSceneName,
                                     [options = std::move(options), assets] { BuildFirstScene(options, *assets); });
    Platform::SceneManager::Register(GamePlaySceneName, [assets] { BuildGamePlayScene(*assets); });
    Platform::SceneManager::Register(EmptySceneName, [] {});
}

// Registration has to come first because the scene is loaded by name. A true result only means
// that the first scene was loaded; the shell's start-up sequence still runs over the following
// frames, so home is not up yet.
bool PennfoldGame::Start(Options options) {
    RegisterScenes(std::move(options));
    return Platform::SceneManager::LoadScene(FirstSceneName);
}

// The shell is added last because it needs the initializer, the audio manager and the level
// manager made before it. Its setters must all run within this builder, before the shell wakes and
// loads the save record.
void PennfoldGame::BuildFirstScene(const Options& options, const GameAssets& assets) {
    // The debug tool's host first: its switches are read from the other managers' first frame.
    Tovrik::ModuleGMTool2::DebugToolScene::BuildHost(assets.debugTool);
    // Applied ahead of the shell, which loads the save record when it wakes.
    StorageEncryptionSettings::Load().Apply();
    // The screens get the very objects that the services and the gameplay controller get, so a
    // value written by one is what the others read. Creating a separate instance here would cut a
    // screen off without any error.
    ScreenTemplateContext context;
    context.audioRuntimeData = assets.audioRuntimeData;
    context.gameControllerRuntimeData = assets.gameControllerRuntimeData;
    context.helpModelRuntimeData = assets.helpModelRuntimeData;
    context.currencyRuntimeData = assets.currencyRuntimeData;
    context.analyticHelperRuntimeData = assets.analyticHelperRuntimeData;
    context.tutorialRuntimeData = assets.tutorialRuntimeData;
    context.vibrationsRuntimeData = assets.vibrationsRuntimeData;
    context.shopModelRuntimeData = assets.shopModelRuntimeData;
    context.debugTool = assets.debugTool;
    ScreenTable::CreateManager(context);

    auto* timeManager = SurvivingRoot("TimeManager").AddComponent<TimeManager>();
    // The conditional loads the shipped settings only when none were given, so a run with its own
    // settings never reads them.
    timeManager->SetServiceSettings(options.timeServiceSettings ? *options.timeServiceSettings
                                                                : TimeServiceSettings::Load());

    GameObject& firebaseObject = SurvivingRoot("FirebaseManager");
    if (options.addFirebaseManager) {
        // The returned pointer is not used. What matters is that the hook puts its component on
        // this object, which already survives scene loads.
        options.addFirebaseManager(firebaseObject);
    } else {
        firebaseObject.AddComponent<Velloc::Services::FirebaseManager>();
    }
    SurvivingRoot("AnalyticService").AddComponent<Velloc::Services::AnalyticService>();
    SurvivingRoot("AppsFlyerService").AddComponent<Velloc::Services::AppsFlyerService>();
    SurvivingRoot("AdsManager").AddComponent<AdsManager>();
    SurvivingRoot("AdsIronsourceHelper").AddComponent<Velloc::Services::AdsIronsourceHelper>();
    SurvivingRoot("GoogleAdsManager").AddComponent<Velloc::Services::GoogleAdsManager>();
    SurvivingRoot("IAPManager").AddComponent<IAPManager>();
    auto* audioManager = BuildAudioManager(assets);

    GameObject& initializerObject = SurvivingRoot("GameInitializer");
    auto* initializer = initializerObject.AddComponent<Tovrik::GameInitializer::GameInitializer>();
    // The hook replaces the whole default set and adds nothing to it. The level databases in the
    // options are read only by AddDefaultServices, so they have no effect when a hook is given;
    // the hook must set up its own level service.
    if (options.addServices) {
        options.addServices(initializerObject, assets);
    } else {
        AddDefaultServices(initializerObject, assets, options);
    }

    auto* gameManager = SurvivingRoot("GameManager").AddComponent<GameManager>();
    gameManager->SetUserData(assets.userData);
    gameManager->SetIsDebug(options.isDebug);
    // Same rule as for the time settings: given settings win, and the shipped ones are then not
    // loaded.
    gameManager->SetStartupSettings(options.startupSettings ? *options.startupSettings : StartupSettings::Load());
    gameManager->SetGameInitializer(initializer);
    gameManager->SetAudioManager(audioManager);
    // Searches the initializer's children, so it has to follow the block that adds the services. A
    // hook that adds no LevelManager there leaves nothing to be found.
    gameManager->SetLevelManager(initializerObject.GetComponentInChildren<Pennfold::ModuleLevel::LevelManager>(true));
    // The shell loads scenes by these names, so they must be the ones passed to Register; using
    // the same constants in both places keeps them equal.
    gameManager->SetSceneNames(GamePlaySceneName, EmptySceneName);
}

Tovrik::AudioManager::AudioManager_Base* PennfoldGame::BuildAudioManager(const GameAssets& assets) {
    GameObject& object = SurvivingRoot("AudioManager");
    auto* manager = object.AddComponent<Pennfold::AudioManager::AudioManager>();
    using Tovrik::AudioManager::AudioChannelController_Base;
    // One controller per configured channel, in the order of the settings, all made on the audio
    // manager's own object so that they survive scene loads with it.
    std::vector<AudioChannelController_Base*> channels;
    for (const auto& channel : Pennfold::AudioManager::AudioSceneSettings::Load().channels) {
        channels.push_back(AudioChannelController_Base::Create(object, channel));
    }
    manager->SetAudioChannelControllers(channels);
    manager->SetAudioDatabase(assets.audioDatabase);
    manager->SetAudioRuntimeData(assets.audioRuntimeData);
    manager->SetUserData(assets.userData);
    return manager;
}

// Each service sits on its own child of the initializer object, with a name and a rank. The rank
// sets the start order, not the order of creation: the chests (27) are created before the shop
// (25) but rank after it. A new service needs a rank above those whose runtime data it relies on
// at its start.
void PennfoldGame::AddDefaultServices(GameObject& initializerObject, const GameAssets& assets,
                                      const Options& options) {
    auto* analytic = GameObject::Create("AnalyticHelper", &initializerObject)
                         ->AddComponent<Pennfold::ModuleAnalytic::AnalyticHelper>();
    analytic->SetServiceName("AnalyticHelper");
    analytic->SetOrder(AnalyticOrder);
    analytic->SetAnalyticHelperRuntimeData(assets.analyticHelperRuntimeData);

    auto* vibrations = GameObject::Create("VibrationsManager", &initializerObject)
                           ->AddComponent<Pennfold::ModuleVibrations::VibrationsManager>();
    vibrations->SetServiceName("VibrationsManager");
    vibrations->SetOrder(VibrationsOrder);
    vibrations->SetVibrationsRuntimeData(assets.vibrationsRuntimeData);
    vibrations->SetUserData(assets.userData);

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
    // The same object goes to the gameplay controller when its scene is built, which links this
    // surviving service to a controller that is made anew with each gameplay scene.
    help->SetGameControllerRuntimeData(assets.gameControllerRuntimeData);
    help->SetAnalyticHelperRuntimeData(assets.analyticHelperRuntimeData);

    auto* tutorial = GameObject::Create("TutorialManager", &initializerObject)
                         ->AddComponent<Pennfold::ModuleTutorial::TutorialManager>();
    tutorial->SetServiceName("TutorialManager");
    tutorial->SetOrder(TutorialOrder);
    tutorial->SetTutorialRuntimeData(assets.tutorialRuntimeData);
    tutorial->SetGameControllerRuntimeData(assets.gameControllerRuntimeData);

    AddChestManager(initializerObject, assets);
    auto* shop =
        GameObject::Create("ShopManager", &initializerObject)->AddComponent<Pennfold::ModuleShop::ShopManager>();
    shop->SetServiceName("ShopManager");
    shop->SetOrder(ShopOrder);
    shop->SetConfigDatabase(LoadedOrNone(Pennfold::ModuleShop::ShopConfigDatabase::Load(), "the shop catalogue"));
    shop->SetRuntimeData(assets.shopModelRuntimeData);
    shop->SetHelpModelRuntimeData(assets.helpModelRuntimeData);
    shop->SetCurrencyModelRuntimeData(assets.currencyRuntimeData);

    auto* level =
        GameObject::Create("LevelManager", &initializerObject)->AddComponent<Pennfold::ModuleLevel::LevelManager>();
    level->SetServiceName("LevelManager");
    level->SetOrder(LevelOrder);
    // The sheet and the maps are replaced independently. A caller who gives only one of them gets
    // the shipped other half, so the two must describe the same levels. A given database also
    // means that the shipped one is not loaded.
    level->SetLevelConfigDatabase(
        options.levelConfigDatabase
            ? options.levelConfigDatabase
            : LoadedOrNone(Pennfold::ModuleLevel::ShippedLevelContent::LoadConfigDatabase(), "the level config sheet"));
    level->SetLevelContentDatabase(
        options.levelContentDatabase
            ? options.levelContentDatabase
            : LoadedOrNone(Pennfold::ModuleLevel::ShippedLevelContent::LoadContentDatabase(), "the level maps"));
    level->SetLevelModelRuntimeData(assets.levelModelRuntimeData);
}

void PennfoldGame::AddChestManager(GameObject& initializerObject, const GameAssets& assets) {
    using namespace Pennfold::ModuleChest;
    // Loaded once and used for both the cloud entry and the database, so the two come from the
    // same settings.
    const ChestSettings settings = ChestSettings::Load();
    auto* chest = GameObject::Create("ChestManager", &initializerObject)->AddComponent<ChestManager>();
    chest->SetServiceName("ChestManager");
    chest->SetOrder(ChestOrder);
    // The outer braces are the list and the inner ones its single entry: name, address, debug
    // address, in that order.
    chest->SetCloudConfigs({{settings.cloudConfigName, settings.cloudUrl, settings.cloudUrlDebug}});
    chest->SetChestConfigDatabase(settings.LoadDatabase());
    chest->SetChestModelRuntimeData(assets.chestModelRuntimeData);
    chest->SetHelpModelRuntimeData(assets.helpModelRuntimeData);
    chest->SetGameControllerRuntimeData(assets.gameControllerRuntimeData);
    chest->SetCurrencyRuntimeData(assets.currencyRuntimeData);
    chest->SetAudioRuntimeData(assets.audioRuntimeData);
}

// Runs on every load of the gameplay scene, so nothing made here may be expected to outlast it;
// state that has to carry over belongs in the shared assets. The controller is created last
// because it is handed the generator, effects, cameras and UFO built above it.
void PennfoldGame::BuildGamePlayScene(const GameAssets& assets) {
    using namespace Pennfold::Gameplay;
    namespace Scene = GamePlayScene;

    // The catalogue's item templates are objects of this scene, so they go with it.
    Pennfold::Gameplay::MapItemTemplateContext itemContext;
    itemContext.audioRuntimeData = assets.audioRuntimeData;
    // The templates get the shared audio data through the context and are registered before the
    // catalogue is loaded below.
    MapItemTemplates::RegisterAll(itemContext);
    GameObject* templates = GameObject::Create("MapItemTemplates");
    // Switched off before Load receives it as a parent, so templates placed under it are not
    // active in the scene.
    templates->SetActive(false);
    std::shared_ptr<MapItemConfigDatabase> catalogue =
        LoadedOrNone(MapItemConfigDatabase::Load(MapItemConfigDatabase::ContentPath, templates), "the item catalogue");

    GameObject* board = GameObject::Create("Board");
    GameObject* itemCache = GameObject::Create("ItemCache", board);
    // Items parked under this node are inactive through their parent, while those under Ground and
    // Items stay live. Switching it on would bring the parked items into the scene.
    itemCache->SetActive(false);
    GameObject* ground = GameObject::Create("Ground", board);
    GameObject* items = GameObject::Create("Items", board);
    auto* generator = GameObject::Create("MapGenerator", board)->AddComponent<MapGenerator>();
    // May be none when the catalogue could not be read; the error has been logged by then and the
    // scene is still built.
    generator->SetMapItemConfigDatabase(catalogue);
    generator->SetNodes(itemCache, ground, items);
    // The field under the board and the hedge round it, laid out for each board built.
    ground->AddComponent<BoardField>()->SetMapGenerator(generator);

    GameObject* mapBG = GameObject::Create("MapBG");

    GameObject* cameraRoot = GameObject::Create("GameCameraRoot");
    cameraRoot->GetTransform().SetPosition(Scene::CameraRootPosition);
    // Three nested nodes keep three movements apart: the level sheet places the root per map, the
    // end camera moves the pivot, and the camera holds its fixed offset. Merging two of them would
    // let one placement overwrite the other.
    GameObject* endCameraPivot = GameObject::Create("EndCameraPivot", cameraRoot);
    GameObject* cameraObject = GameObject::Create("GameCamera", endCameraPivot);
    cameraObject->GetTransform().SetLocalEulerAngles(Scene::CameraEuler);
    // The transform takes degrees but the sine and cosine take radians: 70 degrees is about 1.222.
    const float pitch = Scene::CameraPitch * std::numbers::pi_v<float> / 180.0f;
    // Steps back from the root along the line of sight. With pitch 70 and distance 11 the offset
    // is (0, 11 * 0.940, -11 * 0.342), about (0, 10.34, -3.76), which leaves the root in the
    // middle of the view.
    cameraObject->GetTransform().SetLocalPosition(
        {0, Scene::CameraDistance * std::sin(pitch), -Scene::CameraDistance * std::cos(pitch)});
    auto* camera = cameraObject->AddComponent<Platform::Camera>();
    // The board camera is the one the player sees through (and taps through).
    camera->SetIsMain(true);
    // Beyond the board's hedge lies meadow.
    camera->SetClearFlags(Platform::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Scene::Meadow);
    auto* endCamera = GameObject::Create("GameEndCameraController")->AddComponent<GameEndCameraController>();
    // Given the pivot, although the setter speaks of a root. Passing cameraRoot would make the end
    // movement overwrite the placement for the map; the gameplay controller gets the real root
    // further down.
    endCamera->SetCameraRoot(endCameraPivot);
    endCamera->SetCamera(camera);
    endCamera->SetDefaultPlacement(Scene::EndCameraDefaultPosition, Scene::EndCameraDefaultEuler);
    endCamera->SetTargetPlacement(Scene::EndCameraTargetPosition, Scene::EndCameraTargetEuler);
    // Duration comes before delay. Both are floats, so swapped arguments would still compile.
    endCamera->SetTiming(Scene::EndCameraDuration, Scene::EndCameraDelay, Platform::Ease::InOutSine);

    // The hit effect's template: an inactive effect node with its particle on a child.
    GameObject* vfxRoot = GameObject::Create("VFX");
    GameObject* hitTemplate = GameObject::Create("VFX_Hit", vfxRoot);
    GameObject* particleObject = GameObject::Create("Particle", hitTemplate);
    auto* particle = particleObject->AddComponent<Platform::ParticleSystem>();
    // As a template the particle must not start by itself, and without looping each play ends
    // after its set duration.
    particle->SetPlayOnAwake(false);
    particle->SetLoop(false);
    particle->SetDuration(Scene::HitParticleSeconds);
    particleObject->SetActive(false);
    auto* hit = hitTemplate->AddComponent<VFX_Item_Particles>();
    hit->SetParticle(particle);
    hitTemplate->SetActive(false);
    auto* vfx = GameObject::Create("VFXController", vfxRoot)->AddComponent<VFXController>();
    // The container is the active VFX node and not the switched-off template; effects placed under
    // an inactive parent could not be seen.
    vfx->SetVfxContainer(vfxRoot);
    vfx->SetVfxHit(hit);
    vfx->SetPoolCount(Scene::HitEffectPoolCount);
    vfx->SetVfxHitDuration(Scene::HitEffectSeconds);

    UFOController* ufo = UFOController::Create();
    // With the camera root at the origin the camera stands about 10.34 high, so at height 12 the
    // UFO waits above the camera, which looks steeply down.
    ufo->GetTransform().SetPosition(Scene::UFORestingPosition);

    auto* controller = GameObject::Create("GameplayController")->AddComponent<GameplayController>();
    controller->SetGameControllerRuntimeData(assets.gameControllerRuntimeData);
    controller->SetAudioRuntimeData(assets.audioRuntimeData);
    controller->SetVibrationsRuntimeData(assets.vibrationsRuntimeData);
    controller->SetLevelModelRuntimeData(assets.levelModelRuntimeData);
    controller->SetHelpModelRuntimeData(assets.helpModelRuntimeData);
    controller->SetTutorialRuntimeData(assets.tutorialRuntimeData);
    controller->SetAnalyticHelperRuntimeData(assets.analyticHelperRuntimeData);
    // Null when the sound catalogue could not be read.
    controller->SetGroupMusicGameplay(assets.groupMusicGameplay);
    controller->SetMapGenerator(generator);
    controller->SetVFXController(vfx);
    controller->SetGameEndCameraController(endCamera);
    controller->SetGameCamera(cameraRoot, camera);
    controller->SetMapBG(mapBG);
    // The UFO and the controller are objects of this scene and go together.
    controller->SetUFOController(ufo);
    // Captures a Ref and not the raw pointer, so the call can notice that the UFO is gone. In that
    // case it returns a finished task, and a caller awaiting it carries on.
    controller->SetUFOInit([ufo = Platform::Ref<UFOController>(ufo)] {
        UFOController* live = ufo.Get();
        return live != nullptr ? live->DoInit() : Completed();
    });
    controller->SetScreens(std::make_shared<LevelFlowScreens>());
    controller->SetHelpModelLink(std::make_shared<HelpModelLink>());
    // Asks the shell on each call because the record does not exist until the remote-configuration
    // step of start-up has ended; a pointer read once here could stay null. The shell owns the
    // record, so the result is only borrowed.
    controller->SetRemoteConfigSource([]() -> const FirebaseConfig* {
        GameManager* gameManager = GameManager::instance();
        return gameManager != nullptr ? gameManager->FirebaseRemoteConfig() : nullptr;
    });
    // Set after all the wiring above: the controller begins its level as soon as it starts, with
    // no further call from the shell.
    controller->SetInitOnStart(true);
}
