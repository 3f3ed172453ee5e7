#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "tests/audio/AudioTestSupport.h"

namespace AudioTesting {
namespace {

using Channel = ChannelFixture;

TEST_F(Channel, VolumesStopAtTheDefaultAndFadeFromWhereTheyStand) {
    AudioSource_Base* music = channel->PlayMusic(Clip(10), true, 0);
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(Volume(music), 0.8f);

    channel->SetVolumeMusic(0, 0);
    EXPECT_FLOAT_EQ(Volume(music), 0.0f) << "a change over no time is at once";
    channel->SetVolumeMusic(1, 1);
    EXPECT_FLOAT_EQ(channel->curVolumeMusic(), 0.8f) << "the default is the ceiling, not 1";
    Seconds(0.5);
    EXPECT_NEAR(Volume(music), 0.4f, 0.03f);

    // A second change mid-fade stops the first where it stands and fades on from there.
    channel->SetVolumeMusic(0.2f, 1);
    const float reached = Volume(music);
    Seconds(0.5);
    EXPECT_NEAR(Volume(music), reached + 0.5f * (0.2f - reached), 0.03f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Volume(music), 0.2f);

    // The same value again starts no fade.
    music->audioSource()->SetVolume(0.33f);
    channel->SetVolumeMusic(0.2f, 0);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(Volume(music), 0.33f);

    // A player taken later starts at the current volume.
    channel->SetVolumeSFX(0.5f, 1);
    AudioSource_Base* sfx = channel->PlaySFX(Clip(1));
    ASSERT_NE(sfx, nullptr);
    EXPECT_FLOAT_EQ(Volume(sfx), 0.5f);
}

TEST_F(Channel, NonLoopingMusicGoesBackAfterTheRestOfItsClip) {
    AudioSource_Base* player = channel->PlayMusic(Clip(5), false, 2.0f);
    ASSERT_NE(player, nullptr);
    Seconds(2.9);
    EXPECT_EQ(MusicInUse(), 1);
    EXPECT_TRUE(player->isPlaying());
    Seconds(0.2);
    EXPECT_EQ(MusicInUse(), 0);
    EXPECT_FALSE(player->GetGameObject().ActiveInHierarchy());

    // Beyond the clip's end: it starts at the end and goes back without waiting for clip time.
    AudioSource_Base* late = channel->PlayMusic(Clip(5), false, 7.0f);
    ASSERT_NE(late, nullptr);
    EXPECT_DOUBLE_EQ(late->audioSource()->Time(), 5.0);
    Seconds(0.04);
    EXPECT_EQ(MusicInUse(), 0);

    // The fading play says so when the position is outside the clip, and starts at 0.
    Platform::LogCapture log;
    AudioSource_Base* faded = channel->PlayMusic(Clip(5), true, 0, 1, -1, {});
    ASSERT_NE(faded, nullptr);
    EXPECT_TRUE(log.Contains("|DoPlay|audioTime < 0f || audioTime > audioClip.length: -1/5"));
    EXPECT_DOUBLE_EQ(faded->audioSource()->Time(), 0.0);
}

TEST_F(Channel, APlayWithoutAClipOrBeforeTheChannelStartedTakesNoPlayer) {
    const int players = channel->musicPool()->allItemsCount() + channel->sfxPool()->allItemsCount();
    const auto silent = std::make_shared<const AudioClipSettings>("Gone", "TEST_Gone", nullptr);
    EXPECT_EQ(channel->PlaySFX(silent), nullptr);
    EXPECT_EQ(channel->PlayMusic(silent, true, 0), nullptr);
    EXPECT_EQ(channel->PlayMusic(silent, true, 0, 1, 0, {}), nullptr);
    EXPECT_EQ(channel->PlaySFX(AudioChannelController_Base::Entry{}), nullptr);
    EXPECT_EQ(channel->musicPool()->allItemsCount() + channel->sfxPool()->allItemsCount(), players);

    AudioChannelController_Base* unstarted =
        AudioChannelController_Base::Create(manager->GetGameObject(), {"Later", 1.0f, 1.0f, 1, 1});
    EXPECT_EQ(unstarted->PlaySFX(Clip(1)), nullptr);
    EXPECT_EQ(unstarted->PlayMusic(Clip(1), true, 0, 1, 0, {}), nullptr);
    unstarted->DoInit(runtime).Forget();
    EXPECT_EQ(unstarted->PlaySFX(Clip(1)), nullptr) << "still filling its pools";
    Seconds(0.1);
    EXPECT_NE(unstarted->PlaySFX(Clip(1)), nullptr);
}

TEST_F(Channel, TheMuteRuleFollowsTheFlagsForPlayersInUseAndIdleMusic) {
    struct Flags {
        bool mute = false;
        bool sfxOn = true;
        bool musicOn = true;
    };
    struct Case {
        const char* what;
        Flags before; // set while nothing plays
        Flags after;  // set while both play
        bool sfxMuted;
        bool musicMuted;
    };
    const Case cases[] = {
        {"music off while idle", {false, true, false}, {false, true, false}, false, true},
        {"sound off while playing", {}, {false, false, true}, true, false},
        {"mute covers both", {}, {true, true, true}, true, true},
        {"unmuting leaves music that is off muted", {true, true, false}, {false, true, false}, false, true},
    };
    auto set = [this](const Flags& flags) {
        runtime->SetIsMute(manager, flags.mute);
        runtime->SetIsSFXOn(manager, flags.sfxOn);
        runtime->SetIsMusicOn(manager, flags.musicOn);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        channel->StopAll();
        set({});
        set(c.before);
        for (AudioSource_Base* idle : channel->musicPool()->GetItemsInPool()) {
            EXPECT_EQ(Muted(idle), !c.before.musicOn || c.before.mute) << "idle music follows the flags too";
        }
        AudioSource_Base* sfx = channel->PlaySFX(Clip(10));
        AudioSource_Base* music = channel->PlayMusic(Clip(10), true, 0);
        ASSERT_NE(sfx, nullptr);
        ASSERT_NE(music, nullptr);
        set(c.after);
        EXPECT_EQ(Muted(sfx), c.sfxMuted);
        EXPECT_EQ(Muted(music), c.musicMuted);
    }
}

TEST_F(Channel, FadeOutsReturnEveryTrackAndCallBackOncePerTrack) {
    int done = 0;
    Platform::Task<void> none = channel->FadeOutAndStopAllMusic(0.5f, [&done] { ++done; });
    EXPECT_TRUE(none.IsCompleted()) << "no music: done at once";
    EXPECT_EQ(done, 0);

    AudioSource_Base* first = channel->PlayMusic(Clip(10), true, 0);
    AudioSource_Base* second = channel->PlayMusic(Clip(10), true, 0);
    Platform::Task<void> fade = channel->FadeOutAndStopAllMusic(0.5f, [&done] { ++done; });
    Seconds(0.26);
    EXPECT_EQ(MusicInUse(), 2);
    EXPECT_GT(Volume(first), 0.1f);
    EXPECT_LT(Volume(first), 0.7f);
    EXPECT_EQ(done, 0);
    Seconds(0.3);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(MusicInUse(), 0);
    EXPECT_TRUE(fade.IsCompleted());
    EXPECT_FALSE(second->isPlaying());

    // Over no time: both go back at once, each returned safely while the walk goes on.
    channel->PlayMusic(Clip(10), true, 0);
    channel->PlayMusic(Clip(10), true, 0);
    done = 0;
    EXPECT_TRUE(channel->FadeOutAndStopAllMusic(0, [&done] { ++done; }).IsCompleted());
    EXPECT_EQ(done, 2);
    EXPECT_EQ(MusicInUse(), 0);

    // A plain stop returns every track as well.
    channel->PlayMusic(Clip(10), true, 0);
    channel->PlayMusic(Clip(10), true, 0);
    channel->StopAllMusic();
    EXPECT_EQ(MusicInUse(), 0);
}

TEST_F(Channel, AReturningFadeKeepsItsReturnAndAFadeCutShortStillEndsTheWait) {
    // A volume change during a fade-out: the tracks still stop and go back.
    channel->PlayMusic(Clip(10), true, 0);
    channel->PlayMusic(Clip(10), true, 0);
    bool allDone = false;
    Platform::Task<void> fade = channel->FadeOutAndStopAll(1, [&allDone] { allDone = true; });
    Seconds(0.3);
    channel->SetVolumeMusic(0.5f, 0.1f);
    Seconds(0.8);
    EXPECT_EQ(MusicInUse(), 0);
    EXPECT_TRUE(allDone);

    // A fading play of a clip once goes back at its fade's end, a volume change meanwhile or not.
    AudioSource_Base* once = channel->PlayMusic(Clip(5), false, 0, 1, 0, {});
    ASSERT_NE(once, nullptr);
    Seconds(0.5);
    channel->SetVolumeMusic(0.3f, 0.1f);
    Seconds(0.6);
    EXPECT_EQ(MusicInUse(), 0);

    // The tracks stopped during the fade-out: their fades end with their return, and the wait
    // for both kinds still ends with its callback.
    channel->PlayMusic(Clip(10), true, 0);
    channel->PlaySFX(Clip(10));
    allDone = false;
    fade = channel->FadeOutAndStopAll(1, [&allDone] { allDone = true; });
    Seconds(0.3);
    channel->StopAll();
    Seconds(0.04);
    EXPECT_TRUE(allDone);
    EXPECT_TRUE(fade.IsCompleted());
}

} // namespace
} // namespace AudioTesting
