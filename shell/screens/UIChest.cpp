/*
 * Fills the chest progress widgets from the record passed to Show and sends both button taps down
 * one path. Awake binds the buttons that SetElements stored, so SetElements has to run first. Show
 * keeps the record in _data, RunAndHide takes the tapped button's callback from it, and Hide drops
 * it, so a tap without a record only plays the sound and hides.
 */
#include "shell/screens/UIChest.h"

#include "modules/chest/ChestModel.h"
#include "platform/core/GameObject.h"
#include "platform/io/Format.h"
#include "shell/screens/ScreenSounds.h"

using Velloc::GUI::GUIParameter;

void UIChest::SetElements(const Elements& elements) {
    _progressTMP = elements.progressTMP;
    _progressFill = elements.progressFill;
    _levelNextTMP = elements.levelNextTMP;
    _btnContinue = elements.btnContinue;
    _btnOpen = elements.btnOpen;
}

void UIChest::Awake() {
    BindButton(_btnContinue.Get(), [this] { OnBtnContinueClicked(); });
    BindButton(_btnOpen.Get(), [this] { OnBtnOpenClicked(); });
}

bool UIChest::Show(const GUIParameter& parameter) {
    _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
    if (_data) {
        const int curLevel = _data->curLevel();
        int start = curLevel;
        int end = curLevel;
        if (_data->chestModel()) {
            start = _data->chestModel()->startLevel();
            end = _data->chestModel()->endLevel();
        }
        // Both ends count: levels 6 to 10 with curLevel 8 give 3 of 5, a fill of 0.6. Without a
        // chest model, start and end equal curLevel, which gives 1/1 and a full bar.
        const int done = curLevel - start + 1;
        const int total = end - start + 1;
        if (_progressTMP) {
            _progressTMP->SetText(Platform::Format("{0}/{1}", done, total));
        }
        if (_progressFill) {
            _progressFill->SetFillAmount(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f);
        }
        if (_levelNextTMP) {
            _levelNextTMP->SetText(Platform::Format("Level {0}", curLevel));
        }
        if (_btnContinue) {
            _btnContinue->GetGameObject().SetActive(!_data->isOpenable());
        }
        if (_btnOpen) {
            _btnOpen->GetGameObject().SetActive(_data->isOpenable());
        }
    }
    return GUIBase::Show(parameter);
}

void UIChest::Hide(const GUIParameter& parameter) {
    GUIBase::Hide(parameter);
    _data.reset();
}

void UIChest::RunAndHide(const std::function<void()>& (Data::*callback)() const) {
    ScreenSounds::PlayTap(_audioRuntimeData);
    // A copy, so the function stays alive while it runs even if it makes the screen drop its
    // record.
    std::function<void()> action = _data ? ((*_data).*callback)() : nullptr;
    if (action) {
        action();
    }
    Hide(GUIParameter{});
}

void UIChest::OnBtnContinueClicked() { RunAndHide(&Data::onBtnContinueClicked); }

void UIChest::OnBtnOpenClicked() { RunAndHide(&Data::onBtnOpenClicked); }
