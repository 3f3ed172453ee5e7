/*
 * Tests the two stages at which a bad map is noticed. Loading JSON text rejects the whole map with
 * one message when an animal sticks out of the grid, a catalogue layer is too high, there is no
 * animal or a layer is too large. Building is more lenient: it logs an unknown id or a clash on a
 * cell, leaves out the item concerned and goes on. The expected texts are literal, so a new
 * wording in the game code has to be repeated here.
 */
#include <string>

#include "gameplay/templates/MapItemTemplateSettings.h"
#include "platform/core/Log.h"
#include "tests/gameplay/generator/MapGeneratorTestSupport.h"

using namespace GeneratorTest;
namespace Ids = MapItemTemplateSettings::Ids;
using D = AdvancedMatrixDirection;
using Kind = MapItem_Animal::AnimalType;

namespace {

// A map file in the editor's JSON form: each layer's rows from the top, as the file holds them.
std::string MapJson(int width, int height, const std::vector<std::vector<int>>& layers) {
    // A layer is one flat list in which index i is column i % width of file row i / width. Grid
    // rows count from the bottom, so y = height - 1 - row: in a 3 x 3 map, index 7 is column 1 of
    // file row 2, which is cell (1,0). The caller has to pass width * height cells, as the list is
    // written out as it comes.
    std::string text = R"({"layers": [)";
    for (size_t i = 0; i < layers.size(); ++i) {
        // One operand must be a std::string here, because two character pointers cannot be added.
        text += (i == 0 ? "" : ",") + std::string(R"({"id": )") + std::to_string(i + 1) +
                R"(, "width": )" + std::to_string(width) + R"(, "height": )" + std::to_string(height) + R"(, "data": [)";
        for (size_t j = 0; j < layers[i].size(); ++j) {
            text += (j == 0 ? "" : ",") + std::to_string(layers[i][j]);
        }
        text += "]}";
    }
    return text + "]}";
}

// The fault is written without the level's name, which the test puts in front of it.
struct CheckCase {
    const char* name;
    std::string text;
    std::string fault; // empty: the map passes
};

class MapContentCheckTest : public MapGeneratorTest, public ::testing::WithParamInterface<CheckCase> {};

// The generator's DoInit installed the catalogue's check in the decoder.
TEST_P(MapContentCheckTest, CatalogueFaultsFailTheMapWithTheirMessage) {
    const CheckCase& c = GetParam();
    Platform::LogCapture log;
    ModuleLevel::LevelMapLoadResult loaded =
        ModuleLevel::LevelHelper::DoLoadData(c.text, ModuleLevel::LevelHelper::MapName(3, 1));
    if (c.fault.empty()) {
        EXPECT_TRUE(loaded.result.ok) << loaded.result.message;
        ASSERT_NE(loaded.levelMapData, nullptr);
        // A map that passes must also load silently, so an unknown id next to an animal causes no
        // log line at this stage.
        EXPECT_TRUE(log.Lines().empty());
        return;
    }
    EXPECT_FALSE(loaded.result.ok);
    EXPECT_EQ(loaded.levelMapData, nullptr);
    EXPECT_EQ(loaded.result.message, "Level 3-1: " + c.fault);
    // There is one line per rejected map, even with two faults; the further ones appear in it as a
    // number.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "[LevelHelper] DoLoadData | FAILED | Level 3-1: " + c.fault);
}

// The sums are 1014, 1011 and 1243, and the first and last of these appear in the expected
// messages.
const int Cow4Down = 1000 + 0 * 100 + 1 * 10 + 4;  // facing TopToBottom: the body lies above the head
const int Cow1 = 1000 + 0 * 100 + 1 * 10 + 1;      // one cell
const int Horse3Left = 1000 + 2 * 100 + 4 * 10 + 3; // facing RightToLeft: the body lies to the right

// A catalogue layer must be smaller than the layer count, so a key on layer 2 needs three layers
// and a gate on layer 1 needs two. On the one-layer map of TwoFaultsNameTheFirst the lock and the
// fence both break this, and the fence is the "1 more". Cow4Down on a 1 x 4 map has its head on
// (0,0) and ends on row 3, the last one. The id 1099 lies among the animal numbers but has no
// catalogue entry, so it is skipped like 12345.
INSTANTIATE_TEST_SUITE_P(
    Faults, MapContentCheckTest,
    ::testing::Values(
        CheckCase{"AnimalBodyAboveTheGrid", MapJson(3, 3, {{0, 0, 0, 0, 0, 0, 0, Cow4Down, 0}}),
                  "id 1014 at (1,0) (file row 2) of map layer 0: the animal's body (4 cells, facing TopToBottom) "
                  "reaches (1,3), outside the 3 x 3 grid"},
        CheckCase{"AnimalBodyRightOfTheGrid", MapJson(3, 2, {{0, Horse3Left, 0, 0, 0, 0}}),
                  "id 1243 at (1,1) (file row 0) of map layer 0: the animal's body (3 cells, facing RightToLeft) "
                  "reaches (3,1), outside the 3 x 2 grid"},
        CheckCase{"KeyOnTwoLayers", MapJson(2, 1, {{Ids::KeyFirst, Cow1}, {0, 0}}),
                  "id 61 at (0,0) (file row 0) of map layer 0: its catalogue layer is 2 (Attachable), but the map "
                  "has only 2 layers; every catalogue layer must be below the layer count"},
        CheckCase{"GateOnOneLayer", MapJson(2, 1, {{Cow1, Ids::GateFirst}}),
                  "id 51 at (1,0) (file row 0) of map layer 0: its catalogue layer is 1 (Construction), but the map "
                  "has only 1 layer; every catalogue layer must be below the layer count"},
        CheckCase{"TwoFaultsNameTheFirst", MapJson(3, 1, {{Ids::LockFirst, Ids::FenceClosed, Cow1}}),
                  "id 71 at (0,0) (file row 0) of map layer 0: its catalogue layer is 2 (Attachable), but the map "
                  "has only 1 layer; every catalogue layer must be below the layer count (and 1 more)"},
        CheckCase{"AnimalThatJustFits", MapJson(1, 4, {{0, 0, 0, Cow4Down}}), ""},
        CheckCase{"UnknownIdsAreLeftToTheBuild", MapJson(2, 1, {{12345, Cow1}}), ""},
        CheckCase{"EveryLayerUsed", MapJson(2, 1, {{Ids::FoodGrass, Cow1}, {Ids::GateFirst, 0}, {Ids::LockFirst, 0}}), ""},
        // Nothing could be played on a board without an animal; unknown ids stand for nothing.
        CheckCase{"NoAnimal", MapJson(2, 1, {{Ids::FoodGrass, Ids::BoosterUfo}}), "the map holds no animal"},
        CheckCase{"NoAnimalOnceUnknownIdsAreSkipped", MapJson(3, 1, {{12345, 0, 1099}}),
                  "the map holds no animal once the 2 cells with ids the catalogue lacks are skipped"},
        // The size limit of the map settings (64 x 64 by default) is checked before any cell is read.
        CheckCase{"LargestMap", MapJson(64, 64, {std::vector<int>(64 * 64, 0)}), "the map holds no animal"},
        CheckCase{"TooWide", MapJson(65, 1, {std::vector<int>(65, Cow1)}),
                  "layer #1 (id 1): is 65 x 1, larger than the 64 x 64 a map may be"},
        CheckCase{"FarTooLarge", R"({"layers":[{"id":1,"width":2000,"height":2000,"data":[]}]})",
                  "layer #1 (id 1): is 2000 x 2000, larger than the 64 x 64 a map may be"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The expected line may be just the beginning of the logged text, as in the cases that stop before
// the explanation. An animal counts as one listed item whatever its length.
struct BuildCase {
    const char* name;
    int layers;
    std::vector<Placed> placed;
    std::string line;       // the map error logged by the build
    AdvancedMatrixVector kept;
    int keptId;             // the item on `kept` afterwards
    int listed;             // items on the board afterwards
};

class MapBuildErrorTest : public MapGeneratorTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(MapBuildErrorTest, ClashesAreLoggedAndTheLaterItemStays) {
    const BuildCase& c = GetParam();
    Platform::LogCapture log;
    // The grid is 2 x 3 for each case, so the placed items, bodies included, have to fit columns 0
    // to 1 and rows 0 to 2.
    Build(MapOf(2, 3, c.layers, c.placed));
    EXPECT_EQ(log.Count(c.line), 1) << c.line;
    MapItemBase* kept = At(c.kept.x(), c.kept.y(), c.kept.z());
    ASSERT_NE(kept, nullptr);
    // A body part has id 0 itself, so its id is read through the animal it is linked to. This
    // relies on an item with id 0 being a body part.
    EXPECT_EQ(kept->curMapItemID() != 0 ? kept->curMapItemID()
                                        : dynamic_cast<MapItem_Animal_Sub*>(kept)->linkedAnimal()->curMapItemID(),
              c.keptId);
    int listed = 0;
    for (const auto& [type, list] : generator->mapItemByTypeDict()) {
        listed += static_cast<int>(list.size());
    }
    EXPECT_EQ(listed, c.listed);
    // An item that loses its cell must also return to its pool; otherwise the pools would count
    // more items than the lists.
    EXPECT_EQ(InUse(), c.listed);
    EXPECT_TRUE(BoardAgrees(*generator));
}

// In AnimalBodyOverFood, 1022 has its head on (0,1) and its body on (0,0). Row 1 is walked after
// row 0, so the animal displaces the food, and with the UFO two items remain.
// FoodOverAnAnimalsBody is the reverse: 1012 fills (0,0) and (0,1), the bag comes later, and
// losing one cell takes the whole animal off, so one item remains. The two fences come from map
// layers 0 and 1 but meet on catalogue layer 1.
INSTANTIATE_TEST_SUITE_P(
    Build, MapBuildErrorTest,
    ::testing::Values(
        BuildCase{"TwoFencesOnOneCatalogueLayer", 2, {{0, 0, 0, Ids::FenceClosed}, {0, 0, 1, Ids::FenceHorizontal}},
                  "[MapGenerator] DoGenMap | MAP ERROR | cell (0,0,1): id 41 at (0,0,1) covers id 40 at (0,0,1); the "
                  "later item stays, the other is taken off the board",
                  {0, 0, 1}, Ids::FenceHorizontal, 1},
        BuildCase{"AnimalBodyOverFood", 1, {{0, 0, 0, Ids::FoodGrass}, {0, 1, 0, 1022}, {1, 2, 0, Ids::BoosterUfo}},
                  "[MapGenerator] DoGenMap | MAP ERROR | cell (0,0,0): id 1022 at (0,1,0) covers id 20 at (0,0,0)",
                  {0, 0, 0}, 1022, 2},
        BuildCase{"FoodOverAnAnimalsBody", 1, {{0, 0, 0, 1012}, {0, 1, 0, Ids::FoodBag}},
                  "[MapGenerator] DoGenMap | MAP ERROR | cell (0,1,0): id 21 at (0,1,0) covers id 1012 at (0,0,0)",
                  {0, 1, 0}, Ids::FoodBag, 1},
        BuildCase{"UnknownIdIsSkipped", 1, {{0, 0, 0, 12345}, {1, 0, 0, Ids::FoodBag}},
                  "[MapItemConfigDatabase] GetMapItemConfig | NOT FOUND | mapID: 12345", {1, 0, 0}, Ids::FoodBag, 1}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

} // namespace
