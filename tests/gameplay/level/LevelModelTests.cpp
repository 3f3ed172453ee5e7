/*
 * Checks how a level model answers from its config row, its pair of map texts and its save
 * element, and how the stores behind those are built and written out. The model is driven through
 * a fake manager that counts each lookup, so the tests can tell a value that is kept from one that
 * is asked for again. Downloads are tasks that move on only when a test steps the frame loop, with
 * flags on the fake to hold them and pick their outcome. The last tests use the config database,
 * the shipped content and the save section directly, without a model.
 */
#include "gameplay/level/LevelModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/table/TinyReader.h"
#include "gameplay/level/LevelConfigDatabase.h"
#include "gameplay/level/LevelContentDatabase.h"
#include "gameplay/level/LevelUserData.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/core/World.h"
#include "platform/io/Culture.h"
#include "platform/io/JsonRecord.h"

namespace {

using namespace Pennfold::ModuleLevel;

// The two maps differ in width and in values, so a test can tell which of them a model decoded: a
// single cell of 7 against a grid two columns wide.
const char* const OneByOneMap = R"({"layers":[{"id":1,"data":[7],"width":1,"height":1}]})";
const char* const TwoByOneMap = R"({"layers":[{"id":1,"data":[1,2],"width":2,"height":1}]})";

// Stands in for the level manager: row, pair and save element i belong to the model of level i.
class FakeLevelManager : public ILevelManager {
public:
    std::vector<LevelRemoteConfig> rows;
    std::vector<std::shared_ptr<LevelDataPair>> pairs;
    std::vector<LevelSaveData> saveDatas;

    // Lookups are counted even when they find nothing, which lets a test tell a kept answer from a
    // repeated question.
    int rowLookups = 0;
    int pairLookups = 0;
    int saveLookups = 0;
    std::vector<bool> completions;

    int downloads = 0;
    // While false, a started download stays suspended. Setting it to true lets the download finish
    // at a later frame step, not at once.
    bool downloadReleased = true;
    bool downloadSucceeds = true;

    const LevelRemoteConfig* GetLevelModelConfig(const LevelModel& model) override {
        ++rowLookups;
        // A negative index turns into a huge unsigned number here, so it too falls outside the
        // rows and gives nullptr.
        auto index = static_cast<std::size_t>(model.levelIndex());
        return index < rows.size() ? &rows[index] : nullptr;
    }
    // Hands out the same pair object the list holds, so a text set later is seen by a model that
    // already has the pair.
    std::shared_ptr<const LevelDataPair> GetLevelDataPair(const LevelModel& model) override {
        ++pairLookups;
        auto index = static_cast<std::size_t>(model.levelIndex());
        return index < pairs.size() ? pairs[index] : nullptr;
    }
    const LevelSaveData* GetLevelSaveData(const LevelModel& model, bool isCreateNewIfNull) override {
        ++saveLookups;
        // Elements lie in the order they were added, so the search goes by stored level index and
        // not by position. The pointer returned is good only until `saveDatas` grows.
        for (const LevelSaveData& saveData : saveDatas) {
            if (saveData.levelIndex() == model.levelIndex()) {
                return &saveData;
            }
        }
        if (!isCreateNewIfNull) {
            return nullptr;
        }
        saveDatas.emplace_back(model.levelIndex());
        return &saveDatas.back();
    }
    void SetIsCompleted(const LevelModel& model, bool value) override {
        completions.push_back(value);
        // Called just to make sure the element exists. It returns a const pointer, so the loop
        // below finds the element again to change it. The call also adds one to `saveLookups`.
        GetLevelSaveData(model, true);
        for (LevelSaveData& saveData : saveDatas) {
            if (saveData.levelIndex() == model.levelIndex()) {
                saveData.SetIsCompleted(value);
            }
        }
    }
    Platform::Task<bool> DoDownloadLevelDataPair(LevelModel& model) override {
        ++downloads;
        // Suspends until a frame step finds the flag set. The fake must outlive the task, because
        // the condition reads it through `this`.
        co_await Platform::Tasks::WaitUntil([this] { return downloadReleased; });
        if (downloadSucceeds) {
            // Indexed without a check: a test that lets a download succeed must have added a pair
            // for that level. Both texts are written, including one that was already there; a
            // failed download leaves the pair as it was.
            auto& pair = pairs[static_cast<std::size_t>(model.levelIndex())];
            pair->SetLevelMapDataJson1(OneByOneMap);
            pair->SetLevelMapDataJson2(TwoByOneMap);
        }
        co_return downloadSucceeds;
    }

