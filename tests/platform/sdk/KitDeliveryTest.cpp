/*
 * Checks when kit answers are delivered: on a later frame, after a delay, or once released by
 * hand. The frame loop is stepped by a set number of frames and the arrivals are compared in
 * order. The second test shows that pending answers die with the kit that owes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/core/Time.h"
#include "platform/sdk/KitDelivery.h"
#include "platform/sdk/analytics/Analytics.h"

namespace SdkTest {
namespace {

using Platform::Sdk::KitDelivery;
using Platform::Sdk::KitTiming;

class KitDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
};

TEST_F(KitDeliveryTest, AnswersArriveLaterOnTheFrameLoopAsTheTimingSays) {
    KitDelivery delivery;
    std::vector<std::string> arrived;
    delivery.Schedule(KitTiming::NextFrame(), [&] { arrived.push_back("next"); });
    delivery.Schedule(KitTiming::After(0.5), [&] { arrived.push_back("half a second"); });
    delivery.Schedule(KitTiming::Held(), [&] { arrived.push_back("held"); });
    EXPECT_TRUE(arrived.empty()) << "never inside the call that asked";

    Steps(1);
    EXPECT_EQ(arrived, std::vector<std::string>{"next"});
    // Real time: 24 frames are 0.48 s, the 26th is past 0.5 s.
    Steps(23);
    EXPECT_EQ(arrived.size(), 1u);
    Steps(2);
    EXPECT_EQ(arrived, (std::vector<std::string>{"next", "half a second"}));

    Steps(100);
    // A hundred more frames do not free the held answer. Releasing it returns how many were let
    // go, but the callback still waits for the next frame.
    EXPECT_EQ(delivery.HeldCount(), 1);
    EXPECT_EQ(delivery.ReleaseHeld(), 1);
    EXPECT_EQ(arrived.size(), 2u);
    Steps(1);
    EXPECT_EQ(arrived.back(), "held");
    EXPECT_EQ(delivery.HeldCount(), 0);
}

TEST_F(KitDeliveryTest, AKitThatIsGoneDeliversNothing) {
    int arrived = 0;
    {
        KitDelivery delivery;
        delivery.Post([&] { ++arrived; });
        delivery.Schedule(KitTiming::After(0.1), [&] { ++arrived; });
    }
    Steps(20);
    EXPECT_EQ(arrived, 0);

    // The same through a kit slot: a replaced kit's pending answer is dropped.
    auto first = std::make_shared<Platform::Sdk::FakeAnalytics>();
    Platform::Sdk::Analytics::SetCurrent(first);
    Platform::Sdk::Analytics::Current().CheckAndFixDependencies([&](Platform::Sdk::DependencyStatus) { ++arrived; });
    Platform::Sdk::Analytics::SetCurrent(nullptr);
    // Clearing the slot leaves this reference as the test's hold on the kit. Dropping it too lets
    // the kit be destroyed with its answer still pending.
    first.reset();
    Steps(2);
    EXPECT_EQ(arrived, 0);
    // And the slot is a working fallback again.
    EXPECT_NE(dynamic_cast<Platform::Sdk::FakeAnalytics*>(&Platform::Sdk::Analytics::Current()), nullptr);
}

} // namespace
} // namespace SdkTest
