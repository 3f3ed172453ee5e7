/*
 * Runs a real level manager against small made-up sheets and one-cell maps, and checks what it
 * publishes into the shared runtime data. A test first sets up content, either shipped assets or
 * answers scripted on the fake transport, then starts the manager and pumps frames until it
 * reports success. After that it picks levels, marks them completed or downloads their maps, and
 * reads the results from the runtime data, the save file, the log and the transport's request
 * list. Order matters: content and answers have to be in place before the start, and a listener
 * hears just what is published after it was added. The last test attaches a text label to the same
 * runtime data and follows it from creation to destruction.
 */
#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/storage/ContentDownloadLimits.h"
#include "platform/core/Log.h"
#include "gameplay/manager/LevelUI_CurLevelTMP.h"
#include "platform/core/World.h"
#include "platform/io/JsonText.h"
#include "platform/ui/Text.h"
#include "tests/gameplay/manager/LevelManagerTestSupport.h"

namespace {

using namespace LevelManagerTesting;
using Platform::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Leaves the remote switch without a reader, so these tests work from the shipped sheet and maps.
class LevelManagerTest : public LevelManagerFixture {};

// ---- building the level list --------------------------------------------------------------

TEST_F(LevelManagerTest, BuildsOneModelPerShippedPairWithItsRowPairAndMaps) {
    std::vector<std::size_t> announced;
    // Added before the start because the list is published while the service loads; a later
    // listener would miss it.
    _runtime->OnAllLevelModelsChanged.Add(
        [&](const LevelModelRuntimeData::LevelModelList& models) { announced.push_back(models.size()); });
    LevelManager* manager = StartedManager(3);

    // A single announcement of size 3 shows that the list is published whole, not once per model
    // as it grows.
    EXPECT_THAT(announced, ElementsAre(3u));
    EXPECT_EQ(_successes, 1);
    EXPECT_THAT(_errors, IsEmpty());
    EXPECT_EQ(_runtime->levelManager(), manager);
    EXPECT_EQ(_runtime->curLevelModel(), nullptr);
    ASSERT_EQ(_runtime->allLevelModels().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        LevelModel& model = *_runtime->allLevelModels()[static_cast<std::size_t>(i)];
        EXPECT_EQ(model.levelIndex(), i);
        EXPECT_EQ(model.levelManager(), manager);
        // The model at index i is level n = i + 1 of the sheet, which lasts 10 * n seconds: index
        // 0 gives 10, index 2 gives 30.
        EXPECT_EQ(model.levelTime(), 10 * (i + 1));
        EXPECT_EQ(model.camSize1(), 70.0f);
        ASSERT_NE(model.levelMapData1(), nullptr);
        // Shipped map ids are 100 + n and 200 + n, so index 0 holds 101 and 201 and index 2 holds
        // 103 and 203. A pair attached to the wrong level, or maps swapped within a pair, would
        // show here.
        EXPECT_EQ(model.levelMapData1()->mapMatrixData()->Get(0, 0, 0), 101 + i);
        EXPECT_EQ(model.levelMapData2()->mapMatrixData()->Get(0, 0, 0), 201 + i);
        EXPECT_FALSE(model.isCompleted());
    }
    EXPECT_FLOAT_EQ(manager->GetProgress(), 1.0f);
}

TEST_F(LevelManagerTest, TwentyFivePairsYieldAFrameAfterModelsZeroTenAndTwentyThenAfterPublishing) {
    Ship(25, 25);
    LevelManager* manager = MakeManager();
    // Called directly instead of through Start, which would run past the intermediate states. The
    // load runs up to its first wait inside this call, so the reading below already sees one
    // finished model before a frame has passed.
    manager->DoLoadService({}, {}, {}).Forget("LevelManager start");

    // Each reading is taken at one of the end-of-frame waits.
    std::vector<float> progress{manager->GetProgress()};
    std::vector<std::size_t> published{_runtime->allLevelModels().size()};
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        progress.push_back(manager->GetProgress());
        published.push_back(_runtime->allLevelModels().size());
    }
    ASSERT_EQ(progress.size(), 4u);
    // Progress is models built divided by 25. The waits come after indices 0, 10 and 20, so 1, 11
    // and 21 models are done: 1/25 = 0.04, 11/25 = 0.44, 21/25 = 0.84. The last four models and
    // the publishing come before the fourth reading.
    EXPECT_FLOAT_EQ(progress[0], 0.04f);
    EXPECT_FLOAT_EQ(progress[1], 0.44f);
    EXPECT_FLOAT_EQ(progress[2], 0.84f);
    EXPECT_FLOAT_EQ(progress[3], 1.0f);
    // The list stays empty until the last model exists, so listeners do not see a partly built
    // list.
    EXPECT_THAT(published, ElementsAre(0u, 0u, 0u, 25u));
    // The initialisation ends at the next end of frame, and success follows one end of frame later.
    Frames(1);
    EXPECT_FALSE(manager->isInitialized());
    Frames(1);
    EXPECT_TRUE(manager->isInitialized());
}

