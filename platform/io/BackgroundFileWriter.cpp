/*
 * Writes files on one background thread, so that callers of Write only queue the bytes. _order
 * holds the waiting paths, _pending their newest contents and completions, and _writing the path
 * being written; all three are guarded by _mutex. Run takes one path at a time and posts the
 * completions to the main-thread queue. Flush and WaitFor block until that work is done.
 */
#include "platform/io/BackgroundFileWriter.h"

#include <atomic>

#include "platform/core/Application.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/io/Files.h"

namespace Platform {
namespace {

std::atomic<BackgroundFileWriter*> g_shared{nullptr};

} // namespace

// Run starts at once on the new thread, so the members it uses must be initialised before _thread.
BackgroundFileWriter::BackgroundFileWriter() : _thread([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join(); // the thread writes what is still waiting before it ends
}

BackgroundFileWriter& BackgroundFileWriter::Shared() {
    static BackgroundFileWriter& shared = [] () -> BackgroundFileWriter& {
        // The main-thread queue is made first, so it outlives the writer at exit, when the
        // writer's last results are posted to it.
        MainThreadQueue::HasPending();
        static BackgroundFileWriter writer;
        g_shared.store(&writer);
        Application::OnPauseChanged.Add([](bool paused) {
            if (paused) {
                writer.Flush();
            }
        });
        Application::OnQuitting.Add([] { writer.Flush(); });
        return writer;
    }();
    return shared;
}

// Goes through g_shared and not Shared(), so that a flush does not create a writer when none has
// been used.
void BackgroundFileWriter::FlushShared() {
    if (BackgroundFileWriter* shared = g_shared.load()) {
        shared->Flush();
    }
}

void BackgroundFileWriter::WaitForShared(const std::filesystem::path& path) {
    if (BackgroundFileWriter* shared = g_shared.load()) {
        shared->WaitFor(path);
    }
}

void BackgroundFileWriter::Write(const std::filesystem::path& path, std::string bytes, Completion completion) {
    {
        std::lock_guard lock(_mutex);
        // A path still waiting keeps its place and takes the newer bytes. Three quick writes to
        // one path can end as one file write whose result goes to all three completions.
        auto [entry, added] = _pending.try_emplace(path);
        entry->second.bytes = std::move(bytes);
        if (completion) {
            entry->second.completions.push_back(std::move(completion));
        }
        if (added) {
            _order.push_back(path);
        }
    }
    _wake.notify_one();
}

// On return the completions have been posted, but not necessarily run.
void BackgroundFileWriter::Flush() {
    std::unique_lock lock(_mutex);
    _progress.wait(lock, [this] { return _order.empty() && _writing.empty(); });
}

void BackgroundFileWriter::WaitFor(const std::filesystem::path& path) {
    std::unique_lock lock(_mutex);
    _progress.wait(lock, [this, &path] { return !Busy(path); });
}

bool BackgroundFileWriter::IsIdle() const {
    std::lock_guard lock(_mutex);
    return _order.empty() && _writing.empty();
}

// The caller must hold _mutex.
bool BackgroundFileWriter::Busy(const std::filesystem::path& path) const {
    return _writing == path || _pending.count(path) > 0;
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_order.empty(); });
        if (_order.empty()) {
            return; // stopping, and nothing left to write
        }
        std::filesystem::path path = std::move(_order.front());
        _order.pop_front();
        // Taken out before unlocking, so a Write to the same path during the file write makes a
        // new entry and is written afterwards.
        Pending job = std::move(_pending.extract(path).mapped());
        _writing = path;
        lock.unlock();

        // Done without the lock, so that Write does not wait for the disk.
        Result written = Files::WriteAtomic(path, job.bytes);

        lock.lock();
        _writing.clear();
        for (Completion& completion : job.completions) {
            MainThreadQueue::Post([completion = std::move(completion), written] { completion(written); });
        }
        _progress.notify_all();
    }
}

} // namespace Platform
