#pragma once

namespace Velloc::Notch {

// Which screen edges a notch can cut into: the long sides in landscape, top and bottom in portrait.
enum class NotchScreenOrientaton { Landscape = 0, Portrait = 1 };

} // namespace Velloc::Notch