TEST_F(LevelManagerTest, AListWithoutPairsIsLoggedAndChoosesNothing) {
    std::vector<int>& published = RecordPublished();
    LogCapture log;
    // Zero pairs but two rows: the number of levels comes from the map pairs, so rows alone give
    // none. The service still starts successfully.
    LevelManager* manager = StartedManager(0, 2);

    EXPECT_TRUE(log.Contains("There are no levels"));
    EXPECT_TRUE(_runtime->allLevelModels().empty());
    EXPECT_EQ(manager->SetFirstLevelModel(), nullptr);
    manager->SetNextLevelModel();
    EXPECT_THAT(published, IsEmpty());
    // The capture has been open since before the start, so two is the total for the start and both
    // calls together.
    EXPECT_EQ(log.Count("there are no levels; nothing is published"), 2);
}

TEST_F(LevelManagerTest, MorePairsThanRowsIsLoggedAndTheLevelsWithoutARowStillLoad) {
    LogCapture log;
    StartedManager(3, 2);
    EXPECT_TRUE(log.Contains("1 of 3 levels have no level config row"));
    ASSERT_EQ(_runtime->allLevelModels().size(), 3u);
    // Index 2 has a map pair but no third row. Its time stays 0 while its maps still come from the
    // pair, so a missing row costs the level its settings, not its place in the list.
    EXPECT_EQ(_runtime->allLevelModels()[2]->levelTime(), 0);
    EXPECT_NE(_runtime->allLevelModels()[2]->levelMapData1(), nullptr);
}

// ---- first and next level -----------------------------------------------------------------

TEST_F(LevelManagerTest, FirstLevelFollowsTheHighestSavedIndexWithinTheList) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> saved;
        int expected;
        bool warns;
    };
    // The expected level is the highest saved index plus one, held within 0 to 9. The completed
    // flag plays no part: a lone element 4 that is not completed still leads to 5. Saved 9 would
    // give 10 and stays at 9 without a warning, since 9 itself is a valid index. Saved 57 and
    // INT_MAX also end at 9, but with a warning, and adding one to INT_MAX must not overflow.
    // Saved -3 gives 0 with a warning.
    const std::vector<Case> cases = {
        {"no elements", {}, 0, false},
        {"completed 0 to 2", {{0, true}, {1, true}, {2, true}}, 3, false},
        {"completed out of order", {{2, true}, {0, true}, {1, true}}, 3, false},
        {"only 4, not completed", {{4, false}}, 5, false},
        {"the last level completed", {{0, true}, {1, true}, {2, true}, {3, true}, {4, true},
                                      {5, true}, {6, true}, {7, true}, {8, true}, {9, true}}, 9, false},
        {"an index past the list", {{1, true}, {57, true}}, 9, true},
        {"the largest index", {{INT_MAX, true}}, 9, true},
        {"a negative index", {{-3, true}}, 0, true},
    };
    Ship(10, 10);
    LevelManager* manager = MakeManager();
    Start(manager);
    // Call this once per test: each call adds another listener that writes to the same vector, so
    // a second one would record each level twice. The loop clears the vector between cases
    // instead.
    std::vector<int>& published = RecordPublished();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save(c.saved);
        published.clear();
        // Opened afresh for each case, so that a warning from an earlier case cannot satisfy or
        // spoil the check below.
        LogCapture log;
        LevelModel* chosen = manager->SetFirstLevelModel();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->levelIndex(), c.expected);
        EXPECT_EQ(_runtime->curLevelModel(), chosen);
        EXPECT_THAT(published, ElementsAre(c.expected));
        EXPECT_EQ(log.Contains("lies outside the 10 levels"), c.warns);
    }
}

