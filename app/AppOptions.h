#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pennfold::App {

// What the command line asks of a run of the game.
struct AppOptions {
    bool help = false;
    bool headless = false;
    // --frames N: stop after N frames (without it: until the window closes, the game quits or,
    // headless, a stop signal arrives).
    long frames = 0;
    bool framesGiven = false;
    // --script FILE: a scripted session; the run ends with it.
    std::string script;
    // --data-dir DIR: the save record's folder instead of the user's.
    std::string dataDir;
    // --content-dir DIR: the shipped content's folder instead of the one found (see ContentCheck.h).
    std::string contentDir;
    // --seed N: the game's random numbers start from N.
    std::uint32_t seed = 0;
    bool seedGiven = false;
    // --window WxH: the window's size in pixels (0 x 0: the reference size fitted to the display).
    int windowWidth = 0;
    int windowHeight = 0;
    // --screenshot FILE: a PNG of the last frame, written at exit.
    std::string screenshot;
    // --safe-area T,B: the screen reports a safe area that keeps T pixels clear at the top and B at
    // the bottom, in pixels of the 1080 x 2340 reference screen (scaled to the window's height).
    float safeAreaTop = 0;
    float safeAreaBottom = 0;
    bool safeAreaGiven = false;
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
    // --content-dir DIR, before or after the scenario.
    std::string contentDir;
};

SimulateCommand ParseSimulateCommand(const std::vector<std::string>& args);

} // namespace Pennfold::App
