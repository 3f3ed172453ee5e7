/*
 * Routes log lines through one shared state that holds the switch, the active capture and the
 * listeners. Write sends a line to the newest capture or, without one, to standard error, and then
 * to the listeners. Captures nest by remembering the one they replaced.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace Platform {
namespace {

struct LogState {
    // Guards the capture, the listeners and the next id; enabled is atomic so that Write can turn
    // back without locking.
    std::mutex mutex;
    std::atomic<bool> enabled{true};
    LogCapture* capture = nullptr;
    std::map<int, Log::Listener> listeners;
    int nextListenerId = 1;
};

LogState& State() {
    // Built on first use, so logging also works while other globals are still being initialised.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "W ";
    case LogLevel::Error:
        return "E ";
    case LogLevel::Info:
        break;
    }
    return "I ";
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (!state.enabled.load()) {
        return;
    }
    std::string text(message);
    std::vector<Listener> listeners;
    {
        // Held across Add, so a capture on another thread cannot finish its destructor while a
        // line is being added to it. The order is this mutex first, then the capture's own.
        std::lock_guard lock(state.mutex);
        if (state.capture != nullptr) {
            state.capture->Add(level, text);
        } else {
            std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
        }
        for (auto& [id, listener] : state.listeners) {
            // As these are copies, a listener removed by another thread at this moment may still
            // get this one line.
            listeners.push_back(listener);
        }
    }
    // Listeners run outside the lock so that they may log themselves.
    for (auto& listener : listeners) {
        listener(level, text);
    }
}

void Log::SetEnabled(bool enabled) { State().enabled.store(enabled); }
bool Log::IsEnabled() { return State().enabled.load(); }

int Log::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextListenerId++;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.listeners.erase(id);
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    _previous = state.capture;
    state.capture = this;
}

// Puts back the capture found at construction, whichever is active now, so nested captures must
// end newest first.
LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.capture = _previous;
}

void LogCapture::Add(LogLevel level, const std::string& text) {
    std::lock_guard lock(_mutex);
    _lines.push_back({level, text});
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    // Returns a copy made under the lock, so callers can walk it while other threads keep logging.
    return _lines;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line "ab ab" adds one for "ab".
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_mutex);
    int count = 0;
    for (const Line& line : _lines) {
        if (line.text.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

} // namespace Platform