TEST_F(LevelManagerTest, NextLevelWrapsFromTheLastToTheFirst) {
    LevelManager* manager = StartedManager(3);
    std::vector<int>& published = RecordPublished();

    manager->SetNextLevelModel(); // no current level yet: the first level
    manager->SetNextLevelModel();
    manager->SetNextLevelModel();
    manager->SetNextLevelModel();
    EXPECT_THAT(published, ElementsAre(0, 1, 2, 0));
}

TEST_F(LevelManagerTest, PublishingIsReservedToTheRegisteredManagerAndRepeatsForTheSameLevel) {
    LevelManager* manager = StartedManager(3);
    // Created but not started, so it does not replace the first manager as the one registered in
    // the runtime data.
    LevelManager* stranger = MakeManager("OtherLevelManager");
    std::vector<int>& published = RecordPublished();
    std::shared_ptr<LevelModel> second = _runtime->allLevelModels()[1];

    manager->SetCurLevelModel(second.get());
    manager->SetCurLevelModel(second.get()); // the same level again reloads it
    // Goes straight to the runtime data, which compares the caller passed as first argument with
    // the registered manager. Another manager and null are both ignored: nothing is published and
    // the current level stays.
    _runtime->SetCurLevelModel(stranger, _runtime->allLevelModels()[2]);
    _runtime->SetCurLevelModel(nullptr, _runtime->allLevelModels()[2]);
    EXPECT_THAT(published, ElementsAre(1, 1));
    EXPECT_EQ(_runtime->curLevelModel(), second.get());

    // A model that is not in the list is refused rather than published.
    LevelModel foreign(manager, 0);
    // The foreign model was built with the right manager and the valid index 0, so the refusal and
    // the null lookups below depend on the object itself being in the list, not on its index.
    LogCapture log;
    manager->SetCurLevelModel(&foreign);
    EXPECT_THAT(published, ElementsAre(1, 1));
    EXPECT_TRUE(log.Contains("is not one of this manager's levels"));
    EXPECT_EQ(manager->GetLevelModelConfig(foreign), nullptr);
    EXPECT_EQ(manager->GetLevelDataPair(foreign), nullptr);
}

TEST_F(LevelManagerTest, ADestroyedManagerTakesItsLevelsWithIt) {
    LevelManager* manager = StartedManager(2);
    manager->SetFirstLevelModel();
    ASSERT_NE(_runtime->curLevelModel(), nullptr);
    Platform::Object::DestroyImmediate(&manager->GetGameObject());
    // The fixture still holds the runtime data after the manager is gone. The models refer back to
    // their manager, so the list and the current level have to be cleared with it or they would
    // lead to a destroyed object.
    EXPECT_EQ(_runtime->levelManager(), nullptr);
    EXPECT_TRUE(_runtime->allLevelModels().empty());
    EXPECT_EQ(_runtime->curLevelModel(), nullptr);
}

// ---- completion ---------------------------------------------------------------------------

