#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/AudioChannelController_Base.h"
#include "audio/AudioManager_Base.h"
#include "audio/AudioRuntimeData_Base.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSystem.h"

namespace AudioTesting {

using namespace Tovrik::AudioManager;

inline constexpr double Frame = 0.02;

// Steps frames of Frame seconds until at least seconds of game time have passed.
inline void Seconds(double seconds) {
    for (int frames = static_cast<int>(seconds / Frame + 0.5); frames > 0; --frames) {
        Platform::FrameLoop::Step(Frame);
    }
}

// A clip of that length without samples: the headless mixer moves it on in real time.
inline Platform::AudioClipPtr Clip(double seconds, const std::string& name = "clip") {
    return Platform::AudioClip::Create(name, seconds);
}

inline float Volume(const AudioSource_Base* player) { return player->audioSource()->Volume(); }
inline bool Muted(const AudioSource_Base* player) { return player->audioSource()->Mute(); }

// A clean world on the headless mixer, and one started channel ("Test": the default sound-effect
// volume 1 is its ceiling, music's 0.8) under a manager registered in the runtime data, so the
// flags can be switched as the manager would.
class ChannelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        Platform::GameObject* object = Platform::GameObject::Create("AudioManager");
        manager = object->AddComponent<AudioManager_Base>();
        runtime->SetAudioManager(manager);
        channel = AudioChannelController_Base::Create(*object, {"Test", 1.0f, 0.8f, 2, 2});
        channel->DoInit(runtime).Forget();
        for (int frame = 0; frame < 20 && !channel->isInitialized(); ++frame) {
            Platform::FrameLoop::Step(Frame);
        }
        ASSERT_TRUE(channel->isInitialized());
    }
    void TearDown() override { Clean(); }
    static void Clean() {
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
        Platform::AudioSystem::SetMixer(nullptr);
        Platform::AudioListener::Reset();
    }

    int MusicInUse() const { return channel->musicPool()->inUsingItemsCount(); }
    int SFXInUse() const { return channel->sfxPool()->inUsingItemsCount(); }

    std::shared_ptr<AudioRuntimeData_Base> runtime = std::make_shared<AudioRuntimeData_Base>();
    AudioManager_Base* manager = nullptr;
    AudioChannelController_Base* channel = nullptr;
};

} // namespace AudioTesting
