// Cost of one frame of the engine core under load: many active objects with an update hook,
// and many coroutines waiting on delays.
#include <benchmark/benchmark.h>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"
#include "platform/core/Tasks.h"
#include "platform/core/World.h"

using namespace Platform;

namespace {

// Does next to nothing per update, so the timed frame is mostly the engine's own work of reaching
// each component.
class Spinner : public Component {
public:
    void Update() override { _angle += 1.5f; }
    float Angle() const { return _angle; }

private:
    float _angle = 0;
};

void BM_FrameWithActiveObjects(benchmark::State& state) {
    World::Instance().Reset();
    FrameLoop::ResetTime();
    const int count = static_cast<int>(state.range(0));
    {
        ActivationBatch batch;
        for (int i = 0; i < count; ++i) {
            GameObject::Create("item")->AddComponent<Spinner>();
        }
    }
    // Run outside the timed loop so that first-frame work does not count towards the steady frame
    // cost.
    FrameLoop::Step(1.0 / 60); // the Starts
    for (auto _ : state) {
        FrameLoop::Step(1.0 / 60);
    }
    // Counts one item per object per frame, so 1000 objects over 500 iterations report 500000
    // items and the rate reads as updates per second.
    state.SetItemsProcessed(state.iterations() * count);
    World::Instance().Reset();
}
BENCHMARK(BM_FrameWithActiveObjects)->Arg(1000);

Task<void> WaitLong(double seconds) { co_await Tasks::Delay(seconds); }

void BM_FrameWithPendingDelays(benchmark::State& state) {
    World::Instance().Reset();
    FrameLoop::ResetTime();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // At 1/60 s a frame, a delay of 1e9 s needs about 6e10 frames, so the waits stay pending
        // throughout and the loop times waiting, not completion.
        WaitLong(1e9).Forget();
    }
    for (auto _ : state) {
        FrameLoop::Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * count);
    World::Instance().Reset(); // frees the waiting frames
}
BENCHMARK(BM_FrameWithPendingDelays)->Arg(10000);

} // namespace
