#pragma once

namespace Velloc::Internal {

// Root of the storable data assets. OnEnable runs when the asset is loaded or enabled.
class ScriptableRuntimeData {
public:
    virtual ~ScriptableRuntimeData() = default;
    virtual void OnEnable() {}
};

} // namespace Velloc::Internal
