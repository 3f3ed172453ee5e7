/*
 * Drives AudioSource through simulated frames and checks its play position, one-shots, pausing and
 * volume, then the mixer hand-over and clip lengths. The fixture makes one source in a freshly
 * reset world; a test gives it a clip, calls Play and steps the frame loop, which moves the sound
 * on by the step's real seconds. World, time, listener and mixer are shared by the whole process,
 * so the fixture resets them around each test. No sound device is involved: positions and flags
 * are the evidence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioSystem.h"

using namespace Platform;

namespace {

class AudioTest : public ::testing::Test {
protected:
    // The source is made last, after the world has been reset, so that it belongs to the world the
    // test steps.
    void SetUp() override {
        World::Instance().Reset();
        FrameLoop::ResetTime();
        AudioListener::Reset();
        AudioSystem::SetMixer(nullptr);
        _source = GameObject::Create("Player")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        World::Instance().Reset();
        AudioListener::Reset();
        AudioSystem::SetMixer(nullptr);
        // Tests here set the scale to 0 or 0.5; putting it back keeps later tests in the same
        // process at normal speed.
        Time::SetTimeScale(1);
    }

    // Steps the loop count times with the same length, so Frames(2, 0.25) passes half a second in
    // two updates, not in one.
    static void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            FrameLoop::Step(seconds);
        }
    }

    AudioSource* _source = nullptr;
};

TEST_F(AudioTest, PlayPositionMovesOnWithRealTimeFromTheNextFrame) {
    _source->SetClip(AudioClip::Create("music", 2.0));
    _source->Play();
    EXPECT_TRUE(_source->IsPlaying());
    Frames(2, 0.25);
    EXPECT_NEAR(_source->Time(), 0.5, 1e-9);

    // Game time standing still does not stop the sound.
    Time::SetTimeScale(0);
    Frames(1, 0.25);
    EXPECT_NEAR(_source->Time(), 0.75, 1e-9);

    // Started during a frame's update, a sound first moves on in the frame after.
    auto late = GameObject::Create("Late")->AddComponent<AudioSource>();
    late->SetClip(AudioClip::Create("tap", 1.0));
    int handler = FrameLoop::AddHandler(FramePhase::Update, [late] { late->Play(); });
    Frames(1, 0.1);
    // Removed before the next frame, or Play would be called on the source a second time.
    FrameLoop::RemoveHandler(handler);
    EXPECT_TRUE(late->IsPlaying());
    EXPECT_EQ(late->Time(), 0.0);
    // The time scale is still 0 here, so this 0.1 again comes from real time.
    Frames(1, 0.1);
    EXPECT_NEAR(late->Time(), 0.1, 1e-9);
}

TEST_F(AudioTest, LoopingClipWrapsAndAOneTimeClipStopsAtItsEnd) {
    _source->SetClip(AudioClip::Create("loop", 1.0));
    _source->SetLoop(true);
    _source->Play();
    // Three steps reach 1.2 in a clip of 1.0, which wraps to 0.2.
    Frames(3, 0.4);
    EXPECT_TRUE(_source->IsPlaying());
    EXPECT_NEAR(_source->Time(), 0.2, 1e-9);

    // Looping can be switched off while playing: from 0.2, two steps of 0.4 reach the end at 1.0,
    // where the source stops and its position returns to 0.
    _source->SetLoop(false);
    Frames(2, 0.4);
    EXPECT_FALSE(_source->IsPlaying());
    EXPECT_EQ(_source->Time(), 0.0);
}

TEST_F(AudioTest, PlayStartsAtTheSetPosition) {
    _source->SetClip(AudioClip::Create("music", 5.0));
    _source->SetTime(9); // clamped to the clip
    EXPECT_EQ(_source->Time(), 5.0);
    _source->SetTime(2);
    _source->Play();
    Frames(1, 0.5);
    EXPECT_NEAR(_source->Time(), 2.5, 1e-9);

    // Seeking a playing source and playing it again starts at the new place.
    _source->SetTime(1);
    _source->Play();
    Frames(1, 0.5);
    EXPECT_NEAR(_source->Time(), 1.5, 1e-9);
    EXPECT_TRUE(_source->IsPlaying());

    // Started at the very end, a one-time clip ends in the next frame.
    _source->Stop();
    _source->SetTime(5);
    _source->Play();
    Frames(1, 0.01);
    EXPECT_FALSE(_source->IsPlaying());
}

TEST_F(AudioTest, OneShotsPlayAlongsideTheClipAndEndOnTheirOwn) {
    auto music = AudioClip::Create("music", 10.0);
    auto hit = AudioClip::Create("hit", 0.5);
    auto bell = AudioClip::Create("bell", 1.0);
    _source->SetClip(music);
    _source->Play();
    _source->PlayOneShot(hit, 0.7f);
    _source->PlayOneShot(bell);
    // A null clip is ignored, so the list below holds two entries, not three.
    _source->PlayOneShot(nullptr);
    ASSERT_EQ(_source->OneShots().size(), 2u);
    EXPECT_EQ(_source->OneShots()[0].clip, hit);
    EXPECT_FLOAT_EQ(_source->OneShots()[0].volumeScale, 0.7f);
    EXPECT_EQ(_source->Clip(), music); // a one-shot leaves the clip alone

    // After 0.6 seconds the 0.5 second hit is over and dropped from the list, while the bell is at
    // 0.6 of its 1.0. The bell thereby moves to index 0.
    Frames(3, 0.2);
    ASSERT_EQ(_source->OneShots().size(), 1u);
    EXPECT_EQ(_source->OneShots()[0].clip, bell);
    EXPECT_NEAR(_source->OneShots()[0].position, 0.6, 1e-9);
    EXPECT_NEAR(_source->Time(), 0.6, 1e-9);

    // A source sounding only a one-shot is playing; it is not once that ends.
    _source->Stop();
    EXPECT_TRUE(_source->OneShots().empty());
    _source->PlayOneShot(hit);
    EXPECT_TRUE(_source->IsPlaying());
    Frames(3, 0.2);
    EXPECT_FALSE(_source->IsPlaying());
}

TEST_F(AudioTest, ListenerPauseFreezesEverySourceAndItsVolumeScalesThem) {
    _source->SetClip(AudioClip::Create("music", 10.0));
    _source->SetVolume(0.8f);
    _source->Play();
    _source->PlayOneShot(AudioClip::Create("hit", 0.3));
    Frames(1, 0.1);

    AudioListener::SetPaused(true);
    AudioListener::SetVolume(0);
    // A whole second passes while paused. Without the freeze the 0.3 second one-shot would be gone
    // and the clip would be at 1.1.
    Frames(10, 0.1);
    EXPECT_NEAR(_source->Time(), 0.1, 1e-9);
    EXPECT_EQ(_source->OneShots().size(), 1u);
    EXPECT_EQ(_source->EffectiveVolume(), 0.0f);

    AudioListener::SetPaused(false);
    AudioListener::SetVolume(0.5f);
    Frames(1, 0.1);
    EXPECT_NEAR(_source->Time(), 0.2, 1e-9);
    // The source's 0.8 times the listener's 0.5; neither setting overwrites the other.
    EXPECT_FLOAT_EQ(_source->EffectiveVolume(), 0.4f);
    _source->SetMute(true);
    EXPECT_EQ(_source->EffectiveVolume(), 0.0f);
    EXPECT_TRUE(_source->IsPlaying()); // muted still plays on
}

TEST_F(AudioTest, PausedSourceHoldsItsPlaceAndPlayOrUnPauseGoOn) {
    _source->SetClip(AudioClip::Create("music", 10.0));
    _source->Play();
    Frames(1, 0.5);
    _source->Pause();
    EXPECT_FALSE(_source->IsPlaying());
    Frames(2, 0.5);
    EXPECT_NEAR(_source->Time(), 0.5, 1e-9);
    _source->UnPause();
    Frames(1, 0.5);
    EXPECT_NEAR(_source->Time(), 1.0, 1e-9);

    _source->Pause();
    // Play on a paused source goes on from the held 1.0, so half a second later it is at 1.5, not
    // 0.5.
    _source->Play();
    Frames(1, 0.5);
    EXPECT_NEAR(_source->Time(), 1.5, 1e-9);
}

TEST_F(AudioTest, ChangingTheClipOrDeactivatingStopsAndInactiveSourcesCannotPlay) {
    _source->SetClip(AudioClip::Create("a", 10.0));
    _source->Play();
    Frames(1, 0.5);
    // Setting another clip stops the source and rewinds it; it does not carry on playing the new
    // one.
    _source->SetClip(AudioClip::Create("b", 10.0));
    EXPECT_FALSE(_source->IsPlaying());
    EXPECT_EQ(_source->Time(), 0.0);

    _source->Play();
    _source->PlayOneShot(AudioClip::Create("hit", 1.0));
    // Deactivating the object ends the clip and its one-shots, and Play is then ignored until the
    // object is active again.
    _source->GetGameObject().SetActive(false);
    EXPECT_FALSE(_source->IsPlaying());
    EXPECT_TRUE(_source->OneShots().empty());
    _source->Play();
    EXPECT_FALSE(_source->IsPlaying());

    _source->GetGameObject().SetActive(true);
    // The object is active again here, so it is the missing clip alone that keeps Play from
    // starting.
    _source->SetClip(nullptr);
    _source->Play();
    EXPECT_FALSE(_source->IsPlaying());
}

TEST_F(AudioTest, MixerGetsTheFrameRealTimeAndTheEnabledSources) {
    struct Recording : IAudioMixer {
        std::vector<double> seconds;
        std::vector<size_t> counts;
        void Mix(double realSeconds, const std::vector<AudioSource*>& sources) override {
            seconds.push_back(realSeconds);
            counts.push_back(sources.size());
        }
    };
    auto mixer = std::make_unique<Recording>();
    // Ownership moves to AudioSystem on the next line. The raw pointer stays usable for the test
    // body because the mixer is only replaced in TearDown.
    Recording* recording = mixer.get();
    AudioSystem::SetMixer(std::move(mixer));
    GameObject::Create("Second")->AddComponent<AudioSource>()->SetEnabled(false);
    GameObject::Create("Third")->AddComponent<AudioSource>();
    Time::SetTimeScale(0.5);
    FrameLoop::Step(0.2);
    // One step gives one Mix call, with the unscaled 0.2 rather than 0.1 at half speed. The count
    // is 2, the fixture's source and Third, since Second is disabled.
    EXPECT_EQ(recording->seconds, std::vector<double>{0.2});
    EXPECT_EQ(recording->counts, std::vector<size_t>{2});
}

TEST(AudioClipTest, LengthFollowsTheSamples) {
    auto mono = AudioClip::FromSamples("tone", std::vector<float>(44100), 22050);
    EXPECT_DOUBLE_EQ(mono->Length(), 2.0);
    EXPECT_TRUE(mono->HasSamples());
    // In stereo a frame takes two samples, so 44101 samples make 22050 whole frames and the odd
    // one is not counted: 22050 frames at 22050 per second last 1 second.
    auto stereo = AudioClip::FromSamples("tone", std::vector<float>(44101), 22050, 2);
    EXPECT_EQ(stereo->FrameCount(), 22050);
    EXPECT_DOUBLE_EQ(stereo->Length(), 1.0);
    // A rate of zero cannot give a length, so the clip ends up with length 0 and without samples.
    // A negative length, below, also becomes 0.
    auto broken = AudioClip::FromSamples("tone", std::vector<float>(100), 0);
    EXPECT_EQ(broken->Length(), 0.0);
    EXPECT_FALSE(broken->HasSamples());
    EXPECT_EQ(AudioClip::Create("silence", -3)->Length(), 0.0);
}

} // namespace
