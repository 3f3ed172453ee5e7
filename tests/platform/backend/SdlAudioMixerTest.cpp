/*
 * Renders audio sources into interleaved stereo samples, mostly without a device, and checks
 * single samples and the source's play position. Each test sets up the fixture's one source and
 * asks Render for a number of frames. The position stays with the source, so one Render call goes
 * on where the last one stopped and their order matters. World, time, listener and mixer are
 * shared by the process, so the fixture resets them. The last test opens a mixer on a named SDL
 * driver and then forces the fallback.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/backend/desktop/SdlAudioMixer.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioSystem.h"

using namespace Platform;

namespace {

constexpr int Rate = SdlAudioMixer::SampleRate;

// Clips at the device rate, so one clip frame is one output frame.
AudioClipPtr Constant(float value, int frames, int channels = 1) {
    // One value per channel per frame: 100 mono frames take 100 values, 100 stereo frames 200.
    return AudioClip::FromSamples("tone", std::vector<float>(static_cast<size_t>(frames * channels), value), Rate,
                                  channels);
}

class SdlAudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        FrameLoop::ResetTime();
        AudioListener::Reset();
        AudioSystem::SetMixer(nullptr);
        // Made after the world reset so that it belongs to the fresh world. The pointer is not
        // owned here and the fixture never deletes it.
        source = GameObject::Create("Player")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        World::Instance().Reset();
        AudioListener::Reset();
        AudioSystem::SetMixer(nullptr);
    }
    // frames of output from the one source.
    std::vector<float> Render(int frames) {
        std::vector<float> out;
        // The seconds and the frame count describe the same span, so the position moves on by just
        // what was rendered.
        SdlAudioMixer::RenderSources(static_cast<double>(frames) / Rate, frames, {source}, out);
        return out;
    }
    AudioSource* source = nullptr;
};

TEST_F(SdlAudioMixerTest, PlaysTheClipAtItsVolumeAndStopsAtItsEnd) {
    source->SetClip(Constant(0.8f, 100));
    source->SetVolume(0.5f);
    source->Play();
    std::vector<float> out = Render(150);
    // Two floats per frame: frame n has its left sample at 2 * n and its right at 2 * n + 1. The
    // level is 0.8 x 0.5 = 0.4 up to frame 99, the clip's last.
    ASSERT_EQ(out.size(), 300u);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[1], 0.4f); // mono reaches both sides
    EXPECT_FLOAT_EQ(out[2 * 99], 0.4f);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.0f); // ended
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SdlAudioMixerTest, LoopsWrapStereoKeepsItsSidesAndPositionsCarryOver) {
    std::vector<float> samples;
    for (int i = 0; i < 10; ++i) {
        // The left side climbs 0.0, 0.1 .. 0.9 so that a sample tells which clip frame it came
        // from; the constant right side would show any mixing of the two.
        samples.push_back(static_cast<float>(i) / 10);
        samples.push_back(-0.5f);
    }
    source->SetClip(AudioClip::FromSamples("loop", samples, Rate, 2));
    source->SetLoop(true);
    source->Play();
    std::vector<float> first = Render(6);
    EXPECT_FLOAT_EQ(first[2 * 5], 0.5f);
    EXPECT_FLOAT_EQ(first[2 * 5 + 1], -0.5f);
    std::vector<float> second = Render(6); // frames 6..11: 6 7 8 9 0 1
    EXPECT_FLOAT_EQ(second[0], 0.6f);
    EXPECT_FLOAT_EQ(second[2 * 4], 0.0f);
    EXPECT_FLOAT_EQ(second[2 * 5], 0.1f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SdlAudioMixerTest, MuteAndTheListenerSilenceAndAPausedListenerFreezes) {
    source->SetClip(Constant(0.5f, 1000));
    source->Play();
    source->SetMute(true);
    std::vector<float> muted = Render(100);
    EXPECT_FLOAT_EQ(muted[10], 0.0f);
    EXPECT_NEAR(source->Time(), 100.0 / Rate, 1e-9); // still moving on
    source->SetMute(false);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Render(10)[0], 0.25f);
    AudioListener::SetPaused(true);
    const double before = source->Time();
    EXPECT_FLOAT_EQ(Render(10)[0], 0.0f);
    // Unlike mute, which lets the clip run on silently, a paused listener holds the position.
    EXPECT_DOUBLE_EQ(source->Time(), before);
}

TEST_F(SdlAudioMixerTest, OneShotsSoundOnTopOfTheClipAndEndOnTheirOwn) {
    source->SetClip(Constant(0.25f, 1000));
    source->Play();
    source->PlayOneShot(Constant(0.5f, 4), 0.5f);
    std::vector<float> out = Render(8);
    EXPECT_FLOAT_EQ(out[0], 0.5f);  // 0.25 + 0.5 x 0.5
    EXPECT_FLOAT_EQ(out[2 * 4], 0.25f);
    EXPECT_TRUE(source->OneShots().empty());
    // A one-shot alone, without a clip playing.
    source->Stop();
    source->PlayOneShot(Constant(1.0f, 4));
    EXPECT_FLOAT_EQ(Render(4)[0], 1.0f);
    // Louder than full scale is clipped.
    source->PlayOneShot(Constant(1.0f, 4));
    source->PlayOneShot(Constant(1.0f, 4));
    // The earlier one-shot used up its 4 frames in the last Render, so only these two add up: 1.0
    // + 1.0 is held at 1.0.
    EXPECT_FLOAT_EQ(Render(4)[0], 1.0f);
}

TEST_F(SdlAudioMixerTest, OpensOnADeviceWhenThereIsOneAndFallsBackToTheNullMixer) {
    // SDL's dummy driver is a device that plays into nothing: enough to run the queueing path.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<SdlAudioMixer> mixer = SdlAudioMixer::Open(&error);
    ASSERT_TRUE(mixer) << error;
    source->SetClip(Constant(0.5f, Rate));
    source->Play();
    mixer->Mix(0.1, {source});
    EXPECT_NEAR(source->Time(), 0.1, 1e-9);
    // SDL reads the driver name when its audio subsystem starts, so one still running for this
    // mixer would not take up the new name.
    mixer.reset();

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<IAudioMixer> fallback = SdlAudioMixer::OpenOrNull();
    EXPECT_NE(dynamic_cast<NullAudioMixer*>(fallback.get()), nullptr);
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
