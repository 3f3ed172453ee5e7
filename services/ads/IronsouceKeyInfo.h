#pragma once

#include <string>

namespace Velloc::Services {

// What the mediation wrapper starts with: the app key and the player's id.
struct IronsouceKeyInfo {
    std::string Key;
    std::string UserId;
};

} // namespace Velloc::Services
