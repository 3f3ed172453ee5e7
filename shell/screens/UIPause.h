#pragma once

#include "foundation/gui/GUIBase.h"

// The pause popup. It takes no parameter record.
class UIPause : public Velloc::GUI::GUIBase {};