TEST_F(LevelManagerTest, CompletionIsSavedOnceThroughTheSaveRecordAndReadBack) {
    LevelManager* manager = StartedManager(3);
    LevelModel& second = *_runtime->allLevelModels()[1];
    // Without the create argument a lookup leaves the record alone and gives null for a level that
    // has no element yet.
    EXPECT_EQ(manager->GetLevelSaveData(second), nullptr);
    EXPECT_FALSE(second.isCompleted());

    // Creates the element and writes the save file within the call; no frame is run before the
    // file is read below.
    second.SetIsCompleted();
    second.SetIsCompleted(); // no second element
    EXPECT_TRUE(second.isCompleted());
    EXPECT_FALSE(_runtime->allLevelModels()[0]->isCompleted());

    const auto savePath = _data.Path() / "Data_UserData";
    auto saved = Platform::JsonText::Parse(ReadFile(savePath));
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(Platform::JsonText::Write(saved.value["_levelUserData"]),
              R"({"_levelSaveDatas":[{"_levelIndex":1,"_isCompleted":true}]})");

    // A new run reads the completion back and starts on the level after it.
    Pennfold::UserData reloaded;
    // Loads the file just written from the same data folder into a second record, which then takes
    // the place of the fixture's record as the published one.
    ASSERT_TRUE(reloaded.SelfLoad().ok);
    reloaded.SetToStatic();
    ASSERT_EQ(reloaded.levelUserData().levelSaveDatas().size(), 1u);
    EXPECT_TRUE(second.isCompleted());
    // The highest saved index is 1, so the first level is 1 + 1 = 2.
    EXPECT_EQ(manager->SetFirstLevelModel()->levelIndex(), 2);
    // The reloaded record is a local that ends with this test, so the fixture's record is
    // published again before that happens.
    _userData->SetToStatic();
}

TEST_F(LevelManagerTest, ALookupThatCreatesAnElementSavesItNotCompleted) {
    LevelManager* manager = StartedManager(2);
    LevelModel& first = *_runtime->allLevelModels()[0];
    // With true as second argument a missing element is added and saved at once. Merely looking up
    // a level this way therefore changes the save file, and the new element also counts when the
    // first level is chosen.
    const LevelSaveData* created = manager->GetLevelSaveData(first, true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->levelIndex(), 0);
    EXPECT_FALSE(created->isCompleted());
    EXPECT_NE(ReadFile(_data.Path() / "Data_UserData").find(R"({"_levelIndex":0,"_isCompleted":false})"),
              std::string::npos);
}

TEST_F(LevelManagerTest, CompletionWithoutASaveRecordIsLoggedAndIgnored) {
    LevelManager* manager = StartedManager(1);
    _userData.reset(); // unpublishes the record
    LogCapture log;
    _runtime->allLevelModels()[0]->SetIsCompleted();
    EXPECT_TRUE(log.Contains("no save record is loaded"));
    EXPECT_FALSE(_runtime->allLevelModels()[0]->isCompleted());
    // With no record there is no saved index to follow, so the choice falls back to index 0
    // instead of failing.
    EXPECT_EQ(manager->SetFirstLevelModel()->levelIndex(), 0);
}

// ---- remote configuration -----------------------------------------------------------------

class RemoteLevelManagerTest : public LevelManagerFixture {
protected:
    static constexpr const char* SheetUrl = "https://tables.test/levels.tsv";

    // The reader is global state. The base TearDown sets it back to null, so the switch does not
    // stay on for tests that run later.
    void SetUp() override {
        LevelManagerFixture::SetUp();
        Tovrik::GameInitializer::RemoteConfigSwitch::SetReader([] { return true; });
    }

    // Script the sheet's answer before calling this, because the start already requests it. The
    // shipped levels are the fallback when no usable sheet arrives. Without a table the switch is
    // on but there is nothing to download.
    LevelManager* StartRemote(int shippedLevels, bool withTable = true) {
        Ship(shippedLevels, shippedLevels);
        LevelManager* manager = MakeManager();
        if (withTable) {
            manager->SetCloudConfigs({{"LevelConfig", SheetUrl, SheetUrl}});
        }
        // Allows 60 frames instead of the usual 20, as the sheet download has to finish within the
        // start.
        Start(manager, 60);
        return manager;
    }

