#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "shell/screens/RewardRows.h"

// The reward screen of the pause popup's rewarded video: one row per icon ("X<amount>"), in the
// order the entries were added, and Continue.
class UIReward_General : public Velloc::GUI::GUIBase {
public:
    class Data {
    public:
        // Icon sprite name to amount, in the order the entries were added (the screen shows its
        // rows in that order).
        using IconAmountDict = std::vector<std::pair<std::string, int>>;

        explicit Data(IconAmountDict iconAmountDict) : _iconAmountDict(std::move(iconAmountDict)) {}

        const IconAmountDict& iconAmountDict() const { return _iconAmountDict; }

    private:
        IconAmountDict _iconAmountDict;
    };

    static constexpr const char* RowTemplate = "UI/UIReward_General/Row";

    struct Elements {
        Platform::GameObject* viewContainer = nullptr;
        Platform::Button* btnContinue = nullptr;
    };
    void SetElements(const Elements& elements);
    void SetAudioRuntimeData(std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> value) {
        _audioRuntimeData = std::move(value);
    }

    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;
    void OnBtnContinueClicked();

    const std::shared_ptr<Data>& data() const { return _data; }
    const RewardRows& rows() const { return _curViews; }

    void Awake() override;

private:
    Platform::Ref<Platform::GameObject> _viewContainer;
    Platform::Ref<Platform::Button> _btnContinue;
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> _audioRuntimeData;
    std::shared_ptr<Data> _data;
    RewardRows _curViews;
};
