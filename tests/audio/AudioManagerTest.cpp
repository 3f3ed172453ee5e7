/*
 * Drives the game's audio manager through start-up, flag changes, refused plays and channel-wide
 * fades, and checks what reaches the runtime data, the players and the saved record. MakeManager
 * wires a manager to two channels, the catalogue, the runtime data and the save record but leaves
 * it unstarted; StartManager also runs its start-up and steps frames until it is done. Sounds are
 * asked for through the runtime data, which answers null until a started manager has registered
 * there. A test that counts start-up events has to subscribe before it calls StartManager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioChannelController_Base.h"
#include "audio/AudioChannels.h"
#include "audio/AudioDatabase.h"
#include "audio/AudioManager.h"
#include "audio/AudioRuntimeData_Base.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/AudioClip.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/modules/ModulesTestSupport.h"

namespace {

using namespace Tovrik::AudioManager;
using AudioTesting::Clip;
using AudioTesting::Muted;
using AudioTesting::Seconds;
using GameAudioManager = Pennfold::AudioManager::AudioManager;

// A channel class of its own, to ask for a channel of the wrong type.
class OtherChannel : public AudioChannelController_Base {};

// The game's manager over a two-channel scene and a small catalogue, on the save record of the
// modules' fixture.
class AudioManagerTest : public ModulesTesting::ModulesFixture {
protected:
    void SetUp() override {
        ModulesFixture::SetUp();
        // Null leaves audio on the headless mixer, which can play the clips made by Clip although
        // they hold no samples.
        Platform::AudioSystem::SetMixer(nullptr);
        // Sounds are asked for by the second string, so plays use GENERAL_Tap (0.1 s) and
        // GENERAL_Song (8 s), not Tap and Song.
        database = std::make_shared<AudioDatabase>(std::vector<AudioDatabase::Group>{
            std::make_shared<const AudioDatabaseByGroup>(
                "General", std::vector<AudioDatabase::Entry>{
                               std::make_shared<const AudioClipSettings>("Tap", "GENERAL_Tap", Clip(0.1)),
                               std::make_shared<const AudioClipSettings>("Song", "GENERAL_Song", Clip(8))})});
    }

    // Each call makes another manager on an object of its own, but over the same catalogue,
    // runtime data and save record.
    GameAudioManager* MakeManager() {
        Platform::GameObject* object = Platform::GameObject::Create("AudioManager");
        auto* manager = object->AddComponent<GameAudioManager>();
        manager->SetAudioChannelControllers({AudioChannelController_Base::Create(*object, {"Channel_General"}),
                                             AudioChannelController_Base::Create(*object, {"Channel_GamePlay"})});
        manager->SetAudioDatabase(database);
        manager->SetAudioRuntimeData(runtime);
        // The empty deleter leaves ownership with the fixture; a default one would free the record
        // a second time.
        manager->SetUserData(std::shared_ptr<Pennfold::UserData>(userData.get(), [](Pennfold::UserData*) {}));
        return manager;
    }
    // A manager started the way the application start-up starts it.
    GameAudioManager* StartManager() {
        GameAudioManager* manager = MakeManager();
        // The start-up is asynchronous and Forget does not wait for it, so the loop supplies the
        // frames it needs, at most 30 of 0.02 s, or 0.6 s of game time.
        manager->DoInit().Forget();
        for (int frame = 0; frame < 30 && !manager->isInitialized(); ++frame) {
            Platform::FrameLoop::Step(AudioTesting::Frame);
        }
        EXPECT_TRUE(manager->isInitialized());
        return manager;
    }

    std::shared_ptr<AudioDatabase> database;
    // Exists before any manager does, so tests can add listeners or ask for a play ahead of
    // start-up.
    std::shared_ptr<AudioRuntimeData_Base> runtime = std::make_shared<AudioRuntimeData_Base>();
};

TEST_F(AudioManagerTest, AFirstRunRegistersSavesThreeTimesAndKeepsTheFlagsAsStored) {
    Platform::LogCapture log;
    int managerEvents = 0;
    int databaseEvents = 0;
    int flagEvents = 0;
    runtime->OnAudioManagerChanged.Add([&](AudioManager_Base*) { ++managerEvents; });
    runtime->OnAudioDatabaseChanged.Add([&](const std::shared_ptr<AudioDatabase>&) { ++databaseEvents; });
    // One counter on all three flag events: a change of any flag would show.
    for (auto* event : {&runtime->OnIsMuteChanged, &runtime->OnIsSFXOnChanged, &runtime->OnIsMusicOnChanged}) {
        event->Add([&](bool) { ++flagEvents; });
    }

    GameAudioManager* manager = StartManager();

    // Start-up sets mute, music and sound effects once each, as the log lines below show. A set
    // saves even when the value stays the same, hence three saves but no flag event.
    EXPECT_EQ(userData->saves, 3);
    EXPECT_EQ(GameAudioManager::instance(), manager);
    EXPECT_TRUE(runtime->isInitialized());
    EXPECT_EQ(runtime->audioManager(), manager);
    // Compares the pointers, so the very catalogue given to the manager must be the one published.
    EXPECT_EQ(runtime->audioDatabase(), database);
    EXPECT_TRUE(database->isInitialized());
    EXPECT_EQ(managerEvents, 1);
    EXPECT_EQ(databaseEvents, 1);
    EXPECT_EQ(flagEvents, 0) << "the stored flags are the ones in force";
    EXPECT_FALSE(runtime->isMute());
    EXPECT_TRUE(runtime->isSFXOn());
    EXPECT_TRUE(runtime->isMusicOn());
    EXPECT_TRUE(log.Contains("AudioManager|SetIsMute|value: False"));
    EXPECT_TRUE(log.Contains("AudioManager|SetIsMusicOn|value: True"));
    EXPECT_TRUE(log.Contains("AudioManager|SetIsSFXOn|value: True"));
    // Matches the whole settings entry as text, so field names, their order and the lack of spaces
    // all count.
    EXPECT_NE(SavedText().find(R"("_audioSettingsData":{"_isMute":false,"_isMusic":true,"_isSfx":true})"),
              std::string::npos);
    for (int index : {AudioChannels::Channel_General, AudioChannels::Channel_GamePlay}) {
        ASSERT_NE(manager->GetChannelControllerBase(index), nullptr);
        EXPECT_TRUE(manager->GetChannelControllerBase(index)->isInitialized());
    }
}

TEST_F(AudioManagerTest, MusicSavedOffMutesEveryMusicPlayerFromTheStart) {
    // Has to be stored before start-up, which is when the manager takes over the saved flags.
    userData->audioSettingsData().SetIsMusic(false);
    int musicEvents = 0;
    runtime->OnIsMusicOnChanged.Add([&](bool value) {
        ++musicEvents;
        EXPECT_FALSE(value);
    });
    GameAudioManager* manager = StartManager();
    // The runtime data begins with music on, so restoring the saved off is one real change; a
    // saved on would raise nothing.
    EXPECT_EQ(musicEvents, 1);
    EXPECT_FALSE(runtime->isMusicOn());
    for (int index : {AudioChannels::Channel_General, AudioChannels::Channel_GamePlay}) {
        AudioChannelController_Base* channel = manager->GetChannelControllerBase(index);
        // With an empty pool the loop below would pass without checking a single player.
        ASSERT_GT(channel->musicPool()->itemsInPoolCount(), 0);
        for (AudioSource_Base* player : channel->musicPool()->GetAllItems()) {
            EXPECT_TRUE(Muted(player));
        }
    }
    // Players handed out after start-up must follow the flags too: the song comes out muted, while
    // the tap obeys the sound-effect flag, which is still on.
    AudioSource_Base* song = runtime->PlayMusic(AudioChannels::Channel_General,
                                                runtime->GetAudioClipSettings("GENERAL_Song"), true, 0, 1, 0, {});
    AudioSource_Base* tap = runtime->PlaySFX(AudioChannels::Channel_General, "GENERAL_Tap");
    ASSERT_NE(song, nullptr);
    ASSERT_NE(tap, nullptr);
    EXPECT_TRUE(Muted(song));
    EXPECT_FALSE(Muted(tap));
}

TEST_F(AudioManagerTest, AFlagSetTwiceChangesOnceAndSavesTwice) {
    GameAudioManager* manager = StartManager();
    // Drops the saves made during start-up, so that only the two sets below are counted.
    userData->saves = 0;
    int musicEvents = 0;
    runtime->OnIsMusicOnChanged.Add([&](bool) { ++musicEvents; });
    // This set turns on into off: one event and one save. The next one stores off again: a second
    // save but no event.
    manager->SetIsMusicOn(false);
    runtime->isMusicOn(false); // the property asks the manager, which also stores it
    EXPECT_EQ(musicEvents, 1);
    EXPECT_EQ(userData->saves, 2);
    EXPECT_FALSE(userData->audioSettingsData().isMusic());

    // A flag from anyone but the registered manager is ignored.
    GameAudioManager* stranger = MakeManager();
    // The stranger knows this runtime data but never ran DoInit, so it is not the registered
    // manager. Null is refused in the same way.
    runtime->SetIsMusicOn(stranger, true);
    runtime->SetIsMusicOn(nullptr, true);
    EXPECT_FALSE(runtime->isMusicOn());
    EXPECT_EQ(musicEvents, 1);
}

TEST_F(AudioManagerTest, PlaysThatCannotBeMadeGiveNothingAndSayNothing) {
    // Before the manager and the catalogue are registered.
    GameAudioManager* manager = MakeManager();
    // Handing the runtime data to the manager registers nothing; that happens in DoInit, so both
    // lookups still give null.
    EXPECT_EQ(runtime->PlaySFX(AudioChannels::Channel_General, "GENERAL_Tap"), nullptr);
    EXPECT_EQ(runtime->GetChannelControllerBase(AudioChannels::Channel_General), nullptr);
    manager->DoInit().Forget();
    // Steps 20 frames (0.4 / 0.02) for the start-up to finish.
    Seconds(0.4);
    ASSERT_TRUE(manager->isInitialized());

    // Opened only now, because start-up logs lines of its own and the log must be empty below.
    Platform::LogCapture log;
    EXPECT_NE(runtime->PlaySFX(AudioChannels::Channel_General, "GENERAL_Tap"), nullptr);
    EXPECT_EQ(runtime->PlaySFX(AudioChannels::Channel_General, "NO_SUCH_SOUND"), nullptr);
    // Ids are matched with regard to case.
    EXPECT_EQ(runtime->PlaySFX(AudioChannels::Channel_General, "general_tap"), nullptr);
    // With two channels, 5 lies past the last index and -1 before the first; both give null
    // instead of reaching outside the list.
    EXPECT_EQ(runtime->PlaySFX(5, "GENERAL_Tap"), nullptr);
    EXPECT_EQ(runtime->PlaySFX(-1, "GENERAL_Tap"), nullptr);
    EXPECT_EQ(runtime->PlayMusic(5, Clip(1), true, 0), nullptr);
    EXPECT_EQ(runtime->PlayMusic(AudioChannels::Channel_GamePlay, AudioRuntimeData_Base::Entry{}, true, 0), nullptr);
    // The task comes back already completed, so a caller waiting on it is not held up, and the
    // callback is dropped.
    EXPECT_TRUE(runtime->FadeOutAndStopAllMusic(5, 1, [] { ADD_FAILURE() << "no channel, no callback"; })
                    .IsCompleted());
    EXPECT_TRUE(log.Lines().empty());

    // A channel does exist at this index, but it is not an OtherChannel, so the typed lookup gives
    // null.
    EXPECT_EQ(manager->GetChannelController<OtherChannel>(AudioChannels::Channel_General), nullptr);
    EXPECT_NE(manager->GetChannelController<AudioChannelController_Base>(AudioChannels::Channel_General), nullptr);
    EXPECT_TRUE(manager->CheckValidChannelIDs().first);
}

TEST_F(AudioManagerTest, ChannelsAreFadedAndMutedTogetherExceptTheOnesLeftOut) {
    GameAudioManager* manager = StartManager();
    AudioChannelController_Base* general = manager->GetChannelControllerBase(AudioChannels::Channel_General);
    AudioChannelController_Base* gameplay = manager->GetChannelControllerBase(AudioChannels::Channel_GamePlay);
    // A duration of 0 applies the volume at once, so no frames are stepped before the checks. The
    // list names the channels to leave alone: general stays at 1 while gameplay drops to 0.25.
    manager->FadeAllChannels(0.25f, 0, {AudioChannels::Channel_General});
    EXPECT_FLOAT_EQ(general->curVolumeMusic(), 1.0f);
    EXPECT_FLOAT_EQ(gameplay->curVolumeMusic(), 0.25f);
    EXPECT_FLOAT_EQ(gameplay->curVolumeSFX(), 0.25f);
    manager->FadeToDefaultAllChannels(0);
    EXPECT_FLOAT_EQ(gameplay->curVolumeSFX(), 1.0f);

    // The list again names the exception: general's players are muted and gameplay's are left as
    // they were.
    manager->MuteAllChannels(true, {AudioChannels::Channel_GamePlay});
    for (AudioSource_Base* player : general->musicPool()->GetAllItems()) {
        EXPECT_TRUE(Muted(player));
    }
    for (AudioSource_Base* player : gameplay->sfxPool()->GetAllItems()) {
        EXPECT_FALSE(Muted(player));
    }
}

} // namespace
