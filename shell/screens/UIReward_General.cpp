/*
 * Lists the rewards of its record as rows in a container, plays the reward sound on opening, and
 * clears the rows when Continue closes it.
 */
#include "shell/screens/UIReward_General.h"

#include "platform/core/GameObject.h"
#include "shell/screens/ScreenSounds.h"

void UIReward_General::SetElements(const Elements& elements) {
    _viewContainer = Platform::Ref<Platform::GameObject>(elements.viewContainer);
    _btnContinue = Platform::Ref<Platform::Button>(elements.btnContinue);
}

void UIReward_General::Awake() {
    BindButton(_btnContinue.Get(), [this] { OnBtnContinueClicked(); });
}

bool UIReward_General::Show(const Velloc::GUI::GUIParameter& parameter) {
    _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
    ScreenSounds::PlayRewardedItem(_audioRuntimeData);
    // Without a record the row list is empty, so the screen still opens, with just its Continue
    // button.
    _curViews.Show(_viewContainer.Get(), RowTemplate, _data ? _data->iconAmountDict() : RewardRows::Items{});
    return GUIBase::Show(parameter);
}

void UIReward_General::Hide(const Velloc::GUI::GUIParameter& parameter) {
    _data.reset();
    GUIBase::Hide(parameter);
}

void UIReward_General::OnBtnContinueClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    // The rows are cleared here and not in Hide, so a Hide called from elsewhere leaves them in
    // place.
    _curViews.Clear();
    Hide(Velloc::GUI::GUIParameter{});
}