    // Runs a model's download to its end and gives its outcome.
    bool Download(LevelManager* manager, LevelModel& model) {
        Platform::Task<bool> download = manager->DoDownloadLevelDataPair(model);
        for (int i = 0; i < 30 && !download.IsCompleted(); ++i) {
            Frames(1);
        }
        EXPECT_TRUE(download.IsSucceeded());
        // A refused or missing map is a task that succeeds with the result false; a task that
        // itself fails is reported above. The result is read only after success, so the helper
        // gives false in both cases.
        return download.IsSucceeded() && download.Result();
    }
};

TEST_F(RemoteLevelManagerTest, ADownloadedSheetGivesTheLevelsAndTheirMapsComeOnDemand) {
    // The sheet starts with a UTF-8 byte order mark. If it were kept as text it would become part
    // of the first column name, "ID", so reading the rows depends on it being skipped.
    _transport->Succeed(SheetUrl, "\xEF\xBB\xBF" + Sheet(2, "https://maps.test/remote"));
    _transport->Succeed("https://maps.test/remote1_1.json", OneCellMap(11));
    _transport->Succeed("https://maps.test/remote1_2.json", OneCellMap(12));
    LevelManager* manager = StartRemote(3);

    // Three levels are shipped but the downloaded sheet has two rows: with a usable sheet, its
    // rows decide the number of levels.
    ASSERT_EQ(_runtime->allLevelModels().size(), 2u);
    LevelModel& first = *_runtime->allLevelModels()[0];
    EXPECT_EQ(first.levelTime(), 10);
    EXPECT_FALSE(first.isHasMapData1());
    EXPECT_FALSE(first.isHasMapData2());
    // The start requests the sheet alone; map links are followed once a level's download is asked
    // for.
    EXPECT_THAT(_transport->Requested(), ElementsAre(SheetUrl));

    EXPECT_TRUE(Download(manager, first));
    EXPECT_THAT(_transport->Requested(),
                ElementsAre(SheetUrl, "https://maps.test/remote1_1.json", "https://maps.test/remote1_2.json"));
    EXPECT_THAT(_transport->Timeouts(), ElementsAre(20, 20, 20));
    // No download settings here: the sheet and the maps take the default size limits.
    const Kirra3::ContentLoader::ContentDownloadLimits limits;
    EXPECT_THAT(_transport->MaxBytes(), ElementsAre(limits.tableMaxBytes, limits.mapMaxBytes, limits.mapMaxBytes));
    EXPECT_EQ(first.downLoadProgress(), 1.0f);
    ASSERT_TRUE(first.isHasMapData1() && first.isHasMapData2());
    EXPECT_EQ(first.levelMapData1()->mapMatrixData()->Get(0, 0, 0), 11);
    EXPECT_EQ(first.levelMapData2()->mapMatrixData()->Get(0, 0, 0), 12);
    // Maps are never cached: the next run downloads them again.
    EXPECT_FALSE(std::filesystem::exists(_data.Path() / "storages" / "default"));
}

