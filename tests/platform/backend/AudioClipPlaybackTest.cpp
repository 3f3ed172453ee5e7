/*
 * Plays sounds and music through the shared audio channels into a mixer that notes, frame by
 * frame, what would be heard. A test installs the mixer first, as no channel is made without one,
 * then asks for a controller, plays something, steps the frames and reads the newest entry. World,
 * frame clock and mixer are global state, so they are cleaned both before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "audio/AudioChannelController_Base.h"
#include "audio/AudioChannels.h"
#include "audio/AudioIDs.h"
#include "audio/AudioRuntimeData_Base.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioSystem.h"

namespace {

using namespace Platform;
using Tovrik::AudioManager::AudioChannelController_Base;
using Tovrik::AudioManager::AudioChannels;
using Tovrik::AudioManager::AudioRuntimeData_Base;
using Tovrik::AudioManager::ChannelPlayback;

// Stands in for a device: records what every source plays each frame and moves them on as the
// null mixer does.
class RecordingMixer : public IAudioMixer {
public:
    struct Heard {
        std::string clip; // the source's own clip or a one-shot's
        // The volume after all scaling; for a one-shot, the source's effective volume times the
        // shot's own scale.
        float volume;
        bool oneShot;
    };
    void Mix(double realSeconds, const std::vector<AudioSource*>& sources) override {
        // An entry is added even when nothing plays, so frames.back() is the latest frame and a
        // silent one is an empty list.
        frames.emplace_back();
        for (AudioSource* source : sources) {
            if (!source->IsPlaying()) {
                continue;
            }
            for (const AudioOneShot& shot : source->OneShots()) {
                frames.back().push_back({shot.clip->Name(), source->EffectiveVolume() * shot.volumeScale, true});
            }
            // The source's own clip is noted only before its end and while no one-shot runs on
            // that source, so one source does not report both kinds in a frame.
            if (source->Clip() && source->Time() < source->Clip()->Length() && source->OneShots().empty()) {
                frames.back().push_back({source->Clip()->Name(), source->EffectiveVolume(), false});
            }
            // Time moves on after the noting, so an entry shows the state at the start of the
            // step.
            source->Advance(realSeconds);
        }
    }
    std::vector<std::vector<Heard>> frames;
};

class SharedChannels : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        World::Instance().Reset();
        FrameLoop::ResetTime();
        AudioSystem::SetMixer(nullptr);
    }
    RecordingMixer& UseRecordingMixer() {
        auto mixer = std::make_unique<RecordingMixer>();
        // Taken before ownership passes to the audio system. Moving the unique_ptr does not move
        // the mixer, so the reference holds until Clean replaces it.
        RecordingMixer& kept = *mixer;
        AudioSystem::SetMixer(std::move(mixer));
        return kept;
    }
    // Steps of 0.05 s make 20 of them one second, the measure behind the counts in the music test.
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            FrameLoop::Step(0.05);
        }
    }
    AudioRuntimeData_Base audio;
};

TEST_F(SharedChannels, WithoutADeviceNothingPlaysAndNoObjectIsMade) {
    // Counted before the first request, so a channel object made in spite of the absent device
    // would show up below.
    const size_t roots = World::Instance().Roots().size();
    EXPECT_EQ(audio.GetChannelControllerBase(AudioChannels::Channel_General), nullptr);
    EXPECT_EQ(audio.PlaySFX(AudioChannels::Channel_General, Tovrik::AudioManager::AudioIDs::GENERAL_Tap), nullptr);
    Steps(2);
    EXPECT_EQ(World::Instance().Roots().size(), roots);
    // The lookup by id still answers: it is the catalogue, not the device.
    ASSERT_NE(audio.GetAudioClipSettings("GENERAL_Tap"), nullptr);
    EXPECT_EQ(audio.GetAudioClipSettings("NO_SUCH_SOUND"), nullptr);
}

TEST_F(SharedChannels, ASoundPlayedByIdReachesTheMixerOnItsChannel) {
    RecordingMixer& mixer = UseRecordingMixer();
    AudioChannelController_Base* general = audio.GetChannelControllerBase(AudioChannels::Channel_General);
    AudioChannelController_Base* gameplay = audio.GetChannelControllerBase(AudioChannels::Channel_GamePlay);
    ASSERT_NE(general, nullptr);
    ASSERT_NE(gameplay, nullptr);
    EXPECT_NE(general, gameplay);
    // Numbers on either side of the known channels give null and not some default channel.
    EXPECT_EQ(audio.GetChannelControllerBase(2), nullptr);
    EXPECT_EQ(audio.GetChannelControllerBase(-1), nullptr);

    audio.PlaySFX(AudioChannels::Channel_General, "GENERAL_Tap");
    audio.PlaySFX(AudioChannels::Channel_GamePlay, "GAMEPLAY_GENERAL_KeyTap");
    // An unknown id is dropped quietly: the list below still holds just the two known sounds.
    audio.PlaySFX(AudioChannels::Channel_General, "NO_SUCH_SOUND");
    Steps(1);
    ASSERT_FALSE(mixer.frames.empty());
    std::vector<std::string> heard;
    for (const auto& sound : mixer.frames.back()) {
        EXPECT_TRUE(sound.oneShot);
        EXPECT_FLOAT_EQ(sound.volume, 1.0f);
        heard.push_back(sound.clip);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"GENERAL_Tap", "GAMEPLAY_GENERAL_KeyTap"}));

    // The channel's sound-effect volume applies to what it plays next.
    gameplay->SetVolumeSFX(0.5f, 0);
    audio.PlaySFX(AudioChannels::Channel_GamePlay, "GAMEPLAY_GENERAL_DoorClose");
    Steps(1);
    bool found = false;
    // Searched by name because the earlier tap may still be sounding in the same frame.
    for (const auto& sound : mixer.frames.back()) {
        if (sound.clip == "GAMEPLAY_GENERAL_DoorClose") {
            found = true;
            EXPECT_FLOAT_EQ(sound.volume, 0.5f);
        }
    }
    EXPECT_TRUE(found);

    // The channels outlive a world reset by being made again.
    World::Instance().Reset();
    // The pointers fetched earlier must not be used after the reset; the controller has to be
    // asked for again.
    EXPECT_NE(audio.GetChannelControllerBase(AudioChannels::Channel_General), nullptr);
}

TEST_F(SharedChannels, MusicFadesInLoopsAndStops) {
    RecordingMixer& mixer = UseRecordingMixer();
    AudioChannelController_Base* general = audio.GetChannelControllerBase(AudioChannels::Channel_General);
    ASSERT_NE(general, nullptr);
    int fadesDone = 0;
    general->PlayMusic(audio.GetAudioClipSettings("HOMESCENE_MUSIC_1"), true, 0.0f, 1.0f, 0.0f, [&] { ++fadesDone; });
    // The second track joins the first on the same channel and does not replace it, so two tracks
    // are counted and both fades report their end.
    general->PlayMusic(audio.GetAudioClipSettings("HOMESCENE_MUSIC_2"), true, 0.0f, 1.0f, 0.0f, [&] { ++fadesDone; });
    EXPECT_EQ(general->MusicTrackCount(), 2);

    // Looks in the latest frame only. The -1 means the clip was not heard at all, which differs
    // from 0, a clip that plays silently.
    auto volumeOf = [&](const std::string& clip) {
        for (const auto& sound : mixer.frames.back()) {
            if (sound.clip == clip) {
                return sound.volume;
            }
        }
        return -1.0f;
    };
    Steps(4); // 0.2 s of a 1 s fade
    const float early = volumeOf("HOMESCENE_MUSIC_1");
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.5f);
    EXPECT_EQ(fadesDone, 0);
    // Together with the four before, 24 steps make 1.2 s, past the end of the 1 s fade.
    Steps(20);
    EXPECT_FLOAT_EQ(volumeOf("HOMESCENE_MUSIC_1"), 1.0f);
    EXPECT_FLOAT_EQ(volumeOf("HOMESCENE_MUSIC_2"), 1.0f);
    EXPECT_EQ(fadesDone, 2);
    // Past the loop's length it still plays.
    Steps(100);
    EXPECT_FLOAT_EQ(volumeOf("HOMESCENE_MUSIC_1"), 1.0f);

    // A volume change fades the playing music; the default is the ceiling.
    general->SetVolumeMusic(0.0f, 0.5f);
    // One second covers the 0.5 s fade. The result is 0 and not -1, so the music goes on playing
    // without sound.
    Steps(20);
    EXPECT_FLOAT_EQ(volumeOf("HOMESCENE_MUSIC_1"), 0.0f);
    // Asking for 3 gives 1, as the volume is held to its ceiling.
    general->SetVolumeMusic(3.0f, 0.0f);
    EXPECT_FLOAT_EQ(general->curVolumeMusic(), 1.0f);

    general->StopAllMusic();
    // The tracks are gone from the count at once, without a frame step.
    EXPECT_EQ(general->MusicTrackCount(), 0);
    Steps(2);
    EXPECT_EQ(volumeOf("HOMESCENE_MUSIC_1"), -1.0f);

    // A track played once lets its player go at its end.
    general->PlayMusic(audio.GetAudioClipSettings("GENERAL_Tap"), false, 0.0f);
    EXPECT_EQ(general->MusicTrackCount(), 1);
    // These 0.25 s are enough for the short clip to end, after which the track is no longer
    // counted.
    Steps(5);
    EXPECT_EQ(general->MusicTrackCount(), 0);
}

} // namespace
