/*
 * Turns the text of a session script into a list of checked commands, or stops at the first faulty
 * line. Load reads a file and passes its text to Parse, which cuts it into lines and gives those
 * that hold a command to ParseCommand. That fills one ScriptCommand and returns a fault text,
 * where empty means good. Each caller adds what it knows to a fault: Parse the line number and the
 * line, Load the path. Screen and state names are looked up while parsing, so a misspelt one fails
 * before a command list exists.
 */
#include "app/script/SessionScript.h"

#include <charconv>
#include <cmath>
#include <string>

#include "gameplay/state/GameController_State.h"
#include "platform/io/Files.h"
#include "shell/ScreenSettings.h"

namespace Pennfold::App {
namespace {

// The carriage return counts as a blank because Parse splits at '\n' only: a line "dump\r" from a
// CRLF file is trimmed to "dump".
constexpr std::string_view Blanks = " \t\r";

// Returns a view into the caller's characters, so it must not outlive them. Text of blanks only
// gives an empty view.
std::string_view Trim(std::string_view text) {
    size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

// The words of a line up to a word that starts a comment.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (true) {
        size_t start = text.find_first_not_of(Blanks, at);
        // '#' opens a comment only at the start of a word: "wait 2 # pause" gives two words, while
        // "wait 2#x" gives "wait" and "2#x".
        if (start == std::string_view::npos || text[start] == '#') {
            break;
        }
        size_t end = text.find_first_of(Blanks, start);
        words.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        at = end;
    }
    return words;
}

// What follows the command word, as written.
std::string_view RestAfterCommand(std::string_view text) {
    // Expects trimmed text, as Parse passes it; with a leading blank the command word itself would
    // be returned as the rest.
    size_t end = text.find_first_of(Blanks);
    return end == std::string_view::npos ? std::string_view{} : Trim(text.substr(end));
}

std::string ScreenNames() {
    std::string names;
    for (const ScreenSettings::ScreenEntry& entry : ScreenSettings::Screens) {
        names += (names.empty() ? "" : ", ") + std::string(entry.guiName);
    }
    return names;
}

std::string StateNames() {
    std::string names;
    for (const Platform::EnumMember& member : Platform::EnumTypeOf<Gameplay::GameController_State>().Members()) {
        names += (names.empty() ? "" : ", ") + std::string(member.name);
    }
    return names;
}

// Seconds: a number from 0 to the longest wait. A longer one would keep the run going for hours
// (or for ever) and is never what a script means.
std::string ParseSeconds(const std::string& word, double& seconds) {
    double value = 0;
    auto [ptr, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it can't use, so the end pointer must be checked to
    // refuse "2s". It also accepts "inf" and "nan"; NaN would slip through both range comparisons,
    // hence isfinite. The caller's value is written only on success.
    if (word.empty() || error != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value) ||
        value < 0 || value > SessionScript::MaxWaitSeconds) {
        return "'" + word + "' is not a number of seconds from 0 to " +
               std::to_string(static_cast<int>(SessionScript::MaxWaitSeconds));
    }
    seconds = value;
    return {};
}

// Returns a bool rather than a fault text so that the caller can quote both coordinates in one
// message. A number too large for int fails through the error code. The size of the board isn't
// checked here.
bool ParseCell(const std::string& word, int& out) {
    int value = 0;
    auto [ptr, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || ptr != word.data() + word.size() || value < 0) {
        return false;
    }
    out = value;
    return true;
}

// Checks one line; an error text (empty when the command is good).
std::string ParseCommand(std::string_view text, ScriptCommand& command) {
    std::vector<std::string> words = Words(text);
    // There is always a first word, because Parse skips lines that are empty after trimming or
    // start with '#'. A new caller must keep to that.
    const std::string& name = words.front();
    const size_t arguments = words.size() - 1;
    auto needs = [&](size_t count, const char* usage) -> std::string {
        return arguments == count ? std::string() : std::string("usage: ") + usage;
    };
    auto screenFault = [](const std::string& screen) {
        return SessionScript::ScreenIndex(screen) >= 0 ? std::string()
                                    : "unknown screen '" + screen + "' (screens: " + ScreenNames() + ")";
    };

    if (name == "wait") {
        command.kind = ScriptCommandKind::Wait;
        if (std::string fault = needs(1, "wait SECONDS"); !fault.empty()) {
            return fault;
        }
        return ParseSeconds(words[1], command.seconds);
    }
    if (name == "wait-screen") {
        command.kind = ScriptCommandKind::WaitScreen;
        if (arguments != 1 && arguments != 2) {
            return "usage: wait-screen NAME [SECONDS]";
        }
        command.screen = words[1];
        // Stands when no time is given; a second argument overwrites it. A bad time is reported
        // before an unknown screen.
        command.seconds = SessionScript::DefaultScreenWaitSeconds;
        if (arguments == 2) {
            if (std::string fault = ParseSeconds(words[2], command.seconds); !fault.empty()) {
                return fault;
            }
        }
        return screenFault(command.screen);
    }
    if (name == "tap") {
        command.kind = ScriptCommandKind::Tap;
        if (arguments == 0) {
            return "usage: tap SCREEN/PATH (e.g. tap UIHome/BtnPlay)";
        }
        // Names in a path may contain blanks, so the words are joined again. A run of blanks
        // becomes a single one, and a word starting with '#' still ends the path.
        std::string target = words[1];
        for (size_t i = 2; i < words.size(); ++i) {
            target += " " + words[i];
        }
        size_t slash = target.find('/');
        // Refusing a slash at the very end also ensures that the path isn't empty, which back()
        // below relies on.
        if (slash == std::string::npos || slash + 1 == target.size()) {
            return "'" + target + "' is not SCREEN/PATH (e.g. UIHome/BtnPlay)";
        }
        // Only the first slash separates the screen: "UIHome/Panel/BtnPlay" gives screen "UIHome"
        // and path "Panel/BtnPlay".
        command.screen = target.substr(0, slash);
        command.path = target.substr(slash + 1);
        if (command.path.find("//") != std::string::npos || command.path.back() == '/') {
            return "'" + target + "' has an empty name in its path";
        }
        // The debug tool's root is accepted without a lookup in the screen table.
        return command.screen == SessionScript::DebugToolRoot ? "" : screenFault(command.screen);
    }
    if (name == "tap-cell") {
        command.kind = ScriptCommandKind::TapCell;
        if (std::string fault = needs(2, "tap-cell X Y"); !fault.empty()) {
            return fault;
        }
        if (!ParseCell(words[1], command.x) || !ParseCell(words[2], command.y)) {
            return "'" + words[1] + " " + words[2] + "' is not a cell (two whole numbers, 0 or more)";
        }
        return "";
    }
    if (name == "key") {
        if (arguments != 1 || (words[1] != "back" && words[1] != "enter")) {
            return "usage: key back | key enter";
        }
        command.kind = words[1] == "back" ? ScriptCommandKind::KeyBack : ScriptCommandKind::KeyEnter;
        return "";
    }
    if (name == "expect-screen") {
        command.kind = ScriptCommandKind::ExpectScreen;
        if (std::string fault = needs(1, "expect-screen NAME"); !fault.empty()) {
            return fault;
        }
        command.screen = words[1];
        return screenFault(command.screen);
    }
    if (name == "expect-state") {
        command.kind = ScriptCommandKind::ExpectState;
        if (std::string fault = needs(1, "expect-state STATE"); !fault.empty()) {
            return fault;
        }
        command.argument = words[1];
        bool known = Platform::EnumTypeOf<Gameplay::GameController_State>().ValueOf(command.argument).has_value();
        return known ? "" : "unknown state '" + command.argument + "' (states: " + StateNames() + ")";
    }
    if (name == "expect-log" || name == "screenshot" || name == "type") {
        // The text or file name is the rest of the line, '#' and blanks inside it included.
        command.kind = name == "expect-log"   ? ScriptCommandKind::ExpectLog
                       : name == "screenshot" ? ScriptCommandKind::Screenshot
                                              : ScriptCommandKind::Type;
        command.argument = std::string(RestAfterCommand(text));
        // Tests the text and not the word count, since "type #1" has no counted argument but is
        // valid.
        if (command.argument.empty()) {
            return "usage: " + name + (name == "screenshot" ? " FILE" : " TEXT");
        }
        return "";
    }
    if (name == "store") {
        // Both answers share one kind and differ in the argument, whereas key and ad get a kind
        // for each word.
        command.kind = ScriptCommandKind::StoreAnswer;
        if (arguments != 1 || (words[1] != "buy" && words[1] != "cancel")) {
            return "usage: store buy | store cancel";
        }
        command.argument = words[1];
        return "";
    }
    if (name == "ad") {
        if (arguments != 1 || (words[1] != "finish" && words[1] != "close")) {
            return "usage: ad finish | ad close";
        }
        command.kind = words[1] == "finish" ? ScriptCommandKind::AdFinish : ScriptCommandKind::AdClose;
        return "";
    }
    if (name == "dump") {
        command.kind = ScriptCommandKind::Dump;
        // Comment words aren't counted, so "dump # now" is good and "dump now" is a fault.
        return needs(0, "dump");
    }
    return "unknown command '" + name + "'";
}

} // namespace

