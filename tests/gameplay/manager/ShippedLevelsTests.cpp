/*
 * Checks the level content kept in the source tree, the loader that reads it and the level manager
 * that runs on it. One fixture reads the item catalogue and holds every cell of every shipped map
 * against it; another starts a manager over the same assets. The last fixture writes small level
 * folders of its own, to pin down where the numbering stops and which messages a faulty folder or
 * sheet gives. All of them work through the content root, which is static state, so a root must be
 * set before anything is loaded.
 */
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gameplay/level/LevelHelper.h"
#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonText.h"
#include "tests/gameplay/manager/LevelManagerTestSupport.h"

namespace {

using namespace LevelManagerTesting;
using Platform::ContentFolder;
using Platform::LogCapture;

// The game's own content folder.
class ShippedLevelsTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
    // catalogue that was only partly read.
    void SetUp() override {
        ContentFolder::SetRoot(std::string(PENNFOLD_SOURCE_DIR) + "/content");
        auto text = ContentFolder::LoadText("configs/mapitems.json");
        ASSERT_TRUE(text.ok) << text.message;
        auto catalogue = Platform::JsonText::Parse(text.value);
        ASSERT_TRUE(catalogue.ok) << catalogue.message;
        for (const auto& byType : catalogue.value["_mapItemConfigsByTypeDatas"]) {
            for (const auto& entry : byType["_configDatas"]) {
                // Flattens the two-level JSON into one lookup from item id to map layer. An id
                // listed twice would keep the layer of its last entry.
                _catalogueLayer[entry["_mapID"].get<int>()] = byType["_mapLayer"].get<int>();
            }
        }
    }
    // The root outlives the fixture, so it is replaced here; otherwise the next test in the
    // process would start on the real content.
    void TearDown() override { ContentFolder::SetRoot({}); }

    // Every id is in the item catalogue, on a map layer at or above the catalogue's layer for it
    // (the board builder needs that many layers), and every animal's body lies on empty cells
    // of the grid behind its head.
    void ExpectCatalogueItems(const IntArray3D& grid) {
        for (int z = 0; z < grid.GetLength(2); ++z) {
            for (int y = 0; y < grid.GetLength(1); ++y) {
                for (int x = 0; x < grid.GetLength(0); ++x) {
                    const int id = grid(x, y, z);
                    // Zero marks an empty cell, so it has no catalogue entry to look up.
                    if (id == 0) {
                        continue;
                    }
                    SCOPED_TRACE("id " + std::to_string(id) + " at " + std::to_string(x) + "," + std::to_string(y));
                    auto found = _catalogueLayer.find(id);
                    // A failed ASSERT leaves only this helper. The calling test goes on with the
                    // next map, while the rest of this one stays unchecked.
                    ASSERT_NE(found, _catalogueLayer.end());
                    // Layers count from zero: an item on layer 2 needs a grid with at least three
                    // layers.
                    EXPECT_LT(found->second, grid.GetLength(2));
                    // Ids below 1000 are not animals and have no body to check.
                    if (id < 1000) {
                        continue;
                    }
                    // The last two digits of an animal id are its direction and its length. An id
                    // ending in 32 gives direction 3 and length 2, so a head at (4, 0) has its one
                    // body cell at (3, 0).
                    const int dir = id / 10 % 10;
                    const int length = id % 10;
                    // Behind the head: up for TopToBottom, down for BottomToTop, left for
                    // LeftToRight, right for RightToLeft.
                    const int dx = dir == 3 ? -1 : dir == 4 ? 1 : 0;
                    // A direction digit outside 1 to 4 leaves both offsets zero. Each body cell
                    // then falls on the head itself, which is not empty, so such an id fails below
                    // if its length is over 1.
                    const int dy = dir == 1 ? 1 : dir == 2 ? -1 : 0;
                    // Cell 0 is the head, which holds the id, so the walk starts at 1. An animal
                    // of length 1 has nothing to check.
                    for (int cell = 1; cell < length; ++cell) {
                        const int bx = x + dx * cell;
                        const int by = y + dy * cell;
                        // This must be an ASSERT, because the next line reads the cell and may not
                        // do so outside the grid.
                        ASSERT_TRUE(grid.Contains(bx, by, z)) << "body cell " << cell << " is outside the grid";
                        EXPECT_EQ(grid(bx, by, z), 0) << "body cell " << cell << " is not empty";
                    }
                }
            }
        }
    }

