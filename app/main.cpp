// Entry point of the game. No window backend exists yet, so every run is headless: the empty
// first scene, a budget of fixed-step frames, exit.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace {
constexpr const char* FirstSceneName = "Start";
constexpr const char* VersionText = "0.1.0";
} // namespace

int main(int argc, char** argv) {
    using namespace Pennfold::App;
    std::vector<std::string> args(argv + 1, argv + argc);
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
    Platform::SceneManager::Register(FirstSceneName, [] {});
    Platform::SceneManager::LoadScene(FirstSceneName);

    Platform::HeadlessBackend backend;
    long frames = line.options.frames;
    long ran = 0;
    while (ran < frames && backend.Step()) {
        ++ran;
    }
    backend.Shutdown();
    Platform::Log::Info("[App] headless run ended after " + std::to_string(ran) + " frames");
    return Platform::Application::ExitCode();
}
