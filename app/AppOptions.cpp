/*
 * Reads the process's arguments into plain structs plus an error text, and leaves acting on them
 * to the caller. MakeParser ties each option to a field of the AppOptions it is given, through
 * small checking functions that touch their target only when the text is good.
 * ParseSimulateCommand looks at the first word and reports isSimulate false when it is another
 * command line, so the caller asks it first and then falls back to ParseCommandLine. UsageText
 * builds the same parser over a throwaway struct, so the help cannot drift from the options that
 * are accepted.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <string_view>

#include "app/OptionParser.h"
#include "platform/backend/desktop/DesktopBackend.h"

namespace Pennfold::App {
namespace {

// Returns an empty string on success and writes out only then. from_chars skips no spaces and
// takes no plus sign, so " 5" and "+5" are refused as not being whole numbers.
std::string ParseFrameCount(const std::string& text, long& out) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Overflow is left for the next test on purpose: for a long run of digits from_chars still
    // moves ptr to the end and reports result_out_of_range, which deserves its own message. "12x"
    // stops at the x, so ptr != end catches it here.
    if (text.empty() || error == std::errc::invalid_argument || ptr != end) {
        return "'" + text + "' is not a whole number of frames";
    }
    if (error == std::errc::result_out_of_range) {
        return "'" + text + "' is too large";
    }
    if (value < 0) {
        return "'" + text + "' is negative; give 0 or more frames";
    }
    out = value;
    return {};
}

// Parsing into an unsigned type makes from_chars refuse a minus sign, so "-1" fails instead of
// wrapping round. 4294967296 is one past the range and gets the same message, which states the
// limits.
std::string ParseSeed(const std::string& text, std::uint32_t& out) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) {
        return "'" + text + "' is not a seed (a whole number from 0 to 4294967295)";
    }
    out = value;
    return {};
}

// A text value that must not be empty.
OptionParser::ValueHandler NonEmpty(std::string& out, const char* what) {
    // The handler keeps a reference to out and the bare pointer what, so the field must live as
    // long as the parser and what should be a string literal. The parser puts the option's name in
    // front, giving "option '--script': needs a file name".
    return [&out, what](const std::string& value) {
        if (value.empty()) {
            return std::string("needs ") + what;
        }
        out = value;
        return std::string();
    };
}

// Two numbers around one separator, as in "540x1170" or "120,60"; false when the text is not that.
template <class Number> bool ParsePair(std::string_view text, char separator, Number& first, Number& second) {
    // Only the first separator splits. "1x2x3" becomes "1" and "2x3", and the second part then
    // fails because its number ends at the x. When the second part fails, first has already been
    // written, so callers pass temporaries.
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) {
        return false;
    }
    auto number = [](std::string_view part, Number& out) {
        auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        // The part must be used up to its last character, otherwise "540px" would pass as 540.
        return !part.empty() && error == std::errc() && ptr == part.data() + part.size();
    };
    return number(text.substr(0, at), first) && number(text.substr(at + 1), second);
}

std::string ParseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    if (!ParsePair(text, 'x', w, h)) {
        return "'" + text + "' is not a window size WxH (e.g. 540x1170)";
    }
    // Both limits are inclusive: 64x64 passes and 63x1170 does not. A width or height of 0 can
    // therefore never come from the option, which leaves 0 free to mean that no size was given.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) {
        return "'" + text + "': each side must be 64 to 16384 pixels";
    }
    width = w;
    height = h;
    return {};
}

std::string ParseSafeArea(const std::string& text, float& top, float& bottom) {
    float t = 0, b = 0;
    if (!ParsePair(text, ',', t, b)) {
        return "'" + text + "' is not a pair of insets T,B in pixels (e.g. 120,60)";
    }
    // The comparisons are written as negations so that NaN is refused too: from_chars reads "nan"
    // as a float, and NaN makes every comparison false. An infinite inset fails the test of the
    // sum.
    if (!(t >= 0) || !(b >= 0) || !(t + b < Platform::DesktopBackend::ReferenceHeight)) {
        return "'" + text + "': the insets must be 0 or more and together less than " +
               std::to_string(Platform::DesktopBackend::ReferenceHeight) + " pixels";
    }
    top = t;
    bottom = b;
    return {};
}

constexpr const char* ContentDirHelp = "read the shipped content from DIR (default: ../content, else the source tree's)";

// The handlers hold references into options, so the returned parser must not outlive it. The order
// of the calls below is the order of the list in the help.
OptionParser MakeParser(AppOptions& options) {
    OptionParser parser("pennfold", "Runs the game.");
    // The flag is only recorded and parsing goes on, so "--help --bogus" still ends in an error
    // about --bogus.
    parser.AddFlag("--help", "show this help and exit", [&options] { options.help = true; }, "-h");
    parser.AddFlag("--headless", "run without a window (deterministic fixed-step frames)",
                   [&options] { options.headless = true; });
    parser.AddValue("--frames", "N", "stop after N frames (default: run until stopped)",
                    [&options](const std::string& value) {
                        std::string error = ParseFrameCount(value, options.frames);
                        // Tells "--frames 0", which stops before the first frame, from no limit at
                        // all; frames is 0 in both cases.
                        options.framesGiven = error.empty();
                        return error;
                    });
    // The second line of this help is indented by hand to the help column. The widest heads, such
    // as "  --content-dir DIR", have 19 characters and Usage adds 2, so the column starts after
    // 21. A longer option name would shift the column and these spaces would have to follow.
    parser.AddValue("--window", "WxH",
                    "the window's size in pixels, also of headless frames and screenshots (default: 1080x2340,\n"
                    "                     scaled to fit the display)",
                    [&options](const std::string& value) {
                        return ParseWindowSize(value, options.windowWidth, options.windowHeight);
                    });
    parser.AddValue("--safe-area", "T,B",
                    "report a notched phone's safe area, T pixels clear at the top and B at the bottom, in\n"
                    "                     pixels of the 1080x2340 reference (e.g. 120,60)",
                    [&options](const std::string& value) {
                        std::string error = ParseSafeArea(value, options.safeAreaTop, options.safeAreaBottom);
                        options.safeAreaGiven = error.empty();
                        return error;
                    });
    // An empty field stands for an option that was not given, so "--screenshot=" has to be an
    // error here; otherwise the run would quietly write no picture.
    parser.AddValue("--screenshot", "FILE", "write a PNG of the last frame to FILE at exit (window or headless)",
                    NonEmpty(options.screenshot, "a file name"));
    parser.AddValue("--script", "FILE", "play the scripted session in FILE, then exit (see below)",
                    NonEmpty(options.script, "a file name"));
    parser.AddValue("--data-dir", "DIR", "keep the save record and other player data in DIR",
                    NonEmpty(options.dataDir, "a folder"));
    parser.AddValue("--content-dir", "DIR", ContentDirHelp, NonEmpty(options.contentDir, "a folder"));
    parser.AddValue("--seed", "N", "start the game's random numbers from N", [&options](const std::string& value) {
        std::string error = ParseSeed(value, options.seed);
        // Needed because 0 is a valid seed and also the field's default.
        options.seedGiven = error.empty();
        return error;
    });
    parser.AddNote("Without --headless the game opens a window and runs until it is closed; with no display it\n"
                   "says so and exits 2. With --headless it runs headless: fixed steps of 1/60 s as fast as it can,\n"
                   "until SIGINT or SIGTERM (or the game quits). --frames N stops either run after N frames.");
    parser.AddNote("A script (--script FILE) holds one command a line, run in order; the run exits 0 when every\n"
                   "line held, 1 at the first line that did not (its number and text on stderr), and 2 before\n"
                   "it starts when the file cannot be read or a line is not understood. '#' starts a comment.\n"
                   "  wait S                 S seconds of game time (at most 3600)\n"
                   "  wait-screen NAME [S]   until the screen (class name, e.g. UIHome) is shown; fails after S\n"
                   "                         seconds (default 30, at most 3600)\n"
                   "  tap NAME/PATH          the button or toggle at PATH under the shown screen NAME\n"
                   "                         (tap UIHome/BtnPlay)\n"
                   "  tap-cell X Y           a board cell, as a player taps it\n"
                   "  key back               the back key\n"
                   "  expect-screen NAME     the screen is shown\n"
                   "  expect-state STATE     the level's state (playing, lose, finish, ...)\n"
                   "  expect-log TEXT        a log line containing TEXT was written since the last expect-log\n"
                   "  ad finish              the advertisement on screen watched to its end, then closed\n"
                   "  ad close               the advertisement on screen closed as soon as it can be\n"
                   "                         (with none on screen either does nothing)\n"
                   "  dump                   one JSON line on stdout: screens, state, level, time, coins, helps,\n"
                   "                         each shown screen's buttons and toggles as tap takes them, and the\n"
                   "                         advertisement on screen and the banner\n"
                   "  screenshot FILE        a PNG of the frame");
    return parser;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    OptionParser parser = MakeParser(line.options);
    // The handlers store values while parsing runs, so after an error options may be half filled.
    // Callers must look at ok before they use them.
    OptionParser::Result result = parser.Parse(args);
    if (!result.ok) {
        line.ok = false;
        line.error = result.error;
    } else if (!result.arguments.empty()) {
        // The game itself takes no free arguments. "simulate" anywhere but in first place also
        // ends here, as in "--headless simulate a.json".
        line.ok = false;
        line.error = "unexpected argument '" + result.arguments.front() + "'";
    }
    return line;
}

std::string UsageText() {
    AppOptions unused;
    return MakeParser(unused).Usage() +
           "\nUsage: pennfold simulate [--content-dir DIR] SCENARIO.json\n"
           "  Plays a board scenario (a level map and a list of taps, undos, helps and waits) without\n"
           "  screens and prints the board after each step as JSON lines; exits 2 when the scenario\n"
           "  or its map cannot be used.\n";
}

SimulateCommand ParseSimulateCommand(const std::vector<std::string>& args) {
    SimulateCommand command;
    if (args.empty() || args.front() != "simulate") {
        return command;
    }
    // Set before anything can fail, so that a faulty simulate line is reported as such and is not
    // read again as game options.
    command.isSimulate = true;
    OptionParser parser("pennfold simulate", "Plays a board scenario.");
    parser.AddValue("--content-dir", "DIR", ContentDirHelp, NonEmpty(command.contentDir, "a folder"));
    // The first word is the command itself and is left out. Options and the scenario may come in
    // either order, since the parser collects free arguments separately.
    OptionParser::Result parsed = parser.Parse(std::vector<std::string>(args.begin() + 1, args.end()));
    if (!parsed.ok) {
        command.ok = false;
        command.error = parsed.error;
    } else if (parsed.arguments.empty() || parsed.arguments.front().empty()) {
        // An empty string counts as a missing scenario, since it cannot name a file.
        command.ok = false;
        command.error = "simulate needs a scenario file: pennfold simulate [--content-dir DIR] SCENARIO.json";
    } else if (parsed.arguments.size() > 1) {
        command.ok = false;
        command.error = "simulate takes one scenario file; unexpected argument '" + parsed.arguments[1] + "'";
    } else {
        command.scenarioPath = parsed.arguments.front();
    }
    return command;
}

} // namespace Pennfold::App
