/*
 * Keeps a text label in step with the shared current level, from the subscription made in Awake to
 * its removal in OnDestroy, which is needed because the handler captures this.
 */
#include "gameplay/manager/LevelUI_CurLevelTMP.h"

#include <string>

#include "platform/core/ObjectRemap.h"

namespace Pennfold::ModuleLevel {

void LevelUI_CurLevelTMP::Awake() {
    if (_levelModelRuntimeData == nullptr) {
        return;
    }
    // Removed first so the handler is never subscribed twice.
    _levelModelRuntimeData->OnCurLevelModelChanged.RemoveOwner(this);
    _levelModelRuntimeData->OnCurLevelModelChanged.Add(this,
                                                      [this](LevelModel* model) { OnCurLevelModelChanged(model); });
    // The event only reports later changes, so a level chosen before this label woke is shown by
    // calling the handler once by hand.
    OnCurLevelModelChanged(_levelModelRuntimeData->curLevelModel());
}

void LevelUI_CurLevelTMP::OnDestroy() {
    if (_levelModelRuntimeData != nullptr) {
        _levelModelRuntimeData->OnCurLevelModelChanged.RemoveOwner(this);
    }
}

void LevelUI_CurLevelTMP::RemapReferences(const Platform::ObjectRemap& remap) {
    remap.Apply(_tmpLevel);
}

void LevelUI_CurLevelTMP::OnCurLevelModelChanged(LevelModel* levelModel) {
    Platform::Text* label = _tmpLevel.Get();
    if (label == nullptr) {
        return;
    }
    // The number is read from the shared current level, the one every other reader sees.
    LevelModel* current = _levelModelRuntimeData != nullptr ? _levelModelRuntimeData->curLevelModel() : nullptr;
    if (levelModel == nullptr || current == nullptr) {
        label->SetText("NULL");
        return;
    }
    // levelIndex counts from 0 and the label counts from 1, so index 2 is shown as LEVEL 3.
    label->SetText("LEVEL " + std::to_string(current->levelIndex() + 1));
}

} // namespace Pennfold::ModuleLevel
