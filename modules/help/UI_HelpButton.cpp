/*
 * Binds one button to the help model of its type and redraws it when that model reports a change.
 * Start wires the click, OnEnable finds the model, subscribes and draws, and OnDisable drops the
 * subscription. A tap only calls the model's UseHelp; the display follows through the model's
 * OnRefresh, not through the click code.
 */
#include "modules/help/UI_HelpButton.h"

#include <string>

#include "audio/AudioChannels.h"
#include "audio/AudioIDs.h"
#include "modules/help/HelpManager.h"
#include "platform/core/ObjectRemap.h"

namespace Pennfold::ModuleHelp {

// A copy subscribes on its own when it is enabled; it does not share the original's handler.
UI_HelpButton::UI_HelpButton(const UI_HelpButton& other)
    : CloneableComponent(other), _helpModelRuntimeData(other._helpModelRuntimeData),
      _helpType(other._helpType), _button(other._button), _icon(other._icon),
      _helpCountTF(other._helpCountTF), _helpCountTMP(other._helpCountTMP), _adsTF(other._adsTF),
      _relateImgs(other._relateImgs), _relateTmp(other._relateTmp), _helpModel(other._helpModel),
      _audioRuntimeData(other._audioRuntimeData) {}

// Covers the scene references only; the runtime data, the help model and the audio data stay
// shared with the original.
void UI_HelpButton::RemapReferences(const Platform::ObjectRemap& remap) {
    remap.Apply(_button);
    remap.Apply(_icon);
    remap.Apply(_helpCountTF);
    remap.Apply(_helpCountTMP);
    remap.Apply(_adsTF);
    remap.Apply(_relateImgs);
    remap.Apply(_relateTmp);
}

void UI_HelpButton::Start() {
    Platform::Button* button = _button.Get();
    if (button == nullptr) {
        return;
    }
    // Clearing first keeps a tap from being handled twice, but it also drops listeners that others
    // added to this button before Start.
    button->OnClick().RemoveAllListeners();
    Platform::Ref<UI_HelpButton> self(this);
    button->OnClick().AddListener([self] {
        if (self != nullptr) {
            self->OnBtnClicked();
        }
    });
}

void UI_HelpButton::OnEnable() {
    if (_helpModelRuntimeData == nullptr || _helpModelRuntimeData->helpModels() == nullptr) {
        return; // the service has not started
    }
    // The lookup runs only while no model is held, so the help type has to be set before the first
    // enable that finds one.
    if (_helpModel == nullptr) {
        if (HelpManager* manager = _helpModelRuntimeData->helpManager()) {
            _helpModel = manager->GetHelpModel(_helpType);
        }
    }
    if (_helpModel == nullptr) {
        return;
    }
    // Dropping the earlier subscription first keeps repeated enables from leaving two handlers on
    // one model.
    Unbind();
    _refreshHandler = _helpModel->OnRefresh.Add(this, [this] { Refresh(); });
    Refresh();
}

// The model pointer is kept, so the next enable can subscribe again without a lookup.
void UI_HelpButton::OnDisable() {
    Unbind();
}

void UI_HelpButton::Unbind() {
    if (_helpModel != nullptr) {
        _helpModel->OnRefresh.Remove(_refreshHandler);
    }
    _refreshHandler = 0;
}

// Hides both badge and marker, then shows one of them by the count: with 3 left the text becomes
// "3" and its holder appears, with 0 the ads marker appears. Without a model both stay hidden.
void UI_HelpButton::Refresh() {
    if (Platform::GameObject* holder = _helpCountTF.Get()) {
        holder->SetActive(false);
    }
    if (Platform::GameObject* marker = _adsTF.Get()) {
        marker->SetActive(false);
    }
    if (_helpModel == nullptr) {
        return;
    }
    if (Platform::Image* icon = _icon.Get()) {
        icon->SetSprite(_helpModel->icon());
    }
    const std::int32_t count = _helpModel->helpCount();
    if (count <= 0) {
        if (Platform::GameObject* marker = _adsTF.Get()) {
            marker->SetActive(true);
        }
    } else {
        if (Platform::Text* text = _helpCountTMP.Get()) {
            text->SetText(std::to_string(count));
        }
        if (Platform::GameObject* holder = _helpCountTF.Get()) {
            holder->SetActive(true);
        }
    }
    // Usability is asked of the model separately, so a count of 0 does not by itself disable the
    // button here.
    SetInteractable(_helpModel->isHelpable());
}

void UI_HelpButton::SetInteractable(bool value) {
    Platform::Button* button = _button.Get();
    if (button == nullptr) {
        return;
    }
    button->SetInteractable(value);
    // The tint comes from the button's own colour set, so the related images and texts match its
    // state.
    const Platform::Color tint = value ? button->Colors().normalColor : button->Colors().disabledColor;
    for (const Platform::Ref<Platform::Image>& image : _relateImgs) {
        if (image != nullptr) {
            image->SetColor(tint);
        }
    }
    for (const Platform::Ref<Platform::Text>& text : _relateTmp) {
        if (text != nullptr) {
            text->SetColor(tint);
        }
    }
}

void UI_HelpButton::OnBtnClicked() {
    if (_audioRuntimeData != nullptr) {
        _audioRuntimeData->PlaySFX(Tovrik::AudioManager::AudioChannels::Channel_General,
                                   Tovrik::AudioManager::AudioIDs::GENERAL_Tap);
    }
    if (_helpModel != nullptr) {
        // Held for the call: a use may open screens that change what this button shows.
        std::shared_ptr<HelpModel> model = _helpModel;
        model->UseHelp();
    }
}

} // namespace Pennfold::ModuleHelp
