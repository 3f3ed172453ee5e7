/*
 * Swaps haptics kits in the global slot and checks that callers always get a usable one, which
 * reports no support when none is set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sdk/haptics/FakeHaptics.h"
#include "platform/sdk/haptics/Haptics.h"

using namespace Platform;

namespace {

TEST(HapticsTest, WithoutAKitNothingIsSupportedAndTheFakeRecordsOnlyWhileSupported) {
    Haptics::SetCurrent(nullptr);
    EXPECT_FALSE(Haptics::Current().IsSupported());

    auto fake = std::make_shared<FakeHaptics>();
    Haptics::SetCurrent(fake);
    EXPECT_TRUE(Haptics::Current().IsSupported());
    Haptics::Current().Play(HapticType::LightImpact);
    Haptics::Current().Play(HapticType::HeavyImpact);
    // From here the fake ignores Play, so the medium impact must be missing from its record.
    fake->SetSupported(false);
    Haptics::Current().Play(HapticType::MediumImpact);
    EXPECT_EQ(fake->Played(), (std::vector<HapticType>{HapticType::LightImpact, HapticType::HeavyImpact}));

    // Empties the slot again, so that the fake does not stay behind for other tests.
    Haptics::SetCurrent(nullptr);
    EXPECT_NE(&Haptics::Current(), fake.get());
    EXPECT_FALSE(Haptics::Current().IsSupported());
}

} // namespace