    // Item id to catalogue layer, filled by SetUp before each test.
    std::map<int, int> _catalogueLayer;
};

TEST_F(ShippedLevelsTest, EveryShippedLevelHasARowAndTwoMapsThatDecode) {
    auto config = ShippedLevelContent::LoadConfigDatabase();
    ASSERT_TRUE(config.ok) << config.message;
    auto content = ShippedLevelContent::LoadContentDatabase();
    ASSERT_TRUE(content.ok) << content.message;

    const auto& rows = config.value->allLevelRemoteConfigs();
    const auto& pairs = content.value->allLevelDatas();
    EXPECT_GE(pairs.size(), 30u); // the shipped set: 30 levels of two maps
    // A mismatch is reported without ending the test, which is why the loop checks the index again
    // before it reads a row.
    EXPECT_EQ(rows.size(), pairs.size());
    EXPECT_TRUE(config.value->levelDataPairs().empty()); // only a downloaded sheet gives those

    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Levels are numbered from 1 while the lists count from 0, so pairs[0] is level 1.
        const int number = static_cast<int>(i) + 1;
        if (i < rows.size()) {
            SCOPED_TRACE("row " + std::to_string(number));
            EXPECT_EQ(rows[i].ID, number);
            EXPECT_GT(rows[i].timeInSeconds, 0);
            // Searching backwards from position 0 can only match at the very start, so a result of
            // 0 means that the link begins with the prefix.
            EXPECT_EQ(rows[i].linkJson1.rfind("https://", 0), 0u);
            EXPECT_EQ(rows[i].linkJson2.rfind("https://", 0), 0u);
        }
        for (int sub = 1; sub <= 2; ++sub) {
            // The name serves only as a trace label, so that a failure tells which map it came
            // from; the text itself comes from the pair.
            const std::string name = LevelHelper::MapName(number, sub);
            SCOPED_TRACE(name);
            const std::string& text = sub == 1 ? pairs[i].levelMapDataJson1() : pairs[i].levelMapDataJson2();
            LevelMapLoadResult map = LevelHelper::Decode(text);
            // Stops at the first map that does not decode, since the next line dereferences its
            // grid.
            ASSERT_TRUE(map) << map.result.message;
            const IntArray3D& grid = *map.levelMapData->mapMatrixData();
            EXPECT_GE(grid.GetLength(2), 2); // items and constructions at least
            // Every map has at least one animal (ids 1000 and up) and one barn gate (51 to 54).
            bool hasAnimal = false;
            bool hasGate = false;
            for (int z = 0; z < grid.GetLength(2); ++z) {
                for (int y = 0; y < grid.GetLength(1); ++y) {
                    for (int x = 0; x < grid.GetLength(0); ++x) {
                        int id = grid(x, y, z);
                        // Both flags only ever turn from false to true, so one matching cell on
                        // any layer is enough.
                        hasAnimal = hasAnimal || id >= 1000;
                        hasGate = hasGate || (id >= 51 && id <= 54);
                    }
                }
            }
            EXPECT_TRUE(hasAnimal);
            EXPECT_TRUE(hasGate);
            ExpectCatalogueItems(grid);
        }
    }
}

// The level manager over the real assets, with the remote-configuration switch off.
class ShippedLevelManagerTest : public LevelManagerFixture {
protected:
    // The root is set after the base SetUp, so the source tree's content is the one in force when
    // the test body loads.
    void SetUp() override {
        LevelManagerFixture::SetUp();
        ContentFolder::SetRoot(std::string(PENNFOLD_SOURCE_DIR) + "/content");
    }
};

