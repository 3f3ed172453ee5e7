// The scripted-session file: any text is either refused naming the line and its fault, or gives
// commands that are all usable as read.
#include <charconv>

#include "app/script/SessionScript.h"
#include "fuzz/FuzzSupport.h"

using Pennfold::App::ScriptCommandKind;
using Pennfold::App::SessionScript;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto script = SessionScript::Parse(FuzzSupport::Text(data, size));
    if (!script.ok) {
        int line = 0;
        const std::string& message = script.message;
        auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), line);
        FuzzSupport::Check(error == std::errc() && line > 0 && end != message.data() + message.size() &&
                               *end == ':',
                           "a refused script does not name its line");
        return 0;
    }
    int lastLine = 0;
    for (const auto& command : script.value.Commands()) {
        FuzzSupport::Check(command.line > lastLine, "commands are out of line order");
        lastLine = command.line;
        FuzzSupport::Check(command.seconds >= 0 && command.seconds <= SessionScript::MaxWaitSeconds,
                           "a wait outside 0 to the longest wait was taken");
        const bool namesScreen = command.kind == ScriptCommandKind::WaitScreen ||
                                 command.kind == ScriptCommandKind::Tap ||
                                 command.kind == ScriptCommandKind::ExpectScreen;
        // A tap may also name the debug tool's panel, which is no screen of the game.
        const bool debugToolTap =
            command.kind == ScriptCommandKind::Tap && command.screen == SessionScript::DebugToolRoot;
        FuzzSupport::Check(!namesScreen || debugToolTap || SessionScript::ScreenIndex(command.screen) >= 0,
                           "a command names a screen that does not exist");
        FuzzSupport::Check(command.x >= 0 && command.y >= 0, "a negative cell was taken");
    }
    return 0;
}
