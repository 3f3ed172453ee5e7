#include "app/AppOptions.h"

#include <charconv>

#include "app/OptionParser.h"

namespace Pennfold::App {
namespace {

std::string ParseFrameCount(const std::string& text, long& out) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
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

OptionParser MakeParser(AppOptions& options) {
    OptionParser parser("pennfold", "Runs the game.");
    parser.AddFlag("--help", "show this help and exit", [&options] { options.help = true; }, "-h");
    parser.AddFlag("--headless", "run without a window (deterministic fixed-step frames)",
                   [&options] { options.headless = true; });
    parser.AddValue("--frames", "N", "run N frames, then exit (default " + std::to_string(AppOptions::DefaultHeadlessFrames) + ")",
                    [&options](const std::string& value) {
                        std::string error = ParseFrameCount(value, options.frames);
                        options.framesGiven = error.empty();
                        return error;
                    });
    parser.AddNote("No window backend exists yet: without --headless the game runs headless as well.\n"
                   "It starts the empty first scene, runs " +
                   std::to_string(AppOptions::DefaultHeadlessFrames) +
                   " frames (--frames N for more) of 1/60 s each, and exits 0.");
    return parser;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    OptionParser parser = MakeParser(line.options);
    OptionParser::Result result = parser.Parse(args);
    if (!result.ok) {
        line.ok = false;
        line.error = result.error;
    } else if (!result.arguments.empty()) {
        line.ok = false;
        line.error = "unexpected argument '" + result.arguments.front() + "'";
    }
    return line;
}

std::string UsageText() {
    AppOptions unused;
    return MakeParser(unused).Usage();
}

} // namespace Pennfold::App
