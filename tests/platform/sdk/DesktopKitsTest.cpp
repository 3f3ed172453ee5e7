/*
 * Checks the desktop kits together, as installed into their global slots, and the attribution kit
 * by itself. The installed kits all write to one events file in the data folder, which the fixture
 * redirects to a temporary one, so the order of the lines shows the order of the calls. Answers
 * come back through callbacks while the frame loop is stepped. The attribution test builds the kit
 * several times over one id file to show what outlives an instance.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/sdk/DesktopKits.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/attribution/Attribution.h"
#include "platform/sdk/attribution/DesktopAttribution.h"
#include "platform/sdk/engineanalytics/EngineAnalytics.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "tests/platform/io/TemporaryFolder.h"

namespace SdkTest {
namespace {

using namespace Platform;
using namespace Platform::Sdk;

class DesktopKitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        // Set before a test installs the kits, so that the events file lands in the temporary
        // folder.
        DataFolder::SetOverride(folder.Path());
    }
    void TearDown() override {
        // The kits are removed while the data folder still points to the temporary one; only then
        // is the override replaced.
        DesktopKits::Uninstall();
        DataFolder::SetOverride({});
        Clean();
    }

    Pennfold::IoTesting::TemporaryFolder folder;
};

TEST_F(DesktopKitsTest, TheThreeSendersShareOneEventsFileEachUnderItsDestination) {
    DesktopKits::Install();
    // The optional tells "no answer yet" apart from every status the kit could give.
    std::optional<DependencyStatus> status;
    Analytics::Current().CheckAndFixDependencies([&status](DependencyStatus answer) { status = answer; });
    ASSERT_TRUE(StepUntil([&status] { return status.has_value(); }));
    EXPECT_EQ(*status, DependencyStatus::Available);

    ASSERT_TRUE(Analytics::Current().LogEvent("level_start", {{"day", std::int64_t{1}}}));
    ASSERT_TRUE(Attribution::Current().SendEvent("af_event", {{"level", "3"}}));
    ASSERT_TRUE(Attribution::Current().LogAdRevenue(
        {"network", AdRevenueMediationNetwork::IronSource, "USD", 0.25, {{"ad_unit", "unit-1"}}}));
    ASSERT_TRUE(EngineAnalytics::Current().CustomEvent("engine_event", {}));

    std::vector<JsonValue> lines = ReadLines(folder.Path() / DesktopEventLog::FileName);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["destination"], "analytics");
    EXPECT_EQ(lines[0]["parameters"]["day"], 1);
    EXPECT_EQ(lines[1]["destination"], "attribution");
    EXPECT_EQ(lines[1]["parameters"]["level"], "3");
    EXPECT_EQ(lines[2]["name"], "ad_revenue");
    // Compared as text so that the order counts too: the fixed revenue fields first, then the
    // caller's extra parameters. 0.25 is exact in binary, so its spelling is not subject to
    // rounding.
    EXPECT_EQ(JsonText::Write(lines[2]["parameters"]),
              R"({"monetization_network":"network","mediation_network":"IronSource","currency":"USD","revenue":0.25,)"
              R"("ad_unit":"unit-1"})");
    EXPECT_EQ(lines[3]["destination"], "engine");

    // With no address in the shipped settings, the remote configuration fails at once.
    std::optional<KitTaskResult> fetched;
    RemoteConfig::Current().Fetch(0, [&fetched](KitTaskResult result) { fetched = result; });
    ASSERT_TRUE(StepUntil([&fetched] { return fetched.has_value(); }));
    EXPECT_EQ(fetched->status, KitTaskStatus::Faulted);

    DesktopKits::Uninstall();
    EXPECT_EQ(DesktopKits::EventLog(), nullptr);
    // After the uninstall the slot still holds a usable kit, the fake one. The pointer form of
    // dynamic_cast gives null on a mismatch, which the check can report.
    EXPECT_NE(dynamic_cast<FakeAnalytics*>(&Analytics::Current()), nullptr);
}

TEST_F(DesktopKitsTest, TheInstallIdIsMadeOnceAndAnOrganicConversionIsReported) {
    const auto idFile = folder.Path() / DesktopAttribution::IdFileName;
    auto log = std::make_shared<DesktopEventLog>(folder.Path() / DesktopEventLog::FileName);
    std::string conversion;
    std::string first;
    {
        // The scope destroys this instance before the next reads the id file, so an equal id below
        // must have come from the file and not from memory.
        DesktopAttribution attribution(log, idFile);
        AttributionConversionHandlers handlers;
        handlers.onConversionDataSuccess = [&conversion](const std::string& text) { conversion = text; };
        attribution.InitSDK("key", "app", handlers);
        attribution.StartSDK();
        first = attribution.GetDeviceId();
        ASSERT_TRUE(StepUntil([&conversion] { return !conversion.empty(); }));
    }
    EXPECT_EQ(conversion, R"({"status":"organic","is_first_launch":true})");
    // 36 characters is the length of a UUID as text: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(DesktopAttribution(log, idFile).GetDeviceId(), first);

    // A file that holds no id is replaced by a new one (with a line saying so).
    ASSERT_TRUE(Files::WriteAtomic(idFile, std::string("not an id")));
    LogCapture captured;
    const std::string replaced = DesktopAttribution(log, idFile).GetDeviceId();
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced.size(), 36u);
    EXPECT_TRUE(captured.Contains("holds no install id"));
    // One more instance returns the same id, which shows that the replacement was saved and not
    // just made up for one run.
    EXPECT_EQ(DesktopAttribution(log, idFile).GetDeviceId(), replaced);
}

} // namespace
} // namespace SdkTest