    // The pair goes to the next free level index, so a test that wants level index 2 has to add
    // two others first.
    std::shared_ptr<LevelDataPair> AddPair(std::string json1, std::string json2) {
        auto pair = std::make_shared<LevelDataPair>();
        pair->SetLevelMapDataJson1(std::move(json1));
        pair->SetLevelMapDataJson2(std::move(json2));
        pairs.push_back(pair);
        return pair;
    }
};

class LevelModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // World and frame time are shared by the whole process. They are reset before each test as
        // well as after, because tests outside this fixture don't clean them up.
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
    }
    void TearDown() override {
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
    }
    FakeLevelManager manager;
};

// Takes the text through the real table reader, so a cell is converted just as in a full sheet. If
// no row comes back the test is marked failed and a default row is returned, which keeps the
// caller from reading an empty list.
LevelRemoteConfig RowFromSheet(const std::string& header, const std::string& line) {
    Platform::LogCapture capture;
    auto rows = TinyReader::Load<LevelRemoteConfig>(header + "\n" + line);
    EXPECT_TRUE(rows.has_value());
    EXPECT_EQ(rows ? rows->size() : 0u, 1u);
    return rows && !rows->empty() ? rows->front() : LevelRemoteConfig{};
}

// A whole sheet: every column bound by name, floats in the en-GB format whatever the device's.
TEST_F(LevelModelTest, SheetRowsBindEveryColumn) {
    const std::string sheet =
        "ID\tlinkJson1\tlinkJson2\ttimeInSeconds\treviveBonusTime\thelpBonusTime\thelpFreezeTime\t"
        "camX1\tcamZ1\tcamSize1\tcamX2\tcamZ2\tcamSize2\tbgX1\tbgZ1\tbgScale1\tbgEulerY1\tbgX2\tbgZ2\t"
        "bgScale2\tbgEulerY2\r\n"
        "1\thttps://maps/1a.json\thttps://maps/1b.json\t120\t30\t20\t10\t1.5\t-2.25\t60\t0.5\t1,000.5\t70\t"
        "3\t4\t0.75\t45\t-5\t6\t1.25\t-0.5\r\n"
        "2\t\t\t90\t\tx\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n";
    // German writes decimals with a comma and groups with a dot, the reverse of the sheet. Reading
    // 1.5 as 1.5 and 1,000.5 as 1000.5 shows that the device's culture plays no part.
    Platform::Culture::SetCurrent("de-DE");
    Platform::LogCapture capture;
    auto rows = TinyReader::Load<LevelRemoteConfig>(sheet);
    // Put back before the first ASSERT, which would leave the test early and keep the German
    // culture for the tests that follow.
    Platform::Culture::SetCurrent("");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    LevelRemoteConfig first;
    first.ID = 1;
    first.linkJson1 = "https://maps/1a.json";
    first.linkJson2 = "https://maps/1b.json";
    first.timeInSeconds = 120;
    first.reviveBonusTime = 30;
    first.helpBonusTime = 20;
    first.helpFreezeTime = 10;
    first.camX1 = 1.5f;
    first.camZ1 = -2.25f;
    first.camSize1 = 60;
    first.camX2 = 0.5f;
    first.camZ2 = 1000.5f;
    first.camSize2 = 70;
    first.bgX1 = 3;
    first.bgZ1 = 4;
    first.bgScale1 = 0.75f;
    first.bgEulerY1 = 45;
    first.bgX2 = -5;
    first.bgZ2 = 6;
    first.bgScale2 = 1.25f;
    first.bgEulerY2 = -0.5f;
    EXPECT_EQ((*rows)[0], first);

    // Empty and unreadable cells leave zeros (texts empty); the unreadable one is warned.
    LevelRemoteConfig second;
    second.ID = 2;
    second.timeInSeconds = 90;
    EXPECT_EQ((*rows)[1], second);
    EXPECT_TRUE(capture.Contains("Parse int fail: val x"));
}

