#pragma once

#include <array>

#include "platform/core/Math.h"

// The layout values of the chest progress and chest reward screens (reference resolution
// 1080x2340, positions from the screen's centre).
namespace ChestScreenSettings {

inline constexpr const char* ChestArt = "ui/chest";
inline constexpr const char* ChestOpenArt = "ui/chest_open";
inline constexpr const char* ItemRewardTemplate = "UI/UIChestReward_ItemReward";

inline constexpr float TitleFontSize = 84;
inline constexpr float ButtonFontSize = 60;
inline constexpr Platform::Vector2 ButtonSize{560, 160};

// The coin count at the top of both screens.
namespace Coins {
inline constexpr Platform::Vector2 Position{0, -140};
inline constexpr Platform::Vector2 Size{380, 120};
inline constexpr Platform::Vector2 IconPosition{-120, 0};
inline constexpr Platform::Vector2 IconSize{100, 100};
inline constexpr Platform::Vector2 TextPosition{50, 0};
inline constexpr Platform::Vector2 TextSize{240, 100};
inline constexpr float FontSize = 60;
} // namespace Coins

namespace Progress {
inline constexpr Platform::Vector2 PanelSize{920, 1180};
inline constexpr Platform::Vector2 TitlePosition{0, 470};
inline constexpr Platform::Vector2 TitleSize{800, 120};
inline constexpr Platform::Vector2 ChestPosition{0, 160};
inline constexpr Platform::Vector2 ChestSize{420, 360};
inline constexpr Platform::Vector2 BarPosition{0, -140};
inline constexpr Platform::Vector2 BarSize{720, 80};
inline constexpr float BarFontSize = 52;
inline constexpr Platform::Vector2 ProgressPosition{0, -55};
inline constexpr Platform::Vector2 ProgressSize{720, 70};
inline constexpr Platform::Vector2 LevelPosition{0, -250};
inline constexpr Platform::Vector2 LevelSize{720, 90};
inline constexpr float LevelFontSize = 56;
inline constexpr Platform::Vector2 ButtonPosition{0, -430};
} // namespace Progress

namespace Reward {
inline constexpr Platform::Vector2 TitlePosition{0, 640};
inline constexpr Platform::Vector2 TitleSize{900, 140};
inline constexpr Platform::Vector2 ChestPosition{0, 260};
inline constexpr Platform::Vector2 ChestSize{460, 400};
inline constexpr Platform::Vector2 SlotCenter{0, -200};
// Two side by side and the third centred below them, so two and three rewards both sit
// balanced; as many as the longest reward list shipped. More rewards than slots go to the centre.
inline constexpr std::array<Platform::Vector2, 3> Slots{{{-150, -200}, {150, -200}, {0, -490}}};
inline constexpr Platform::Vector2 ItemSize{240, 280};
inline constexpr Platform::Vector2 ItemIconPosition{0, 40};
inline constexpr Platform::Vector2 ItemIconSize{190, 190};
inline constexpr Platform::Vector2 ItemAmountPosition{0, -100};
inline constexpr Platform::Vector2 ItemAmountSize{240, 80};
inline constexpr float ItemAmountFontSize = 60;
inline constexpr Platform::Vector2 X2Position{0, -770};
inline constexpr Platform::Vector2 NextPosition{0, -970};
inline constexpr Platform::Vector2 ButtonIconPosition{-210, 0};
inline constexpr Platform::Vector2 ButtonIconSize{100, 100};
// The chest's clips: it drops in, then opens; the items appear as the lid lifts.
inline constexpr double DropSeconds = 0.6;
inline constexpr double OpenSeconds = 0.5;
inline constexpr double ItemsAppearAt = 0.25;
} // namespace Reward

} // namespace ChestScreenSettings
