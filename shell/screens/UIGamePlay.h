#pragma once

#include "foundation/gui/GUIBase.h"

// The in-level screen. It takes no parameter record.
class UIGamePlay : public Velloc::GUI::GUIBase {};