TEST_F(LevelModelTest, PlacementDefaultsApplyWhenRead) {
    struct Case {
        const char* cell;
        float camSize;
        float bgScale;
        float bgEulerY;
    };
    // Two rules are at work. Camera size and background scale fall back to 83 and 0.5 unless the
    // value is above 0, so -5 is replaced while 0.001 stays. The angle falls back to 90 only when
    // it is exactly 0, so -5 and -0.5 are kept. Empty and unreadable cells read as 0 and so take
    // each default.
    const std::vector<Case> cases = {
        {"0", 83, 0.5f, 90},    {"", 83, 0.5f, 90},      {"-5", 83, 0.5f, -5},
        {"60", 60, 60, 60},     {"-0.5", 83, 0.5f, -0.5f}, {"0.001", 0.001f, 0.001f, 0.001f},
        {"abc", 83, 0.5f, 90},
    };
    const std::string header = "camSize1\tcamSize2\tbgScale1\tbgScale2\tbgEulerY1\tbgEulerY2";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("cell \"") + c.cell + "\"");
        std::string cell = c.cell;
        manager.rows = {RowFromSheet(header, cell + "\t" + cell + "\t" + cell + "\t" + cell + "\t" + cell + "\t" +
                                                 cell + "\t")};
        // Needs to be a new model for each case, since a model keeps the first row it fetched.
        LevelModel model(&manager, 0);
        EXPECT_FLOAT_EQ(model.camSize1(), c.camSize);
        EXPECT_FLOAT_EQ(model.camSize2(), c.camSize);
        EXPECT_FLOAT_EQ(model.bgScale1(), c.bgScale);
        EXPECT_FLOAT_EQ(model.bgScale2(), c.bgScale);
        EXPECT_FLOAT_EQ(model.bgEulerY1(), c.bgEulerY);
        EXPECT_FLOAT_EQ(model.bgEulerY2(), c.bgEulerY);
    }
}

TEST_F(LevelModelTest, PlainValuesComeFromTheRowAsTheyAre) {
    LevelRemoteConfig row;
    row.timeInSeconds = 150;
    row.reviveBonusTime = 25;
    row.helpBonusTime = 15;
    row.helpFreezeTime = 5;
    row.camX1 = -1;
    row.camZ1 = 0;
    row.camX2 = 2;
    row.camZ2 = -3;
    row.bgX1 = 4;
    row.bgZ1 = -5;
    row.bgX2 = 0;
    row.bgZ2 = 6;
    // The default row in front would give zeros if the model read index 0 in place of its own.
    manager.rows = {LevelRemoteConfig{}, row};
    LevelModel model(&manager, 1);
    EXPECT_EQ(model.levelIndex(), 1);
    EXPECT_EQ(model.levelNumber(), 2);
    EXPECT_EQ(model.levelTime(), 150);
    EXPECT_EQ(model.reviveBonusTime(), 25);
    EXPECT_EQ(model.helpBonusTime(), 15);
    EXPECT_EQ(model.helpFreezeTime(), 5);
    // Zeros in positions are real values and come through unchanged, unlike zeros in size, scale
    // or angle.
    EXPECT_EQ((std::vector<float>{model.camX1(), model.camZ1(), model.camX2(), model.camZ2()}),
              (std::vector<float>{-1, 0, 2, -3}));
    EXPECT_EQ((std::vector<float>{model.bgX1(), model.bgZ1(), model.bgX2(), model.bgZ2()}),
              (std::vector<float>{4, -5, 0, 6}));
}

