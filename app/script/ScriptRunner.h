#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/script/SessionScript.h"
#include "platform/core/Math.h"
#include "platform/io/Result.h"

namespace Platform {
class GameObject;
}

namespace Pennfold::App {

// How a script run ended: every line held, or the first line that did not and why.
struct ScriptOutcome {
    bool ok = true;
    int line = 0;     // the failed line's number
    std::string text; // the failed line as written
    std::string message;

    // 0 when every line held, 1 otherwise.
    int ExitCode() const { return ok ? 0 : 1; }
    // "LINE: text: message", for stderr.
    std::string Describe() const;
};

// What a script run drives and where it writes.
struct ScriptRunnerHooks {
    // Runs one frame of the game; false once the run has ended (the app quit, or a frame limit).
    std::function<bool()> stepFrame;
    // Receives each dump line (without its line break).
    std::function<void(const std::string& line)> output;
    // Writes the frame as a PNG (default: Platform::Screenshot::Write).
    std::function<Platform::Result(const std::string& path)> screenshot;
};

// Plays a scripted session against the running game, one line after another, frame by frame.
// Taps go in as a player's would: a press and a release pushed into the platform input at the
// button's or the board cell's screen position, taken by the interface and the board's tap
// handling in the next frame. A tap that would land on something else (a covering screen, another
// collider) or that clicks nothing fails its line.
class ScriptRunner {
public:
    explicit ScriptRunner(ScriptRunnerHooks hooks);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the commands in order and stops at the first that fails.
    ScriptOutcome Run(const SessionScript& script);

    // The dump line of the game as it is now: shown screens, game state, level and sub-level,
    // remaining time, coins and help counts, and for each shown screen the paths of its buttons
    // and toggles a tap can take ("buttons": {screen: [path]}, "toggles": {screen: {path: on}}).
    static std::string Dump();
    // The class names of the screens that are shown, in screen-table order.
    static std::vector<std::string> ShownScreens();

private:
    // An error text; empty when the command held.
    std::string Execute(const ScriptCommand& command);
    std::string Step();
    // A press at point in one frame and its release in the next.
    std::string TapAt(Platform::Vector2 point);
    std::string WaitSeconds(double seconds);
    std::string WaitScreen(const ScriptCommand& command);
    std::string TapButton(const ScriptCommand& command);
    // The desktop store's dialog answered through a tap on its Buy or Cancel button.
    std::string AnswerStore(const ScriptCommand& command);
    // A player's tap on a control, which must be the first thing at its centre; name is for faults.
    std::string TapControl(Platform::GameObject& object, const std::string& name);
    // The desktop advertisement on screen watched to its end (or until it can be closed), then
    // closed through its close button; nothing without one.
    std::string AdAction(bool watchToEnd);
    std::string TapCell(const ScriptCommand& command);
    std::string KeyBack();
    std::string ExpectLog(const std::string& text);

    ScriptRunnerHooks _hooks;
    int _logListener = 0;
    std::mutex _logMutex;
    std::vector<std::string> _logSinceMark;
};

} // namespace Pennfold::App
