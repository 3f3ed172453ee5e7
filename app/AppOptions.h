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
    // --window WxH: the window's size in pixels (0 x 0: the reference size fitted to the display).
    int windowWidth = 0;
    int windowHeight = 0;
    // --screenshot FILE: a PNG of the last frame, written at exit.
    std::string screenshot;
};

// Outcome of reading the command line: the options, or an error text for exit code 2.
struct CommandLine {
    AppOptions options;
    bool ok = true;
    std::string error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

// `pennfold simulate SCENARIO.json`: plays a board scenario without screens and prints JSON lines.
struct SimulateCommand {
    // The first argument is "simulate"; the rest of the line is read here and not as options.
    bool isSimulate = false;
    bool ok = true;
    std::string error;
    std::string scenarioPath;
};

SimulateCommand ParseSimulateCommand(const std::vector<std::string>& args);

} // namespace Pennfold::App