TEST_F(LevelModelTest, RowIsFetchedOnceAndKept) {
    manager.rows = {LevelRemoteConfig{}};
    manager.rows[0].timeInSeconds = 100;
    LevelModel model(&manager, 0);
    EXPECT_EQ(model.levelTime(), 100);
    // Changes the row after it was read. The model still says 100, and the camera size read
    // afterwards causes no second lookup either.
    manager.rows[0].timeInSeconds = 5;
    EXPECT_EQ(model.levelTime(), 100);
    EXPECT_FLOAT_EQ(model.camSize1(), 83);
    EXPECT_EQ(manager.rowLookups, 1);
}

TEST_F(LevelModelTest, MissingRowReadsAsZerosWithOneError) {
    Platform::LogCapture capture;
    LevelModel model(&manager, 4);
    EXPECT_EQ(model.levelTime(), 0);
    EXPECT_FLOAT_EQ(model.camSize2(), 83);
    EXPECT_FLOAT_EQ(model.bgEulerY1(), 90);
    // Three reads log a single error between them. The message uses the level number, which is the
    // index plus one: index 4 is Level 5.
    EXPECT_EQ(capture.Count("[LevelModel] Level 5 has no level config row"), 1);

    // Without a manager the model still answers, with zeros, no maps and not completed.
    LevelModel orphan(nullptr, 0);
    EXPECT_EQ(orphan.levelTime(), 0);
    EXPECT_FALSE(orphan.isHasMapData1());
    EXPECT_EQ(orphan.levelMapData1(), nullptr);
    EXPECT_FALSE(orphan.isCompleted());
}

TEST_F(LevelModelTest, MapsDecodeOnceAndAreShared) {
    manager.AddPair(OneByOneMap, TwoByOneMap);
    LevelModel model(&manager, 0);
    ASSERT_TRUE(model.isHasMapData1());
    ASSERT_TRUE(model.isHasMapData2());
    auto map1 = model.levelMapData1();
    auto map2 = model.levelMapData2();
    ASSERT_NE(map1, nullptr);
    ASSERT_NE(map2, nullptr);
    EXPECT_EQ((*map1->mapMatrixData())(0, 0, 0), 7);
    EXPECT_EQ(map2->mapMatrixData()->GetLength(0), 2);
    // Compares the pointers, so it is the same decoded object that comes back and not an equal
    // copy. One pair lookup serves both maps and all the reads.
    EXPECT_EQ(model.levelMapData1(), map1);
    EXPECT_EQ(model.levelMapData2(), map2);
    EXPECT_TRUE(model.levelMapData1Status().ok);
    EXPECT_EQ(manager.pairLookups, 1);
}

TEST_F(LevelModelTest, MapThatFailsValidationIsNoMapLoggedOnce) {
    // The model under test has index 2, hence "Level 3", and its second map makes that "Level
    // 3-2". The entries before it are there only to fill the lower indices.
    manager.rows = {LevelRemoteConfig{}, LevelRemoteConfig{}, LevelRemoteConfig{}};
    manager.AddPair("", "");
    manager.AddPair("", "");
    manager.AddPair(OneByOneMap, R"({"layers":[{"id":1,"data":"AQAAAA==","encoding":"base64","width":1,"height":1}]})");
    Platform::LogCapture capture;
    LevelModel model(&manager, 2);
    // Says only that the text is present. Whether it decodes shows in the map or its status, so
    // callers can't take true here for a usable map.
    EXPECT_TRUE(model.isHasMapData2());
    EXPECT_EQ(model.levelMapData2(), nullptr);
    EXPECT_EQ(model.levelMapData2(), nullptr);
    EXPECT_TRUE(LevelMapData::IsNoMap(model.levelMapData2()));
    Platform::Result status = model.levelMapData2Status();
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.message.rfind("Level 3-2: layer #1 (id 1): data is a base64 string", 0), 0u) << status.message;
    EXPECT_EQ(capture.Count("[LevelHelper] DoLoadData | FAILED | Level 3-2: "), 1);
    // The failure is remembered: three reads of the map and one of its status leave one log line.
    // Checked before map 1 is first read, so the line can only come from map 2.
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(model.levelMapData1(), nullptr);
}

