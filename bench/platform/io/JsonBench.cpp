// Cost of reading JSON text: a save record's level list, one small object per entry, as it
// grows. Reading must stay linear in the number of entries.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/io/JsonText.h"

namespace {

std::string LevelList(int entries) {
    std::string text = R"({"_levelUserData":{"_levelSaveDatas":[)";
    for (int i = 0; i < entries; ++i) {
        text += (i == 0 ? "" : ",") + std::string(R"({"_levelIndex":)") + std::to_string(i) +
                R"(,"_isCompleted":true})";
    }
    return text + "]}}";
}

void BM_ParseLevelList(benchmark::State& state) {
    const std::string text = LevelList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto parsed = Platform::JsonText::Parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseLevelList)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
