/*
 * Takes the saved user record through its first save, reading back, damaged files, failed writes
 * and publication as the static instance. FillEverySection makes a record that differs from the
 * defaults, TextOf turns a record into text so that two can be compared in one step, and
 * DefaultRecordJson is the text a default record must give. The files sit in the fixture's
 * temporary folder, so a test can list that folder to see what was kept aside or left behind. A
 * LogCapture has to exist before the call whose lines it should catch.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/storage/UserData.h"
#include "platform/core/Log.h"
#include "platform/io/Culture.h"
#include "platform/io/JsonRecord.h"
#include "tests/foundation/storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Pennfold::UserData;
using Platform::Files;
using Platform::LogCapture;

// Compared as exact text, so the order of the keys, their spelling and the lack of spaces all
// count. Adding, renaming or moving a saved field means changing this too. It serves both for the
// first save and for the record left after an unreadable file.
constexpr const char* DefaultRecordJson =
    R"({"_dateTimeFirstOpenApp":"","_isRemovedAds":false,)"
    R"("_audioSettingsData":{"_isMute":false,"_isMusic":true,"_isSfx":true},)"
    R"("_vibrationsSettingsData":{"_isVibrationsActive":true},)"
    R"("_levelUserData":{"_levelSaveDatas":[]},)"
    R"("_curHelpUserData":{"_helpDatas":[]},)"
    R"("_currencyUserData":{"_currencyDatas":[]},)"
    R"("_chestUserData":{"_chestSaveDatas":[]},)"
    R"("_shopUserData":{"_shopDatas":[]},)"
    R"("_tutorialUserData":{"_isTutorialed_UIGameWin":false,"_isTutorialed_Help_UFO":false,)"
    R"("_isTutorialed_Help_Freeze":false,"_isTutorialed_Help_Undo":false,"_isTutorialed_Animal_Reversed":false,)"
    R"("_isTutorialed_Animal_Pig_Food":false,"_isTutorialed_Animal_Cow_Food":false,)"
    R"("_isTutorialed_Animal_Horse_Food":false,"_isTutorialed_New_Obstacles_Pig_Food":false,)"
    R"("_isTutorialed_New_Obstacles_Cow_Food":false,"_isTutorialed_New_Obstacles_Horse_Food":false,)"
    R"("_isTutorialed_Lock":false}})";

// A record with something other than the default in every section.
void FillEverySection(UserData& record) {
    using namespace Pennfold;
    record.SetDateTimeFirstOpenApp(Platform::DateTime{2024, 3, 5, 8, 0, 0, 0});
    record.SetIsRemovedAds(true);
    record.audioSettingsData().SetIsMusic(false);
    record.vibrationsSettingsData().SetIsVibrationsActive(false);
    // Assigning a list replaces what the record held, so the result does not depend on its earlier
    // content. Only level 0 is marked completed, which keeps the two entries distinct.
    record.levelUserData().levelSaveDatas() = {ModuleLevel::LevelSaveData(0), ModuleLevel::LevelSaveData(1)};
    record.levelUserData().levelSaveDatas()[0].SetIsCompleted(true);
    record.curHelpUserData().helpDatas() = {ModuleHelp::HelpData(ModuleHelp::HelpType::freezeTime, 3),
                                            ModuleHelp::HelpData(ModuleHelp::HelpType::removeItem, 0)};
    record.currencyUserData().currencyDatas() = {ModuleCurrency::CurrencyData(ModuleCurrency::CurrencyType::coin, 250)};
    // The two states are saved as numbers, received as 1 and notReceived as 0, which gives the
    // [1,0] checked below.
    record.chestUserData().chestSaveDatas() = {ModuleChest::ChestRewardState::received,
                                               ModuleChest::ChestRewardState::notReceived};
    record.shopUserData().shopDatas() = {ModuleShop::ShopData("com.pennfold.game.noads")};
    record.shopUserData().shopDatas()[0].SetIsPurchased(true);
    record.shopUserData().shopDatas()[0].SetPurchasedCount(1);
    record.tutorialUserData().SetIsTutorialed_Lock(true);
}

// Comparing two records through this covers whatever is written to the file; a member that is not
// serialised would go unnoticed.
std::string TextOf(const UserData& record) { return Platform::JsonRecord::ToText(record); }

class UserDataTest : public StorageTesting::DataFolderFixture {
protected:
    // The file name has no extension, and the copies kept aside begin with the same name, so tests
    // that list the folder match on the longer prefix.
    fs::path SavePath() const { return _data.Path() / "Data_UserData"; }
};

TEST_F(UserDataTest, FirstSaveWritesTheTenSectionsInDeclarationOrderWithTheirDefaults) {
    UserData record;
    EXPECT_TRUE(record.SelfLoad().ok); // no file yet: defaults, silently
    EXPECT_EQ(record.GetSavedPath(), SavePath());
    // ASSERT, because the checks below read the file that this save writes.
    ASSERT_TRUE(record.SelfSave().ok);

    EXPECT_EQ(ReadFile(SavePath()), DefaultRecordJson);
    auto parsed = Platform::JsonText::Parse(ReadFile(SavePath()));
    ASSERT_TRUE(parsed.ok);
    // Counts the top-level keys: the date, the ads flag and eight nested sections. The fields
    // inside a section do not add to it.
    EXPECT_EQ(parsed.value.size(), 10u);
}

TEST_F(UserDataTest, SavedSectionsReadBackWithTypesAsNumbersAndHelpTypesAsNames) {
    UserData saved;
    FillEverySection(saved);
    ASSERT_TRUE(saved.SelfSave().ok);
    std::string text = ReadFile(SavePath());
    EXPECT_NE(text.find(R"("_dateTimeFirstOpenApp":"2024/03/05 08:00:00")"), std::string::npos) << text;
    // The help type is written by name while the currency type is a number. Changing either form
    // would change what existing save files mean.
    EXPECT_NE(text.find(R"({"_helpType":"freezeTime","_helpCount":3})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"_currencyType":0,"_amount":250})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("_chestSaveDatas":[1,0])"), std::string::npos) << text;

    UserData loaded;
    ASSERT_TRUE(loaded.SelfLoad().ok);
    // The text checks above look at a few fields; this one compares everything that was written.
    EXPECT_EQ(TextOf(loaded), TextOf(saved));
}

TEST_F(UserDataTest, ASectionMissingFromTheFileLoadsAtItsDefaultsAndListsAreReplacedWhole) {
    UserData saved;
    FillEverySection(saved);
    auto json = Platform::JsonRecord::ToJson(saved);
    // Drops one section from an otherwise full file, so the shop can only come from the defaults
    // while the others must come from the file.
    json.erase("_shopUserData");
    WriteFile(SavePath(), Platform::JsonText::Write(json));

    UserData loaded;
    // A list in memory is replaced by the file's, never merged with it.
    loaded.levelUserData().levelSaveDatas() = {Pennfold::ModuleLevel::LevelSaveData(5),
                                               Pennfold::ModuleLevel::LevelSaveData(6),
                                               Pennfold::ModuleLevel::LevelSaveData(7)};
    ASSERT_TRUE(loaded.SelfLoad().ok);

    EXPECT_TRUE(loaded.shopUserData().shopDatas().empty());
    // The record held three levels, 5, 6 and 7, and the file holds 0 and 1. Merging would leave
    // more than two entries, and the next check sees that the second is the file's level 1.
    ASSERT_EQ(loaded.levelUserData().levelSaveDatas().size(), 2u);
    EXPECT_EQ(loaded.levelUserData().levelSaveDatas()[1].levelIndex(), 1);
    EXPECT_EQ(loaded.levelUserData(), saved.levelUserData());
    EXPECT_EQ(loaded.curHelpUserData(), saved.curHelpUserData());
    EXPECT_EQ(loaded.currencyUserData(), saved.currencyUserData());
    EXPECT_EQ(loaded.chestUserData(), saved.chestUserData());
    EXPECT_EQ(loaded.tutorialUserData(), saved.tutorialUserData());
    // The default is false, so true here proves that the value came from the file.
    EXPECT_TRUE(loaded.isRemovedAds());
    EXPECT_FALSE(loaded.vibrationsSettingsData().isVibrationsActive());
}

TEST_F(UserDataTest, AnUnreadableFileIsLoggedKeptAsideAndTheDefaultsLoad) {
    UserData full;
    FillEverySection(full);
    std::string good = TextOf(full);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not JSON", "Data_UserData"},
        {"not an object", "[1,2,3]"},
    };
    for (const auto& [label, content] : cases) {
        SCOPED_TRACE(label);
        // The cases share one folder. Without this clearing, the copy kept aside by the previous
        // case would be counted again below.
        for (const auto& entry : fs::directory_iterator(_data.Path())) {
            fs::remove(entry.path());
        }
        WriteFile(SavePath(), content);

        LogCapture log;
        UserData record;
        auto loaded = record.SelfLoad();
        // The load reports failure although the record is usable and holds the defaults.
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(TextOf(record), DefaultRecordJson);
        EXPECT_TRUE(log.Contains("load :: UserData"));
        EXPECT_TRUE(log.Contains("[UserData] SelfLoad: \"" + SavePath().string() + "\" is unreadable"));

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(_data.Path())) {
            // rfind with position 0 tests only the start of the name, so this is a "starts with"
            // check. What follows the prefix is left open.
            if (entry.path().filename().string().rfind("Data_UserData.unreadable-", 0) == 0) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        // The copy must hold the original content unchanged, so that nothing the player had is
        // lost when the next save writes a new file.
        EXPECT_EQ(ReadFile(aside.front()), content);

        // Start-up goes on: the next save writes a whole, readable file.
        ASSERT_TRUE(record.SelfSave().ok);
        UserData again;
        EXPECT_TRUE(again.SelfLoad().ok);
    }
}

TEST_F(UserDataTest, AValueOfTheWrongKindKeepsItsDefaultWhileTheRestLoadsAndTheFileIsKeptAside) {
    UserData saved;
    FillEverySection(saved);
    auto json = Platform::JsonRecord::ToJson(saved);
    // Text where a boolean belongs. The saved record had true here, so the false seen after
    // loading is the default and not the file's earlier value.
    json["_isRemovedAds"] = "yes";
    WriteFile(SavePath(), Platform::JsonText::Write(json));

    LogCapture log;
    UserData loaded;
    // One bad value is enough to make the whole load report failure, even though the other
    // sections are taken over.
    EXPECT_FALSE(loaded.SelfLoad().ok);
    EXPECT_FALSE(loaded.isRemovedAds());
    EXPECT_EQ(loaded.currencyUserData(), saved.currencyUserData());
    EXPECT_TRUE(log.Contains("_isRemovedAds"));
    int asideCount = 0;
    for (const auto& entry : fs::directory_iterator(_data.Path())) {
        // Adds one for each file whose name starts with the prefix; exactly one copy is expected.
        asideCount += entry.path().filename().string().rfind("Data_UserData.unreadable-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(asideCount, 1);
}

TEST_F(UserDataTest, AFailedWriteIsLoggedKeepsTheRecordInMemoryAndLeavesTheOldFileWhole) {
    for (auto fault : {Files::WriteFault::CreateTemporary, Files::WriteFault::Write, Files::WriteFault::Flush,
                       Files::WriteFault::Rename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        UserData record;
        // Writes a good file before any fault is set. On later rounds it also puts the ads flag
        // back to false, so every fault starts from the same content.
        ASSERT_TRUE(record.SelfSave().ok);
        std::string before = ReadFile(SavePath());

        // Makes memory differ from the file: true in the record, false on disk. The checks below
        // use this to tell which of the two survived.
        record.SetIsRemovedAds(true);
        Files::InjectWriteFaultForTests(fault);
        LogCapture log;
        EXPECT_FALSE(record.SelfSave().ok);
        // The fault is lifted at once, since the next round's first save has to succeed.
        Files::InjectWriteFaultForTests(Files::WriteFault::None);

        EXPECT_TRUE(log.Contains("[UserData] SelfSave: could not write"));
        EXPECT_TRUE(record.isRemovedAds());
        // The old file must stay the same whichever step failed, including the rename that comes
        // last in the list.
        EXPECT_EQ(ReadFile(SavePath()), before);
        UserData reloaded;
        EXPECT_TRUE(reloaded.SelfLoad().ok);
        EXPECT_FALSE(reloaded.isRemovedAds());
        for (const auto& entry : fs::directory_iterator(_data.Path())) {
            // Only the save file may remain, so a temporary file has to be removed when a write
            // fails.
            EXPECT_EQ(entry.path().filename(), "Data_UserData") << "left behind: " << entry.path();
        }
    }
}

TEST_F(UserDataTest, TheFirstOpenDateUsesLiteralSeparatorsWhateverTheDeviceCulture) {
    for (const char* culture : {"de-DE", "el-GR", "vi-VN", "en-US"}) {
        SCOPED_TRACE(culture);
        // Set before the date is formatted. German dates, for example, are normally written with
        // dots, and the saved text must still use slashes.
        Platform::Culture::SetCurrent(culture);
        UserData record;
        LogCapture log;
        record.SetDateTimeFirstOpenApp(Platform::DateTime{2024, 3, 5, 18, 7, 9, 0});
        EXPECT_EQ(record.dateTimeFirstOpenApp(), "2024/03/05 18:07:09");
        EXPECT_TRUE(log.Contains("[UserData]SetDateTimeFirstOpenApp:2024/03/05 18:07:09"));
        auto back = record.dateTimeFirstOpenAppValue();
        ASSERT_TRUE(back.has_value());
        // The text has to parse back under the same culture to the same moment, so writing and
        // reading agree.
        EXPECT_EQ(*back, (Platform::DateTime{2024, 3, 5, 18, 7, 9, 0}));
    }
    // The culture is shared by the process and the fixture's TearDown does not reset it, so it is
    // cleared here.
    Platform::Culture::SetCurrent("");
    EXPECT_FALSE(UserData::ParseFirstOpenDate("").has_value());
    // A date with the day first and dots gives no value instead of being guessed at.
    EXPECT_FALSE(UserData::ParseFirstOpenDate("05.03.2024 18:07:09").has_value());
}

TEST_F(UserDataTest, SetToStaticPublishesTheRecordAndAnnounceRaisesTheChange) {
    {
        UserData record;
        // Expects that no earlier test in this process has left a record published.
        EXPECT_EQ(UserData::Static(), nullptr);
        record.SetToStatic();
        // The static instance is this very object, not a copy, so its lifetime is the record's
        // own.
        EXPECT_EQ(UserData::Static(), &record);
        EXPECT_EQ(record.data, &record);

        int raised = 0;
        record.OnDataChange.Add([&](UserData& changed) {
            // Listeners receive the announced record itself, so they see its current values.
            EXPECT_EQ(&changed, &record);
            ++raised;
        });
        record.AnnounceAndSave();
        EXPECT_EQ(raised, 1);
        // Announcing also saves: no file was written before this call in the test.
        EXPECT_TRUE(fs::exists(SavePath()));
    }
    // The record went out of scope with the inner block, and its end must withdraw the static
    // pointer, or later readers would follow it to a destroyed object.
    EXPECT_EQ(UserData::Static(), nullptr);
}

} // namespace
