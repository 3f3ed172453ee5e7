#pragma once

#include "foundation/gui/GUIBase.h"

// The light overlay shown while an advertisement is requested or on screen. It
// takes no parameter record and has no behaviour beyond the base show and hide; its template covers
// the screen with a veil that catches every tap.
class UILoading_Soft : public Velloc::GUI::GUIBase {};
