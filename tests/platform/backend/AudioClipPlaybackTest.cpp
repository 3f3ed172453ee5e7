#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "audio/AudioChannelController_Base.h"
#include "audio/AudioChannels.h"
#include "audio/AudioClipLibrary.h"
#include "audio/AudioIDs.h"
#include "audio/AudioRuntimeData_Base.h"
#include "gameplay/templates/MapItemTemplates.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioSystem.h"

namespace {

using namespace Platform;
using Tovrik::AudioManager::AudioChannelController_Base;
using Tovrik::AudioManager::AudioChannels;
using Tovrik::AudioManager::AudioClipLibrary;
using Tovrik::AudioManager::AudioRuntimeData_Base;
using Tovrik::AudioManager::ChannelPlayback;

// Every sound id of the audio catalogue; each must have its shipped clip.
const char* const CatalogueIds[] = {
    "GAMEPLAY_ANIMAL_COW_Collide", "GAMEPLAY_ANIMAL_COW_Eat", "GAMEPLAY_ANIMAL_COW_Sound_1",
    "GAMEPLAY_ANIMAL_COW_Sound_2", "GAMEPLAY_ANIMAL_COW_Sound_3", "GAMEPLAY_ANIMAL_COW_Move",
    "GAMEPLAY_ANIMAL_HORSE_Collide", "GAMEPLAY_ANIMAL_HORSE_Eat", "GAMEPLAY_ANIMAL_HORSE_Sound_1",
    "GAMEPLAY_ANIMAL_HORSE_Move", "GAMEPLAY_ANIMAL_PIG_Collide", "GAMEPLAY_ANIMAL_PIG_Eat",
    "GAMEPLAY_ANIMAL_PIG_Move", "GAMEPLAY_ANIMAL_PIG_Sound_2", "GAMEPLAY_ANIMAL_PIG_Sound_3",
    "GAMEPLAY_ANIMAL_PIG_Sound_4", "GAMEPLAY_ANIMAL_PIG_Sound_5", "GAMEPLAY_ANIMAL_PIG_Sound_6",
    "GAMEPLAY_GENERAL_KeyTap", "GAMEPLAY_GENERAL_LockOpen", "GAMEPLAY_GENERAL_DoorClose",
    "GAMEPLAY_GENERAL_Win", "GAMEPLAY_GENERAL_Lose", "GAMEPLAY_GENERAL_UFO",
    "GAMEPLAY_GENERAL_Sound_Win_Animal", "GAMEPLAY_GENERAL_Sound_Phao_Hoa", "GAMEPLAY_MUSIC_1",
    "GAMEPLAY_MUSIC_2", "GENERAL_Tap", "GENERAL_ChestReached", "GENERAL_ChestOpen", "GENERAL_RewardedItem",
    "HOMESCENE_MUSIC_1", "HOMESCENE_MUSIC_2",
};

TEST(AudioClipLibrary, EverySoundIdHasAShippedClipWithSamples) {
    AudioClipLibrary::Clear();
    for (const char* id : CatalogueIds) {
        AudioClipPtr clip = AudioClipLibrary::Clip(id);
        ASSERT_NE(clip, nullptr) << id << " (" << AudioClipLibrary::PathOf(id) << ")";
        EXPECT_TRUE(clip->HasSamples()) << id;
        EXPECT_EQ(clip->Name(), id);
        const bool music = std::string(id).find("MUSIC") != std::string::npos;
        EXPECT_GE(clip->Length(), music ? 2.0 : 0.05) << id;
        EXPECT_LE(clip->Length(), music ? 30.0 : 3.0) << id;
    }
    // The animals' groups are made in code with silent clips; their ids find the shipped sound.
    using Kind = Pennfold::Gameplay::MapItem_Animal::AnimalType;
    for (Kind kind : {Kind::DairyCow, Kind::Pig, Kind::Horse}) {
        auto group = Pennfold::Gameplay::MapItemTemplates::DefaultAnimalAudioGroup(kind);
        ASSERT_TRUE(group);
        for (const auto& entry : group->audioClipSettings()) {
            AudioClipPtr clip = ChannelPlayback::ClipOf(*entry);
            ASSERT_NE(clip, nullptr) << entry->ID();
            EXPECT_TRUE(clip->HasSamples()) << entry->ID();
        }
    }
    EXPECT_EQ(AudioClipLibrary::Clip("NO_SUCH_SOUND"), nullptr);
}

// A little WAV file: format chunk fields, then the data bytes.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                              const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(static_cast<std::uint32_t>(36 + data.size()));
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    text("data");
    u32(static_cast<std::uint32_t>(data.size()));
    for (std::uint8_t byte : data) {
        out.push_back(byte);
    }
    return out;
}

