// A level map decoded (with the catalogue's content check) and built into a board of pooled items,
// as each map load does: the text to items placed, and the frame at whose end the build finishes.
// The pools are warm, as they are from a game's second map on.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/MapText.h"
#include "gameplay/generator/MapGenerator.h"
#include "gameplay/generator/MapItemConfigDatabase.h"
#include "gameplay/level/LevelHelper.h"
#include "gameplay/templates/MapItemTemplates.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using namespace Pennfold::Gameplay;

void BM_MapBuild_12x16(benchmark::State& state) {
    Platform::World::Instance().Reset();
    Platform::FrameLoop::ResetTime();
    Platform::Log::SetEnabled(false);
    MapItemTemplates::RegisterAll();
    auto loaded = MapItemConfigDatabase::Load();
    if (!loaded.ok) {
        state.SkipWithError(loaded.message.c_str());
        return;
    }
    Platform::GameObject* board = Platform::GameObject::Create("Board");
    Platform::GameObject* cache = Platform::GameObject::Create("ItemCache", board);
    cache->SetActive(false);
    auto* generator = Platform::GameObject::Create("MapGenerator", board)->AddComponent<MapGenerator>();
    generator->SetMapItemConfigDatabase(loaded.value);
    generator->SetNodes(cache, Platform::GameObject::Create("Ground", board), Platform::GameObject::Create("Items", board));
    Platform::Task<void> init = generator->DoInit();
    Platform::FrameLoop::Step(1.0 / 60);

    const std::string text = BenchMaps::FencedStretches(12, 16, 22, true).Json();
    auto build = [&] {
        auto map = Pennfold::ModuleLevel::LevelHelper::DoLoadData(text, "Level 12x16");
        Platform::Task<void> built = generator->DoGenMap(map.levelMapData);
        Platform::FrameLoop::Step(1.0 / 60);
        return map && built.IsSucceeded();
    };
    if (!build()) {
        state.SkipWithError("the map did not decode and build");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(build());
    }
    state.counters["animals"] = static_cast<double>(generator->mapItem_Animals().size());
    Pennfold::ModuleLevel::LevelHelper::SetMapContentCheck({});
    Platform::World::Instance().Reset();
    Platform::Log::SetEnabled(true);
}
BENCHMARK(BM_MapBuild_12x16)->Unit(benchmark::kMicrosecond);

} // namespace
