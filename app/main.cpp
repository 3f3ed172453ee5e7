// Entry point of the game: the real game's first scene, then frames in a desktop window (until it
// is closed) or headless (until stopped), optionally playing a scripted session, and at exit an
// optional screenshot of the last frame.
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/ContentCheck.h"
#include "app/script/ScriptRunner.h"
#include "app/script/SessionScript.h"
#include "gameplay/simulator/BoardSimulator.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/desktop/ControllerHaptics.h"
#include "platform/backend/desktop/DesktopBackend.h"
#include "platform/backend/desktop/Screenshot.h"
#include "platform/backend/desktop/SdlAudioMixer.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/io/BackgroundFileWriter.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/media/AudioSystem.h"
#include "platform/sdk/DesktopKits.h"
#include "platform/sdk/haptics/Haptics.h"
#include "shell/app/PennfoldGame.h"

namespace {
constexpr const char* VersionText = "0.1.0";
// The run cannot start: a bad command line, script or data folder, or no display for the window.
constexpr int CannotStartExitCode = 2;

// Set by SIGINT and SIGTERM; the frame loop stops before its next frame.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

int Fail(int exitCode, const std::string& message) {
    std::fprintf(stderr, "pennfold: %s\n", message.c_str());
    return exitCode;
}

// The exit code after the optional screenshot: a requested screenshot that was not written fails
// the run (1) unless it failed already.
int WriteScreenshot(const Pennfold::App::AppOptions& options, int exitCode) {
    if (options.screenshot.empty()) {
        return exitCode;
    }
    Platform::Result written = Platform::Screenshot::Write(options.screenshot);
    if (!written) {
        return Fail(exitCode != 0 ? exitCode : 1, written.message);
    }
    Platform::Log::Info("[App] screenshot written to " + options.screenshot);
    return exitCode;
}

// Destroys every object at exit, so the routines they still run are ended and freed; then the
// saves still waiting for the background writer reach the disk.
void TearDownWorld() {
    Platform::World::Instance().Reset();
    Platform::BackgroundFileWriter::FlushShared();
}

// What every run sets up before its first frame, whichever backend it has.
struct RunSetup {
    std::optional<Pennfold::App::SessionScript> script;
};

// Checks the script, the content and the data folder and applies the seed; an error text when the
// run cannot start.
std::string Prepare(const Pennfold::App::AppOptions& options, RunSetup& setup) {
    if (!options.script.empty()) {
        Platform::ValueResult<Pennfold::App::SessionScript> script =
            Pennfold::App::SessionScript::Load(options.script);
        if (!script.ok) {
            return "script " + script.message;
        }
        setup.script = std::move(script.value);
    }
    // Without its content the game could only start empty, and say so in a screenful of errors.
    if (std::string fault = Pennfold::App::UseContentFolder(options.contentDir); !fault.empty()) {
        return fault;
    }
    if (!options.dataDir.empty()) {
        Platform::DataFolder::SetOverride(options.dataDir);
        Platform::ValueResult<std::filesystem::path> folder = Platform::DataFolder::Ensure();
        if (!folder.ok) {
            return "--data-dir " + options.dataDir + ": " + folder.message;
        }
    }
    if (options.seedGiven) {
        Platform::Random::InitState(options.seed);
    }
    if (options.safeAreaGiven) {
        // Kept by the screen for every size, so the window and headless runs report it alike.
        Platform::Screen::SetSafeAreaInsets(
            {options.safeAreaTop, options.safeAreaBottom, Platform::DesktopBackend::ReferenceHeight});
    }
    return {};
}

// Starts the game and runs frames with stepOnce until the run ends: the script's end when there is
// one, else a stop (the backend's, a stop signal or the frame limit). The exit code of the run.
int RunGame(const Pennfold::App::AppOptions& options, const RunSetup& setup, const std::function<bool()>& stepOnce,
            long& ran) {
    auto step = [&]() {
        if (stopSignal != 0 || (options.framesGiven && ran >= options.frames) || !stepOnce()) {
            return false;
        }
        ++ran;
        return true;
    };
    // The runner listens to the log before the first scene is made, so expect-log sees every line.
    std::optional<Pennfold::App::ScriptRunner> runner;
    if (setup.script) {
        Pennfold::App::ScriptRunnerHooks hooks;
        hooks.stepFrame = step;
        hooks.output = [](const std::string& line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        };
        runner.emplace(std::move(hooks));
    }
    if (!PennfoldGame::Start()) {
        return Fail(1, "the first scene could not be loaded");
    }
    if (!runner) {
        while (step()) {
        }
        if (stopSignal != 0) {
            Platform::Log::Info("[App] stopped by signal " + std::to_string(static_cast<int>(stopSignal)));
        }
        return Platform::Application::ExitCode();
    }
    Pennfold::App::ScriptOutcome outcome = runner->Run(*setup.script);
    if (!outcome.ok) {
        return Fail(outcome.ExitCode(), "script " + options.script + ":" + outcome.Describe());
    }
    Platform::Log::Info("[App] script " + options.script + ": every line held");
    return 0;
}

int RunHeadless(const Pennfold::App::AppOptions& options, const RunSetup& setup) {
    Platform::HeadlessBackend backend;
    // Frames, taps and screenshots then have the window's size, as the window run would.
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        Platform::Screen::SetSize(options.windowWidth, options.windowHeight);
    }
    long ran = 0;
    int exitCode = RunGame(options, setup, [&backend] { return backend.Step(); }, ran);
    exitCode = WriteScreenshot(options, exitCode);
    backend.Shutdown();
    TearDownWorld();
    Platform::Log::Info("[App] headless run ended after " + std::to_string(ran) + " frames");
    return exitCode;
}

