#pragma once

#include "platform/core/Math.h"
#include "shell/ScreenSettings.h"

// Layout values of the tutorial overlay's template (what an editor would hold), in the reference
// resolution of ScreenSettings.
namespace TutorialScreenSettings {

inline constexpr Platform::Color Dim = ScreenSettings::Palette::Dim;
// The ring drawn round a point the step shows.
inline constexpr Platform::Vector2 ZoomSize{300, 300};
// The hand points down at its point from above: the fingertip is at the bottom of the picture,
// a little left of its middle.
inline constexpr Platform::Vector2 HandSize{170, 210};
inline constexpr Platform::Vector2 HandPivot{0.38f, 0.0f};
inline constexpr const char* HandArt = "ui/hand";
inline constexpr const char* ZoomArt = "ui/zoom_ring";
inline constexpr const char* TextArt = "ui/tip";
// The text box: dark letters on a light face, low on the screen above the help buttons.
inline constexpr Platform::Vector2 TextPosition{0, -780};
inline constexpr Platform::Vector2 TextSize{960, 200};
inline constexpr Platform::Vector2 TextLabelSize{880, 170};
inline constexpr float TextFontSize = 44;

} // namespace TutorialScreenSettings
