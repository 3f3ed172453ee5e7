/*
 * Feeds map JSON to the level decoder and checks the grid that comes out, or the exact fault when
 * the text is refused. Most tests are tables of cases run through one loop: text goes into Decode,
 * which gives a result and a map, or into DoLoadData, which also puts the map's name in front of
 * the message and logs a failure. The content check, the size settings and the content folder root
 * are shared by the whole process, so a test that sets one puts it back before it ends. Fixture
 * files from a real map editor run through the same calls as the short inline texts.
 */
#include "gameplay/level/LevelHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonText.h"
#include "tests/gameplay/fixtures/TiledFixtures.h"

namespace {

using Pennfold::ModuleLevel::LevelHelper;
using Pennfold::ModuleLevel::LevelMapLoadResult;

// Every cell of layer `z`, listed from the top row down and each row from the left: the order the
// file writes them in.
std::vector<int> FileOrder(const IntArray3D& grid, int z) {
    std::vector<int> cells;
    // Row 0 is the bottom of the board, so y counts down to give back the order of the file. For a
    // 3 x 2 map with data 1 to 6, y = 1 gives 1, 2, 3 and then y = 0 gives 4, 5, 6.
    for (int y = grid.GetLength(1) - 1; y >= 0; --y) {
        for (int x = 0; x < grid.GetLength(0); ++x) {
            cells.push_back(grid(x, y, z));
        }
    }
    return cells;
}

// The reference points into the map that `loaded` owns, so `loaded` must outlive it. Without a
// grid the test is marked failed but goes on with an empty grid; that one is static so the
// returned reference stays valid.
const IntArray3D& GridOf(const LevelMapLoadResult& loaded) {
    static const IntArray3D none;
    if (!loaded.levelMapData || loaded.levelMapData->mapMatrixData() == nullptr) {
        ADD_FAILURE() << "no grid: " << loaded.result.message;
        return none;
    }
    return *loaded.levelMapData->mapMatrixData();
}

TEST(LevelHelper, FirstFileRowBecomesTheTopRowOfTheBoard) {
    // Entry i of the data lands at x = i % 3, y = 1 - i / 3. The value 4 is entry 3, so it goes to
    // x = 0, y = 0, the start of the bottom row.
    auto loaded = LevelHelper::Decode(R"({"layers":[{"id":1,"data":[1,2,3,4,5,6],"width":3,"height":2}]})");
    ASSERT_TRUE(loaded) << loaded.result.message;
    const IntArray3D& grid = GridOf(loaded);
    ASSERT_EQ(grid.GetLength(0), 3);
    ASSERT_EQ(grid.GetLength(1), 2);
    ASSERT_EQ(grid.GetLength(2), 1);
    EXPECT_EQ(grid(0, 1, 0), 1);
    EXPECT_EQ(grid(1, 1, 0), 2);
    EXPECT_EQ(grid(2, 1, 0), 3);
    EXPECT_EQ(grid(0, 0, 0), 4);
    EXPECT_EQ(grid(1, 0, 0), 5);
    EXPECT_EQ(grid(2, 0, 0), 6);
}

TEST(LevelHelper, LayersAreOrderedByIdKeepingFileOrderForEqualIds) {
    struct Case {
        const char* label;
        const char* text;
        std::vector<std::vector<int>> layers; // expected grid layers, in file order of cells
    };
    // The order has to come from a stable sort. With ids 3, 1, 3 the layer of id 1 moves to the
    // front and the two layers of id 3 stay as written, {1, 0} before {0, 2}; a sort that may swap
    // equal ids would break that case.
    const std::vector<Case> cases = {
        {"ids 5 then 2",
         R"({"layers":[{"id":5,"data":[5,5],"width":2,"height":1},{"id":2,"data":[2,2],"width":2,"height":1}]})",
         {{2, 2}, {5, 5}}},
        {"equal ids",
         R"({"layers":[{"id":3,"data":[1,0],"width":2,"height":1},{"id":1,"data":[9,9],"width":2,"height":1},
                      {"id":3,"data":[0,2],"width":2,"height":1}]})",
         {{9, 9}, {1, 0}, {0, 2}}},
        {"no ids at all keep file order",
         R"({"layers":[{"data":[7,0],"width":2,"height":1},{"data":[0,8],"width":2,"height":1}]})",
         {{7, 0}, {0, 8}}},
        // Map ids are taken as written: no tileset offset, zero is an empty cell.
        {"unknown keys ignored",
         R"({"tilesets":[{"firstgid":100,"source":"t.json"}],"orientation":"orthogonal",
             "layers":[{"id":1,"name":"g","type":"tilelayer","opacity":1,"data":[0,101],"width":2,"height":1}]})",
         {{0, 101}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto loaded = LevelHelper::Decode(c.text);
        ASSERT_TRUE(loaded) << loaded.result.message;
        const IntArray3D& grid = GridOf(loaded);
        // This must stop the test on a mismatch, because the loop below runs to the grid's layer
        // count and uses it to index the expected layers.
        ASSERT_EQ(grid.GetLength(2), static_cast<int>(c.layers.size()));
        for (int z = 0; z < grid.GetLength(2); ++z) {
            EXPECT_EQ(FileOrder(grid, z), c.layers[static_cast<std::size_t>(z)]) << "layer " << z;
        }
    }
}

