// One frame of the whole game while a level plays, headless, on a large board of the benchmark's
// own (30 x 30 cells, 100 animals) and on the biggest shipped map: an idle frame, the frame in
// which a tap lands, and the tap itself from the pointer events to the walk started. A tap here
// presses and releases in the same frame, so that frame carries both ray casts and the walk's
// start. Each tapped walk is undone (untimed) before the next iteration, so every iteration taps
// the same board.
#include <chrono>
#include <climits>
#include <functional>

#include <benchmark/benchmark.h>

#include "bench/shell/GameSession.h"
#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/undo/LERecorder.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Input.h"

namespace {

using BenchSession::GameSession;
using BenchSession::Level;
using Clock = std::chrono::steady_clock;

// Enough frames for the board's entry animations and idle waits to be under way.
constexpr int WarmUpFrames = 120;
// A tap iteration also runs the walk and its undo untimed (some tens of frames): a fixed count
// keeps each benchmark to a second or two.
constexpr int TapIterations = 400;

Level LargeBoard() { return BenchSession::LargeBoardLevel(30, 100); }
Level ShippedLargest() { return BenchSession::ShippedLargestLevel(); }

bool Begin(benchmark::State& state, GameSession& session, const Level& level) {
    if (level.name.empty()) {
        state.SkipWithError("the level could not be made");
        return false;
    }
    if (!session.StartAndPlay()) {
        state.SkipWithError("the level did not come into play");
        return false;
    }
    for (int i = 0; i < WarmUpFrames; ++i) {
        GameSession::Step();
    }
    state.SetLabel(level.name);
    return true;
}

void PushTap(Platform::Vector2 point) {
    Platform::Input::PushPointer(Platform::PointerPhase::Down, point);
    Platform::Input::PushPointer(Platform::PointerPhase::Up, point);
}

void BM_Frame_LargeBoard_Idle(benchmark::State& state, Level (*makeLevel)()) {
    const Level level = makeLevel();
    GameSession session({level});
    if (!Begin(state, session, level)) {
        return;
    }
    for (auto _ : state) {
        GameSession::Step();
    }
}
BENCHMARK_CAPTURE(BM_Frame_LargeBoard_Idle, 30x30, LargeBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame_LargeBoard_Idle, shipped_largest, ShippedLargest)->Unit(benchmark::kMicrosecond);

// Times `measured` (which runs the frame with the tap in it) per iteration; the walk is checked
// and undone afterwards.
void RunTaps(benchmark::State& state, const std::function<double(Platform::Vector2)>& measured,
             Level (*makeLevel)()) {
    const Level level = makeLevel();
    GameSession session({level});
    if (!Begin(state, session, level)) {
        return;
    }
    Pennfold::Gameplay::MapItem_Animal* walker = GameSession::FindUndoableWalker();
    if (walker == nullptr) {
        state.SkipWithError("no animal on the board walks when tapped and back when undone");
        return;
    }
    const Platform::Vector2 point = GameSession::ScreenPointOf(*walker);
    for (auto _ : state) {
        const int steps = Pennfold::Gameplay::LERecorder::undoStack().Count();
        state.SetIterationTime(measured(point));
        if (Pennfold::Gameplay::LERecorder::undoStack().Count() == steps) {
            state.SkipWithError("the tap did not walk the animal");
            return;
        }
        GameSession::Settle();
        GameSession::UndoAndSettle();
    }
}

// The whole frame in which the press and release land.
double TapFrame(Platform::Vector2 point) {
    PushTap(point);
    const auto start = Clock::now();
    GameSession::Step();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Frame_LargeBoard_Tap(benchmark::State& state, Level (*makeLevel)()) { RunTaps(state, TapFrame, makeLevel); }
BENCHMARK_CAPTURE(BM_Frame_LargeBoard_Tap, 30x30, LargeBoard)
    ->UseManualTime()
    ->Iterations(TapIterations)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame_LargeBoard_Tap, shipped_largest, ShippedLargest)
    ->UseManualTime()
    ->Iterations(TapIterations)
    ->Unit(benchmark::kMicrosecond);

// The frame's input phase only: the interface's and the board's handling of the two pointer
// events, the rules of the tap and the walk's start.
double TapInput(Platform::Vector2 point) {
    Clock::time_point start;
    Clock::time_point end;
    const int first = Platform::FrameLoop::AddHandler(
        Platform::FramePhase::Input, [&start] { start = Clock::now(); }, INT_MIN);
    const int last = Platform::FrameLoop::AddHandler(
        Platform::FramePhase::Input, [&end] { end = Clock::now(); }, INT_MAX);
    PushTap(point);
    GameSession::Step();
    Platform::FrameLoop::RemoveHandler(first);
    Platform::FrameLoop::RemoveHandler(last);
    return std::chrono::duration<double>(end - start).count();
}

void BM_Tap_LargeBoard(benchmark::State& state, Level (*makeLevel)()) { RunTaps(state, TapInput, makeLevel); }
BENCHMARK_CAPTURE(BM_Tap_LargeBoard, 30x30, LargeBoard)
    ->UseManualTime()
    ->Iterations(TapIterations)
    ->Unit(benchmark::kMicrosecond);

} // namespace