TEST(AudioClipLibrary, DecodesPcmAndFloatAndNamesWhatIsWrongWithABadFile) {
    // 16-bit stereo: one frame of full negative left, half positive right.
    auto stereo = AudioClipLibrary::DecodeWav("s", Wav(1, 2, 8000, 16, {0x00, 0x80, 0x00, 0x40}));
    ASSERT_TRUE(stereo.ok) << stereo.message;
    ASSERT_EQ(stereo.value->Channels(), 2);
    EXPECT_EQ(stereo.value->SampleRate(), 8000);
    ASSERT_EQ(stereo.value->Samples().size(), 2u);
    EXPECT_FLOAT_EQ(stereo.value->Samples()[0], -1.0f);
    EXPECT_FLOAT_EQ(stereo.value->Samples()[1], 0.5f);
    // 8-bit is unsigned around 128; 24-bit is signed.
    auto bytes8 = AudioClipLibrary::DecodeWav("b", Wav(1, 1, 8000, 8, {0, 128, 192}));
    ASSERT_TRUE(bytes8.ok) << bytes8.message;
    EXPECT_EQ(bytes8.value->Samples(), (std::vector<float>{-1.0f, 0.0f, 0.5f}));
    auto bytes24 = AudioClipLibrary::DecodeWav("c", Wav(1, 1, 8000, 24, {0x00, 0x00, 0xC0}));
    ASSERT_TRUE(bytes24.ok) << bytes24.message;
    EXPECT_FLOAT_EQ(bytes24.value->Samples()[0], -0.5f);
    std::vector<std::uint8_t> quarter(4);
    const float value = 0.25f;
    std::memcpy(quarter.data(), &value, 4);
    auto floats = AudioClipLibrary::DecodeWav("f", Wav(3, 1, 8000, 32, quarter));
    ASSERT_TRUE(floats.ok) << floats.message;
    EXPECT_FLOAT_EQ(floats.value->Samples()[0], 0.25f);

    std::vector<std::uint8_t> cut = Wav(1, 1, 8000, 16, {1, 2, 3, 4});
    cut.resize(cut.size() - 2); // the data chunk says 4 bytes; 2 arrived
    auto shortened = AudioClipLibrary::DecodeWav("t", cut);
    ASSERT_TRUE(shortened.ok) << shortened.message;
    EXPECT_EQ(shortened.value->FrameCount(), 1);

    struct Bad {
        std::vector<std::uint8_t> bytes;
        const char* fault;
    };
    std::vector<std::uint8_t> noData = Wav(1, 1, 8000, 16, {});
    noData.resize(noData.size() - 8);
    std::vector<std::uint8_t> headerOnly = Wav(1, 1, 8000, 16, {});
    headerOnly.resize(12);
    const Bad bad[] = {
        {{}, "not a RIFF/WAVE file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        {Wav(2, 1, 8000, 4, {0}), "unsupported sample format 2 with 4 bits"},
        {Wav(3, 1, 8000, 64, {0}), "unsupported sample format 3 with 64 bits"},
        {Wav(1, 0, 8000, 16, {0, 0}), "bad format: 0 channels"},
        {Wav(1, 1, 0, 16, {0, 0}), "at 0 Hz"},
        {noData, "no data chunk"},
        {headerOnly, "no format chunk"},
    };
    for (const Bad& c : bad) {
        auto decoded = AudioClipLibrary::DecodeWav("bad", c.bytes);
        EXPECT_FALSE(decoded.ok) << c.fault;
        EXPECT_NE(decoded.message.find(c.fault), std::string::npos) << decoded.message;
    }
}

// Stands in for a device: records what every source plays each frame and moves them on as the
// null mixer does.
class RecordingMixer : public IAudioMixer {
public:
    struct Heard {
        std::string clip; // the source's own clip or a one-shot's
        float volume;
        bool oneShot;
    };
    void Mix(double realSeconds, const std::vector<AudioSource*>& sources) override {
        frames.emplace_back();
        for (AudioSource* source : sources) {
            if (!source->IsPlaying()) {
                continue;
            }
            for (const AudioOneShot& shot : source->OneShots()) {
                frames.back().push_back({shot.clip->Name(), source->EffectiveVolume() * shot.volumeScale, true});
            }
            if (source->Clip() && source->Time() < source->Clip()->Length() && source->OneShots().empty()) {
                frames.back().push_back({source->Clip()->Name(), source->EffectiveVolume(), false});
            }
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
        RecordingMixer& kept = *mixer;
        AudioSystem::SetMixer(std::move(mixer));
        return kept;
    }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            FrameLoop::Step(0.05);
        }
    }
    AudioRuntimeData_Base audio;
};