// Every fault is found before anything is decoded, and its message says what is wrong.
TEST(LevelHelper, RejectsMapsThatFailValidation) {
    struct Case {
        const char* label;
        std::string text;
        // Looked for anywhere inside the actual message, so a case may give just the part that
        // matters to it.
        const char* message;
    };
    // Wraps the body in a map that has nothing but layers. The body may hold several layers split
    // by commas, and need not be an object: layer("5") gives {"layers":[5]}.
    auto layer = [](const std::string& body) { return R"({"layers":[)" + body + "]}"; };
    // Messages use two ways of counting. "layer #1" counts from 1 in the order of the file, while
    // a path such as layers[0].data[1] counts from 0. In the case compared after sorting, id 1
    // becomes the first layer and sets the size to 1 x 1, so the fault falls on id 9, still called
    // #1 because it is written first. A missing width or height reads as 0. The value 3221225473
    // is refused because an int ends at 2147483647.
    const std::vector<Case> cases = {
        {"empty text", "", "the map text is empty"},
        {"blank text", " \r\n ", "the map text is empty"},
        {"not JSON", "layers: 1", "the map text is not JSON"},
        {"cut short", R"({"layers":[{"id":1,)", "the map text is not JSON"},
        {"JSON array", "[1,2]", "the map text is not a JSON object, found array"},
        {"no layers", R"({"width":3})", "the map has no \"layers\" array"},
        {"empty layers", R"({"layers":[]})", "the map's \"layers\" array is empty"},
        {"layers not an array", R"({"layers":{"id":1}})", "layers: expected an array, found object"},
        {"layer not an object", layer("5"), "layers[0]: expected an object"},
        {"zero width", layer(R"({"id":1,"data":[],"width":0,"height":2})"),
         "layer #1 (id 1): the first layer is 0 x 2; width and height must both be above 0"},
        {"negative height", layer(R"({"id":1,"data":[],"width":2,"height":-1})"),
         "the first layer is 2 x -1; width and height must both be above 0"},
        {"no size", layer(R"({"id":1,"data":[]})"), "the first layer is 0 x 0"},
        {"second layer narrower",
         layer(R"({"id":1,"data":[1,2],"width":2,"height":1},{"id":2,"name":"top","data":[1],"width":1,"height":1})"),
         "layer #2 (id 2, \"top\"): is 1 x 1 but the first layer is 2 x 1; every layer must have the same size"},
        {"sizes compared after sorting",
         layer(R"({"id":9,"data":[1,2],"width":2,"height":1},{"id":1,"data":[1],"width":1,"height":1})"),
         "layer #1 (id 9): is 2 x 1 but the first layer is 1 x 1"},
        {"too few ids", layer(R"({"id":1,"data":[1,2,3,4,5],"width":3,"height":2})"),
         "layer #1 (id 1): data has 5 entries, expected 3 x 2 = 6"},
        {"too many ids", layer(R"({"id":1,"data":[1,2,3,4,5,6,7],"width":3,"height":2})"),
         "data has 7 entries, expected 3 x 2 = 6"},
        {"no data", layer(R"({"id":4,"width":3,"height":2})"), "layer #1 (id 4): has no data array"},
        {"base64 data", layer(R"({"id":1,"data":"AQAAAAIAAAA=","encoding":"base64","width":2,"height":1})"),
         "layer #1 (id 1): data is a base64 string; only plain integer arrays are read"},
        {"compressed data",
         layer(R"({"id":1,"data":"eJxjZGBgAAAADAAD","encoding":"base64","compression":"zlib","width":1,"height":1})"),
         "data is a base64 string compressed with zlib; only plain integer arrays are read"},
        {"infinite map", layer(R"({"id":1,"chunks":[{"data":[1],"x":0,"y":0,"width":1,"height":1}],"width":1,"height":1})"),
         "holds chunks of an infinite map in place of a data array"},
        {"object layer", layer(R"({"id":1,"data":[1],"width":1,"height":1},{"id":2,"name":"obj","type":"objectgroup","objects":[]})"),
         "layer #2 (id 2, \"obj\"): is a layer of type \"objectgroup\" without a data array"},
        {"fractional id", layer(R"({"id":1,"data":[1,2.5],"width":2,"height":1})"),
         "layers[0].data[1]: expected an integer, found number 2.5"},
        {"flipped tile beyond 32 bits", layer(R"({"id":1,"data":[1,3221225473],"width":2,"height":1})"),
         "layers[0].data[1]: 3221225473 is out of range for int"},
        {"width as text", layer(R"({"id":1,"data":[1],"width":"1","height":1})"),
         "layers[0].width: expected an integer, found string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Created anew for each case and before the decode, so a line logged by one case can't be
        // counted against the next.
        Platform::LogCapture capture;
        auto loaded = LevelHelper::Decode(c.text);
        EXPECT_FALSE(loaded.result.ok);
        EXPECT_EQ(loaded.levelMapData, nullptr);
        EXPECT_NE(loaded.result.message.find(c.message), std::string::npos) << loaded.result.message;
        EXPECT_TRUE(capture.Lines().empty()) << "Decode writes no log line";
    }
}

TEST(LevelHelper, DoLoadDataLogsOneLineNamingTheMap) {
    Platform::LogCapture capture;
    // The two numbers become the "Level 3-2" that opens both the returned message and the log
    // line.
    auto loaded = LevelHelper::DoLoadData(R"({"layers":[]})", LevelHelper::MapName(3, 2));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.result.message, "Level 3-2: the map's \"layers\" array is empty");
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Platform::LogLevel::Error);
    EXPECT_EQ(lines[0].text, "[LevelHelper] DoLoadData | FAILED | Level 3-2: the map's \"layers\" array is empty");

    // Drops the error logged above, so the last check sees only what the successful load writes.
    // The name is free text, not just the form that MapName builds.
    capture.Clear();
    EXPECT_TRUE(LevelHelper::DoLoadData(R"({"layers":[{"data":[1],"width":1,"height":1}]})", "custom.json"));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(LevelHelper, ContentCheckRunsOnStructurallySoundMapsOnly) {
    int checked = 0;
    // The check is kept by LevelHelper, not by a single call, and this one holds a reference to
    // the local `checked`. It must be removed before the test returns, or a later decode would
    // write to a dead variable.
    LevelHelper::SetMapContentCheck([&checked](const LevelMapData& map) {
        ++checked;
        const IntArray3D& grid = *map.mapMatrixData();
        for (int y = 0; y < grid.GetLength(1); ++y) {
            for (int x = 0; x < grid.GetLength(0); ++x) {
                // The position reported is that of the grid, not of the file. In the data [1,99]
                // with height 1, the 99 sits at x = 1, y = 0, which gives the "(1, 0)" expected
                // below.
                if (grid(x, y, 0) == 99) {
                    return Platform::Result::Failure("map id 99 at (" + std::to_string(x) + ", " +
                                                     std::to_string(y) + ") is not in the catalogue");
                }
            }
        }
        return Platform::Result::Success();
    });
    auto bad = LevelHelper::Decode(R"({"layers":[{"data":[1,99],"width":2,"height":1}]})");
    auto good = LevelHelper::Decode(R"({"layers":[{"data":[1,2],"width":2,"height":1}]})");
    auto broken = LevelHelper::Decode(R"({"layers":[{"data":[1],"width":2,"height":1}]})");
    // An empty function turns the check off, so the same text that failed as `bad` decodes now.
    LevelHelper::SetMapContentCheck({});
    auto unchecked = LevelHelper::Decode(R"({"layers":[{"data":[1,99],"width":2,"height":1}]})");

    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.result.message, "map id 99 at (1, 0) is not in the catalogue");
    // A map refused by the content check is not handed out, although its grid was already built
    // when the check ran.
    EXPECT_EQ(bad.levelMapData, nullptr);
    EXPECT_TRUE(good);
    EXPECT_FALSE(broken);
    // Two calls, for `bad` and `good`. `broken` has one entry where 2 x 1 needs two and fails
    // before the check, and `unchecked` runs after it was removed.
    EXPECT_EQ(checked, 2);
    EXPECT_TRUE(unchecked);
}

