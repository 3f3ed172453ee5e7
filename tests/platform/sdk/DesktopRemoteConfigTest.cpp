/*
 * Runs the desktop remote configuration kit against a scripted HTTPS server. Values pass through
 * two stages: a fetch brings them in and reports its outcome, and an activation makes them visible
 * to Keys and GetValue. The helpers hide the callbacks by stepping the frame loop until an answer
 * arrives, so that a test reads as a sequence of calls. Besides results, the tests count the
 * server's requests to see when the kit asks and when it relies on an earlier answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/core/Log.h"
#include "platform/sdk/remoteconfig/DesktopRemoteConfig.h"
#include "tests/support/LoopbackTestSupport.h"
#include "tests/support/ScriptedHttpsServer.h"

namespace SdkTest {
namespace {

using namespace Platform;
using namespace Platform::Sdk;
using namespace std::chrono_literals;

class DesktopRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        ASSERT_TRUE(server.IsRunning()) << server.Error();
    }
    void TearDown() override { Clean(); }

    // The kit trusts the test server's certificate. The timeout is generous by default, so that
    // only a test which passes a short one can run into it.
    std::unique_ptr<DesktopRemoteConfig> KitFor(const std::string& address, double timeoutSeconds = 5) {
        HttpClientSettings http;
        http.caBundlePem = server.CertificatePem();
        return std::make_unique<DesktopRemoteConfig>(RemoteConfigSettings{address, timeoutSeconds}, http);
    }
    // Fetches to its end; the result, or nothing when no answer came.
    static std::optional<KitTaskResult> FetchOnce(IRemoteConfig& kit, double cacheExpiration = 0) {
        std::optional<KitTaskResult> result;
        kit.Fetch(cacheExpiration, [&result](KitTaskResult answer) { result = answer; });
        EXPECT_FALSE(result.has_value()) << "never inside the call that asked";
        StepUntil([&result] { return result.has_value(); });
        return result;
    }
    // Gives whether fetched values were taken. No answer at all counts as false, so a check that
    // expects false can't tell the two apart.
    static bool ActivateOnce(IRemoteConfig& kit) {
        std::optional<bool> activated;
        kit.Activate([&activated](KitTaskResult, bool taken) { activated = taken; });
        StepUntil([&activated] { return activated.has_value(); });
        return activated.value_or(false);
    }

    ScriptedHttpsServer server;
};

TEST_F(DesktopRemoteConfigTest, EveryWayAFetchCanEnd) {
    // Its port goes into one of the addresses below, so it has to live until the loop has run.
    RefusingPort refused;
    server.Answer("/good", 200, R"({"b":"{\"x\":1}","AB_inter_capping":"30","a":"true"})");
    server.Answer("/error", 500, R"({"error":"down"})");
    // The answer is held back for 3 seconds, ten times the 0.3 second timeout the loop gives each
    // kit.
    server.Answer("/slow", 200, R"({"a":"1"})", 3000ms);
    server.Answer("/html", 200, "<html>maintenance</html>");
    server.Answer("/array", 200, R"(["a","b"])");
    server.Answer("/number", 200, R"({"AB_inter_capping":30})");
    // Two statuses are expected for each case. Faulted means that no answer was obtained: refused,
    // too slow or no address. Completed with a fetch status of Failure means that the server did
    // answer, but with an HTTP error or content the kit can't use.
    const struct {
        const char* name;
        std::string address;
        KitTaskStatus status;
        RemoteConfigFetchStatus fetchStatus;
        const char* why; // the kit's own line saying why it failed
    } cases[] = {
        {"good answer", server.Url("/good"), KitTaskStatus::Completed, RemoteConfigFetchStatus::Success, nullptr},
        {"HTTP 500", server.Url("/error"), KitTaskStatus::Completed, RemoteConfigFetchStatus::Failure,
         "the server answered HTTP 500"},
        {"refused", "https://127.0.0.1:" + std::to_string(refused.Port()) + "/config", KitTaskStatus::Faulted,
         RemoteConfigFetchStatus::Failure, "The fetch failed: "},
        {"slow past the timeout", server.Url("/slow"), KitTaskStatus::Faulted, RemoteConfigFetchStatus::Failure,
         "The fetch failed: "},
        {"not JSON", server.Url("/html"), KitTaskStatus::Completed, RemoteConfigFetchStatus::Failure,
         "the answer is not JSON"},
        {"not an object", server.Url("/array"), KitTaskStatus::Completed, RemoteConfigFetchStatus::Failure,
         "not a JSON object of key to text, found array"},
        {"a value that is not a text", server.Url("/number"), KitTaskStatus::Completed,
         RemoteConfigFetchStatus::Failure, "the value of \"AB_inter_capping\" is not a text, found"},
        {"no address", "", KitTaskStatus::Faulted, RemoteConfigFetchStatus::Failure,
         "no remote configuration address is set (configs/remoteconfig)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps a line logged in one from satisfying the check of
        // another. It is made before the kit, so it also covers the kit's construction.
        LogCapture log;
        auto kit = KitFor(c.address, 0.3);
        std::optional<KitTaskResult> result = FetchOnce(*kit);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->status, c.status) << result->message;
        EXPECT_EQ(kit->Info().lastFetchStatus, c.fetchStatus);
        // The good answer has no reason text and skips these checks; what its activation yields is
        // tested separately below.
        if (c.why != nullptr) {
            EXPECT_EQ(kit->Info().lastFetchFailureReason, RemoteConfigFailureReason::Error);
            EXPECT_TRUE(log.Contains(c.why)) << c.why;
            // Nothing fetched, nothing to take.
            EXPECT_FALSE(ActivateOnce(*kit));
            EXPECT_TRUE(kit->Keys().empty());
        }
    }
}

TEST_F(DesktopRemoteConfigTest, AGoodAnswerIsActivatedInKeyOrder) {
    // The value of "b" is itself JSON, escaped inside a text. The kit must hand it back as the
    // text {"x":1}, unescaped once and not parsed further.
    server.Answer("/config", 200, R"({"b":"{\"x\":1}","AB_inter_capping":"30","a":"true"})");
    auto kit = KitFor(server.Url("/config"));
    const DateTime before = DateTime::UtcNow();
    ASSERT_EQ(FetchOnce(*kit)->status, KitTaskStatus::Completed);
    EXPECT_EQ(kit->Info().lastFetchStatus, RemoteConfigFetchStatus::Success);
    EXPECT_GE(kit->Info().fetchTime, before);
    // Fetched values wait for activation.
    EXPECT_TRUE(kit->Keys().empty());
    EXPECT_TRUE(ActivateOnce(*kit));
    // Keys sort by character code, where capitals precede small letters, so "AB_inter_capping"
    // comes before "a".
    EXPECT_EQ(kit->Keys(), (std::vector<std::string>{"AB_inter_capping", "a", "b"}));
    EXPECT_EQ(kit->GetValue("b"), R"({"x":1})");
    EXPECT_EQ(kit->GetValue("AB_inter_capping"), "30");
    // An unknown key yields an empty text and no error.
    EXPECT_EQ(kit->GetValue("missing"), "");
    // Taken once.
    EXPECT_FALSE(ActivateOnce(*kit));
    // A second activation finds nothing new and returns false, but the three active values stay in
    // place.
    EXPECT_EQ(kit->Keys().size(), 3u);
}

TEST_F(DesktopRemoteConfigTest, FetchesThatOverlapEndTogetherAndAFreshCacheAsksNoServer) {
    // The delay of 200 ms keeps the first fetch open while the second is made.
    server.Answer("/config", 200, R"({"a":"1"})", 200ms);
    auto kit = KitFor(server.Url("/config"));
    std::vector<KitTaskStatus> ended;
    kit->Fetch(0, [&ended](KitTaskResult result) { ended.push_back(result.status); });
    kit->Fetch(0, [&ended](KitTaskResult result) { ended.push_back(result.status); });
    EXPECT_EQ(kit->Info().lastFetchStatus, RemoteConfigFetchStatus::Pending);
    ASSERT_TRUE(StepUntil([&ended] { return ended.size() == 2; }));
    EXPECT_EQ(ended, (std::vector<KitTaskStatus>{KitTaskStatus::Completed, KitTaskStatus::Completed}));
    // The second fetch joined the one under way: two callbacks ran, but the server saw a single
    // request.
    EXPECT_EQ(server.Requests().size(), 1u);

    // Within an hour of that success, a fetch that accepts an hour-old cache asks nothing; a cache
    // age of zero always asks.
    EXPECT_EQ(FetchOnce(*kit, 3600)->status, KitTaskStatus::Completed);
    // The fetch still completes, yet the count stays at 1, so the answer came from the earlier
    // success.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(FetchOnce(*kit, 0)->status, KitTaskStatus::Completed);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
}

TEST_F(DesktopRemoteConfigTest, DefaultsFillKeysNoActiveValueCovers) {
    server.Answer("/config", 200, R"({"a":"remote"})");
    auto kit = KitFor(server.Url("/config"));
    // Defaults are readable without any fetch. "a" is also a key the server sends and "z" is not,
    // so activation must replace one and leave the other.
    kit->SetDefaults({{"z", "zed"}, {"a", "default"}}, {});
    EXPECT_EQ(kit->Keys(), (std::vector<std::string>{"a", "z"}));
    EXPECT_EQ(kit->GetValue("a"), "default");
    ASSERT_EQ(FetchOnce(*kit)->status, KitTaskStatus::Completed);
    ASSERT_TRUE(ActivateOnce(*kit));
    // Keys joins the active values and the defaults, and lists "a" once though both have it.
    EXPECT_EQ(kit->Keys(), (std::vector<std::string>{"a", "z"}));
    EXPECT_EQ(kit->GetValue("a"), "remote");
    EXPECT_EQ(kit->GetValue("z"), "zed");
}

} // namespace
} // namespace SdkTest