int RunWindowed(const Pennfold::App::AppOptions& options, const RunSetup& setup) {
    Platform::DesktopBackend backend;
    Platform::DesktopOpenResult opened = backend.Open(options.windowWidth, options.windowHeight);
    if (opened != Platform::DesktopOpenResult::Opened) {
        return Fail(opened == Platform::DesktopOpenResult::NoDisplay ? CannotStartExitCode : 1, backend.Error());
    }
    Platform::AudioSystem::SetMixer(Platform::SdlAudioMixer::OpenOrNull());
    Platform::Haptics::SetCurrent(std::make_shared<Platform::ControllerHaptics>());
    // The first scene sees the window's screen size from its first frame.
    long ran = 0;
    int exitCode = RunGame(options, setup, [&backend] { return backend.Step(); }, ran);
    exitCode = WriteScreenshot(options, exitCode);
    backend.Shutdown();
    TearDownWorld();
    Platform::AudioSystem::SetMixer(nullptr);
    Platform::Haptics::SetCurrent(nullptr);
    Platform::Log::Info("[App] window run ended after " + std::to_string(ran) + " frames");
    return exitCode;
}

// `pennfold simulate SCENARIO.json`: JSON lines on stdout; a scenario that cannot be used gives
// one line on stderr and exit code 2. The engine log stays off so that stderr holds only that line.
int RunSimulate(const Pennfold::App::SimulateCommand& command) {
    auto fail = [](std::string message) {
        for (char& c : message) {
            if (c == '\n' || c == '\r') {
                c = ' ';
            }
        }
        std::fprintf(stderr, "pennfold: simulate: %s\n", message.c_str());
        return 2;
    };
    if (!command.ok) {
        return fail(command.error);
    }
    if (std::string fault = Pennfold::App::UseContentFolder(command.contentDir); !fault.empty()) {
        return fail(fault);
    }
    Platform::ValueResult<std::string> text = Platform::Files::ReadText(command.scenarioPath);
    if (!text.ok) {
        return fail(command.scenarioPath + ": " + text.message);
    }
    Platform::Log::SetEnabled(false);
    Platform::Result run = Pennfold::Gameplay::BoardSimulator::Run(text.value, [](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    });
    std::fflush(stdout);
    return run.ok ? 0 : fail(command.scenarioPath + ": " + run.message);
}

} // namespace

int main(int argc, char** argv) {
    using namespace Pennfold::App;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (SimulateCommand simulate = ParseSimulateCommand(args); simulate.isSimulate) {
        return RunSimulate(simulate);
    }
    CommandLine line = ParseCommandLine(args);
    if (!line.ok) {
        std::fprintf(stderr, "pennfold: %s\nTry 'pennfold --help'.\n", line.error.c_str());
        return CannotStartExitCode;
    }
    if (line.options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    RunSetup setup;
    if (std::string error = Prepare(line.options, setup); !error.empty()) {
        return Fail(CannotStartExitCode, error);
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    Platform::Application::SetVersion(VersionText);
    Platform::Log::Info("[App] content folder " + Platform::ContentFolder::Root().value.string());
    // The outside kits' desktop forms, for both backends: a scripted session's events land in the
    // data folder as a player's do. They go before exit, with their network requests.
    Platform::Sdk::DesktopKits::Install();
    const int exitCode = line.options.headless ? RunHeadless(line.options, setup) : RunWindowed(line.options, setup);
    Platform::Sdk::DesktopKits::Uninstall();
    return exitCode;
}
