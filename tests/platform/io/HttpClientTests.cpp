/*
 * Runs the HTTP client against a small local server and checks delivery, limits, error classes,
 * certificate checks and shutdown. A request is started with Get, but its handlers run only when
 * the main-thread queue is drained, so the tests drain it themselves in a loop until the expected
 * state appears. Each test has its own server, whose list of requested paths tells whether a
 * request really arrived. That list serves both to wait for a transfer in flight and to prove that
 * a refused address was not contacted.
 */
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "HttpTestServer.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/io/HttpAddress.h"
#include "platform/io/HttpClient.h"

using namespace Platform;
using namespace std::chrono_literals;

namespace {

// Drains the main-thread queue as the frame loop would, until the condition holds. The limit only
// keeps a broken test from hanging; nothing is asserted about how long it took.
bool RunFramesUntil(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        // Handlers run inside this call, on the test's own thread, so they can change the test's
        // local variables without a lock.
        MainThreadQueue::RunPending();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running against a server that is not
        // there.
        ASSERT_TRUE(_server.IsRunning()) << _server.Error();
        // Clears whatever an earlier test left in the queue, so that it cannot run in the middle
        // of this one.
        MainThreadQueue::RunPending();
    }

    HttpClientSettings TrustingServer() const {
        HttpClientSettings settings;
        // Without this the client would reject the test server, as the test with the untrusting
        // client shows.
        settings.caBundlePem = _server.CertificatePem();
        return settings;
    }

    // Runs one GET to completion and hands back the delivered response.
    HttpResponse Fetch(HttpClient& client, const std::string& url, std::chrono::milliseconds timeout = 0ms,
                       std::int64_t maxBodyBytes = HttpRequestOptions::DefaultMaxBodyBytes) {
        HttpResponse delivered;
        int completions = 0;
        HttpRequestOptions options;
        options.timeout = timeout;
        options.maxBodyBytes = maxBodyBytes;
        options.onComplete = [&](const HttpResponse& response) {
            delivered = response;
            ++completions;
        };
        auto request = client.Get(url, std::move(options));
        EXPECT_EQ(completions, 0) << "completion must come from the queue, not from Get";
        EXPECT_TRUE(RunFramesUntil([&] { return completions > 0; })) << "no completion for " << url;
        // One more drain gives a wrongly queued second completion the chance to run and be
        // counted.
        MainThreadQueue::RunPending();
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(request->IsDone());
        return delivered;
    }

    HttpTestServer _server;
};

TEST_F(HttpClientTest, FetchesTextAndBytesOverTls) {
    HttpClient client(TrustingServer());

    const HttpResponse text = Fetch(client, _server.Url("/text"));
    EXPECT_TRUE(text.Succeeded()) << text.message;
    EXPECT_EQ(text.statusCode, 200);
    EXPECT_EQ(text.Text(), HttpTestServer::TextBody());
    EXPECT_TRUE(text.message.empty());

    const HttpResponse bytes = Fetch(client, _server.Url("/bytes"));
    EXPECT_TRUE(bytes.Succeeded()) << bytes.message;
    // The body holds each byte value, zero included, so treating it as text anywhere on the way
    // would show.
    const auto expected = HttpTestServer::BytesBody();
    EXPECT_EQ(bytes.body, std::vector<std::uint8_t>(expected.begin(), expected.end()));
}

TEST_F(HttpClientTest, LocalhostNameMatchesTheCertificate) {
    HttpClient client(TrustingServer());
    const HttpResponse response =
        Fetch(client, "https://localhost:" + std::to_string(_server.Port()) + "/text");
    // localhost may resolve to ::1 first, where nothing listens; the client then tries 127.0.0.1.
    EXPECT_TRUE(response.Succeeded()) << response.message;
}

