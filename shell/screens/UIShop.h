#pragma once

#include "foundation/gui/GUIBase.h"

// The shop screen. It takes no parameter record.
class UIShop : public Velloc::GUI::GUIBase {};
