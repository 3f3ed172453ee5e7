/*
 * Makes one manager reachable through a static instance and turns a one- or two-button popup
 * request into a single ShowGUI call. Both popup methods pack texts, captions and callbacks into a
 * UIPopupDialog::Data and show the same screen index; the popup type inside the data tells the two
 * apart.
 */
#include "shell/GUIManager.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "shell/GUIName.h"
#include "shell/screens/UIPopupDialog.h"

using Velloc::GUI::GUIParameter;

void GUIManager::Awake() {
    // Set before the base Awake, so whatever that runs already finds this manager through
    // instance().
    _instance = this;
    Platform::World::Instance().MarkSurviving(GetGameObject());
    GUIManagerBase::Awake();
}

void GUIManager::ShowPopupDialog1Button(const std::string& title, const std::string& description,
                                        std::function<void()> onBtnClicked, const std::string& btnName) {
    Platform::Log::Info("[GUIManager] DoDownloadLevelModel | ShowPopupDialog1Button");
    auto data = std::make_shared<UIPopupDialog::Data>(UIPopupDialog::PopupType::OK, title, description,
                                                      nullptr, nullptr, std::move(onBtnClicked));
    // SetBtnText takes all three captions, so the current No and Yes texts are passed back
    // unchanged.
    if (!btnName.empty()) {
        data->SetBtnText(data->btnNoText(), data->btnYesText(), btnName);
    }
    ShowGUI(GUIName::UIPopupDialogHandler, GUIParameter{data});
}

void GUIManager::ShowPopupDialog2Button(const std::string& title, const std::string& description,
                                        std::function<void()> onBtnNoClicked,
                                        std::function<void()> onBtnYesClicked, const std::string& btnNoName,
                                        const std::string& btnYesName) {
    auto data =
        std::make_shared<UIPopupDialog::Data>(UIPopupDialog::PopupType::yesNo, title, description,
                                              std::move(onBtnNoClicked), std::move(onBtnYesClicked), nullptr);
    // Empty names are not filtered out here, unlike in the one-button form.
    data->SetBtnText(btnNoName, btnYesName, "OK");
    ShowGUI(GUIName::UIPopupDialogHandler, GUIParameter{data});
}
