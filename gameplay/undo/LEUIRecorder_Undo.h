#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace Pennfold::Gameplay {

// A scene button that undoes the board's newest step; it can be tapped exactly while the
// recorder holds a step to undo. The scene binds the button's tap to OnBtnClick.
class LEUIRecorder_Undo : public Platform::CloneableComponent<LEUIRecorder_Undo> {
public:
    Platform::Button* btn() const { return _btn.Get(); }
    void SetButton(Platform::Button* button) { _btn = Platform::Ref<Platform::Button>(button); }

    void OnBtnClick();

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

private:
    void UpdateState();

    Platform::Ref<Platform::Button> _btn;
};

} // namespace Pennfold::Gameplay