TEST(LevelHelper, NoMapMeansNoObjectOrNoGrid) {
    EXPECT_TRUE(LevelMapData::IsNoMap(std::shared_ptr<const LevelMapData>()));
    EXPECT_TRUE(LevelMapData::IsNoMap(std::make_shared<const LevelMapData>()));
    // Having a grid is what counts: this map passes although no cell was ever set.
    EXPECT_FALSE(LevelMapData::IsNoMap(std::make_shared<const LevelMapData>(IntArray3D(1, 1, 1))));
}

// Real files made with the tile-map editor by other projects. Each gives a grid or a clear fault.
class RealTiledFiles : public ::testing::Test {
protected:
    static std::string Read(const std::string& name) { return TiledFixtures::Read(name); }
};

TEST_F(RealTiledFiles, EachGivesAGridOrANamedFault) {
    struct Case {
        const char* file;
        const char* fault; // nullptr: decodes
    };
    const std::vector<Case> cases = {
        {"orthogonal-csv-2layers-3tilesets.json", nullptr},
        {"orthogonal-csv-4tile-4objectgroup-layers.json",
         "layer #2 (id 13, \"Moving Platforms\"): is a layer of type \"objectgroup\" without a data array"},
        {"orthogonal-csv-5x5-flipflags.json",
         "layer #2 (id 2, \"Object Layer 1\"): is a layer of type \"objectgroup\" without a data array"},
        {"base64-zlib.json", "data is a base64 string compressed with zlib"},
        {"base64-uncompressed.json", "layer #1 (id 1, \"Tile Layer 1\"): data is a base64 string;"},
        {"infinite-chunks.json", "holds chunks of an infinite map in place of a data array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string text = Read(c.file);
        // Empty text is a fault of its own to the decoder, so a fixture that could not be read has
        // to stop the test here and not pass for a refused map.
        ASSERT_FALSE(text.empty());
        Platform::LogCapture capture;
        auto loaded = LevelHelper::DoLoadData(text, c.file);
        if (c.fault == nullptr) {
            EXPECT_TRUE(loaded) << loaded.result.message;
            EXPECT_TRUE(capture.Lines().empty());
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(loaded.levelMapData, nullptr);
            // Searching backwards from position 0 can match at the very start only, so this tests
            // that the message begins with the file name.
            EXPECT_EQ(loaded.result.message.rfind(std::string(c.file) + ": ", 0), 0u) << loaded.result.message;
            EXPECT_NE(loaded.result.message.find(c.fault), std::string::npos) << loaded.result.message;
            EXPECT_EQ(capture.Lines().size(), 1u);
        }
    }
}

// The decoded grid against the file read independently: every layer, every cell.
TEST_F(RealTiledFiles, CsvMapDecodesCellForCell) {
    std::string text = Read("orthogonal-csv-2layers-3tilesets.json");
    auto loaded = LevelHelper::Decode(text);
    ASSERT_TRUE(loaded) << loaded.result.message;
    const IntArray3D& grid = GridOf(loaded);
    auto file = Platform::JsonText::Parse(text);
    ASSERT_TRUE(file.ok);
    const auto& layers = file.value["layers"];
    ASSERT_EQ(grid.GetLength(0), 30);
    ASSERT_EQ(grid.GetLength(1), 20);
    ASSERT_EQ(grid.GetLength(2), static_cast<int>(layers.size()));
    for (int z = 0; z < grid.GetLength(2); ++z) {
        // Layer z of the grid is compared with entry z of the file, though the decoder orders
        // layers by id. This holds as long as the fixture lists its layers in rising id order.
        EXPECT_EQ(FileOrder(grid, z), layers[static_cast<std::size_t>(z)]["data"].get<std::vector<int>>());
    }
}

} // namespace