TEST_F(SharedChannels, WithoutADeviceNothingPlaysAndNoObjectIsMade) {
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
    EXPECT_EQ(audio.GetChannelControllerBase(2), nullptr);
    EXPECT_EQ(audio.GetChannelControllerBase(-1), nullptr);

    audio.PlaySFX(AudioChannels::Channel_General, "GENERAL_Tap");
    audio.PlaySFX(AudioChannels::Channel_GamePlay, "GAMEPLAY_GENERAL_KeyTap");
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
    for (const auto& sound : mixer.frames.back()) {
        if (sound.clip == "GAMEPLAY_GENERAL_DoorClose") {
            found = true;
            EXPECT_FLOAT_EQ(sound.volume, 0.5f);
        }
    }
    EXPECT_TRUE(found);

    // The channels outlive a world reset by being made again.
    World::Instance().Reset();
    EXPECT_NE(audio.GetChannelControllerBase(AudioChannels::Channel_General), nullptr);
}

TEST_F(SharedChannels, MusicFadesInLoopsAndStops) {
    RecordingMixer& mixer = UseRecordingMixer();
    AudioChannelController_Base* general = audio.GetChannelControllerBase(AudioChannels::Channel_General);
    ASSERT_NE(general, nullptr);
    int fadesDone = 0;
    general->PlayMusic(audio.GetAudioClipSettings("HOMESCENE_MUSIC_1"), true, 0.0f, 1.0f, 0.0f, [&] { ++fadesDone; });
    general->PlayMusic(audio.GetAudioClipSettings("HOMESCENE_MUSIC_2"), true, 0.0f, 1.0f, 0.0f, [&] { ++fadesDone; });
    EXPECT_EQ(general->MusicTrackCount(), 2);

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
    Steps(20);
    EXPECT_FLOAT_EQ(volumeOf("HOMESCENE_MUSIC_1"), 1.0f);
    EXPECT_FLOAT_EQ(volumeOf("HOMESCENE_MUSIC_2"), 1.0f);
    EXPECT_EQ(fadesDone, 2);
    // Past the loop's length it still plays.
    Steps(100);
    EXPECT_FLOAT_EQ(volumeOf("HOMESCENE_MUSIC_1"), 1.0f);

    // A volume change fades the playing music; the default is the ceiling.
    general->SetVolumeMusic(0.0f, 0.5f);
    Steps(20);
    EXPECT_FLOAT_EQ(volumeOf("HOMESCENE_MUSIC_1"), 0.0f);
    general->SetVolumeMusic(3.0f, 0.0f);
    EXPECT_FLOAT_EQ(general->curVolumeMusic(), 1.0f);

    general->StopAllMusic();
    EXPECT_EQ(general->MusicTrackCount(), 0);
    Steps(2);
    EXPECT_EQ(volumeOf("HOMESCENE_MUSIC_1"), -1.0f);

    // A track played once lets its player go at its end.
    general->PlayMusic(audio.GetAudioClipSettings("GENERAL_Tap"), false, 0.0f);
    EXPECT_EQ(general->MusicTrackCount(), 1);
    Steps(5);
    EXPECT_EQ(general->MusicTrackCount(), 0);
}

} // namespace
