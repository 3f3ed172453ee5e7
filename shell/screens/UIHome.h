#pragma once

#include "foundation/gui/GUIBase.h"

// The home screen. It takes no parameter record.
class UIHome : public Velloc::GUI::GUIBase {};