TEST_F(HttpClientTest, PlainHttpOnTheLoopbackAddress) {
    HttpTestServer plain("DNS:localhost", false);
    ASSERT_TRUE(plain.IsRunning()) << plain.Error();
    // The default settings are enough here, because a plain connection has no certificate to
    // check.
    HttpClient client;
    const HttpResponse response = Fetch(client, plain.Url("/text"));
    EXPECT_TRUE(response.Succeeded()) << response.message;
    EXPECT_EQ(response.Text(), HttpTestServer::TextBody());
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToHttps) {
    HttpClient client(TrustingServer());
    // Answers 302 with an https address on the same server, so the final text proves that the
    // second request was made.
    const HttpResponse secure = Fetch(client, _server.Url("/redirect"));
    EXPECT_TRUE(secure.Succeeded()) << secure.message;
    EXPECT_EQ(secure.Text(), HttpTestServer::TextBody());

    // The same target but with plain http. The loopback host would be allowed as a first address,
    // yet a redirect must not leave https.
    const HttpResponse downgraded = Fetch(client, _server.Url("/redirect-plain"));
    // Other, not Connection: the redirect is turned down as such, and the message says so.
    EXPECT_EQ(downgraded.error, HttpError::Other);
    EXPECT_NE(downgraded.message.find("redirect"), std::string::npos) << downgraded.message;
}

TEST_F(HttpClientTest, CaBundleFromAFileIsTrusted) {
    const std::string path = ::testing::TempDir() + "http_client_test_ca.pem";
    {
        // The file is closed before the client is made, so the whole certificate is on disk
        // whenever the client reads it.
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(_server.CertificatePem().data(), 1, _server.CertificatePem().size(), file);
        std::fclose(file);
    }
    HttpClientSettings settings;
    settings.caBundlePath = path;
    HttpClient client(settings);
    const HttpResponse response = Fetch(client, _server.Url("/text"));
    EXPECT_TRUE(response.Succeeded()) << response.message;
    // Removed only after the fetch, so the test does not depend on whether the file is read at
    // construction or at the first request.
    std::remove(path.c_str());
}

TEST_F(HttpClientTest, ProgressRisesToOneOnTheMainThread) {
    HttpClient client(TrustingServer());
    std::vector<float> reports;
    // The thread that drains the queue counts as the main thread here.
    const auto mainThread = std::this_thread::get_id();
    bool onMainThread = true;
    bool completed = false;
    HttpRequestOptions options;
    options.onProgress = [&](float progress) {
        reports.push_back(progress);
        // Once false it stays false, so a single call on the wrong thread is not hidden by later
        // correct ones.
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    };
    options.onComplete = [&](const HttpResponse& response) {
        EXPECT_TRUE(response.Succeeded()) << response.message;
        EXPECT_EQ(response.body.size(), HttpTestServer::BigBody().size());
        completed = true;
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    };
    auto request = client.Get(_server.Url("/big"), std::move(options));
    ASSERT_TRUE(RunFramesUntil([&] { return completed; }));

    EXPECT_TRUE(onMainThread);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 1.0f);
    // Together with a first value of at least 0 and a last value of exactly 1, the sorted order
    // proves that every report lies between 0 and 1. Equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_GE(reports.front(), 0.0f);
    EXPECT_EQ(request->Progress(), 1.0f);
}

TEST_F(HttpClientTest, ErrorsAreClassified) {
    HttpClient client(TrustingServer());

    // An answer with an error status is a class of its own: the exchange worked, so the status
    // code and the body are still there to read.
    const HttpResponse missing = Fetch(client, _server.Url("/missing"));
    EXPECT_EQ(missing.error, HttpError::Status);
    EXPECT_EQ(missing.statusCode, 404);
    EXPECT_NE(missing.message.find("404"), std::string::npos) << missing.message;
    EXPECT_EQ(missing.Text(), "no such page: /missing"); // the body is kept for error pages

    // The server takes this request and never answers, so only the timeout of 300 ms can end it. A
    // timeout counts as a connection error, like the refused port below.
    const HttpResponse timedOut = Fetch(client, _server.Url("/hang"), 300ms);
    EXPECT_EQ(timedOut.error, HttpError::Connection);
    EXPECT_FALSE(timedOut.message.empty());

    RefusingPort nobody;
    ASSERT_NE(nobody.Port(), 0);
    const HttpResponse refused =
        Fetch(client, "https://127.0.0.1:" + std::to_string(nobody.Port()) + "/text");
    EXPECT_EQ(refused.error, HttpError::Connection);
    EXPECT_FALSE(refused.message.empty());
}

