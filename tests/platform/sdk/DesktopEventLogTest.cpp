/*
 * Exercises the desktop event log against a temporary folder and, for uploads, a scripted HTTPS
 * server. Events are appended, then the file is read back either as raw text, where spelling and
 * newlines matter, or as parsed records. The upload tests run the frame loop until a post has
 * ended, and then compare three views of the same events: what the server received, how many still
 * wait, and what the file holds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/core/Log.h"
#include "platform/io/DateTimeFormat.h"
#include "platform/io/Files.h"
#include "platform/sdk/DesktopEventLog.h"
#include "tests/platform/io/TemporaryFolder.h"
#include "tests/support/ScriptedHttpsServer.h"

namespace SdkTest {
namespace {

using namespace Platform;
using namespace Platform::Sdk;

class DesktopEventLogTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    // Nothing in this fixture creates the "data" folder, so an append also depends on the log
    // making it. The write-failure test uses this by putting a plain file in the folder's place.
    std::filesystem::path File() const { return folder.Path() / "data" / DesktopEventLog::FileName; }

    Pennfold::IoTesting::TemporaryFolder folder;
};

TEST_F(DesktopEventLogTest, EachEventIsOneLineWithItsTypedParametersAndUtcTime) {
    DesktopEventLog log(File());
    // Taken before the first append, so it is a lower bound for the recorded time.
    const DateTime before = DateTime::UtcNow();
    ASSERT_TRUE(log.Append("analytics", "level_start",
                           {{"level_ID", std::string("1-1")}, {"day", std::int64_t{0}}, {"value", 0.4}, {"won", true}}));
    ASSERT_TRUE(log.Append("attribution", "ad_revenue", {}));

    // The raw text is checked because the order of the parameters and the spelling of the numbers
    // are part of what is expected.
    auto text = Files::ReadText(File());
    ASSERT_TRUE(text.ok) << text.message;
    // Integers without a point, floating values with one; parameters in the order given.
    EXPECT_NE(text.value.find(R"("parameters":{"level_ID":"1-1","day":0,"value":0.4,"won":true})"), std::string::npos)
        << text.value;
    std::vector<JsonValue> lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["destination"], "analytics");
    EXPECT_EQ(lines[0]["name"], "level_start");
    EXPECT_EQ(lines[1]["destination"], "attribution");
    EXPECT_TRUE(lines[1]["parameters"].empty());
    const std::string time = lines[0]["time"];
    // 24 characters fit a time with milliseconds such as yyyy-MM-ddTHH:mm:ss.fffZ: 10 for the
    // date, 1 for the T, 12 for the time and 1 for the Z.
    ASSERT_EQ(time.size(), 24u) << time;
    EXPECT_EQ(time.back(), 'Z');
    // Fixed-width year-month-day text sorts in time order, so comparing strings compares dates.
    // Using "at least" keeps the test passing when midnight falls between the two readings.
    EXPECT_GE(time.substr(0, 10), DateTimeFormat::Format(before, "yyyy-MM-dd"));
}

TEST_F(DesktopEventLogTest, ALineCutOffByACrashIsClosedOffAndTheFileKeepsGrowing) {
    // One whole line, then one that stops inside a string with no closing newline, as an
    // interrupted write would leave it.
    ASSERT_TRUE(Files::WriteAtomic(File(), std::string(R"({"name":"old"})") + "\n" + R"({"name":"cut of)"));
    {
        // The scope ends the first log before the second one opens the same file, so the second
        // stands for the next run.
        DesktopEventLog log(File());
        ASSERT_TRUE(log.Append("analytics", "after", {}));
    }
    DesktopEventLog again(File());
    ASSERT_TRUE(again.Append("analytics", "next run", {}));

    auto text = Files::ReadText(File());
    ASSERT_TRUE(text.ok);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < text.value.size(); start = end + 1) {
        end = text.value.find('\n', start);
        // This has to stop the test: with npos, the loop's end + 1 would wrap round to 0 and the
        // split would start over without end.
        ASSERT_NE(end, std::string::npos) << "every line ends with a newline";
        lines.push_back(text.value.substr(start, end - start));
    }
    // The lines are old, cut off, "after" and "next run". The broken line is kept as it was, and
    // no empty line appears when the second log opens a file that already ends properly.
    ASSERT_EQ(lines.size(), 4u) << text.value;
    EXPECT_EQ(lines[1], R"({"name":"cut of)");
    EXPECT_NE(lines[2].find(R"("name":"after")"), std::string::npos);
    EXPECT_NE(lines[3].find(R"("name":"next run")"), std::string::npos);
}

TEST_F(DesktopEventLogTest, AFolderThatCannotBeWrittenIsNamedOnce) {
    // With a file where the folder should be, neither the folder nor the event file inside it can
    // be created.
    ASSERT_TRUE(Files::WriteAtomic(folder.Path() / "data", std::string("a file, not a folder")));
    LogCapture captured;
    DesktopEventLog log(File());
    Result first = log.Append("analytics", "a", {});
    Result second = log.Append("analytics", "b", {});
    EXPECT_FALSE(first.ok);
    EXPECT_FALSE(second.ok);
    EXPECT_NE(first.message.find((folder.Path() / "data").string()), std::string::npos) << first.message;
    // Both callers get a failed result, but the log line is written for the first failure and not
    // repeated for the second.
    EXPECT_EQ(captured.Count("[Analytics] "), 1);
}

class EventUploadTest : public DesktopEventLogTest {
protected:
    void SetUp() override {
        DesktopEventLogTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test waits for a
        // server that never started.
        ASSERT_TRUE(server.IsRunning()) << server.Error();
    }
    // The batch size selects which trigger a test sees: 2 is filled by the second event, while 50
    // is never filled, which leaves the one-second interval.
    EventUploadSettings Upload(int batchSize) const {
        EventUploadSettings settings;
        settings.uploadAddress = server.Url("/events");
        settings.uploadBatchSize = batchSize;
        settings.uploadIntervalSeconds = 1;
        return settings;
    }
    // The server's own certificate serves as the CA bundle, so that the client can verify the
    // connection to it.
    HttpClientSettings Trusting() const {
        HttpClientSettings http;
        http.caBundlePem = server.CertificatePem();
        return http;
    }
    // The names of the records of each post the server took, in order.
    std::vector<std::vector<std::string>> Posts() const {
        std::vector<std::vector<std::string>> posts;
        for (const auto& request : server.Requests()) {
            EXPECT_EQ(request.method, "POST");
            auto batch = JsonText::Parse(request.body);
            // This can't be an ASSERT, because GoogleTest's fatal assertions only compile in
            // functions returning void.
            EXPECT_TRUE(batch.ok && batch.value.is_array()) << request.body;
            std::vector<std::string> names;
            for (const auto& record : batch.value) {
                names.push_back(record["name"]);
            }
            posts.push_back(names);
        }
        return posts;
    }

    ScriptedHttpsServer server;
};

TEST_F(EventUploadTest, FullBatchesArePostedAndAFailedPostIsSentAgainWithTheNext) {
    server.Answer("/events", 500, "");
    DesktopEventLog log(File(), Upload(2), Trusting());
    ASSERT_TRUE(log.IsUploadEnabled());
    log.Append("analytics", "e1", {});
    EXPECT_FALSE(log.IsUploading());
    log.Append("analytics", "e2", {});
    EXPECT_TRUE(log.IsUploading());
    LogCapture captured;
    ASSERT_TRUE(StepUntil([&log] { return !log.IsUploading(); }));
    EXPECT_TRUE(captured.Contains("[Analytics] Posting 2 event(s) failed, they wait for the next batch: the server "
                                  "answered HTTP 500"));
    EXPECT_EQ(log.PendingUploadCount(), 2);

    server.Answer("/events", 200, "");
    log.Append("analytics", "e3", {});
    // Waiting for the upload to end would not be enough, as that also holds when no post was
    // started. The count falls below 3 only once the server has taken events: 3 waiting less the
    // batch of 2 leaves 1.
    ASSERT_TRUE(StepUntil([&log] { return !log.IsUploading() && log.PendingUploadCount() < 3; }));
    // The failed batch again; e3 waits for a full batch or the interval.
    EXPECT_EQ(Posts(), (std::vector<std::vector<std::string>>{{"e1", "e2"}, {"e1", "e2"}}));
    EXPECT_EQ(log.PendingUploadCount(), 1);
    // The file has one line for each event, however often it was posted.
    EXPECT_EQ(ReadLines(File()).size(), 3u);
}

TEST_F(EventUploadTest, ABatchGoesWithTheFirstEventAfterTheIntervalAndARefusedAddressPostsNothing) {
    server.Answer("/events", 200, "");
    DesktopEventLog log(File(), Upload(50), Trusting());
    log.Append("analytics", "early", {});
    Steps(60); // past the one-second interval
    // The passing of the interval starts nothing by itself; the next append does, and it takes the
    // waiting event along.
    EXPECT_FALSE(log.IsUploading());
    log.Append("analytics", "late", {});
    ASSERT_TRUE(StepUntil([&log] { return log.PendingUploadCount() == 0 && !log.IsUploading(); }));
    EXPECT_EQ(Posts(), (std::vector<std::vector<std::string>>{{"early", "late"}}));

    LogCapture captured;
    // A batch size of 1 would make the very first append post, so the size can't be the reason
    // that nothing is sent.
    EventUploadSettings plain = Upload(1);
    plain.uploadAddress = "http://analytics.invalid/events";
    DesktopEventLog refused(File(), plain);
    EXPECT_FALSE(refused.IsUploadEnabled());
    // Writing to the file does not depend on uploading, so the append still succeeds.
    EXPECT_TRUE(refused.Append("analytics", "kept here", {}));
    EXPECT_TRUE(captured.Contains("[Analytics] Events are not posted: the upload address is refused"));
}

} // namespace
} // namespace SdkTest
