/*
 * Tests a writer that saves files in the background and reports each outcome through the main
 * thread's queue. A test hands over writes, waits with Flush or WaitFor, and then runs the queue
 * itself, since no callback arrives before that. Large texts keep a write busy while later saves
 * pile up behind it. The shared writer is also checked against the application's pause and quit
 * notices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/io/BackgroundFileWriter.h"
#include "platform/io/Files.h"
#include "tests/platform/io/TemporaryFolder.h"

using namespace Platform;

namespace {

namespace fs = std::filesystem;

// Text big enough that its write (with the flush to the disk) is still going on when the next
// save is handed over.
std::string Bulk(char fill) { return std::string(8 << 20, fill); }

class BackgroundWriter : public ::testing::Test {
protected:
    void TearDown() override {
        // The fault is set through a static call and would make later tests' writes fail. Running
        // the queue likewise keeps callbacks of one test out of the next.
        Files::InjectWriteFaultForTests(Files::WriteFault::None);
        MainThreadQueue::RunPending();
        Application::Reset();
    }

    // Reports a failed read but still returns, so the caller's own comparison runs as well.
    std::string Read(const fs::path& path) {
        auto text = Files::ReadText(path);
        EXPECT_TRUE(text.ok) << text.message;
        return text.value;
    }

    Pennfold::IoTesting::TemporaryFolder _folder;
};

TEST_F(BackgroundWriter, SavesHandedOverDuringAWriteAreWrittenAfterItAndTheNewestWins) {
    BackgroundFileWriter writer;
    const fs::path file = _folder.Path() / "Data_UserData";
    std::vector<std::string> outcomes;
    // Makes one callback per save. The label is copied because the argument is gone by the time
    // the callback runs; outcomes is held by reference and must outlive the queue run.
    auto record = [&outcomes](const std::string& label) {
        return [&outcomes, label](const Result& written) { outcomes.push_back(label + (written.ok ? " ok" : " failed")); };
    };
    writer.Write(file, Bulk('a'), record("a"));
    writer.Write(file, "b", record("b"));
    writer.Write(file, "c", record("c"));
    // Holds only because the 8 MiB write is still going on; with a small first text it could
    // already be finished.
    EXPECT_FALSE(writer.IsIdle());
    writer.Flush();
    EXPECT_TRUE(writer.IsIdle());
    EXPECT_EQ(Read(file), "c");

    // Each outcome reaches the main thread, none before it runs its queue.
    EXPECT_TRUE(outcomes.empty());
    MainThreadQueue::RunPending();
    EXPECT_EQ(outcomes.size(), 3u);
    // Looks each label up instead of comparing lists, so the order of the callbacks is left open.
    // The save of "b" reports success even though "c" replaces it.
    for (const char* label : {"a ok", "b ok", "c ok"}) {
        EXPECT_NE(std::find(outcomes.begin(), outcomes.end(), label), outcomes.end()) << label;
    }

    // Files wait for their own pending write only.
    const fs::path other = _folder.Path() / "other";
    writer.Write(other, Bulk('x'));
    writer.WaitFor(other);
    EXPECT_EQ(Read(other).size(), Bulk('x').size());
}

TEST_F(BackgroundWriter, AFailedWriteLeavesTheOldFileAndSaysWhyOnTheMainThread) {
    BackgroundFileWriter writer;
    const fs::path file = _folder.Path() / "record";
    writer.Write(file, "old");
    // The old text must be on the disk before the fault is switched on, or this first write would
    // be hit too.
    writer.Flush();
    Files::InjectWriteFaultForTests(Files::WriteFault::Rename);
    // Starts as a success, so the failure seen below can only come from the callback.
    Result outcome = Result::Success();
    writer.Write(file, "new", [&outcome](const Result& written) { outcome = written; });
    writer.Flush();
    MainThreadQueue::RunPending();
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find(file.string()), std::string::npos) << outcome.message;
    EXPECT_EQ(Read(file), "old");
    // No temporary file is left behind.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(_folder.Path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(BackgroundWriter, TheSharedWriterFlushesWhenTheAppPausesAndWhenItQuits) {
    BackgroundFileWriter& shared = BackgroundFileWriter::Shared();
    const fs::path paused = _folder.Path() / "paused";
    shared.Write(paused, Bulk('p'));
    Application::NotifyPause(true);
    // Idle as soon as the notice returns, which means the flush happens inside the call and not
    // some time after it.
    EXPECT_TRUE(shared.IsIdle());
    EXPECT_TRUE(Files::IsFile(paused));
    Application::NotifyPause(false);

    const fs::path quit = _folder.Path() / "quit";
    shared.Write(quit, Bulk('q'));
    Application::NotifyQuit();
    EXPECT_TRUE(shared.IsIdle());
    EXPECT_TRUE(Files::IsFile(quit));

    // A read through Files waits for the file's own pending write.
    const fs::path read = _folder.Path() / "read";
    shared.Write(read, "first");
    shared.Write(read, "second");
    // No flush comes before this read, so getting "second" shows that it waited for the newest
    // save and not just the first.
    EXPECT_EQ(Read(read), "second");
}

} // namespace
