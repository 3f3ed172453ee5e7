#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pennfold::ModuleChest {
class ChestModel;
}

// The chest progress screen shown after a level: how far the current chest has filled, and
// Continue, or Open once the chest's last level is done.
class UIChest : public Velloc::GUI::GUIBase {
public:
    using AudioRuntimeData_Base = Tovrik::AudioManager::AudioRuntimeData_Base;

    class Data {
    public:
        using ChestModel = Pennfold::ModuleChest::ChestModel;

        Data(std::shared_ptr<ChestModel> chestModel, int curLevel, bool isOpenable,
             std::function<void()> onBtnContinueClicked, std::function<void()> onBtnOpenClicked)
            : _chestModel(std::move(chestModel)), _curLevel(curLevel), _isOpenable(isOpenable),
              _onBtnContinueClicked(std::move(onBtnContinueClicked)),
              _onBtnOpenClicked(std::move(onBtnOpenClicked)) {}

        const std::shared_ptr<ChestModel>& chestModel() const { return _chestModel; }
        // The 1-based number of the level just completed.
        int curLevel() const { return _curLevel; }
        bool isOpenable() const { return _isOpenable; }
        const std::function<void()>& onBtnContinueClicked() const { return _onBtnContinueClicked; }
        const std::function<void()>& onBtnOpenClicked() const { return _onBtnOpenClicked; }

    private:
        std::shared_ptr<ChestModel> _chestModel;
        int _curLevel;
        bool _isOpenable;
        std::function<void()> _onBtnContinueClicked;
        std::function<void()> _onBtnOpenClicked;
    };

    // The objects of the screen's layout, set by its template.
    struct Elements {
        Platform::Text* progressTMP = nullptr;
        Platform::Image* progressFill = nullptr;
        Platform::Text* levelNextTMP = nullptr;
        Platform::Button* btnContinue = nullptr;
        Platform::Button* btnOpen = nullptr;
    };
    void SetElements(const Elements& elements);
    void SetAudioRuntimeData(std::shared_ptr<AudioRuntimeData_Base> value) { _audioRuntimeData = std::move(value); }

    // Takes the record and, with one, writes the progress ("3/5"), the fill, the level label and
    // shows Continue or Open; then shows.
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    // Hides, then forgets the record.
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;

    void OnBtnContinueClicked();
    void OnBtnOpenClicked();

    const std::shared_ptr<Data>& data() const { return _data; }

    void Awake() override;

private:
    // Runs the record's callback (read before hiding, which forgets the record), then hides.
    void RunAndHide(const std::function<void()>& (Data::*callback)() const);

    Platform::Ref<Platform::Text> _progressTMP;
    Platform::Ref<Platform::Image> _progressFill;
    Platform::Ref<Platform::Text> _levelNextTMP;
    Platform::Ref<Platform::Button> _btnContinue;
    Platform::Ref<Platform::Button> _btnOpen;
    std::shared_ptr<AudioRuntimeData_Base> _audioRuntimeData;
    std::shared_ptr<Data> _data;
};
