#pragma once

#include "foundation/gui/GUIBase.h"

// The settings popup. It takes no parameter record.
class UISettings : public Velloc::GUI::GUIBase {};
