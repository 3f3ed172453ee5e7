#pragma once

#include <string>

#include "foundation/grid/AdvancedMatrixDirection.h"

namespace Pennfold::Gameplay {

// The member name of a direction ("LeftToRight"); a mask of several bits lists its members
// joined by ", ", and bits no member names are shown as the number. Used for object names.
std::string DirectionName(Tovrik::AdvancedMatrix::AdvancedMatrixDirection direction);

// True when `direction` has no bit outside `mask`: None passes every mask, All passes everything.
bool IsWithinMask(Tovrik::AdvancedMatrix::AdvancedMatrixDirection direction,
                  Tovrik::AdvancedMatrix::AdvancedMatrixDirection mask);

} // namespace Pennfold::Gameplay
