#pragma once

// The screen indices: each is the position of that screen's handler in the screen manager's
// handler list, which is built in this order.
struct GUIName {
    static constexpr int UILoadingHandler = 0;
    static constexpr int UILoading_SoftHandler = 1;
    static constexpr int UIPopupDialogHandler = 2;
    static constexpr int UIHomeHandler = 3;
    static constexpr int UIGamePlayHandler = 4;
    static constexpr int UIGameWinHandler = 5;
    static constexpr int UIPopupReviveHandler = 6;
    static constexpr int UIPauseHandler = 7;
    static constexpr int UISettingsHandler = 8;
    static constexpr int UIChestHandler = 9;
    static constexpr int UIChestRewardHandler = 10;
    static constexpr int UIShopHandler = 11;
    static constexpr int UIShop_RewardHandler = 12;
    static constexpr int UIHelp_GetHelpHandler = 13;
    static constexpr int UITutorialHandler = 14;
    static constexpr int UIReward_GeneralHandler = 15;

    static constexpr int Count = 16;
};
