#pragma once

#include "platform/core/Component.h"

namespace Pennfold::ModuleTutorial {

// The tutorial service. Until the tutorial engine is wired in it runs no tutorial: the screens
// and the gameplay call it through TutorialRuntimeData and nothing happens.
class TutorialManager : public Platform::Component {
public:
    // The win-screen tutorial, asked for while the win screen is being shown.
    virtual void DoTutorial_UIGameWin() {}
};

} // namespace Pennfold::ModuleTutorial
