#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Velloc::GUI {

// Settings of the tool that generates screen classes: the new class's name and its folder. It
// does nothing while the game runs.
class CloneScript : public Platform::CloneableComponent<CloneScript> {
public:
    std::string newName;
    std::string newPath = "Scripts/GUI";
};

} // namespace Velloc::GUI
