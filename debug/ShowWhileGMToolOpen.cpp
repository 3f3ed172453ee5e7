/*
 * Follows the debug tool's open state and copies it to the target object's active flag, from Awake
 * until destruction.
 */
#include "debug/ShowWhileGMToolOpen.h"

#include "debug/GMTool2.h"
#include "platform/core/GameObject.h"

namespace Tovrik::ModuleGMTool2 {

void ShowWhileGMToolOpen::Awake() {
    _subscription = GMTool2::OnActiveChanged().Add(this, [this](bool isOpen) { Apply(isOpen); });
    // The event reports changes only, so an already open panel must be read here.
    Apply(GMTool2::IsOpen());
}

void ShowWhileGMToolOpen::OnDestroy() { GMTool2::OnActiveChanged().Remove(_subscription); }

void ShowWhileGMToolOpen::Apply(bool isOpen) {
    if (Platform::GameObject* target = _target.Get()) {
        target->SetActive(isOpen);
    }
}

} // namespace Tovrik::ModuleGMTool2
