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

// The screens' colours. Letters on a face keep a contrast of at least 4.5:1 with it: light
// letters on the dark faces, ink on the light ones (gold, the popups' cream panels).
namespace Palette {
inline constexpr Platform::Color Ink{0.24f, 0.15f, 0.07f, 1};
inline constexpr Platform::Color Light{1, 1, 1, 1};
inline constexpr Platform::Color Green{0.18f, 0.49f, 0.2f, 1};
inline constexpr Platform::Color Blue{0.12f, 0.35f, 0.66f, 1};
inline constexpr Platform::Color Red{0.72f, 0.18f, 0.18f, 1};
inline constexpr Platform::Color Pink{0.7f, 0.2f, 0.42f, 1};
inline constexpr Platform::Color Gold{1.0f, 0.78f, 0.2f, 1};
inline constexpr Platform::Color Grey{0.38f, 0.4f, 0.44f, 1};
inline constexpr Platform::Color Panel{1, 0.97f, 0.9f, 1};
inline constexpr Platform::Color Bar{0.1f, 0.3f, 0.18f, 1};
inline constexpr Platform::Color Dim{0, 0, 0, 0.6f};
// Pictures the templates use (described in content/sprites/sprites.json).
inline constexpr const char* ButtonArt = "ui/button";
inline constexpr const char* SquareButtonArt = "ui/button_square";
inline constexpr const char* PanelArt = "ui/panel";
inline constexpr const char* BarArt = "ui/bar";
inline constexpr const char* BadgeArt = "ui/badge";
inline constexpr const char* StarArt = "ui/star";
inline constexpr const char* EmptyStarArt = "ui/star_empty";
inline constexpr const char* CoinArt = "ui/coin";
inline constexpr const char* VideoArt = "ui/video";
inline constexpr const char* ClockArt = "ui/clock";
inline constexpr const char* NoMovesArt = "ui/no_moves";
inline constexpr const char* HomeBackgroundArt = "ui/home_background";
inline constexpr const char* SignArt = "ui/sign";
} // namespace Palette

// Every screen canvas scales from the reference resolution so that the whole reference rectangle
// stays on the screen at any window shape; bars pinned to an edge follow that edge.
inline constexpr Platform::Vector2 ReferenceResolution{1080, 2340};
inline constexpr Platform::ScreenMatchMode MatchMode = Platform::ScreenMatchMode::Expand;

// Loading screen.
namespace Loading {
inline constexpr Platform::Color Background{0.1f, 0.4f, 0.22f, 1};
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
inline constexpr Platform::Color Dim = Palette::Dim;
inline constexpr Platform::Vector2 PanelSize{860, 760};
inline constexpr Platform::Color Panel = Palette::Panel;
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
inline constexpr Platform::Color BtnNo = Palette::Red;
inline constexpr Platform::Color BtnYes = Palette::Green;
inline constexpr Platform::Color BtnOK = Palette::Green;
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
inline constexpr Platform::Color Continue = Palette::Green;
inline constexpr Platform::Color Replay = Palette::Gold;
inline constexpr Platform::Color Home = Palette::Grey;
// The number of helps one video grants: one reward icon each.
inline constexpr int RewardIcons = 3;
inline constexpr float RewardIconY = -180;
// Each reward icon's help name, under it.
inline constexpr Platform::Vector2 RewardLabelOffset{0, -95};
inline constexpr Platform::Vector2 RewardLabelSize{170, 50};
inline constexpr float RewardLabelFontSize = 34;
inline constexpr float RewardIconSpacing = 170;
inline constexpr Platform::Vector2 RewardIconSize{140, 140};
inline constexpr Platform::Vector2 AdsPosition{0, -400};
inline constexpr Platform::Color Ads = Palette::Blue;
} // namespace Pause

} // namespace ScreenSettings
