#include "audio/SharedAudioChannels.h"

#include <array>
#include <map>

#include "audio/AudioChannelController_Base.h"
#include "audio/AudioChannels.h"
#include "audio/AudioClipLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace Tovrik::AudioManager {
namespace {

constexpr std::array<const char*, 2> ChannelNames{"Channel_General", "Channel_GamePlay"};
// The AudioChannels constants index ChannelNames directly, so renumbering them stops the build
// here instead of handing out the wrong channel.
static_assert(AudioChannels::Channel_General == 0 && AudioChannels::Channel_GamePlay == 1);

std::array<Platform::Ref<AudioChannelController_Base>, ChannelNames.size()>& Channels() {
    static std::array<Platform::Ref<AudioChannelController_Base>, ChannelNames.size()> channels;
    return channels;
}

} // namespace

AudioChannelController_Base* SharedAudioChannels::Get(int index) {
    // The device is asked on each call, so channels already made are withheld too once it is gone.
    if (index < 0 || index >= static_cast<int>(ChannelNames.size()) || !ChannelPlayback::HasDevice()) {
        return nullptr;
    }
    auto& channels = Channels();
    if (!channels[static_cast<std::size_t>(index)]) {
        // Made again after a world reset destroyed them.
        Platform::ActivationBatch batch;
        Platform::GameObject* host = Platform::GameObject::Create("AudioChannels");
        Platform::DontDestroyOnLoad(*host);
        for (std::size_t i = 0; i < ChannelNames.size(); ++i) {
            Platform::GameObject* object = Platform::GameObject::Create(ChannelNames[i], host);
            channels[i] = Platform::Ref<AudioChannelController_Base>(object->AddComponent<AudioChannelController_Base>());
        }
    }
    return channels[static_cast<std::size_t>(index)].Get();
}

std::shared_ptr<const AudioClipSettings> SharedAudioChannels::Entry(const std::string& audioID) {
    static std::map<std::string, std::shared_ptr<const AudioClipSettings>, std::less<>> entries;
    if (auto found = entries.find(audioID); found != entries.end()) {
        return found->second;
    }
    Platform::AudioClipPtr clip = AudioClipLibrary::Load("audio/" + audioID + ".wav").value;
    auto entry = clip ? std::make_shared<const AudioClipSettings>(audioID, audioID, clip) : nullptr;
    // A failed load is stored as null as well, so an id without a clip is looked up once and stays
    // null afterwards.
    entries[audioID] = entry;
    return entry;
}

} // namespace Tovrik::AudioManager
