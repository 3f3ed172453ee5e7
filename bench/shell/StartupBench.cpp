// Start-up to the home screen, headless at 60 frames a second: the frames from the first scene's
// load to the frame that shows home, and how many of them lie beyond the 0.25 s pause before home
// (15 frames). The time is that of the whole start-up.
#include <chrono>
#include <cmath>

#include <benchmark/benchmark.h>

#include "bench/shell/GameSession.h"

namespace {

using BenchSession::GameSession;

constexpr double PauseBeforeHomeSeconds = 0.25;

void BM_Startup_ToHome(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            GameSession session({});
            state.ResumeTiming();
            frames = session.StartToHome();
            state.PauseTiming();
        }
        state.ResumeTiming();
        if (frames < 0) {
            state.SkipWithError("home never came");
            return;
        }
    }
    const int pauseFrames = static_cast<int>(std::lround(PauseBeforeHomeSeconds / BenchSession::FrameSeconds));
    state.counters["frames"] = frames;
    state.counters["framesBeyondPause"] = frames - pauseFrames;
}
BENCHMARK(BM_Startup_ToHome)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
