#pragma once

#include "foundation/singleton/ScriptableRuntimeData.h"
#include "modules/tutorial/TutorialManager.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pennfold::ModuleTutorial {

// The shared handle to the registered tutorial service; none until it has started. The gameplay
// reads the help flags through it and the win screen asks for its tutorial. Everything here is
// inline and reaches the manager through its virtual operations only, so the gameplay, which is
// linked before this module, can use it.
class TutorialRuntimeData : public Velloc::Internal::ScriptableRuntimeData {
public:
    TutorialManager* tutorialManager() const { return _tutorialManager.Get(); }
    Platform::Event<TutorialManager*> OnTutorialManagerChanged;
    // Stores and raises, every time.
    void SetTutorialManager(TutorialManager* value) {
        _tutorialManager = Platform::Ref<TutorialManager>(value);
        OnTutorialManagerChanged.Invoke(value);
    }

    // The registered manager's done-flags (the debug switch included). The game reads them only
    // once the service has started; before that they all read off.
    bool isTutorialed_UIGameWin() const { return Flag(&TutorialManager::isTutorialed_UIGameWin); }
    bool isTutorialed_Help_UFO() const { return Flag(&TutorialManager::isTutorialed_Help_UFO); }
    bool isTutorialed_Help_Freeze() const { return Flag(&TutorialManager::isTutorialed_Help_Freeze); }
    bool isTutorialed_Help_Undo() const { return Flag(&TutorialManager::isTutorialed_Help_Undo); }
    bool isTutorialed_Animal_Reversed() const { return Flag(&TutorialManager::isTutorialed_Animal_Reversed); }
    bool isTutorialed_Animal_Pig_Food() const { return Flag(&TutorialManager::isTutorialed_Animal_Pig_Food); }
    bool isTutorialed_Animal_Cow_Food() const { return Flag(&TutorialManager::isTutorialed_Animal_Cow_Food); }
    bool isTutorialed_Animal_Horse_Food() const {
        return Flag(&TutorialManager::isTutorialed_Animal_Horse_Food);
    }
    bool isTutorialed_Lock() const { return Flag(&TutorialManager::isTutorialed_Lock); }

private:
    bool Flag(bool (TutorialManager::*flag)() const) const {
        const TutorialManager* manager = _tutorialManager.Get();
        return manager != nullptr && (manager->*flag)();
    }

    Platform::Ref<TutorialManager> _tutorialManager;
};

} // namespace Pennfold::ModuleTutorial
