#pragma once

#include "platform/core/Math.h"
#include "shell/ScreenSettings.h"

// Layout values of the four in-level screens' templates (what an editor would hold), in the
// reference resolution of ScreenSettings.
namespace InLevelScreenSettings {

inline constexpr Platform::Color Dim = ScreenSettings::Palette::Dim;
inline constexpr Platform::Color Panel = ScreenSettings::Palette::Panel;
// Text drawn straight on a panel (white text is for dark buttons and bars).
inline constexpr Platform::Color PanelInk = ScreenSettings::Palette::Ink;
inline constexpr Platform::Color Green = ScreenSettings::Palette::Green;
inline constexpr Platform::Color Gold = ScreenSettings::Palette::Gold;
inline constexpr Platform::Color Blue = ScreenSettings::Palette::Blue;
inline constexpr Platform::Color Grey = ScreenSettings::Palette::Grey;
inline constexpr float TitleFontSize = 56;
inline constexpr float TextFontSize = 40;
inline constexpr float ButtonFontSize = 40;

// In-level screen: a top bar with the level, sub-level markers, clock and pause (pinned to the top
// edge), the help buttons along the bottom edge, the banner and the warning across the middle.
namespace GamePlay {
// From the top of the area fitted to the safe area.
inline constexpr Platform::Vector2 TopBarPosition{0, -40};
inline constexpr Platform::Vector2 TopBarSize{1040, 200};
inline constexpr Platform::Color TopBar = ScreenSettings::Palette::Bar;
inline constexpr Platform::Vector2 LevelPosition{-330, 30};
inline constexpr Platform::Vector2 LevelSize{320, 80};
inline constexpr Platform::Vector2 SubLevelSize{40, 40};
inline constexpr Platform::Vector2 SubLevel1Position{-370, -50};
inline constexpr Platform::Vector2 SubLevel2Position{-290, -50};
inline constexpr Platform::Vector2 TimePosition{0, 0};
inline constexpr Platform::Vector2 TimeSize{300, 120};
inline constexpr float TimeFontSize = 64;
inline constexpr Platform::Vector2 PauseButtonPosition{420, 0};
inline constexpr Platform::Vector2 PauseButtonSize{140, 140};
inline constexpr Platform::Vector2 HelpButtonSize{200, 200};
inline constexpr Platform::Vector2 HelpUndoPosition{-300, 70};
inline constexpr Platform::Vector2 HelpFreezePosition{0, 70};
inline constexpr Platform::Vector2 HelpUFOPosition{300, 70};
inline constexpr Platform::Vector2 BadgePosition{72, 72};
inline constexpr Platform::Vector2 BadgeSize{76, 76};
// The help's icon above its name, inside the button.
inline constexpr Platform::Vector2 HelpIconPosition{0, 18};
inline constexpr Platform::Vector2 HelpIconSize{128, 128};
inline constexpr Platform::Vector2 HelpLabelPosition{0, -68};
inline constexpr Platform::Vector2 HelpLabelSize{190, 44};
inline constexpr float HelpLabelFontSize = 32;
inline constexpr Platform::Vector2 BannerPosition{0, 200};
inline constexpr Platform::Vector2 BannerSize{1080, 260};
inline constexpr Platform::Color Banner = ScreenSettings::Palette::Red;
inline constexpr Platform::Vector2 WarningPosition{0, -600};
inline constexpr Platform::Vector2 WarningSize{900, 160};
inline constexpr Platform::Color Warning = ScreenSettings::Palette::Gold;
inline constexpr int WarningParticles = 2;
inline constexpr double WarningParticleSeconds = 1.5;
} // namespace GamePlay

// Win screen.
namespace GameWin {
inline constexpr Platform::Vector2 PanelSize{860, 900};
inline constexpr Platform::Vector2 TitlePosition{0, 340};
inline constexpr Platform::Vector2 TitleSize{760, 90};
inline constexpr Platform::Vector2 StarSize{160, 160};
inline constexpr float StarY = 150;
inline constexpr float StarSpacing = 200;
inline constexpr Platform::Vector2 DescriptionPosition{0, -60};
inline constexpr Platform::Vector2 DescriptionSize{760, 140};
inline constexpr Platform::Vector2 ContinuePosition{0, -320};
inline constexpr Platform::Vector2 ButtonSize{360, 120};
} // namespace GameWin

// Revive popup.
namespace Revive {
inline constexpr Platform::Vector2 PanelSize{860, 1100};
inline constexpr Platform::Vector2 IconPosition{0, 290};
inline constexpr Platform::Vector2 IconSize{200, 200};
inline constexpr Platform::Vector2 TitlePosition{0, 470};
inline constexpr Platform::Vector2 TitleSize{760, 90};
inline constexpr Platform::Vector2 ButtonSize{520, 120};
inline constexpr Platform::Vector2 RevivePosition{0, 80};
inline constexpr Platform::Vector2 CoinPosition{0, 80};
inline constexpr Platform::Vector2 AdsPosition{0, -80};
inline constexpr Platform::Vector2 ReplayPosition{0, -380};
inline constexpr Platform::Vector2 CountPosition{200, 4};
inline constexpr Platform::Vector2 CountSize{76, 76};
// A coin or video picture at the left end of a price or free button.
inline constexpr Platform::Vector2 ButtonIconPosition{-200, 4};
inline constexpr Platform::Vector2 ButtonIconSize{84, 84};
} // namespace Revive

// Get-help popup.
namespace GetHelp {
inline constexpr Platform::Vector2 PanelSize{860, 900};
inline constexpr Platform::Vector2 IconPosition{0, 230};
inline constexpr Platform::Vector2 IconSize{220, 220};
inline constexpr Platform::Vector2 NamePosition{0, 60};
inline constexpr Platform::Vector2 NameSize{760, 90};
inline constexpr Platform::Vector2 ButtonSize{520, 120};
inline constexpr Platform::Vector2 CoinPosition{0, -110};
inline constexpr Platform::Vector2 AdsPosition{0, -260};
inline constexpr Platform::Vector2 ClosePosition{360, 380};
inline constexpr Platform::Vector2 CloseSize{100, 100};
} // namespace GetHelp

} // namespace InLevelScreenSettings
