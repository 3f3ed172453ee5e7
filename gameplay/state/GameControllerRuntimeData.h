#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/items/MapItemType.h"
#include "gameplay/state/GameController_State.h"
#include "modules/help/HelpType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

class LevelMapData;

namespace Pennfold::ModuleChest {
class ChestManager;
}
namespace Pennfold::ModuleLevel {
class LevelModel;
}

namespace Pennfold::Gameplay {

class GameplayController;
class MapItemBase;
class MapItem_Animal;
class MapItem_Attachable_Key;

// The state of the level being played, shared by the running controller (the only writer) and
// by the widgets, tutorials, screens and modules that read it or listen to its events. Each
// value has a getter, a change event raised with the new value and a setter.
//
// Guarded setters and the FireEvent operations take the calling controller and act only when it
// is alive and is the registered one, so late work of a controller that is gone cannot change
// the state. They also act only on a change (identity for objects, exact equality for numbers and
// flags, content for text); the tap filter is the exception and is raised on every accepted call.
class GameControllerRuntimeData {
public:
    using HelpType = ModuleHelp::HelpType;
    using LevelModel = ModuleLevel::LevelModel;
    using ChestManager = ModuleChest::ChestManager;
    using MapItemList = std::vector<Platform::Ref<MapItemBase>>;

    GameControllerRuntimeData() = default;
    GameControllerRuntimeData(const GameControllerRuntimeData&) = delete;
    GameControllerRuntimeData& operator=(const GameControllerRuntimeData&) = delete;

    // The app's one asset; scene builders hand it to every component that needs it.
    static const std::shared_ptr<GameControllerRuntimeData>& Shared();

    // The registered controller as its own type (none when none is registered or it is gone).
    template <class Controller = GameplayController> Controller* curGameController() const {
        return dynamic_cast<Controller*>(_curGameController.Get());
    }
    // True when gameplayController is alive and is the registered controller.
    bool IsCurGameController(const Platform::Component* gameplayController) const;
    Platform::Event<Platform::Component*> OnGameControllerChanged;
    // Unguarded: always stores and raises (a controller registers itself, and clears with none).
    void SetCurGameController(Platform::Component* curGameController);

    GameController_State curGameControllerState() const { return _curGameControllerState; }
    Platform::Event<GameController_State> OnGameControllerStateChanged;
    void SetCurGameControllerState(const Platform::Component* gameplayController, GameController_State value);

    ChestManager* chestManager() const { return _chestManager.Get(); }
    Platform::Event<ChestManager*> OnChestManagerChanged;
    // Unguarded: always stores and raises. The caller passes itself (a Ref converts from it).
    void SetChestManager(Platform::Ref<ChestManager> value);

    LevelModel* curLevelModel() const { return _curLevelModel; }
    Platform::Event<LevelModel*> OnCurLevelModelChanged;
    void SetCurLevelModel(const Platform::Component* gameplayController, LevelModel* value);

    // The sub-level map being played.
    const std::shared_ptr<const LevelMapData>& curLevelMapData() const { return _curLevelMapData; }
    Platform::Event<const std::shared_ptr<const LevelMapData>&> OnCurLevelMapDataChanged;
    void SetCurLevelMapData(const Platform::Component* gameplayController,
                            std::shared_ptr<const LevelMapData> value);

    const std::string& curLevelName() const { return _curLevelName; }
    Platform::Event<const std::string&> OnCurLevelNameChanged;
    void SetCurLevelName(const Platform::Component* gameplayController, std::string value);

    // 1-based; 0 without a level model.
    std::int32_t curLevelNumber() const { return _curLevelNumber; }
    Platform::Event<std::int32_t> OnCurLevelNumberChanged;
    void SetCurLevelNumber(const Platform::Component* gameplayController, std::int32_t value);

    // 1 or 2; 0 without a level model.
    std::int32_t curLevelSubNumber() const { return _curLevelSubNumber; }
    Platform::Event<std::int32_t> OnCurLevelSubNumberChanged;
    void SetCurLevelSubNumber(const Platform::Component* gameplayController, std::int32_t value);

