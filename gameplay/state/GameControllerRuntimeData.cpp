/*
 * Stores the state of the level in play and tells listeners when it changes. A controller
 * registers through SetCurGameController first; until then the guarded calls do nothing. Value
 * setters pass through SetGuarded, which checks the caller, stores the value and then raises the
 * event, so a handler that reads the getter finds the new value. Click events take the same caller
 * check but store nothing. Registering another controller resets no field, so values carry over
 * until they are overwritten.
 */
#include "gameplay/state/GameControllerRuntimeData.h"

#include <algorithm>
#include <utility>

#include "gameplay/items/MapItemBase.h"

namespace Pennfold::Gameplay {

// Built on the first call and kept until the program ends, so its state outlives a single level.
const std::shared_ptr<GameControllerRuntimeData>& GameControllerRuntimeData::Shared() {
    static const auto shared = std::make_shared<GameControllerRuntimeData>();
    return shared;
}

// The null test matters because an empty handle also reads null: without it, a null caller would
// pass as registered whenever no controller is.
bool GameControllerRuntimeData::IsCurGameController(const Platform::Component* gameplayController) const {
    // A live registered controller: the handle reads none once its target is destroyed.
    return gameplayController != nullptr && _curGameController.Get() == gameplayController;
}

// The handle is stored before the event, so a handler can already make guarded calls with the new
// controller.
void GameControllerRuntimeData::SetCurGameController(Platform::Component* curGameController) {
    _curGameController = Platform::Ref<Platform::Component>(curGameController);
    OnGameControllerChanged.Invoke(curGameController);
}

// V is deduced from both field and value, so the two must have exactly the same type.
template <class V, class E>
void GameControllerRuntimeData::SetGuarded(const Platform::Component* gameplayController, V& field, V value,
                                           E& event) {
    if (!IsCurGameController(gameplayController) || field == value) {
        return;
    }
    // After the move, value may be empty, so the event's copy is taken from the field.
    field = std::move(value);
    // Handlers get their own copy, so one that stores again cannot change what later ones see.
    const V raised = field;
    // If a handler changes the field from B to C, this call still carries B while the getter
    // already returns C.
    event.Invoke(raised);
}

// No transition is checked here: the registered controller may go from one state to any other.
void GameControllerRuntimeData::SetCurGameControllerState(const Platform::Component* gameplayController,
                                                          GameController_State value) {
    SetGuarded(gameplayController, _curGameControllerState, value, OnGameControllerStateChanged);
}

// The parameter is empty after the move, so the event reads the stored handle.
void GameControllerRuntimeData::SetChestManager(Platform::Ref<ChestManager> value) {
    _chestManager = std::move(value);
    OnChestManagerChanged.Invoke(_chestManager.Get());
}

// The model is held as a plain pointer and not owned, so it must stay alive while stored here.
// Changes inside the same model raise nothing.
void GameControllerRuntimeData::SetCurLevelModel(const Platform::Component* gameplayController,
                                                 LevelModel* value) {
    SetGuarded(gameplayController, _curLevelModel, value, OnCurLevelModelChanged);
}

// Shares ownership of the map. A new object with equal content still counts as a change, because
// pointers are compared.
void GameControllerRuntimeData::SetCurLevelMapData(const Platform::Component* gameplayController,
                                                   std::shared_ptr<const LevelMapData> value) {
    SetGuarded(gameplayController, _curLevelMapData, std::move(value), OnCurLevelMapDataChanged);
}

void GameControllerRuntimeData::SetCurLevelName(const Platform::Component* gameplayController,
                                                std::string value) {
    SetGuarded(gameplayController, _curLevelName, std::move(value), OnCurLevelNameChanged);
}

void GameControllerRuntimeData::SetCurLevelNumber(const Platform::Component* gameplayController,
                                                  std::int32_t value) {
    SetGuarded(gameplayController, _curLevelNumber, value, OnCurLevelNumberChanged);
}

void GameControllerRuntimeData::SetCurLevelSubNumber(const Platform::Component* gameplayController,
                                                     std::int32_t value) {
    SetGuarded(gameplayController, _curLevelSubNumber, value, OnCurLevelSubNumberChanged);
}

// Leaves the remaining time alone. Going from 0 and 0 to a game time of 120 makes consumedGameTime
// read 120 until the remaining time is set as well.
void GameControllerRuntimeData::SetCurLevelGameTime(const Platform::Component* gameplayController,
                                                    float value) {
    SetGuarded(gameplayController, _curLevelGameTime, value, OnCurLevelGameTimeChanged);
}

// Not clamped to the game time: 75 left of 60 gives a consumed time of -15.
void GameControllerRuntimeData::SetCurRemainGameTime(const Platform::Component* gameplayController,
                                                     float value) {
    SetGuarded(gameplayController, _curRemainGameTime, value, OnCurRemainGameTimeChanged);
}

// The flag and the seconds of freeze are stored by separate calls, so a handler of one may still
// read the old value of the other.
void GameControllerRuntimeData::SetIsFreezeTime(const Platform::Component* gameplayController, bool value) {
    SetGuarded(gameplayController, _isFreezeTime, value, OnIsFreezeTimeChanged);
}

void GameControllerRuntimeData::SetCurFreezeTime(const Platform::Component* gameplayController, float value) {
    SetGuarded(gameplayController, _curFreezeTime, value, OnCurFreezeTimeChanged);
}

void GameControllerRuntimeData::SetIsAllowTimer(const Platform::Component* gameplayController, bool value) {
    SetGuarded(gameplayController, _isAllowTimer, value, OnIsAllowTimerChanged);
}

// Starts false, unlike the timer flag, so clicks stay disallowed until a controller sets it.
void GameControllerRuntimeData::SetIsAllowClick(const Platform::Component* gameplayController, bool value) {
    SetGuarded(gameplayController, _isAllowClick, value, OnIsAllowClickChanged);
}

void GameControllerRuntimeData::SetMapItemClickable(const Platform::Component* gameplayController,
                                                    const std::vector<MapItemBase*>& values) {
    if (!IsCurGameController(gameplayController)) {
        return;
    }
    // Replaces the earlier list; an empty one lifts the filter. Entries become handles, which read
    // none once their item is destroyed but still count as entries, so the filter stays on.
    _mapItemClickable.assign(values.begin(), values.end());
    OnMapItemClickable.Invoke(_mapItemClickable);
}

bool GameControllerRuntimeData::IsAllowedByTapFilter(const MapItemBase* item) const {
    if (_mapItemClickable.empty()) {
        return true;
    }
    // Null is refused first, since it could otherwise match a listed handle whose item is gone.
    return item != nullptr &&
           std::any_of(_mapItemClickable.begin(), _mapItemClickable.end(),
                       [item](const Platform::Ref<MapItemBase>& listed) { return listed == item; });
}

// Nothing is compared with an earlier click, so two clicks on the same type raise two events.
void GameControllerRuntimeData::FireEventOnMapItemTypeClicked(const Platform::Component* gameplayController,
                                                              MapItemType mapItemType) {
    if (IsCurGameController(gameplayController)) {
        OnMapItemTypeClicked.Invoke(mapItemType);
    }
}

void GameControllerRuntimeData::FireEventOnHelpClicked(const Platform::Component* gameplayController,
                                                       HelpType helpType) {
    if (IsCurGameController(gameplayController)) {
        OnHelpClicked.Invoke(helpType);
    }
}

void GameControllerRuntimeData::FireEvent_OnMapItem_AnimalClicked(
    const Platform::Component* gameplayController, MapItem_Animal* mapItem_Animal) {
    if (IsCurGameController(gameplayController)) {
        OnMapItem_Animal_Clicked.Invoke(mapItem_Animal);
    }
}

void GameControllerRuntimeData::FireEvent_OnMapItem_Attachable_Key_Clicked(
    const Platform::Component* gameplayController, MapItem_Attachable_Key* mapItem_Attachable_Key) {
    if (IsCurGameController(gameplayController)) {
        OnMapItem_Attachable_Key_Clicked.Invoke(mapItem_Attachable_Key);
    }
}

} // namespace Pennfold::Gameplay
