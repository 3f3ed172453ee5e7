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

private:
    Platform::Ref<TutorialManager> _tutorialManager;
};

} // namespace Pennfold::ModuleTutorial
