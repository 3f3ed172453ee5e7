#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pennfold::Gameplay {
class GameControllerRuntimeData;
class GameplayController;
} // namespace Pennfold::Gameplay
namespace Pennfold::ModuleHelp {
class HelpModel;
class HelpModelRuntimeData;
} // namespace Pennfold::ModuleHelp

// The pause popup of a running level: Home, Replay and Continue, and a rewarded video that grants
// one of each of as many randomly picked helps as the popup has reward icons. It takes no
// parameter record. The picks are made when the popup shows and kept until it hides, so every
// successful video while it stays up grants the same helps.
class UIPause : public Velloc::GUI::GUIBase {
public:
    using GameControllerRuntimeData = Pennfold::Gameplay::GameControllerRuntimeData;
    using HelpModelRuntimeData = Pennfold::ModuleHelp::HelpModelRuntimeData;
    using AudioRuntimeData_Base = Tovrik::AudioManager::AudioRuntimeData_Base;
    using HelpModelList = std::vector<std::shared_ptr<Pennfold::ModuleHelp::HelpModel>>;

    // The placement the rewarded video is requested with.
    static constexpr const char* AdsPlacement = "UIPause";

    // The objects of the popup's layout, set by its template.
    struct Elements {
        Platform::Button* btnHome = nullptr;
        Platform::Button* btnReplay = nullptr;
        Platform::Button* btnContinue = nullptr;
        Platform::Button* btnAds = nullptr;
        // One per help the video grants, in the order the helps are picked.
        std::vector<Platform::Image*> listRewardIcons;
        // The picked help's name under each icon, in the same order.
        std::vector<Platform::Text*> listRewardNames;
    };
    void SetElements(const Elements& elements);
    void SetGameControllerRuntimeData(std::shared_ptr<GameControllerRuntimeData> value) {
        _gameControllerRuntimeData = std::move(value);
    }
    void SetHelpModelRuntimeData(std::shared_ptr<HelpModelRuntimeData> value) { _helpModelRuntimeData = std::move(value); }
    void SetAudioRuntimeData(std::shared_ptr<AudioRuntimeData_Base> value) { _audioRuntimeData = std::move(value); }

    // Picks distinct helps at random, one per reward icon, and shows their icons and names, when the help
    // service holds at least that many; otherwise the picks stay as they were. Then shows.
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    // Forgets the picks, then hides.
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;

    // Each plays the tap sound first. Home, Replay and Continue hide the popup before they act.
    void OnBtnHomeClicked();
    void OnBtnReplayClicked();
    void OnBtnContinueClicked();
    // Asks for a rewarded video; a successful one grants one of each picked help and opens the
    // general reward screen above this popup, which stays up.
    void OnBtnAdsClicked();

    // The helps picked at this show; none after a hide (and before the first show that could pick).
    const std::optional<HelpModelList>& listHelpRewards() const { return _listHelpRewards; }

    void Awake() override;

private:
    // Tap sound, hide, then the action on the running gameplay controller when there is one.
    void HideThenRunController(void (Pennfold::Gameplay::GameplayController::*action)());
    void GrantHelpRewards();

    std::shared_ptr<GameControllerRuntimeData> _gameControllerRuntimeData;
    std::shared_ptr<HelpModelRuntimeData> _helpModelRuntimeData;
    std::vector<Platform::Ref<Platform::Image>> _listRewardIcons;
    std::vector<Platform::Ref<Platform::Text>> _listRewardNames;
    std::shared_ptr<AudioRuntimeData_Base> _audioRuntimeData;
    std::optional<HelpModelList> _listHelpRewards;
    Platform::Ref<Platform::Button> _btnHome;
    Platform::Ref<Platform::Button> _btnReplay;
    Platform::Ref<Platform::Button> _btnContinue;
    Platform::Ref<Platform::Button> _btnAds;
    // A rewarded video asked for and not yet answered: a second tap meanwhile asks for no other,
    // so one video never grants twice.
    bool _isWaitingForVideo = false;
};