// A body past the caller's limit ends the transfer at once, whether the server announced its
// length or not; a body of exactly the limit is taken.
TEST_F(HttpClientTest, BodiesPastTheLimitEndTheTransfer) {
    HttpClient client(TrustingServer());
    // 256 KiB, or 262,144 bytes: a limit of that size lets the body through, and 262,143 must stop
    // it.
    const auto big = static_cast<std::int64_t>(HttpTestServer::BigBody().size());
    EXPECT_TRUE(Fetch(client, _server.Url("/big"), 0ms, big).Succeeded());

    struct Case {
        std::string path;
        std::int64_t limit;
    };
    // Without an announced length the client has to count the bytes as they arrive. The last case
    // shows that a limit of 0 means no body at all, not an unlimited one.
    for (const Case& c : std::vector<Case>{{"/big", big - 1}, {"/huge", 64 * 1024}, {"/huge-unannounced", 64 * 1024},
                                            {"/text", 0}}) {
        SCOPED_TRACE(c.path);
        // The timeout only guards against a hang. Running into it would give Connection, so the
        // check for Other also proves that the limit ended the transfer.
        const HttpResponse response = Fetch(client, _server.Url(c.path), 20s, c.limit);
        EXPECT_EQ(response.error, HttpError::Other);
        // The part received before the limit is dropped, so a caller cannot take it for a whole
        // body.
        EXPECT_TRUE(response.body.empty());
        EXPECT_NE(response.message.find("is longer than the " + std::to_string(c.limit) + " bytes this request takes"),
                  std::string::npos)
            << response.message;
    }
    // The default limit applies when the caller sets none.
    EXPECT_EQ(Fetch(client, _server.Url("/huge"), 20s).error, HttpError::Other);
}

TEST_F(HttpClientTest, CertificatesAreAlwaysVerified) {
    // Without the test server's certificate in the trust store the handshake must fail.
    HttpClient untrusting;
    const HttpResponse unknownIssuer = Fetch(untrusting, _server.Url("/text"));
    EXPECT_EQ(unknownIssuer.error, HttpError::Connection);
    EXPECT_FALSE(unknownIssuer.message.empty());

    // A trusted certificate made out to another name fails the host check.
    HttpTestServer otherName("DNS:elsewhere.test");
    ASSERT_TRUE(otherName.IsRunning()) << otherName.Error();
    HttpClientSettings settings;
    // With this certificate trusted, the only thing left to object to is the name: it is made out
    // to elsewhere.test, while the address asked for is 127.0.0.1.
    settings.caBundlePem = otherName.CertificatePem();
    HttpClient client(settings);
    const HttpResponse wrongHost = Fetch(client, otherName.Url("/text"));
    EXPECT_EQ(wrongHost.error, HttpError::Connection);
    EXPECT_TRUE(otherName.Paths().empty()); // no request was sent over the unverified channel
}

TEST_F(HttpClientTest, RefusedAddressesAreNeverFetched) {
    HttpClient client(TrustingServer());
    const std::string port = std::to_string(_server.Port());
    // Covers plain http to a remote host, other schemes, hosts that merely begin like a loopback
    // name, and text that is no address. Several carry the test server's port or a loopback host,
    // so a check on only one part of the address would let them pass.
    for (const std::string& url : std::vector<std::string>{
             "http://example.com/time", "ftp://127.0.0.1:" + port + "/text", "http://127.0.0.1.example.com/",
             "http://localhost.example.com:" + port + "/", "file:///etc/hostname", "not an address", ""}) {
        SCOPED_TRACE(url);
        const HttpResponse response = Fetch(client, url);
        // A refusal also arrives through onComplete on a later drain, so callers need only one
        // path for errors.
        EXPECT_EQ(response.error, HttpError::Other);
        EXPECT_FALSE(response.message.empty());
    }
    EXPECT_TRUE(_server.Paths().empty());
    // Plain http on the loopback address is allowed (it reaches the TLS server, which then fails).
    EXPECT_TRUE(HttpAddress::CheckAllowed("http://127.0.0.1:" + port + "/text"));
}

