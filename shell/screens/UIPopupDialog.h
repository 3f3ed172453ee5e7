#pragma once

#include <functional>
#include <memory>
#include <string>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The generic message box: a title, a description, an optional icon and either one OK button or
// a No and a Yes button. Only the first button press between a show and the next hide counts.
class UIPopupDialog : public Velloc::GUI::GUIBase {
public:
    enum class PopupType { yesNo = 0, OK = 1 };

    // The dialog's parameter record.
    class Data {
    public:
        Data(PopupType popupType, std::string title, std::string description,
             std::function<void()> onBtnNoClicked, std::function<void()> onBtnYesClicked,
             std::function<void()> onBtnOKClicked);

        // Replaces all three captions.
        void SetBtnText(std::string btnNoText, std::string btnYesText, std::string btnOKText);
        // The icon's sprite name; empty shows no icon.
        void SetIconSprite(std::string sprite) { _iconSprite = std::move(sprite); }

        PopupType popupType() const { return _popupType; }
        const std::string& title() const { return _title; }
        const std::string& description() const { return _description; }
        const std::string& btnNoText() const { return _btnNoText; }
        const std::string& btnYesText() const { return _btnYesText; }
        const std::string& btnOKText() const { return _btnOKText; }
        const std::function<void()>& onBtnNoClicked() const { return _onBtnNoClicked; }
        const std::function<void()>& onBtnYesClicked() const { return _onBtnYesClicked; }
        const std::function<void()>& onBtnOKClicked() const { return _onBtnOKClicked; }
        const std::string& iconSprite() const { return _iconSprite; }

    private:
        PopupType _popupType;
        std::string _title;
        std::string _description;
        std::string _btnNoText = "NO";
        std::string _btnYesText = "YES";
        std::string _btnOKText = "OK";
        std::function<void()> _onBtnNoClicked;
        std::function<void()> _onBtnYesClicked;
        std::function<void()> _onBtnOKClicked;
        std::string _iconSprite;
    };

    // The objects of the dialog's layout, set by its template.
    struct Elements {
        Platform::Text* tmpTitle = nullptr;
        Platform::Text* tmpDescription = nullptr;
        Platform::Button* btnNo = nullptr;
        Platform::Button* btnYes = nullptr;
        Platform::Button* btnOK = nullptr;
        Platform::Text* btnNoTMP = nullptr;
        Platform::Text* btnYesTMP = nullptr;
        Platform::Text* btnOKTMP = nullptr;
        Platform::Image* icon = nullptr;
    };
    void SetElements(const Elements& elements);
    void SetAudioRuntimeData(std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> value) {
        _audioRuntimeData = std::move(value);
    }

    // Takes the record (element 0 when it is a Data, else none), fills the dialog from it when
    // there is one, then shows. Without a record the labels keep what they held.
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    // Hides, then lets the buttons act again. The record stays.
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;

    void OnBtnNoClicked();
    void OnBtnYesClicked();
    void OnBtnOKClicked();

    const std::shared_ptr<Data>& data() const { return _data; }

    void Awake() override;

private:
    void OnButtonClicked(const std::function<void()>& (Data::*callback)() const);

    Platform::Ref<Platform::Text> _tmpTitle;
    Platform::Ref<Platform::Text> _tmpDescription;
    Platform::Ref<Platform::Button> _btnNo;
    Platform::Ref<Platform::Button> _btnYes;
    Platform::Ref<Platform::Button> _btnOK;
    Platform::Ref<Platform::Text> _btnNoTMP;
    Platform::Ref<Platform::Text> _btnYesTMP;
    Platform::Ref<Platform::Text> _btnOKTMP;
    Platform::Ref<Platform::Image> _icon;
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> _audioRuntimeData;
    bool _isOnClick = false;
    std::shared_ptr<Data> _data;
};
