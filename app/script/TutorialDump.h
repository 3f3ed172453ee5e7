#pragma once

#include "platform/io/JsonText.h"

namespace Pennfold::App {

// What the tutorial overlay shows, for a scripted session to follow: null while it is not shown;
// otherwise its text, whether a tap on its empty space closes it, and where its hand and ring
// point ("screen": pixels from the bottom left, and "cell": the board cell under the point when
// it points at the board), each null when not shown.
Platform::JsonValue DescribeTutorialOverlay();

} // namespace Pennfold::App