TEST(HttpAddressTest, LoopbackHosts) {
    for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.255.0.9", "[::1]"}) {
        EXPECT_TRUE(HttpAddress::IsLoopbackHost(host)) << host;
    }
    for (const char* host : {"128.0.0.1", "10.0.0.1", "localhost.", "127.0.0.1.example.com", "[::2]", ""}) {
        EXPECT_FALSE(HttpAddress::IsLoopbackHost(host)) << host;
    }
    // On success the value is the scheme in lower case, however it was written.
    EXPECT_EQ(HttpAddress::CheckAllowed("HTTPS://example.com/").value, "https");
    EXPECT_TRUE(HttpAddress::CheckAllowed("http://[::1]:8080/x"));
    // A private network address is still another machine, so plain http is refused.
    EXPECT_FALSE(HttpAddress::CheckAllowed("http://192.168.1.1/"));
}

TEST_F(HttpClientTest, CancelledRequestNeverCompletes) {
    HttpClient client(TrustingServer());
    bool completed = false;
    HttpRequestOptions options;
    options.onComplete = [&](const HttpResponse&) { completed = true; };
    auto request = client.Get(_server.Url("/hang"), std::move(options));
    // Waits until the server has read the request, so that Cancel meets a transfer in flight and
    // not one that has yet to start.
    ASSERT_TRUE(RunFramesUntil([&] { return !_server.Paths().empty(); }));
    request->Cancel();
    // The client lets go of the transfer some time after Cancel. Only then does a last drain prove
    // anything, because a completion queued by the ending transfer would run in it.
    ASSERT_TRUE(RunFramesUntil([&] { return client.ActiveCount() == 0; }));
    MainThreadQueue::RunPending();
    EXPECT_FALSE(completed);
    // Cancelled and done are separate states: a cancelled request does not become done.
    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(request->IsCancelled());
}

TEST_F(HttpClientTest, DestroyingTheClientMidRequestIsSafe) {
    bool completed = false;
    // Declared outside the block so that the handle outlives the client and can still be asked for
    // its state.
    std::shared_ptr<HttpRequest> request;
    {
        HttpClient client(TrustingServer());
        HttpRequestOptions options;
        options.onComplete = [&](const HttpResponse&) { completed = true; };
        request = client.Get(_server.Url("/hang"), std::move(options));
        ASSERT_TRUE(RunFramesUntil([&] { return !_server.Paths().empty(); }));
    }
    // Runs whatever was queued before the client went away; none of it may reach the handler.
    MainThreadQueue::RunPending();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(request->IsDone());
}

// Set only in the forked child; the parent's copy stays null.
HttpClient* clientAliveAtExit = nullptr; // reachable, so leak checkers leave it alone

TEST_F(HttpClientTest, ExitWithARequestInFlightIsClean) {
    // The child process (forked, so without the server's thread) leaves a client alive with a
    // request to the server that never answers and exits; the parent's server keeps serving.
    GTEST_FLAG_SET(death_test_style, "fast");
    // std::exit runs the destructors of static objects while the client still exists. A crash
    // there would end the child with a signal instead of code 0 and fail the test.
    EXPECT_EXIT(
        {
            clientAliveAtExit = new HttpClient(TrustingServer());
            clientAliveAtExit->Get(_server.Url("/hang"));
            std::this_thread::sleep_for(100ms); // let it connect; the outcome does not depend on it
            MainThreadQueue::RunPending();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
