#pragma once

#include "foundation/singleton/ScriptableRuntimeData.h"
#include "modules/tutorial/TutorialManager.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pennfold::ModuleTutorial {

// The shared handle to the registered tutorial service; none until it has started.
class TutorialRuntimeData : public Velloc::Internal::ScriptableRuntimeData {
public:
    TutorialManager* tutorialManager() const { return _tutorialManager.Get(); }
    Platform::Event<TutorialManager*> OnTutorialManagerChanged;
    // Stores and raises, every time.
    void SetTutorialManager(TutorialManager* value) {
        _tutorialManager = Platform::Ref<TutorialManager>(value);
        OnTutorialManagerChanged.Invoke(value);
    }

    // The registered manager's done-flags; all off while no manager is registered.
    bool isTutorialed_UIGameWin() const { return Flag(&TutorialManager::isTutorialed_UIGameWin); }
    bool isTutorialed_Help_UFO() const { return Flag(&TutorialManager::isTutorialed_Help_UFO); }
    bool isTutorialed_Help_Freeze() const { return Flag(&TutorialManager::isTutorialed_Help_Freeze); }
    bool isTutorialed_Help_Undo() const { return Flag(&TutorialManager::isTutorialed_Help_Undo); }

private:
    bool Flag(bool (TutorialManager::*flag)() const) const {
        const TutorialManager* manager = _tutorialManager.Get();
        return manager != nullptr && (manager->*flag)();
    }

    Platform::Ref<TutorialManager> _tutorialManager;
};

} // namespace Pennfold::ModuleTutorial