TEST_F(RemoteLevelManagerTest, TheSecondMapRequestWaitsForTheFirst) {
    _transport->Succeed(SheetUrl, Sheet(1, "https://maps.test/remote"));
    _transport->Succeed("https://maps.test/remote1_1.json", OneCellMap(11));
    _transport->Succeed("https://maps.test/remote1_2.json", OneCellMap(12));
    LevelManager* manager = StartRemote(1);
    LevelModel& first = *_runtime->allLevelModels()[0];

    // The Download helper would run to the end, so the task is driven by hand here to look at the
    // state between the two requests.
    Platform::Task<bool> download = manager->DoDownloadLevelDataPair(first);
    EXPECT_EQ(first.downLoadProgress(), 0.0f);
    EXPECT_EQ(_transport->Requested().size(), 2u); // the sheet and map 1
    for (int i = 0; i < 30 && _transport->Requested().size() < 3; ++i) {
        Frames(1);
    }
    // One of two maps has arrived, hence 0.5. The third request on the transport marks this
    // moment, because map 2 is asked for after map 1 is in.
    EXPECT_EQ(first.downLoadProgress(), 0.5f);
    EXPECT_FALSE(first.isHasMapData1()); // nothing is stored before both have arrived
    for (int i = 0; i < 30 && !download.IsCompleted(); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(download.IsSucceeded());
    EXPECT_TRUE(download.Result());
}

TEST_F(RemoteLevelManagerTest, AFailedMapKeepsBothTextsOutAndReportsWhichLoadFailed) {
    struct Case {
        const char* name;
        bool map1;
        bool map2;
        const char* line;
    };
    // In the second case map 1 fails and task2Result is still True, so the second request is made
    // even after the first has failed.
    const std::vector<Case> cases = {
        {"map 2 fails", true, false, "[LevelManager]|LevelDataPair|FAILED|task1Result:True|task2Result:False"},
        {"map 1 fails", false, true, "[LevelManager]|LevelDataPair|FAILED|task1Result:False|task2Result:True"},
    };
    _transport->Succeed(SheetUrl, Sheet(2, "https://maps.test/remote"));
    LevelManager* manager = StartRemote(1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case uses its own level, remote1 and then remote2, so an answer scripted for one
        // case cannot serve the other. A link without a scripted answer fails.
        std::string base = "https://maps.test/remote" + std::to_string(i + 1);
        if (c.map1) {
            _transport->Succeed(base + "_1.json", OneCellMap(1));
        }
        if (c.map2) {
            _transport->Succeed(base + "_2.json", OneCellMap(2));
        }
        LevelModel& model = *_runtime->allLevelModels()[i];
        LogCapture log;
        EXPECT_FALSE(Download(manager, model));
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_FALSE(model.isHasMapData1());
        EXPECT_FALSE(model.isHasMapData2());
        // Progress tells that the download has ended, not that it worked: it reaches 1 here with
        // no map stored. Callers need the task's result to tell the two apart.
        EXPECT_EQ(model.downLoadProgress(), 1.0f);
    }
}

TEST_F(RemoteLevelManagerTest, ABlankLinkFailsAtOnceInsteadOfWaiting) {
    // One row with both link cells empty and a time of 30. The row still becomes a level; its
    // download then ends with false for both maps instead of staying pending.
    _transport->Succeed(SheetUrl, std::string(SheetHeader) + "1\t\t\t30\t5\t5\t3\t70\n");
    LevelManager* manager = StartRemote(1);
    ASSERT_EQ(_runtime->allLevelModels().size(), 1u);
    LogCapture log;
    EXPECT_FALSE(Download(manager, *_runtime->allLevelModels()[0]));
    EXPECT_TRUE(log.Contains("task1Result:False|task2Result:False"));
}

// A sheet of some hundred kilobytes is read on a worker thread; the service finishes once it is
// read (in real time, frames go on meanwhile) and every row is a level.
TEST_F(RemoteLevelManagerTest, ALargeSheetIsReadOffTheFrameAndGivesEveryLevel) {
    const std::string sheet = Sheet(1500, "https://maps.test/remote");
    // Rows take about 80 to 92 bytes, so 1500 of them come to roughly 130 KB. The check stops the
    // test if the sheet ever shrinks to 64 KB or less and no longer stands for a large one.
    ASSERT_GT(sheet.size(), 64u * 1024);
    _transport->Succeed(SheetUrl, sheet);
    Ship(3, 3);
    LevelManager* manager = MakeManager();
    manager->SetCloudConfigs({{"LevelConfig", SheetUrl, SheetUrl}});
    manager->DoLoadService({}, {}, {}).Forget("LevelManager start");
    // The limit only keeps a broken test from hanging; nothing is asserted about the time taken.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Bounded by real time, not by a frame count as in Start: frames pass here faster than a
    // worker thread may finish, so a fixed number could run out too early. The short sleep leaves
    // the worker time to run.
    while (!manager->isInitialized() && std::chrono::steady_clock::now() < giveUp) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(manager->isInitialized());
    ASSERT_EQ(_runtime->allLevelModels().size(), 1500u);
    EXPECT_EQ(_runtime->allLevelModels()[1499]->levelTime(), 15000);
}

TEST_F(RemoteLevelManagerTest, WithoutAUsableSheetTheShippedRowsAndMapsStay) {
    struct Case {
        const char* name;
        bool withTable;
        bool answers;
        std::string sheet;
    };
    const std::vector<Case> cases = {
        {"the download fails", true, false, ""},
        {"the sheet has only its header", true, true, SheetHeader},
        {"no table is listed", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        Platform::World::Instance().Reset();
        // Together with the world reset this removes the previous case's manager and list;
        // otherwise three levels left over from the case before could satisfy the checks below.
        _runtime = std::make_shared<LevelModelRuntimeData>();
        if (c.answers) {
            _transport->Succeed(SheetUrl, c.sheet);
        }
        LogCapture log;
        StartRemote(3, c.withTable);
        EXPECT_TRUE(log.Contains("no level sheet was downloaded; using the shipped maps"));
        ASSERT_EQ(_runtime->allLevelModels().size(), 3u);
        LevelModel& third = *_runtime->allLevelModels()[2];
        // Index 2 is shipped level 3: 30 seconds and map id 103. The map is present right after
        // the start, whereas a level from a downloaded sheet would still have to fetch it.
        EXPECT_EQ(third.levelTime(), 30);
        ASSERT_NE(third.levelMapData1(), nullptr);
        EXPECT_EQ(third.levelMapData1()->mapMatrixData()->Get(0, 0, 0), 103);
    }
}

TEST_F(LevelManagerTest, WithTheSwitchOffNothingIsDownloaded) {
    Ship(2, 2);
    LevelManager* manager = MakeManager();
    // The table is listed, so the switch, which has no reader in this fixture, is what keeps the
    // request from being made.
    manager->SetCloudConfigs({{"LevelConfig", "https://tables.test/levels.tsv", ""}});
    Start(manager);
    EXPECT_THAT(_transport->Requested(), IsEmpty());
    EXPECT_EQ(_runtime->allLevelModels().size(), 2u);
}

} // namespace

namespace {

using namespace LevelManagerTesting;

class LevelLabelTest : public LevelManagerFixture {};

TEST_F(LevelLabelTest, TheLabelFollowsTheCurrentLevelFromCreationToDestruction) {
    LevelManager* manager = StartedManager(3);
    // Chosen before the label exists, so the label has to read the current level when it is
    // created and cannot rely on a change event.
    manager->SetCurLevelModel(_runtime->allLevelModels()[1].get());

    Platform::GameObject* root = nullptr;
    Platform::Text* label = nullptr;
    {
        // The batch ends with this block. The widget receives its runtime data and its text inside
        // it, and the label is first checked after it has closed.
        Platform::ActivationBatch batch;
        root = Platform::GameObject::Create("LevelLabel");
        label = root->AddComponent<Platform::Text>();
        auto* widget = root->AddComponent<LevelUI_CurLevelTMP>();
        widget->SetLevelModelRuntimeData(_runtime);
        widget->SetTmpLevel(label);
    }
    EXPECT_EQ(label->GetText(), "LEVEL 2"); // the current level at creation
    EXPECT_EQ(_runtime->OnCurLevelModelChanged.Count(), 1);

    manager->SetNextLevelModel();
    // The label counts from one: index 2 is shown as LEVEL 3.
    EXPECT_EQ(label->GetText(), "LEVEL 3");
    manager->SetCurLevelModel(nullptr);
    EXPECT_EQ(label->GetText(), "NULL");

    Platform::Object::DestroyImmediate(root);
    // The widget removes its listener when destroyed. If it stayed, the publish below would call
    // into an object that no longer exists.
    EXPECT_EQ(_runtime->OnCurLevelModelChanged.Count(), 0);
    manager->SetFirstLevelModel(); // nothing left to call
}

} // namespace