TEST_F(ShippedLevelManagerTest, TheShippedLevelsLoadAndStartWithTheFirstLevel) {
    auto config = ShippedLevelContent::LoadConfigDatabase();
    auto content = ShippedLevelContent::LoadContentDatabase();
    ASSERT_TRUE(config.ok && content.ok) << config.message << content.message;
    // The fixture gets the real databases before the manager is made and started.
    _config = config.value;
    _content = content.value;
    LevelManager* manager = MakeManager();
    Start(manager);
    // Each pair of maps must give one level model, with none dropped or added.
    EXPECT_EQ(_runtime->allLevelModels().size(), content.value->allLevelDatas().size());
    LevelModel* first = manager->SetFirstLevelModel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->levelNumber(), 1);
    EXPECT_NE(first->levelMapData1(), nullptr);
    EXPECT_NE(first->levelMapData2(), nullptr);
    // The transport records what is asked of it, so an empty list shows that the levels came from
    // the content folder without a download.
    EXPECT_THAT(_transport->Requested(), ::testing::IsEmpty());
}

// Tests here fill a content folder of their own. In this fixture _content is that folder, not the
// content database of the same name used in the manager test above.
class LevelFolderTest : public StorageTesting::LoaderFixture {
protected:
    void Write(const std::string& relativePath, const std::string& text) { WriteFile(_content.Path() / relativePath, text); }
};

// Each map gets its own number so that a mix-up shows: the second map of level 2, at index 1, must
// be OneCellMap(4). Level 3 has no maps, so the count ends at 2 although a file for level 4
// exists.
TEST_F(LevelFolderTest, LevelsRunFromOneUntilTheFirstNumberWithoutMaps) {
    Write("levels/maps/Level_1_1.json", OneCellMap(1));
    Write("levels/maps/Level_1_2.json", OneCellMap(2));
    Write("levels/maps/Level_2_1.json", OneCellMap(3));
    Write("levels/maps/Level_2_2.json", OneCellMap(4));
    Write("levels/maps/Level_4_1.json", OneCellMap(5)); // past the gap
    // The capture has to exist before the load, or the message about the unused file would be
    // missed.
    LogCapture log;
    auto content = ShippedLevelContent::LoadContentDatabase();
    ASSERT_TRUE(content.ok) << content.message;
    ASSERT_EQ(content.value->allLevelDatas().size(), 2u);
    EXPECT_EQ(content.value->allLevelDatas()[1].levelMapDataJson2(), OneCellMap(4));
    EXPECT_TRUE(log.Contains("levels/maps/Level_4_1.json is not used"));
}

TEST_F(LevelFolderTest, BadFolderContentFailsNamingTheFault) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a level with one map", {"Level_1_1.json", "Level_1_2.json", "Level_2_1.json"},
         "Level 2 has no map file levels/maps/Level_2_2.json"},
        {"no maps at all", {}, "No level maps were found in levels/maps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, and the second expects no maps at all, so the first case's
        // files must not carry over.
        StartOver();
        // The folder is made even when a case lists no files, so that case tests an empty folder
        // and not an absent one.
        std::filesystem::create_directories(_content.Path() / "levels/maps");
        for (const std::string& file : c.files) {
            Write("levels/maps/" + file, OneCellMap(1));
        }
        auto content = ShippedLevelContent::LoadContentDatabase();
        EXPECT_FALSE(content.ok);
        // Only part of the message is compared, so the loader may add words around it; a mismatch
        // prints the whole text.
        EXPECT_NE(content.message.find(c.message), std::string::npos) << content.message;
    }
}

// The order matters: the first load needs the sheet to be absent, and the second finds it with a
// header and nothing below.
TEST_F(LevelFolderTest, ASheetWithoutRowsOrFileFailsNamingIt) {
    auto missing = ShippedLevelContent::LoadConfigDatabase();
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("levels/LevelConfig.tsv could not be read"), std::string::npos) << missing.message;

    Write("levels/LevelConfig.tsv", SheetHeader);
    auto headerOnly = ShippedLevelContent::LoadConfigDatabase();
    EXPECT_FALSE(headerOnly.ok);
    EXPECT_NE(headerOnly.message.find("holds no level rows"), std::string::npos) << headerOnly.message;
}

} // namespace
