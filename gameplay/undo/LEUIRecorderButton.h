#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace Pennfold::Gameplay {

// A scene button that runs one recorder step; it can be tapped exactly while the recorder holds
// such a step. The scene binds the button's tap to OnBtnClick. Undo and redo differ only in the
// step they run and the stack they read.
class LEUIRecorderButton : public Platform::Component {
public:
    Platform::Button* btn() const { return _btn.Get(); }
    void SetButton(Platform::Button* button) { _btn = Platform::Ref<Platform::Button>(button); }

    void OnBtnClick();

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

protected:
    virtual void RunStep() = 0;
    virtual bool HasStep() const = 0;

private:
    void UpdateState();

    Platform::Ref<Platform::Button> _btn;
};

} // namespace Pennfold::Gameplay