// A read before the download must not fix the map as none for good.
TEST_F(LevelModelTest, MapReadBeforeItsTextArrivesIsDecodedOnceItDoes) {
    auto pair = manager.AddPair("", "");
    LevelModel model(&manager, 0);
    EXPECT_FALSE(model.isHasMapData1());
    EXPECT_EQ(model.levelMapData1(), nullptr);
    EXPECT_EQ(model.levelMapData1Status().message, "Level 1-1: the map text is not present yet");
    // Reaches the model through the shared pair, with no need to build a new model or look the
    // pair up again.
    pair->SetLevelMapDataJson1(OneByOneMap);
    EXPECT_TRUE(model.isHasMapData1());
    EXPECT_NE(model.levelMapData1(), nullptr);
    EXPECT_FALSE(model.isHasMapData2());
}

TEST_F(LevelModelTest, CompletionFollowsTheSaveElement) {
    LevelModel model(&manager, 3);
    EXPECT_FALSE(model.isCompleted()); // no element
    manager.saveDatas.emplace_back(3);
    EXPECT_FALSE(model.isCompleted()); // element, not completed
    manager.saveDatas.back().SetIsCompleted(true);
    EXPECT_TRUE(model.isCompleted());
    EXPECT_EQ(manager.saveLookups, 3); // asked on every use while none, and after

    LevelModel other(&manager, 5);
    other.SetIsCompleted();
    EXPECT_EQ(manager.completions, std::vector<bool>{true});
    EXPECT_TRUE(other.isCompleted());
    // Completing level index 5 added an element, which may have moved the older ones in memory.
    // The model still answers rightly because it asks the manager each time and keeps no pointer.
    EXPECT_TRUE(model.isCompleted());
}

TEST_F(LevelModelTest, DownloadProgressIsAbsentUntilSet) {
    LevelModel model(&manager, 0);
    // An absent value is not the same as a progress of 0.
    EXPECT_FALSE(model.downLoadProgress().has_value());
    model.SetDownLoadProgress(0.5f);
    EXPECT_EQ(model.downLoadProgress(), std::optional<float>(0.5f));
}

TEST_F(LevelModelTest, DownloadWithBothMapsPresentCallsBackAtOnce) {
    manager.AddPair(OneByOneMap, TwoByOneMap);
    LevelModel model(&manager, 0);
    int called = 0;
    auto task = model.DoDownloadLevelDataPair([&called] { ++called; });
    // No frame is stepped in between, so the task has to finish inside the call itself when
    // nothing is left to fetch.
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_EQ(called, 1);
    EXPECT_EQ(manager.downloads, 0);
}

