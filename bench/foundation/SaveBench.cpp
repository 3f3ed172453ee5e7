// What a save of the player record costs the frame that asks for it: the record serialised and
// handed to the background writer, as the game saves. "foreground" is the same save written on
// the frame (temporary file, flush to the disk, rename), as it was before the writer.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "foundation/storage/UserData.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/io/BackgroundFileWriter.h"
#include "platform/io/DataFolder.h"

namespace {

namespace fs = std::filesystem;

// A record as a player has it after the shipped levels: every section filled.
void FillAsAfterTwentyLevels(Pennfold::UserData& record) {
    using namespace Pennfold;
    record.SetDateTimeFirstOpenApp(std::string("2026/03/04 05:06:07"));
    for (int level = 0; level < 20; ++level) {
        record.levelUserData().levelSaveDatas().emplace_back(level);
        record.levelUserData().levelSaveDatas().back().SetIsCompleted(true);
    }
    record.curHelpUserData().helpDatas() = {ModuleHelp::HelpData(ModuleHelp::HelpType::undo, 3),
                                            ModuleHelp::HelpData(ModuleHelp::HelpType::freezeTime, 2),
                                            ModuleHelp::HelpData(ModuleHelp::HelpType::removeItem, 1),
                                            ModuleHelp::HelpData(ModuleHelp::HelpType::revive, 0)};
    record.currencyUserData().currencyDatas() = {
        ModuleCurrency::CurrencyData(ModuleCurrency::CurrencyType::coin, 1250)};
    record.chestUserData().chestSaveDatas().assign(10, ModuleChest::ChestRewardState::received);
    for (int product = 0; product < 12; ++product) {
        record.shopUserData().shopDatas().emplace_back("com.pennfold.game.pack" + std::to_string(product));
    }
}

void BM_Save_FrameCost(benchmark::State& state, bool inBackground) {
    std::string pattern = (fs::temp_directory_path() / "pennfold-bench-save-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Platform::Log::SetEnabled(false);
    Platform::DataFolder::SetOverride(pattern);
    Pennfold::UserData record;
    FillAsAfterTwentyLevels(record);
    record.SetSavesInBackground(inBackground);
    int coins = 0;
    for (auto _ : state) {
        // Each save follows a change, as the modules save.
        record.currencyUserData().currencyDatas().front().SetAmount(++coins);
        benchmark::DoNotOptimize(record.SelfSave());
    }
    Platform::BackgroundFileWriter::FlushShared();
    Platform::MainThreadQueue::RunPending();
    Platform::DataFolder::SetOverride({});
    Platform::Log::SetEnabled(true);
    std::error_code error;
    fs::remove_all(pattern, error);
}
BENCHMARK_CAPTURE(BM_Save_FrameCost, background, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save_FrameCost, foreground, false)->Unit(benchmark::kMicrosecond);

} // namespace