namespace {

// The size limit is a setting: read from the content folder, refused when not above 0, and the
// decoder takes maps up to it and refuses one cell more.
TEST(LevelHelper, TheMapSizeLimitComesFromTheLevelMapSettings) {
    using Pennfold::ModuleLevel::LevelMapSettings;
    // The process id keeps test processes that run at the same time from writing to each other's
    // settings file.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("levelmap-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "configs");
    Platform::ContentFolder::SetRoot(root);
    auto load = [&root](const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Load reads it. Each call replaces the whole file.
        std::ofstream(root / "configs" / "levelmaps.json") << text;
        return LevelMapSettings::Load();
    };
    Platform::LogCapture log;
    const LevelMapSettings small = load(R"({"maxColumns":3,"maxRows":2})");
    EXPECT_EQ(small.maxColumns, 3);
    EXPECT_EQ(small.maxRows, 2);
    // Has to come before the next load, whose warning goes to the same capture.
    EXPECT_TRUE(log.Lines().empty());
    const LevelMapSettings zero = load(R"({"maxColumns":0})");
    EXPECT_EQ(zero.maxColumns, 64);
    EXPECT_TRUE(log.Contains("[LevelHelper] Level map settings configs/levelmaps: maxColumns must be above 0, using 64"));
    // The root is reset before the folder is deleted, so that it doesn't go on naming a folder
    // that is gone. `small` is a plain value and can still be used below.
    Platform::ContentFolder::SetRoot({});
    std::filesystem::remove_all(root);

    // With a limit of 3 x 2, a map of exactly that size passes, and one more row, 3 x 3, is
    // refused although its nine entries match its own size.
    LevelHelper::SetMapSettings(small);
    EXPECT_TRUE(LevelHelper::Decode(R"({"layers":[{"id":1,"data":[1,2,3,4,5,6],"width":3,"height":2}]})"));
    const LevelMapLoadResult tall =
        LevelHelper::Decode(R"({"layers":[{"id":1,"data":[1,2,3,4,5,6,7,8,9],"width":3,"height":3}]})");
    EXPECT_FALSE(tall);
    EXPECT_EQ(tall.result.message, "layer #1 (id 1): is 3 x 3, larger than the 3 x 2 a map may be");
    // The limit stays in force for later decodes, and at 3 x 2 it would refuse the 30 x 20 fixture
    // if that test ran after this one.
    LevelHelper::SetMapSettings(LevelMapSettings{});
}

} // namespace
