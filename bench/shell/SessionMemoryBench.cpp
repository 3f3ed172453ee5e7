// Peak memory of a headless session that plays ten shipped levels: start-up, home, Play, then for
// each map one tap on an animal that walks, the win (as the debug tool forces it), the win screen's
// Continue, on to the next map and level. A program of its own, so that its peak is the session's.
#include <string>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "bench/shell/GameSession.h"
#include "foundation/storage/UserData.h"
#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/app/PennfoldGame.h"
#include "shell/screens/UIGameWin.h"

namespace {

using BenchSession::GameSession;
using Pennfold::Gameplay::GameController_State;

constexpr int Levels = 10;

GameController_State State() { return PennfoldGame::Assets()->gameControllerRuntimeData->curGameControllerState(); }

bool Shown(int index) { return GUIManager::instance() != nullptr && GUIManager::instance()->IsShowed(index); }

// A finger on the win screen's Continue button.
bool TapContinue() {
    UIGameWin* screen = GUIManager::instance()->GetGUI<UIGameWin>(GUIName::UIGameWinHandler);
    Platform::GameObject* button = screen != nullptr ? screen->GetGameObject().Find("Panel/BtnContinue") : nullptr;
    auto* rect = button != nullptr ? button->GetComponent<Platform::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return false;
    }
    Platform::Canvas::UpdateCanvases();
    auto corners = rect->GetWorldCorners();
    const Platform::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    Platform::Input::PushPointer(Platform::PointerPhase::Down, at);
    GameSession::Step();
    Platform::Input::PushPointer(Platform::PointerPhase::Up, at);
    GameSession::Step();
    return true;
}

// Plays the map in play: a tap, the win, Continue. False when the flow stalls.
bool PlayMap() {
    if (!GameSession::StepUntil([] { return State() == GameController_State::playing; })) {
        return false;
    }
    GameSession::Settle();
    auto* controller = GameSession::Controller();
    for (const auto& entry : controller->mapGenerator()->mapItem_Animals()) {
        if (auto* animal = entry.Get()) {
            const Platform::Vector2 point = GameSession::ScreenPointOf(*animal);
            Platform::Input::PushPointer(Platform::PointerPhase::Down, point);
            Platform::Input::PushPointer(Platform::PointerPhase::Up, point);
            GameSession::Step();
            break;
        }
    }
    GameSession::Settle();
    controller->DoForceWin();
    return GameSession::StepUntil([] { return Shown(GUIName::UIGameWinHandler); }) && TapContinue();
}

double PeakResidentMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_Session_TenLevels(benchmark::State& state) {
    int maps = 0;
    int completed = 0;
    for (auto _ : state) {
        GameSession session({});
        if (!session.StartAndPlay()) {
            state.SkipWithError("the first level did not come into play");
            return;
        }
        for (maps = 0; maps < 2 * Levels; ++maps) {
            if (!PlayMap()) {
                state.SkipWithError(("the flow stalled on map " + std::to_string(maps + 1)).c_str());
                return;
            }
        }
        completed = 0;
        for (const auto& saved : PennfoldGame::Assets()->userData->levelUserData().levelSaveDatas()) {
            completed += saved.isCompleted() ? 1 : 0;
        }
    }
    state.counters["mapsPlayed"] = maps;
    state.counters["levelsCompleted"] = completed;
    state.counters["peakMB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_Session_TenLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
