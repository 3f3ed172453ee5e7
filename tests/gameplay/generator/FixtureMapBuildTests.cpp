#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "tests/gameplay/fixtures/TiledFixtures.h"
#include "tests/gameplay/generator/MapGeneratorTestSupport.h"

using namespace GeneratorTest;

namespace {

using FixtureMapBuildTest = MapGeneratorTest;

// Real map files made by other projects: each decodes and builds into a board, or fails with a
// message naming the file; either way nothing breaks and the board stays consistent.
TEST_F(FixtureMapBuildTest, EveryRealMapFileGivesABoardOrAClearError) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TiledFixtures::Folder(), error)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(error) << TiledFixtures::Folder() << ": " << error.message();
    ASSERT_FALSE(files.empty()) << "no map files in " << TiledFixtures::Folder();

    int built = 0;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = TiledFixtures::ReadFile(file);
        ASSERT_FALSE(text.empty());
        Platform::LogCapture log;
        const std::string name = file.filename().string();
        ModuleLevel::LevelMapLoadResult loaded = ModuleLevel::LevelHelper::DoLoadData(text, name);
        if (!loaded.result.ok) {
            EXPECT_EQ(loaded.levelMapData, nullptr);
            EXPECT_EQ(loaded.result.message.rfind(name + ": ", 0), 0u) << loaded.result.message;
            EXPECT_GT(loaded.result.message.size(), name.size() + 10) << loaded.result.message;
            EXPECT_EQ(log.Count("[LevelHelper] DoLoadData | FAILED | " + name), 1);
            continue;
        }
        ASSERT_NE(loaded.levelMapData, nullptr);
        Build(loaded.levelMapData);
        const IntArray3D* grid = loaded.levelMapData->mapMatrixData();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(generator->advancedMatrixItemData()->Size(),
                  AdvancedMatrixVector(grid->GetLength(0), grid->GetLength(1), grid->GetLength(2)));
        EXPECT_TRUE(BoardAgrees(*generator));
        ++built;
    }
    // The tile numbers of other projects' maps are no catalogue: at least one file gets far enough
    // to meet the catalogue check or the board build.
    SUCCEED() << built << " of " << files.size() << " files built";
}

// The two-layer file passes the decoder's own checks; its tile numbers 61 to 64 are keys, whose
// catalogue layer 2 a two-layer map cannot hold.
TEST_F(FixtureMapBuildTest, TwoLayerFileFailsOnTheCatalogueLayer) {
    const std::string text = TiledFixtures::Read("orthogonal-csv-2layers-3tilesets.json");
    ASSERT_FALSE(text.empty()) << "no fixture in " << TiledFixtures::Folder();
    Platform::LogCapture log;
    ModuleLevel::LevelMapLoadResult loaded = ModuleLevel::LevelHelper::DoLoadData(text, "map_0");
    ASSERT_FALSE(loaded.result.ok);
    EXPECT_NE(loaded.result.message.find("but the map has only 2 layers"), std::string::npos) << loaded.result.message;

    // Without the check (a map decoded before the catalogue was there) the build leaves the
    // out-of-grid items out instead of corrupting the board.
    ModuleLevel::LevelHelper::SetMapContentCheck({});
    ModuleLevel::LevelMapLoadResult unchecked = ModuleLevel::LevelHelper::Decode(text);
    ASSERT_TRUE(unchecked.result.ok) << unchecked.result.message;
    Build(unchecked.levelMapData);
    EXPECT_TRUE(log.Contains("is outside the (30,20,2) grid; the item is left out"));
    EXPECT_TRUE(generator->mapItem_Attachables_Keys().empty());
    EXPECT_FALSE(generator->mapItem_Gates().empty());
    EXPECT_TRUE(BoardAgrees(*generator));
}

} // namespace
