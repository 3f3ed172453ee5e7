/*
 * Plays named clips on a ClipPlayer and checks when they stop. The fixture registers one clip that
 * plays once and one that loops; the tests start them by name, step 0.02 s frames and ask what is
 * still playing.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/ClipPlayer.h"
#include "tests/platform/motion/MotionTestFixture.h"

using namespace Platform;
using MotionTests::MotionTest;

namespace {

class ClipPlayerFixture : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        player = GameObject::Create("Screen")->AddComponent<ClipPlayer>();
        player->AddClip("showAnimClip", 0.3);
        // The third argument makes the clip loop; left out, the clip plays once.
        player->AddClip("pulse", 0.1, true);
    }
    ClipPlayer* player = nullptr;
};

} // namespace

TEST_F(ClipPlayerFixture, PlaysAClipByNameForItsLength) {
    ASSERT_TRUE(player->ClipLength("showAnimClip").has_value());
    EXPECT_DOUBLE_EQ(*player->ClipLength("showAnimClip"), 0.3);
    EXPECT_FALSE(player->ClipLength("hideAnimClip").has_value());
    EXPECT_FALSE(player->IsPlaying());

    ASSERT_TRUE(player->SetClip("showAnimClip"));
    ASSERT_TRUE(player->Play());
    EXPECT_TRUE(player->IsPlaying("showAnimClip"));
    // The checks stand at 0.28 and 0.32, either side of the 0.3 s end, so rounding in the summed
    // frames cannot decide the result.
    Steps(14); // 0.28
    EXPECT_TRUE(player->IsPlaying());
    Steps(2); // 0.32
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipPlayerFixture, LoopingClipsPlayOnAndMissingClipsAreLogged) {
    LogCapture log;
    player->Play("pulse");
    Steps(30);
    EXPECT_TRUE(player->IsPlaying("pulse"));
    // Play time wraps at the clip's length: 30 frames are 0.6 s, yet it stays below 0.1.
    EXPECT_LT(player->PlayTime(), 0.1);

    EXPECT_FALSE(player->Play("hideAnimClip"));
    EXPECT_TRUE(player->IsPlaying("pulse")); // unchanged
    EXPECT_TRUE(log.Contains("[ClipPlayer] no clip \"hideAnimClip\" on Screen"));

    player->AddClip("pulse", 0.5); // replaced: now once, 0.5 s
    EXPECT_EQ(player->ClipCount(), 2);
    player->Play("pulse");
    // 26 frames are 0.52 s, just past the new length.
    Steps(26);
    EXPECT_FALSE(player->IsPlaying());
    player->Play("showAnimClip");
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
}