TEST_F(LevelModelTest, DownloadWaitsForTheManagerWhateverItsOutcome) {
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "download succeeds" : "download fails");
        FakeLevelManager fake;
        // One missing text is enough to start a download, even though the first map is there.
        fake.AddPair(OneByOneMap, "");
        fake.downloadReleased = false;
        fake.downloadSucceeds = succeeds;
        LevelModel model(&fake, 0);
        int called = 0;
        auto task = model.DoDownloadLevelDataPair([&called] { ++called; });
        Platform::FrameLoop::Step(0.02);
        EXPECT_FALSE(task.IsCompleted());
        fake.downloadReleased = true;
        // The waiting condition is looked at again during a step, so releasing the download isn't
        // enough by itself to complete the task.
        Platform::FrameLoop::Step(0.02);
        // The task succeeds even when the manager reports failure, so its end says only that the
        // wait is over. What arrived has to be read from the model, and the callback is not run on
        // this path in either outcome.
        EXPECT_TRUE(task.IsSucceeded());
        EXPECT_EQ(called, 0);
        EXPECT_EQ(fake.downloads, 1);
        EXPECT_EQ(model.isHasMapData2(), succeeds);
        EXPECT_EQ(model.levelMapData2() != nullptr, succeeds);
    }
}

TEST(LevelConfigDatabase, PairsAreRebuiltOnePerRow) {
    std::vector<LevelRemoteConfig> rows(12);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].linkJson1 = "a" + std::to_string(i);
        rows[i].linkJson2 = "b" + std::to_string(i);
    }
    LevelConfigDatabase database;
    EXPECT_TRUE(database.allLevelRemoteConfigs().empty());
    EXPECT_TRUE(database.levelDataPairs().empty());
    database.InitAllLevelRemoteConfigs(rows);
    // The second call shows that pairs are replaced and not appended: twelve rows give 12 pairs,
    // not 24.
    database.InitAllLevelRemoteConfigs(rows);
    ASSERT_EQ(database.levelDataPairs().size(), 12u);
    EXPECT_EQ(database.allLevelRemoteConfigs(), rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LevelDataPair& pair = database.levelDataPairs()[i];
        EXPECT_EQ(pair.levelMapData1Link(), "a" + std::to_string(i));
        EXPECT_EQ(pair.levelMapData2Link(), "b" + std::to_string(i));
        // Building a pair copies just the links; the texts start out empty.
        EXPECT_TRUE(pair.levelMapDataJson1().empty());
        EXPECT_TRUE(pair.levelMapDataJson2().empty());
    }
    database.InitAllLevelRemoteConfigs({});
    EXPECT_TRUE(database.levelDataPairs().empty());
}

TEST(LevelContentDatabase, ShippedPairsReadFromJson) {
    LevelContentDatabase database;
    auto read = Platform::JsonRecord::Read(
        R"({"_allLevelDatas":[{"_levelMapData1Link":"","_levelMapDataJson1":"{}","_levelMapData2Link":"",
            "_levelMapDataJson2":"[]"}]})",
        database);
    ASSERT_TRUE(read.ok) << read.message;
    ASSERT_EQ(database.allLevelDatas().size(), 1u);
    EXPECT_EQ(database.allLevelDatas()[0].levelMapDataJson1(), "{}");
    // The text is kept as it is. Reading the record doesn't decode it as a map, or "[]" would have
    // been refused for not being an object.
    EXPECT_EQ(database.allLevelDatas()[0].levelMapDataJson2(), "[]");
}

TEST(LevelUserData, SavesOneElementPerCompletedLevel) {
    LevelUserData section;
    EXPECT_EQ(Platform::JsonRecord::ToText(section), R"({"_levelSaveDatas":[]})");
    section.levelSaveDatas().emplace_back(4);
    section.levelSaveDatas().back().SetIsCompleted(true);
    // Elements are written in the order they were added, 4 before 1, and one that is not completed
    // is written too, with false.
    section.levelSaveDatas().emplace_back(1);
    const std::string text = Platform::JsonRecord::ToText(section);
    EXPECT_EQ(text, R"({"_levelSaveDatas":[{"_levelIndex":4,"_isCompleted":true},{"_levelIndex":1,"_isCompleted":false}]})");
    LevelUserData back;
    ASSERT_TRUE(Platform::JsonRecord::Read(text, back).ok);
    EXPECT_EQ(back, section);
}

} // namespace
