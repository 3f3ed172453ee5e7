#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Tovrik::AudioManager {

class AudioChannelController_Base;
class AudioRuntimeData_Base;

// The long-lived scene component that starts the audio framework: it builds the catalogue's id
// index, registers itself and the catalogue in the shared runtime data, restores the stored
// audio flags (DoInitAudioSettingsData, before any player exists) and starts every channel. A
// channel's index in the list is its channel index (AudioChannels).
class AudioManager_Base : public Platform::Component {
public:
    // Scene settings.
    void SetAudioDatabase(std::shared_ptr<AudioDatabase> value) { _audioDatabase = std::move(value); }
    void SetAudioRuntimeData(std::shared_ptr<AudioRuntimeData_Base> value) { _audioRuntimeData = std::move(value); }
    void SetAudioChannelControllers(const std::vector<AudioChannelController_Base*>& channels);

    const std::shared_ptr<AudioDatabase>& audioDatabase() const { return _audioDatabase; }
    const std::shared_ptr<AudioRuntimeData_Base>& audioRuntimeData() const { return _audioRuntimeData; }
    bool isInitialized() const { return _isInitialized; }

    // The start-up pipeline; the application start-up awaits it once.
    virtual Platform::Task<void> DoInit();
    // Restores the stored flags; here it only waits for the end of the frame.
    virtual Platform::Task<void> DoInitAudioSettingsData();
    // Pass a changed value on to the runtime data (the registered manager's flags).
    virtual void SetIsMute(bool value);
    virtual void SetIsSFXOn(bool value);
    virtual void SetIsMusicOn(bool value);

    // The channel at index; none outside the list.
    AudioChannelController_Base* GetChannelControllerBase(int index) const;
    template <class T> T* GetChannelController(int index) const {
        return dynamic_cast<T*>(GetChannelControllerBase(index));
    }

    // On every channel whose index is not in ignores, in list order: music then sound effects.
    void FadeAllChannels(float value, float duration, const std::vector<int>& ignores = {});
    void FadeToDefaultAllChannels(float duration, const std::vector<int>& ignores = {});
    void MuteAllChannels(bool mute, const std::vector<int>& ignores = {});

    // Authoring and debugging checks: all channel names distinct, with the names up to (without)
    // the first repeated one; and the catalogue's own check.
    std::pair<bool, std::vector<std::string>> CheckValidChannelIDs() const;
    std::pair<bool, AudioDatabase::GroupIDs> DoValidateDatabase() const;

private:
    template <class Action> void ForEachChannel(const std::vector<int>& ignores, Action action);

    std::shared_ptr<AudioDatabase> _audioDatabase;
    std::shared_ptr<AudioRuntimeData_Base> _audioRuntimeData;
    std::vector<Platform::Ref<AudioChannelController_Base>> _audioChannelControllers;
    bool _isInitialized = false;
};

} // namespace Tovrik::AudioManager
