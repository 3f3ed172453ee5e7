/*
 * Gives sixteen screens a handler type each, while all their behaviour comes from GUIHandlerBase.
 * The class names are spelled like the GUIName constants by which ScreenTemplates::Build picks a
 * screen's builder, so a renamed screen has to change in both places to keep them matching. Being
 * separate types, the handlers can be told apart by type alone.
 */
#pragma once

#include "foundation/gui/GUIHandlerBase.h"

// One handler class per screen; none adds anything to the framework's handler.
class UILoadingHandler : public Velloc::GUI::GUIHandlerBase {};
class UILoading_SoftHandler : public Velloc::GUI::GUIHandlerBase {};
class UIPopupDialogHandler : public Velloc::GUI::GUIHandlerBase {};
class UIHomeHandler : public Velloc::GUI::GUIHandlerBase {};
class UIGamePlayHandler : public Velloc::GUI::GUIHandlerBase {};
class UIGameWinHandler : public Velloc::GUI::GUIHandlerBase {};
class UIPopupReviveHandler : public Velloc::GUI::GUIHandlerBase {};
class UIPauseHandler : public Velloc::GUI::GUIHandlerBase {};
class UISettingsHandler : public Velloc::GUI::GUIHandlerBase {};
class UIChestHandler : public Velloc::GUI::GUIHandlerBase {};
class UIChestRewardHandler : public Velloc::GUI::GUIHandlerBase {};
class UIShopHandler : public Velloc::GUI::GUIHandlerBase {};
class UIShop_RewardHandler : public Velloc::GUI::GUIHandlerBase {};
class UIHelp_GetHelpHandler : public Velloc::GUI::GUIHandlerBase {};
class UITutorialHandler : public Velloc::GUI::GUIHandlerBase {};
class UIReward_GeneralHandler : public Velloc::GUI::GUIHandlerBase {};