    // Seconds on the clock for each sub-level.
    float curLevelGameTime() const { return _curLevelGameTime; }
    Platform::Event<float> OnCurLevelGameTimeChanged;
    void SetCurLevelGameTime(const Platform::Component* gameplayController, float value);

    // Seconds left; changes every frame while the clock runs.
    float curRemainGameTime() const { return _curRemainGameTime; }
    Platform::Event<float> OnCurRemainGameTimeChanged;
    void SetCurRemainGameTime(const Platform::Component* gameplayController, float value);

    bool isFreezeTime() const { return _isFreezeTime; }
    Platform::Event<bool> OnIsFreezeTimeChanged;
    void SetIsFreezeTime(const Platform::Component* gameplayController, bool value);

    // Seconds of freeze left.
    float curFreezeTime() const { return _curFreezeTime; }
    Platform::Event<float> OnCurFreezeTimeChanged;
    void SetCurFreezeTime(const Platform::Component* gameplayController, float value);

    // The clock may run (tutorials stop it).
    bool isAllowTimer() const { return _isAllowTimer; }
    Platform::Event<bool> OnIsAllowTimerChanged;
    void SetIsAllowTimer(const Platform::Component* gameplayController, bool value);

    bool isAllowClick() const { return _isAllowClick; }
    Platform::Event<bool> OnIsAllowClickChanged;
    void SetIsAllowClick(const Platform::Component* gameplayController, bool value);

    // The tap filter: while it holds any entry, only the listed items react to taps and helps
    // cannot be used. An empty list means no filter.
    const MapItemList& mapItemClickable() const { return _mapItemClickable; }
    Platform::Event<const MapItemList&> OnMapItemClickable;
    // Stores the list and raises on every accepted call, equal or not.
    void SetMapItemClickable(const Platform::Component* gameplayController,
                             const std::vector<MapItemBase*>& values);
    bool HasTapFilter() const { return !_mapItemClickable.empty(); }
    // True when no filter is set or the item is one of the listed ones.
    bool IsAllowedByTapFilter(const MapItemBase* item) const;

    Platform::Event<MapItemType> OnMapItemTypeClicked;
    void FireEventOnMapItemTypeClicked(const Platform::Component* gameplayController,
                                       MapItemType mapItemType);
    Platform::Event<HelpType> OnHelpClicked;
    void FireEventOnHelpClicked(const Platform::Component* gameplayController, HelpType helpType);
    Platform::Event<MapItem_Animal*> OnMapItem_Animal_Clicked;
    void FireEvent_OnMapItem_AnimalClicked(const Platform::Component* gameplayController,
                                           MapItem_Animal* mapItem_Animal);
    Platform::Event<MapItem_Attachable_Key*> OnMapItem_Attachable_Key_Clicked;
    void FireEvent_OnMapItem_Attachable_Key_Clicked(const Platform::Component* gameplayController,
                                                    MapItem_Attachable_Key* mapItem_Attachable_Key);

    // Seconds used on the current sub-level; negative when more time was added than used.
    float consumedGameTime() const { return _curLevelGameTime - _curRemainGameTime; }

private:
    template <class V, class E>
    void SetGuarded(const Platform::Component* gameplayController, V& field, V value, E& event);

    Platform::Ref<Platform::Component> _curGameController;
    GameController_State _curGameControllerState = GameController_State::none;
    Platform::Ref<ChestManager> _chestManager;
    LevelModel* _curLevelModel = nullptr;
    std::shared_ptr<const LevelMapData> _curLevelMapData;
    std::string _curLevelName;
    std::int32_t _curLevelNumber = 0;
    std::int32_t _curLevelSubNumber = 0;
    float _curLevelGameTime = 0;
    float _curRemainGameTime = 0;
    bool _isFreezeTime = false;
    float _curFreezeTime = 0;
    bool _isAllowTimer = true;
    bool _isAllowClick = false;
    MapItemList _mapItemClickable;
};

} // namespace Pennfold::Gameplay
