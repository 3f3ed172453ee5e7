#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Result.h"

namespace Pennfold::App {

enum class ScriptCommandKind {
    Wait,         // wait S: S seconds of game time
    WaitScreen,   // wait-screen NAME [S]: until the screen is shown, failing after S game seconds
    Tap,          // tap NAME/PATH: the control at PATH under the shown screen NAME (or the debug tool)
    TapCell,      // tap-cell X Y: the board cell, as a player's tap on it
    KeyBack,      // key back
    KeyEnter,     // key enter: ends the edit of the focused text field
    Type,         // type TEXT: the rest of the line, typed into the focused text field
    ExpectScreen, // expect-screen NAME
    ExpectState,  // expect-state STATE
    ExpectLog,    // expect-log TEXT: a log line containing TEXT since the last expect-log
    AdFinish,     // ad finish: the advertisement on screen watched to its end, then closed
    AdClose,      // ad close: the advertisement on screen closed as soon as it can be
    Dump,         // dump: one JSON line on the output
    Screenshot,   // screenshot FILE
    StoreAnswer,  // store buy | store cancel: the desktop store's confirmation dialog answered
};

// One checked line of a script.
struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Dump;
    int line = 0;     // 1-based line number in the file
    std::string text; // the line as written, without surrounding blanks
    double seconds = 0;
    std::string screen; // a screen's class name (wait-screen, tap, expect-screen)
    std::string path;   // tap: the object path under the screen
    int x = 0;
    int y = 0;
    std::string argument; // expect-state: the state; expect-log, type: the text; screenshot: the file;
                          // store: buy or cancel
};

// A scripted session: one command a line; blank lines and lines starting with '#' are skipped,
// and a word starting with '#' ends a line's arguments (except in expect-log and screenshot,
// which take the rest of the line as written). The whole script is checked when it is read, so
// a run never stops halfway on a line it could not have understood.
class SessionScript {
public:
    static constexpr double DefaultScreenWaitSeconds = 30;
    // The longest wait a line may ask for (wait, wait-screen), as for the board simulator.
    static constexpr double MaxWaitSeconds = 3600;

    // The commands, or a failure naming the first bad line: "LINE: fault: text".
    static Platform::ValueResult<SessionScript> Parse(std::string_view text);
    // Reads and parses a file; failures start with the file's name.
    static Platform::ValueResult<SessionScript> Load(const std::filesystem::path& path);

    const std::vector<ScriptCommand>& Commands() const { return _commands; }

    // The screen-table index of a screen's class name ("UIHome"); -1 for no screen.
    static int ScreenIndex(std::string_view name);
    // The root a tap may name besides the screens: the debug tool's own canvas.
    static constexpr const char* DebugToolRoot = "GMTool2";

private:
    std::vector<ScriptCommand> _commands;
};

} // namespace Pennfold::App
