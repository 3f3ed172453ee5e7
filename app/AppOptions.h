#pragma once

#include <string>
#include <vector>

namespace Pennfold::App {

// What the command line asks of a run of the game.
struct AppOptions {
    static constexpr long DefaultHeadlessFrames = 60;

    bool help = false;
    bool headless = false;
    long frames = DefaultHeadlessFrames;
    bool framesGiven = false;
};

// Outcome of reading the command line: the options, or an error text for exit code 2.
struct CommandLine {
    AppOptions options;
    bool ok = true;
    std::string error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

} // namespace Pennfold::App
