// The save record written off the frame: what the frame keeps, what a failed write leaves, and
// what a process killed at any moment leaves on the disk.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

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

// A child process saves ever newer records through a background writer of its own, flat out,
// and is killed at a random moment; the file it leaves must load whole, as the first record or
// one it saved after it.
TEST_F(BackgroundSave, AProcessKilledAtAnyMomentLeavesARecordThatLoads) {
    UserData first;
    SetCoins(first, 0);
    first.audioSettingsData().SetIsMusic(false);
    ASSERT_TRUE(first.SelfSave().ok);

    std::mt19937 random(11);
    std::uniform_int_distribution<int> microseconds(0, 12000);
    int lastSeen = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            BackgroundFileWriter writer;
            UserData record;
            record.audioSettingsData().SetIsMusic(false);
            // Long enough that a kill often lands inside a write.
            record.shopUserData().shopDatas().assign(2000, Pennfold::ModuleShop::ShopData("com.pennfold.game.pack"));
            for (int amount = lastSeen + 1;; ++amount) {
                SetCoins(record, amount);
                writer.Write(SavePath(), Platform::JsonRecord::ToText(record));
                if (amount % 8 == 0) {
                    writer.Flush();
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        UserData loaded;
        ASSERT_TRUE(loaded.SelfLoad().ok) << "round " << round << ": " << ReadFile(SavePath()).substr(0, 200);
        EXPECT_FALSE(loaded.audioSettingsData().isMusic()) << "a field the first record set";
        EXPECT_GE(Coins(loaded), lastSeen);
        lastSeen = Coins(loaded);
    }
}

} // namespace
