#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Tovrik::ModuleGMTool2 {

// Keeps a debug zone's buttons out of a player's sight: its target object is shown only while
// the debug tool is open in the run.
class ShowWhileGMToolOpen : public Platform::Component {
public:
    void SetTarget(Platform::GameObject* target) { _target = target; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool isOpen);

    Platform::Ref<Platform::GameObject> _target;
    int _subscription = 0;
};

} // namespace Tovrik::ModuleGMTool2
