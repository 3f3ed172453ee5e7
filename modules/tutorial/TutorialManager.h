#pragma once

#include <cstdint>

#include "modules/tutorial/SkipTutorialSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace Pennfold::ModuleTutorial {

// The tutorial service. Until the tutorial engine is wired in it runs no tutorial: the screens
// and the gameplay call it through TutorialRuntimeData and nothing happens. Its done-flags are
// kept in memory only and start off, as a new player's saved flags do; while the debug tool's
// skip-tutorial switch is on they all read as set.
class TutorialManager : public Platform::Component {
public:
    // The win-screen tutorial, asked for while the win screen is being shown.
    virtual void DoTutorial_UIGameWin() {}
    // The scripted tutorial of one level number, started by the level flow after a map load.
    virtual Platform::Task<void> DoTutorialLevel(std::int32_t /*level*/) { co_return; }

    virtual bool isTutorialed_UIGameWin() const { return SkipTutorialSwitch::IsOn() || _isTutorialed_UIGameWin; }
    virtual void SetIsTutorialed_UIGameWin(bool value) { _isTutorialed_UIGameWin = value; }
    virtual bool isTutorialed_Help_UFO() const { return SkipTutorialSwitch::IsOn() || _isTutorialed_Help_UFO; }
    virtual void SetIsTutorialed_Help_UFO(bool value) { _isTutorialed_Help_UFO = value; }
    virtual bool isTutorialed_Help_Freeze() const { return SkipTutorialSwitch::IsOn() || _isTutorialed_Help_Freeze; }
    virtual void SetIsTutorialed_Help_Freeze(bool value) { _isTutorialed_Help_Freeze = value; }
    virtual bool isTutorialed_Help_Undo() const { return SkipTutorialSwitch::IsOn() || _isTutorialed_Help_Undo; }
    virtual void SetIsTutorialed_Help_Undo(bool value) { _isTutorialed_Help_Undo = value; }

private:
    bool _isTutorialed_UIGameWin = false;
    bool _isTutorialed_Help_UFO = false;
    bool _isTutorialed_Help_Freeze = false;
    bool _isTutorialed_Help_Undo = false;
};

} // namespace Pennfold::ModuleTutorial
