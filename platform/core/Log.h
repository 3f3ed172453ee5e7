#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

// The engine log. Lines go to standard error unless a capture is active; one global switch turns
// every line off. Safe to call from worker threads.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    using Listener = std::function<void(LogLevel, const std::string&)>;
    // Listeners see every line that is written (the on-screen log, scripted sessions). The id
    // returned removes the listener again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Collects every line written while it lives, and keeps them off standard error; tests read it.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, const std::string& text);

    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    LogCapture* _previous = nullptr;
};

} // namespace Platform