Platform::ValueResult<SessionScript> SessionScript::Parse(std::string_view text) {
    SessionScript script;
    int number = 0;
    size_t at = 0;
    // Empty text still makes one pass over an empty line, giving a script without commands. After
    // the last line, the position moves to one past the size, which ends the loop.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        std::string_view raw = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() + 1 : end + 1;
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++number;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        ScriptCommand command;
        command.line = number;
        command.text = std::string(line);
        if (std::string fault = ParseCommand(line, command); !fault.empty()) {
            // Gives, for example, "3: unknown command 'foo': foo". Commands gathered so far are
            // dropped.
            return Platform::ValueResult<SessionScript>::Failure(std::to_string(number) + ": " + fault + ": " +
                                                                 command.text);
        }
        script._commands.push_back(std::move(command));
    }
    return Platform::ValueResult<SessionScript>::Success(std::move(script));
}

// The position in the screen table, or -1 for an unknown name; case matters. The table must hold
// at least GUIName::Count entries.
int SessionScript::ScreenIndex(std::string_view name) {
    for (int index = 0; index < GUIName::Count; ++index) {
        if (name == ScreenSettings::Screens[static_cast<std::size_t>(index)].guiName) {
            return index;
        }
    }
    return -1;
}

Platform::ValueResult<SessionScript> SessionScript::Load(const std::filesystem::path& path) {
    Platform::ValueResult<std::string> text = Platform::Files::ReadText(path);
    if (!text.ok) {
        return Platform::ValueResult<SessionScript>::Failure(path.string() + ": " + text.message);
    }
    Platform::ValueResult<SessionScript> script = Parse(text.value);
    if (!script.ok) {
        // No blank after the colon, because the message already starts with the line number:
        // "demo.txt:3: unknown command 'foo': foo".
        script.message = path.string() + ":" + script.message;
    }
    return script;
}

} // namespace Pennfold::App
