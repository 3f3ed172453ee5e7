/*
 * Turns the constant screen table into live handler objects under one manager. CreateManager
 * registers the templates, opens an activation batch, adds the manager and fills its handler list,
 * calling MakeHandler once per screen. Table rows, list entries and GUIName constants are tied
 * together by position, so a new screen has to be added to all three.
 */
#include "shell/ScreenTable.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "shell/ScreenSettings.h"
#include "shell/screens/ScreenHandlers.h"

using Velloc::GUI::GUIHandlerBase;

namespace {

// Copies one table row into a new child's handler. Index 2, for example, reads the row
// "UIPopupDialog" and names the child "UIPopupDialogHandler". The index is not range-checked, so
// it has to be from 0 to 15.
template <class Handler> GUIHandlerBase* MakeHandler(Platform::GameObject& manager, int index) {
    const ScreenSettings::ScreenEntry& entry = ScreenSettings::Screens[static_cast<std::size_t>(index)];
    auto* handler = Platform::GameObject::Create(std::string(entry.guiName) + "Handler", &manager)
                        ->AddComponent<Handler>();
    handler->SetGuiPrefabObj(entry.templateKey);
    handler->SetGuiName(entry.guiName);
    handler->SetProcessBackKey(entry.processBackKey);
    handler->SetGuiAnimType(entry.animationType);
    handler->SetHideAction(entry.hideAction);
    return handler;
}

} // namespace

GUIManager* ScreenTable::CreateManager(const ScreenTemplateContext& context, Platform::Camera* guiCamera) {
    ScreenTemplates::RegisterAll(context);
    // Lives until the function returns. AddComponent comes before SetHandlers, so having the full
    // list ready at the creation hook rests on this batch holding activation back.
    Platform::ActivationBatch batch;
    Platform::GameObject* object = Platform::GameObject::Create("GUIManager");
    auto* manager = object->AddComponent<GUIManager>();
    manager->SetGuiCamera(guiCamera);
    Platform::GameObject& owner = *object;
    // A braced list is evaluated left to right, so the children are also created in this order.
    manager->SetHandlers({
        MakeHandler<UILoadingHandler>(owner, GUIName::UILoadingHandler),
        MakeHandler<UILoading_SoftHandler>(owner, GUIName::UILoading_SoftHandler),
        MakeHandler<UIPopupDialogHandler>(owner, GUIName::UIPopupDialogHandler),
        MakeHandler<UIHomeHandler>(owner, GUIName::UIHomeHandler),
        MakeHandler<UIGamePlayHandler>(owner, GUIName::UIGamePlayHandler),
        MakeHandler<UIGameWinHandler>(owner, GUIName::UIGameWinHandler),
        MakeHandler<UIPopupReviveHandler>(owner, GUIName::UIPopupReviveHandler),
        MakeHandler<UIPauseHandler>(owner, GUIName::UIPauseHandler),
        MakeHandler<UISettingsHandler>(owner, GUIName::UISettingsHandler),
        MakeHandler<UIChestHandler>(owner, GUIName::UIChestHandler),
        MakeHandler<UIChestRewardHandler>(owner, GUIName::UIChestRewardHandler),
        MakeHandler<UIShopHandler>(owner, GUIName::UIShopHandler),
        MakeHandler<UIShop_RewardHandler>(owner, GUIName::UIShop_RewardHandler),
        MakeHandler<UIHelp_GetHelpHandler>(owner, GUIName::UIHelp_GetHelpHandler),
        MakeHandler<UITutorialHandler>(owner, GUIName::UITutorialHandler),
        MakeHandler<UIReward_GeneralHandler>(owner, GUIName::UIReward_GeneralHandler),
    });
    return manager;
}
