/*
 * Copies the level name and sub-level number from the shared runtime data into a label and a row
 * of markers. OnEnable subscribes both handlers and then calls them with the current values, so
 * events and catch-up take the same path. OnDisable drops both subscriptions.
 */
#include "gameplay/widgets/UIGamePlay_LevelBoard.h"

#include "platform/core/ObjectRemap.h"

namespace Pennfold::Gameplay {

void UIGamePlay_LevelBoard::SetLevelNodes(const std::vector<Platform::GameObject*>& nodes) {
    _levelNodes.assign(nodes.begin(), nodes.end());
}

void UIGamePlay_LevelBoard::OnEnable() {
    GameControllerRuntimeData* data = _gameControllerRuntimeData.get();
    if (data == nullptr) {
        return;
    }
    // Removed first so a handler is never subscribed twice.
    data->OnCurLevelNameChanged.RemoveOwner(this);
    data->OnCurLevelSubNumberChanged.RemoveOwner(this);
    data->OnCurLevelNameChanged.Add(this, [this](const std::string& name) { OnLevelNameChanged(name); });
    data->OnCurLevelSubNumberChanged.Add(
        this, [this](std::int32_t subNumber) { OnLevelSubNumberChanged(subNumber); });
    OnLevelNameChanged(data->curLevelName());
    OnLevelSubNumberChanged(data->curLevelSubNumber());
}

void UIGamePlay_LevelBoard::OnDisable() {
    if (GameControllerRuntimeData* data = _gameControllerRuntimeData.get()) {
        data->OnCurLevelNameChanged.RemoveOwner(this);
        data->OnCurLevelSubNumberChanged.RemoveOwner(this);
    }
}

void UIGamePlay_LevelBoard::OnLevelNameChanged(const std::string& levelName) {
    if (Platform::Text* label = _levelTMP.Get()) {
        label->SetText(levelName);
    }
}

void UIGamePlay_LevelBoard::OnLevelSubNumberChanged(int subNumber) {
    for (int i = 0; i < static_cast<int>(_levelNodes.size()); ++i) {
        // An empty slot is skipped but still counts as a position, so later markers do not shift.
        if (Platform::GameObject* node = _levelNodes[i].Get()) {
            // With three markers, subNumber 2 shows indexes 0 and 1 and hides 2; zero or less
            // hides all.
            node->SetActive(i < subNumber);
        }
    }
}

void UIGamePlay_LevelBoard::RemapReferences(const Platform::ObjectRemap& remap) {
    remap.Apply(_levelTMP);
    remap.Apply(_levelNodes);
}

} // namespace Pennfold::Gameplay
