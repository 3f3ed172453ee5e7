/*
 * Declares a cloneable component that is configured through setters and driven by the engine's
 * lifecycle calls. The setters only store values and redraw nothing, so they belong before the
 * component is enabled. Widgets are held through Ref handles that are remapped on cloning, while
 * the runtime data and the model are shared pointers.
 */
#pragma once

#include <memory>
#include <vector>

#include "audio/AudioRuntimeData_Base.h"
#include "modules/help/HelpModel.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "modules/help/HelpType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pennfold::ModuleHelp {

// An in-level help button: shows its help's icon and either the count badge or, with none left,
// the get-more marker; greys out while the gameplay says the help cannot be used; a tap plays the
// tap sound and uses the help.
class UI_HelpButton : public Platform::CloneableComponent<UI_HelpButton> {
public:
    UI_HelpButton() = default;
    // Written by hand, so a new field has to be added to its initialiser list too, or copies start
    // with that field's default.
    UI_HelpButton(const UI_HelpButton& other);

    // Scene settings.
    void SetHelpModelRuntimeData(std::shared_ptr<HelpModelRuntimeData> value) {
        _helpModelRuntimeData = std::move(value);
    }
    void SetHelpType(HelpType value) { _helpType = value; }
    void SetButton(Platform::Button* value) { _button = Platform::Ref<Platform::Button>(value); }
    void SetIcon(Platform::Image* value) { _icon = Platform::Ref<Platform::Image>(value); }
    // The holder is what gets shown or hidden; the text only receives the number.
    void SetHelpCount(Platform::GameObject* holder, Platform::Text* text) {
        _helpCountTF = Platform::Ref<Platform::GameObject>(holder);
        _helpCountTMP = Platform::Ref<Platform::Text>(text);
    }
    void SetAdsMarker(Platform::GameObject* value) { _adsTF = Platform::Ref<Platform::GameObject>(value); }
    // These are tinted together with the button; null entries are skipped.
    void SetRelated(std::vector<Platform::Ref<Platform::Image>> images,
                    std::vector<Platform::Ref<Platform::Text>> texts) {
        _relateImgs = std::move(images);
        _relateTmp = std::move(texts);
    }
    void SetAudioRuntimeData(std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> value) {
        _audioRuntimeData = std::move(value);
    }

    HelpType helpType() const { return _helpType; }
    // Null until an enable has found the model, and kept after a disable.
    const std::shared_ptr<HelpModel>& helpModel() const { return _helpModel; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

    // May be called without a model; it then only hides the badge and the marker.
    void Refresh();
    // Without a button this does nothing, and the related images and texts keep their colours.
    void SetInteractable(bool value);
    void OnBtnClicked();

private:
    void Unbind();

    std::shared_ptr<HelpModelRuntimeData> _helpModelRuntimeData;
    HelpType _helpType = HelpType::undo;
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::GameObject> _helpCountTF;
    Platform::Ref<Platform::Text> _helpCountTMP;
    Platform::Ref<Platform::GameObject> _adsTF;
    std::vector<Platform::Ref<Platform::Image>> _relateImgs;
    std::vector<Platform::Ref<Platform::Text>> _relateTmp;
    std::shared_ptr<HelpModel> _helpModel;
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> _audioRuntimeData;
    // The id returned by OnRefresh.Add, needed to remove the handler; reset to 0 by Unbind.
    int _refreshHandler = 0;
};

} // namespace Pennfold::ModuleHelp
