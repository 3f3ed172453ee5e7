/*
 * Fills a dialog from its record and lets one button click through per showing. Show copies the
 * texts, icon and choice of buttons from the record to the layout; each button handler then passes
 * OnButtonClicked the getter of its own callback. The first click sets _isOnClick, which blocks
 * further clicks until Hide clears it.
 */
#include "shell/screens/UIPopupDialog.h"

#include "platform/core/GameObject.h"
#include "shell/screens/ScreenSounds.h"

using Velloc::GUI::GUIParameter;

UIPopupDialog::Data::Data(PopupType popupType, std::string title, std::string description,
                          std::function<void()> onBtnNoClicked, std::function<void()> onBtnYesClicked,
                          std::function<void()> onBtnOKClicked)
    : _popupType(popupType), _title(std::move(title)), _description(std::move(description)),
      _onBtnNoClicked(std::move(onBtnNoClicked)), _onBtnYesClicked(std::move(onBtnYesClicked)),
      _onBtnOKClicked(std::move(onBtnOKClicked)) {}

// Replaces all three texts at once. Show copies them to the labels, so a call after it changes
// nothing on screen until the next show.
void UIPopupDialog::Data::SetBtnText(std::string btnNoText, std::string btnYesText, std::string btnOKText) {
    _btnNoText = std::move(btnNoText);
    _btnYesText = std::move(btnYesText);
    _btnOKText = std::move(btnOKText);
}

void UIPopupDialog::SetElements(const Elements& elements) {
    _tmpTitle = elements.tmpTitle;
    _tmpDescription = elements.tmpDescription;
    _btnNo = elements.btnNo;
    _btnYes = elements.btnYes;
    _btnOK = elements.btnOK;
    _btnNoTMP = elements.btnNoTMP;
    _btnYesTMP = elements.btnYesTMP;
    _btnOKTMP = elements.btnOKTMP;
    _icon = elements.icon;
}

void UIPopupDialog::Awake() {
    BindButton(_btnNo.Get(), [this] { OnBtnNoClicked(); });
    BindButton(_btnYes.Get(), [this] { OnBtnYesClicked(); });
    BindButton(_btnOK.Get(), [this] { OnBtnOKClicked(); });
}

namespace {
void SetLabel(const Platform::Ref<Platform::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}
// Switches the whole game object, not just the component; a part the layout lacks is skipped.
template <class T> void SetObjectActive(const Platform::Ref<T>& part, bool active) {
    if (part) {
        part->GetGameObject().SetActive(active);
    }
}
} // namespace

bool UIPopupDialog::Show(const GUIParameter& parameter) {
    _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
    // Without a record the texts, icon and buttons stay as the last show left them.
    if (_data) {
        SetLabel(_tmpTitle, _data->title());
        SetLabel(_tmpDescription, _data->description());
        bool hasIcon = !_data->iconSprite().empty();
        SetObjectActive(_icon, hasIcon);
        if (hasIcon && _icon) {
            _icon->SetSprite(_data->iconSprite());
        }
        SetLabel(_btnNoTMP, _data->btnNoText());
        SetLabel(_btnYesTMP, _data->btnYesText());
        SetLabel(_btnOKTMP, _data->btnOKText());
        // yesNo shows No and Yes, OK shows the OK button alone, and any other value would show
        // none of the three.
        bool yesNo = _data->popupType() == PopupType::yesNo;
        SetObjectActive(_btnNo, yesNo);
        SetObjectActive(_btnYes, yesNo);
        SetObjectActive(_btnOK, _data->popupType() == PopupType::OK);
    }
    return GUIBase::Show(parameter);
}

void UIPopupDialog::Hide(const GUIParameter& parameter) {
    GUIBase::Hide(parameter);
    _isOnClick = false;
}

void UIPopupDialog::OnBtnNoClicked() {
    OnButtonClicked(&Data::onBtnNoClicked);
}
void UIPopupDialog::OnBtnYesClicked() {
    OnButtonClicked(&Data::onBtnYesClicked);
}
void UIPopupDialog::OnBtnOKClicked() {
    OnButtonClicked(&Data::onBtnOKClicked);
}

void UIPopupDialog::OnButtonClicked(const std::function<void()>& (Data::*callback)() const) {
    if (_isOnClick) {
        return;
    }
    // Set before the callback, so a second click while it runs is ignored, unless the callback has
    // itself hidden the dialog.
    _isOnClick = true;
    ScreenSounds::PlayTap(_audioRuntimeData);
    // Held by value: the callback may show the dialog again with another record.
    std::shared_ptr<Data> data = _data;
    if (data) {
        std::function<void()> onClicked = ((*data).*callback)();
        // Calling an empty std::function throws, so a button without a callback only closes the
        // dialog.
        if (onClicked) {
            onClicked();
        }
    }
    Hide(GUIParameter{});
}
