#pragma once

#include <array>

#include "foundation/gui/GUIEnums.h"
#include "platform/core/Math.h"
#include "platform/ui/CanvasScaler.h"
#include "shell/GUIName.h"

// The screen table's values that are ours to choose (what an editor would hold): names, template
// keys, sorting orders, hide actions and transitions of the sixteen screens, and the layout values
// of the screen templates built here. Everything that builds or lays out a screen reads them here.
namespace ScreenSettings {

// Canvas sorting orders, bottom to top. The popup dialog reports faults (a level that cannot be
// downloaded) while the loading screen is up, so it sorts above it; the soft overlay covers all.
namespace Sorting {
inline constexpr int Home = 0;
inline constexpr int GamePlay = 0;
inline constexpr int Pause = 10;
inline constexpr int Settings = 11;
inline constexpr int Shop = 12;
inline constexpr int Revive = 13;
inline constexpr int GetHelp = 14;
inline constexpr int GameWin = 15;
inline constexpr int Chest = 16;
inline constexpr int Rewards = 20; // chest reward, shop reward, general reward
inline constexpr int Tutorial = 30;
inline constexpr int Loading = 40;
inline constexpr int PopupDialog = 45;
inline constexpr int LoadingSoft = 50;
} // namespace Sorting

// One row of the handler list.
struct ScreenEntry {
    const char* guiName;     // the name the top-of-stack test and the hide-all lists use
    const char* templateKey; // the template the screen object is made from
    int sortingOrder;
    Velloc::GUI::GUIHideAction hideAction;
    bool processBackKey;
    Velloc::GUI::GUIAnimationType animationType;
};

namespace Detail {
using Velloc::GUI::GUIAnimationType;
using Velloc::GUI::GUIHideAction;
inline constexpr GUIHideAction Keep = GUIHideAction::Disable;
inline constexpr GUIAnimationType Plain = GUIAnimationType::None;
} // namespace Detail

// In GUIName order: row i is the screen at index i.
inline constexpr std::array<ScreenEntry, GUIName::Count> Screens{{
    {"UILoading", "UI/UILoading", Sorting::Loading, Detail::Keep, true, Detail::Plain},
    {"UILoading_Soft", "UI/UILoading_Soft", Sorting::LoadingSoft, Detail::Keep, true, Detail::Plain},
    {"UIPopupDialog", "UI/UIPopupDialog", Sorting::PopupDialog, Detail::Keep, true, Detail::Plain},
    {"UIHome", "UI/UIHome", Sorting::Home, Detail::Keep, true, Detail::Plain},
    {"UIGamePlay", "UI/UIGamePlay", Sorting::GamePlay, Detail::Keep, true, Detail::Plain},
    {"UIGameWin", "UI/UIGameWin", Sorting::GameWin, Detail::Keep, true, Detail::Plain},
    {"UIPopupRevive", "UI/UIPopupRevive", Sorting::Revive, Detail::Keep, true, Detail::Plain},
    {"UIPause", "UI/UIPause", Sorting::Pause, Detail::Keep, true, Detail::Plain},
    {"UISettings", "UI/UISettings", Sorting::Settings, Detail::Keep, true, Detail::Plain},
    {"UIChest", "UI/UIChest", Sorting::Chest, Detail::Keep, true, Detail::Plain},
    {"UIChestReward", "UI/UIChestReward", Sorting::Rewards, Detail::Keep, true, Detail::Plain},
    {"UIShop", "UI/UIShop", Sorting::Shop, Detail::Keep, true, Detail::Plain},
    {"UIShop_Reward", "UI/UIShop_Reward", Sorting::Rewards, Detail::Keep, true, Detail::Plain},
    {"UIHelp_GetHelp", "UI/UIHelp_GetHelp", Sorting::GetHelp, Detail::Keep, true, Detail::Plain},
    {"UITutorial", "UI/UITutorial", Sorting::Tutorial, Detail::Keep, true, Detail::Plain},
    {"UIReward_General", "UI/UIReward_General", Sorting::Rewards, Detail::Keep, true, Detail::Plain},
}};

// Every screen canvas scales from the reference resolution so that the whole reference rectangle
// stays on the screen at any window shape; bars pinned to an edge follow that edge.
inline constexpr Platform::Vector2 ReferenceResolution{1080, 2340};
inline constexpr Platform::ScreenMatchMode MatchMode = Platform::ScreenMatchMode::Expand;

// Loading screen.
namespace Loading {
inline constexpr Platform::Color Background{0.16f, 0.55f, 0.32f, 1};
inline constexpr Platform::Vector2 BarPosition{0, -700};
inline constexpr Platform::Vector2 BarSize{760, 56};
inline constexpr Platform::Color BarFrame{0.1f, 0.25f, 0.12f, 1};
inline constexpr Platform::Color BarFill{1.0f, 0.82f, 0.2f, 1};
inline constexpr Platform::Vector2 PercentPosition{0, -780};
inline constexpr Platform::Vector2 PercentSize{300, 70};
inline constexpr float PercentFontSize = 44;
} // namespace Loading

// Soft overlay: a light veil over the whole screen that catches every tap.
namespace LoadingSoft {
inline constexpr Platform::Color Veil{0, 0, 0, 0.35f};
} // namespace LoadingSoft

// Popup dialog.
namespace PopupDialog {
inline constexpr Platform::Color Dim{0, 0, 0, 0.6f};
inline constexpr Platform::Vector2 PanelSize{860, 760};
inline constexpr Platform::Color Panel{1, 0.97f, 0.9f, 1};
inline constexpr Platform::Vector2 TitlePosition{0, 290};
inline constexpr Platform::Vector2 TitleSize{760, 90};
inline constexpr float TitleFontSize = 56;
inline constexpr Platform::Vector2 IconPosition{0, 150};
inline constexpr Platform::Vector2 IconSize{160, 160};
inline constexpr Platform::Vector2 DescriptionPosition{0, -10};
inline constexpr Platform::Vector2 DescriptionSize{760, 200};
inline constexpr float DescriptionFontSize = 40;
inline constexpr Platform::Vector2 ButtonSize{300, 110};
inline constexpr Platform::Vector2 BtnNoPosition{-180, -270};
inline constexpr Platform::Vector2 BtnYesPosition{180, -270};
inline constexpr Platform::Vector2 BtnOKPosition{0, -270};
inline constexpr Platform::Color BtnNo{0.85f, 0.3f, 0.25f, 1};
inline constexpr Platform::Color BtnYes{0.3f, 0.7f, 0.3f, 1};
inline constexpr Platform::Color BtnOK{0.3f, 0.7f, 0.3f, 1};
inline constexpr float ButtonFontSize = 44;
} // namespace PopupDialog

// Pause popup: Continue, Replay and Home stacked on the panel, and below them the rewarded video
// button with the row of the helps it grants.
namespace Pause {
inline constexpr Platform::Color Dim = PopupDialog::Dim;
inline constexpr Platform::Vector2 PanelSize{860, 1160};
inline constexpr Platform::Color Panel = PopupDialog::Panel;
inline constexpr Platform::Vector2 TitlePosition{0, 470};
inline constexpr Platform::Vector2 TitleSize{760, 110};
inline constexpr float TitleFontSize = 64;
inline constexpr Platform::Vector2 ButtonSize{480, 120};
inline constexpr float ButtonFontSize = 48;
inline constexpr Platform::Vector2 ContinuePosition{0, 290};
inline constexpr Platform::Vector2 ReplayPosition{0, 140};
inline constexpr Platform::Vector2 HomePosition{0, -10};
inline constexpr Platform::Color Continue{0.3f, 0.7f, 0.3f, 1};
inline constexpr Platform::Color Replay{0.95f, 0.6f, 0.15f, 1};
inline constexpr Platform::Color Home{0.6f, 0.6f, 0.6f, 1};
// The number of helps one video grants: one reward icon each.
inline constexpr int RewardIcons = 3;
inline constexpr float RewardIconY = -200;
inline constexpr float RewardIconSpacing = 170;
inline constexpr Platform::Vector2 RewardIconSize{140, 140};
inline constexpr Platform::Vector2 AdsPosition{0, -400};
inline constexpr Platform::Color Ads{0.25f, 0.55f, 0.9f, 1};
} // namespace Pause

} // namespace ScreenSettings
