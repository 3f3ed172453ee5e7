#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/Result.h"

namespace Platform {

// Writes whole files on a thread of its own, so that the frame asking for a save only hands the
// bytes over. Every write goes through Files::WriteAtomic (a temporary file, flushed to the disk,
// renamed over the old one), so a reader, or a process killed at any moment, sees the old file or
// the new one, never a part.
//
// For each file only the newest bytes wait: bytes handed over while that file is being written
// replace the waiting ones and are written after the write in progress. Flush waits until
// everything handed over so far is on the disk; the shared writer flushes when the application
// is paused or quits, and reads of a file through Files wait for its pending write first, so the
// game never reads an older file than the one it last saved.
//
// The outcome of each write reaches its callback on the main thread (MainThreadQueue); a failed
// write leaves the old file as it was.
class BackgroundFileWriter {
public:
    using Completion = std::function<void(const Result& written)>;

    BackgroundFileWriter();
    // Flushes, then ends the thread.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // The writer of the run's save files; made on first use, and flushed at pause and quit.
    static BackgroundFileWriter& Shared();
    // Flushes the shared writer when it has been made (the end of main calls it).
    static void FlushShared();
    // Waits for a pending write of the file on the shared writer, when there is one.
    static void WaitForShared(const std::filesystem::path& path);

    void Write(const std::filesystem::path& path, std::string bytes, Completion completion = {});
    // Returns once every write handed over before the call has ended.
    void Flush();
    // Returns once the file has no write waiting or in progress.
    void WaitFor(const std::filesystem::path& path);
    // No write waiting or in progress.
    bool IsIdle() const;

private:
    struct Pending {
        std::string bytes;
        std::vector<Completion> completions;
    };

    void Run();
    bool Busy(const std::filesystem::path& path) const;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _progress;
    // Files in the order they were first handed over, each once; its newest bytes in _pending.
    std::deque<std::filesystem::path> _order;
    std::map<std::filesystem::path, Pending> _pending;
    std::filesystem::path _writing; // empty when no write is in progress
    bool _stopping = false;
    std::thread _thread;
};

} // namespace Platform
