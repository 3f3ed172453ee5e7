#pragma once

#include "platform/core/Component.h"

namespace Velloc::GUI {

// Marks its object to survive scene loads when it is created, if the object is a root.
class DontDestroyOnLoad : public Platform::CloneableComponent<DontDestroyOnLoad> {
public:
    void Awake() override;
};

} // namespace Velloc::GUI
