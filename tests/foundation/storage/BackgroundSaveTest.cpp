// The save record written off the frame: what the frame keeps, what a failed write leaves, and
// what a process killed at any moment leaves on the disk.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "foundation/storage/FilesManager.h"
#include "foundation/storage/UserData.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/io/BackgroundFileWriter.h"
#include "platform/io/JsonRecord.h"
#include "tests/foundation/storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Pennfold::UserData;
using Platform::BackgroundFileWriter;
using Platform::Files;
using Platform::LogCapture;

int Coins(const UserData& record) {
    const auto& coins = record.currencyUserData().currencyDatas();
    return coins.empty() ? -1 : coins.front().amount();
}

void SetCoins(UserData& record, int amount) {
    record.currencyUserData().currencyDatas() = {
        Pennfold::ModuleCurrency::CurrencyData(Pennfold::ModuleCurrency::CurrencyType::coin, amount)};
}

class BackgroundSave : public StorageTesting::DataFolderFixture {
protected:
    void TearDown() override {
        BackgroundFileWriter::FlushShared();
        Platform::MainThreadQueue::RunPending();
        DataFolderFixture::TearDown();
    }
    fs::path SavePath() const { return _data.Path() / "Data_UserData"; }
};

TEST_F(BackgroundSave, TheLastOfManySavesIsWhatTheNextLoadReads) {
    UserData record;
    record.SetSavesInBackground(true);
    for (int amount = 1; amount <= 200; ++amount) {
        SetCoins(record, amount);
        ASSERT_TRUE(record.SelfSave().ok);
    }
    UserData loaded; // its load waits for the pending write
    ASSERT_TRUE(loaded.SelfLoad().ok);
    EXPECT_EQ(Coins(loaded), 200);
}

TEST_F(BackgroundSave, AFailedWriteIsLoggedLaterKeepsTheRecordInMemoryAndLeavesTheOldFileWhole) {
    UserData record;
    SetCoins(record, 10);
    ASSERT_TRUE(record.SelfSave().ok); // written at once: saves are in the foreground by default
    const std::string before = ReadFile(SavePath());

    record.SetSavesInBackground(true);
    SetCoins(record, 99);
    Files::InjectWriteFaultForTests(Files::WriteFault::Flush);
    LogCapture log;
    EXPECT_TRUE(record.SelfSave().ok); // handed over
    BackgroundFileWriter::FlushShared();
    Files::InjectWriteFaultForTests(Files::WriteFault::None);
    EXPECT_FALSE(log.Contains("[UserData] SelfSave: could not write")) << "reported on the main thread only";
    Platform::MainThreadQueue::RunPending();
    EXPECT_TRUE(log.Contains("[UserData] SelfSave: could not write \"" + SavePath().string() + "\""));

    EXPECT_EQ(ReadFile(SavePath()), before);
    EXPECT_EQ(Coins(record), 99);
    // The next save writes the record whole.
    ASSERT_TRUE(record.SelfSave().ok);
    UserData reloaded;
    ASSERT_TRUE(reloaded.SelfLoad().ok);
    EXPECT_EQ(Coins(reloaded), 99);
}

// A record with every one of its ten sections away from its defaults, so a section the file lost
// reads back as a difference. Its level list is long, so a save takes long enough that a kill
// often lands inside one.
void FillEverySection(UserData& record, int coins) {
    record.SetDateTimeFirstOpenApp("2026/01/02 03:04:05");
    record.SetIsRemovedAds(true);
    record.audioSettingsData().SetIsMusic(false);
    record.vibrationsSettingsData().SetIsVibrationsActive(false);
    for (int level = 0; level < 2000; ++level) {
        record.levelUserData().levelSaveDatas().emplace_back(level);
        record.levelUserData().levelSaveDatas().back().SetIsCompleted(true);
    }
    record.curHelpUserData().helpDatas() = {Pennfold::ModuleHelp::HelpData(Pennfold::ModuleHelp::HelpType::undo, 3)};
    SetCoins(record, coins);
    record.chestUserData().chestSaveDatas() = {Pennfold::ModuleChest::ChestRewardState::received};
    record.shopUserData().shopDatas() = {Pennfold::ModuleShop::ShopData("com.pennfold.game.pack")};
    record.tutorialUserData().SetIsTutorialed_Lock(true);
}

std::string FullRecordText(int coins) {
    UserData record;
    FillEverySection(record, coins);
    return Platform::JsonRecord::ToText(record);
}

int TemporaryFilesIn(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
    }
    return count;
}

// A few hundred kills take a few seconds; the sanitizers slow every round, so they get fewer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int KillRounds = 60;
#else
constexpr int KillRounds = 300;
#endif

// A child process saves ever newer records through the game's background writer, flat out, and
// is killed at a random moment. The file it leaves must load whole, with all ten sections, as
// the first record or one saved after it; the temporary file of a write it was killed in is
// removed by the next start's clean-up.
TEST_F(BackgroundSave, AProcessKilledAtAnyMomentLeavesARecordThatLoadsAndNoTemporaryFile) {
    UserData first;
    FillEverySection(first, 0);
    ASSERT_TRUE(first.SelfSave().ok);

    std::mt19937 random(11);
    std::uniform_int_distribution<int> microseconds(0, 8000);
    int lastSeen = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < KillRounds; ++round) {
        SCOPED_TRACE(round);
        // The child says when its first save is handed over, so the kill's moment is drawn over
        // its saving, not over its start (which the sanitizers make long).
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            BackgroundFileWriter writer;
            UserData record;
            FillEverySection(record, lastSeen);
            for (int amount = lastSeen + 1;; ++amount) {
                SetCoins(record, amount);
                writer.Write(SavePath(), Platform::JsonRecord::ToText(record));
                if (amount == lastSeen + 1) {
                    (void)!::write(ready[1], "r", 1);
                }
                if (amount % 8 == 0) {
                    writer.Flush();
                }
            }
        }
        ::close(ready[1]);
        char signal = 0;
        ASSERT_EQ(::read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        UserData loaded;
        ASSERT_TRUE(loaded.SelfLoad().ok) << ReadFile(SavePath()).substr(0, 200);
        ASSERT_GE(Coins(loaded), lastSeen);
        ASSERT_EQ(Platform::JsonRecord::ToText(loaded), FullRecordText(Coins(loaded)))
            << "a section was lost or changed";
        lastSeen = Coins(loaded);

        killedMidWrite += TemporaryFilesIn(_data.Path()) > 0 ? 1 : 0;
        Tovrik::FilesManager::FilesManager::RemoveLeftTemporaries();
        ASSERT_EQ(TemporaryFilesIn(_data.Path()), 0);
    }
    // Otherwise the rounds never tried what they are for.
    EXPECT_GT(killedMidWrite, 0);
    EXPECT_GT(lastSeen, 0);
    std::printf("%d kills, %d inside a write; the last record read was save %d\n", KillRounds, killedMidWrite,
                lastSeen);
}

} // namespace
