// The whole game against a time service that misbehaves on the network, served on loopback by
// the test: whatever the server does, its request ends (by its time limit or its size limit),
// the game reaches home, and the memory stays bounded.
#include <chrono>
#include <cstdio>
#include <thread>

#include "GameManagerFixture.h"
#include "foundation/time/TimeManager.h"
#include "platform/core/MainThreadQueue.h"
#include "tests/support/TimeServiceTestServer.h"

namespace GameManagerTest {
namespace {

using namespace std::chrono_literals;

// The most resident memory the process has held, in bytes: a body that was taken whole and then
// dropped still shows here.
std::int64_t PeakResidentBytes() {
    std::int64_t kilobytes = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            long long value = 0;
            if (std::sscanf(line, "VmHWM: %lld kB", &value) == 1) {
                kilobytes = value;
            }
        }
        std::fclose(status);
    }
    return kilobytes * 1024;
}

// Starts the peak over from the memory held now.
void ResetPeakResident() {
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
}

struct FaultCase {
    const char* name;
    std::function<void(TimeServiceTestServer&)> misbehave;
    bool trusted = true; // false: the game is not told to trust the server's self-signed certificate
};

class NetworkFaults : public GameManagerFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(NetworkFaults, TheRequestEndsTheGameReachesHomeAndMemoryStaysBounded) {
    const FaultCase& fault = GetParam();
    TimeServiceTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error();
    fault.misbehave(server);

    PennfoldGame::Options options;
    options.timeServiceSettings = TimeServiceSettings{};
    options.timeServiceSettings->address = server.Url();
    options.timeServiceSettings->requestTimeoutSeconds = 2;
    if (fault.trusted) {
        options.timeServiceSettings->client.caBundlePem = server.CertificatePem();
    }
    ResetPeakResident();
    const std::int64_t residentBefore = PeakResidentBytes();
    Start(std::move(options));
    ASSERT_TRUE(StepUntil([this] { return game->IsStartupDone() && Shown(GUIName::UIHomeHandler); }));

    // The first request is given time on the machine's clock to end by itself; the limit only
    // keeps a broken test from hanging, far beyond the request's own limit of two seconds.
    TimeManager* time = TimeManager::instance();
    ASSERT_NE(time, nullptr);
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (time->IsRequestPending() && std::chrono::steady_clock::now() < giveUp) {
        MainThreadQueue::RunPending();
        std::this_thread::sleep_for(5ms);
        FrameLoop::Step(0);
    }
    EXPECT_FALSE(time->IsRequestPending()) << "the request never ended";
    if (fault.trusted) {
        EXPECT_GE(server.RequestCount(), 1);
    }
    EXPECT_TRUE(Shown(GUIName::UIHomeHandler));
    // Unbounded, a flood grew the game by as much as arrived before the time limit (gigabytes);
    // bounded, it is cut off after the first few kilobytes.
    EXPECT_LT(PeakResidentBytes() - residentBefore, 128LL * 1024 * 1024);
}

const std::string Answer = "{\"data\":\"1700000000000\"}";

INSTANTIATE_TEST_SUITE_P(
    Server, NetworkFaults,
    ::testing::Values(
        FaultCase{"NeverAnswers", [](TimeServiceTestServer& server) { server.Hang(); }},
        FaultCase{"Garbage", [](TimeServiceTestServer& server) { server.Garbage(); }},
        FaultCase{"SelfSignedCertificate", [](TimeServiceTestServer& server) { server.Answer(200, Answer); },
                  false},
        FaultCase{"OneByteEveryHalfSecond",
                  [](TimeServiceTestServer& server) { server.Trickle(200, Answer, 500ms); }},
        FaultCase{"BodyPastTheLimitAnnounced",
                  [](TimeServiceTestServer& server) { server.Flood(2LL * 1024 * 1024 * 1024); }},
        FaultCase{"BodyPastTheLimitUnannounced", [](TimeServiceTestServer& server) { server.Flood(0); }}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace GameManagerTest
