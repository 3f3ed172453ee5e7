// Entry point of the game: the first scene, then frames in a desktop window (until it is closed)
// or headless (a budget of fixed-step frames), and at exit an optional screenshot of the last frame.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "gameplay/simulator/BoardSimulator.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/desktop/DesktopBackend.h"
#include "platform/backend/desktop/Screenshot.h"
#include "platform/backend/desktop/SdlAudioMixer.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Files.h"
#include "platform/media/AudioSystem.h"

namespace {
constexpr const char* FirstSceneName = "Start";
constexpr const char* VersionText = "0.1.0";
// No display for the window: the run cannot start (as with a bad command line).
constexpr int NoDisplayExitCode = 2;

// The exit code after the optional screenshot: a requested screenshot that was not written fails
// the run (1) unless it failed already.
int WriteScreenshot(const Pennfold::App::AppOptions& options, int exitCode) {
    if (options.screenshot.empty()) {
        return exitCode;
    }
    Platform::Result written = Platform::Screenshot::Write(options.screenshot);
    if (!written) {
        std::fprintf(stderr, "pennfold: %s\n", written.message.c_str());
        return exitCode != 0 ? exitCode : 1;
    }
    Platform::Log::Info("[App] screenshot written to " + options.screenshot);
    return exitCode;
}

void StartFirstScene() {
    Platform::SceneManager::Register(FirstSceneName, [] {});
    Platform::SceneManager::LoadScene(FirstSceneName);
}

int RunHeadless(const Pennfold::App::AppOptions& options) {
    StartFirstScene();
    Platform::HeadlessBackend backend;
    long frames = options.frames;
    long ran = 0;
    while (ran < frames && backend.Step()) {
        ++ran;
    }
    int exitCode = WriteScreenshot(options, Platform::Application::ExitCode());
    backend.Shutdown();
    Platform::Log::Info("[App] headless run ended after " + std::to_string(ran) + " frames");
    return exitCode;
}

int RunWindowed(const Pennfold::App::AppOptions& options) {
    Platform::DesktopBackend backend;
    Platform::DesktopOpenResult opened = backend.Open(options.windowWidth, options.windowHeight);
    if (opened != Platform::DesktopOpenResult::Opened) {
        std::fprintf(stderr, "pennfold: %s\n", backend.Error().c_str());
        return opened == Platform::DesktopOpenResult::NoDisplay ? NoDisplayExitCode : 1;
    }
    // The first scene sees the window's screen size from its first frame.
    StartFirstScene();
    Platform::AudioSystem::SetMixer(Platform::SdlAudioMixer::OpenOrNull());
    long ran = 0;
    while ((!options.framesGiven || ran < options.frames) && backend.Step()) {
        ++ran;
    }
    int exitCode = WriteScreenshot(options, Platform::Application::ExitCode());
    backend.Shutdown();
    Platform::AudioSystem::SetMixer(nullptr);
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
        return 2;
    }
    if (line.options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }

    Platform::Application::SetVersion(VersionText);
    return line.options.headless ? RunHeadless(line.options) : RunWindowed(line.options);
}
