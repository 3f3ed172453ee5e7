/*
 * Checks the catalogue that gives a map id its item type, layer and template, first with the
 * shipped data and then with small catalogues made in the tests. DoInit turns the by-type entries
 * into a lookup by id and a lookup by type, so lookups come after it. The Get calls log a miss,
 * while FindMapItemConfig just returns null. Loading from text or from a path gives either a
 * catalogue or a message that names the fault.
 */
#include <set>

#include "gameplay/items/MapItem_Obstacle_Animal.h"
#include "gameplay/templates/MapItemTemplateSettings.h"
#include "platform/core/Log.h"
#include "tests/gameplay/generator/MapGeneratorTestSupport.h"

using namespace GeneratorTest;
namespace Ids = MapItemTemplateSettings::Ids;
using D = AdvancedMatrixDirection;
using Kind = MapItem_Animal::AnimalType;

namespace {

using CatalogueTest = MapGeneratorTest;

// The table works in both directions: the sizes must match and each listed id must be found, so a
// missing id and an extra one both fail. It holds 5 single ids, 7 constructions, 10 attachables
// and 3 * 4 * 4 = 48 animals, 70 in total.
TEST_F(CatalogueTest, ShippedCatalogueHoldsEveryTemplateIdOnItsTypesLayer) {
    struct Expected {
        int id;
        MapItemType type;
        int layer;
    };
    std::vector<Expected> expected{
        {Ids::Ground, MapItemType::Ground, 0},
        {Ids::FoodGrass, MapItemType::Obstacle_animal, 0},
        {Ids::FoodBag, MapItemType::Obstacle_animal, 0},
        {Ids::FoodFruitBasket, MapItemType::Obstacle_animal, 0},
        {Ids::BoosterUfo, MapItemType::Booster, 0},
    };
    for (int id : {40, 41, 42, 51, 52, 53, 54}) {
        expected.push_back({id, MapItemType::Construction, 1});
    }
    for (int id : {61, 62, 63, 64, 65, 71, 72, 73, 74, 75}) {
        expected.push_back({id, MapItemType::Attachable, 2});
    }
    // Directions and lengths count from 1 and kinds from 0, so animal ids run from 1011 to 1244
    // with gaps; 1015, for example, is not in the catalogue.
    for (int kind = 0; kind < 3; ++kind) {
        for (int dir = 1; dir <= 4; ++dir) {
            for (int length = 1; length <= 4; ++length) {
                expected.push_back({1000 + kind * 100 + dir * 10 + length, MapItemType::Animal, 0});
            }
        }
    }
    ASSERT_EQ(database->mapItemPrefabByIDDict().size(), expected.size());
    EXPECT_EQ(database->allConfigs().size(), expected.size());
    for (const Expected& entry : expected) {
        const MapItemConfigRuntimeData* config = database->FindMapItemConfig(entry.id);
        ASSERT_NE(config, nullptr) << entry.id;
        EXPECT_EQ(config->mapItemType(), entry.type) << entry.id;
        EXPECT_EQ(config->mapLayer(), entry.layer) << entry.id;
        ASSERT_NE(config->prefab(), nullptr) << entry.id;
        EXPECT_EQ(config->prefab()->itemType(), entry.type) << entry.id;
        // MapItemTemplates answers the same questions about ids and layers by itself, so it is
        // compared with the loaded catalogue to keep the two in step.
        EXPECT_TRUE(MapItemTemplates::IsCatalogueId(entry.id)) << entry.id;
        EXPECT_EQ(MapItemTemplates::LayerOf(entry.type), entry.layer) << entry.id;
    }
    EXPECT_EQ(MapItemTemplates::CatalogueIds().size(), expected.size());

    // One by-type entry per item type, so each type has one layer.
    std::set<MapItemType> types;
    for (const MapItemConfigByTypeDatabase& byType : database->mapItemConfigsByTypeDatas()) {
        // The second member is false when the type is already in the set, so a type split over two
        // entries fails here by name.
        EXPECT_TRUE(types.insert(byType.mapItemType()).second) << MapItemTypeName(byType.mapItemType());
    }
    EXPECT_EQ(types.size(), 6u);
    EXPECT_EQ(database->GetMapItemTypeLayer(MapItemType::Construction), 1);
    EXPECT_EQ(database->GetMapItemTypeLayer(MapItemType::Attachable), 2);

    // Templates are copied, never played.
    EXPECT_FALSE(database->FindMapItemConfig(Ids::FoodGrass)->prefab()->GetGameObject().ActiveInHierarchy());
    // The template decides the facing the board gives an id.
    EXPECT_EQ(database->FindMapItemConfig(AnimalId(Kind::Pig, D::RightToLeft, 3))->prefab()->mapItemDirectionDefault(),
              D::RightToLeft);
}

TEST_F(CatalogueTest, DuplicateIdsAreLoggedOncePerExtraEntryAndTheFirstWins) {
    Platform::GameObject* templates = Platform::GameObject::Create("Templates");
    // The parent is switched off before the templates are created under it, so they are not active
    // in the hierarchy.
    templates->SetActive(false);
    MapItemBase* grass = MapItemTemplates::Create(Ids::FoodGrass, templates);
    MapItemBase* bag = MapItemTemplates::Create(Ids::FoodBag, templates);
    MapItemBase* basket = MapItemTemplates::Create(Ids::FoodFruitBasket, templates);
    // Id 20 occurs three times, with grass, bag and basket, across two entries of one type on
    // layers 0 and 3. Two of the three are extra, hence the two log lines expected below.
    MapItemConfigDatabase catalogue({
        {MapItemType::Obstacle_animal, 0, {{20, "MapItem/20", grass}, {20, "MapItem/21", bag}}},
        {MapItemType::Obstacle_animal, 3, {{20, "MapItem/22", basket}, {22, "MapItem/22", basket}}},
    });
    Platform::LogCapture log;
    catalogue.DoInit();
    // The second call must change nothing; filling the lookups again would double the records and
    // repeat the log lines.
    catalogue.DoInit();
    EXPECT_EQ(log.Count("[MapItemConfigDatabase] DoInit | DULICATED mapItemPrefab | itemID: 20"), 2);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(catalogue.FindMapItemConfig(20)->prefab(), grass);
    // Duplicates lose the lookup by id but stay in the full list and in the list by type, so both
    // still count four.
    EXPECT_EQ(catalogue.allConfigs().size(), 4u);
    EXPECT_EQ(catalogue.mapItemConfigByMapItemTypeDict().at(MapItemType::Obstacle_animal).size(), 4u);
    // The first entry of a type decides the type's layer; each record keeps its own entry's.
    EXPECT_EQ(catalogue.GetMapItemTypeLayer(MapItemType::Obstacle_animal), 0);
    EXPECT_EQ(catalogue.FindMapItemConfig(22)->mapLayer(), 3);
}

TEST_F(CatalogueTest, MissingIdsAndTypesAreLoggedAndReportedAsNone) {
    MapItemConfigDatabase catalogue({{MapItemType::Animal, 0, {}}});
    catalogue.DoInit();
    Platform::LogCapture log;
    EXPECT_EQ(catalogue.GetMapItemConfig(12345), nullptr);
    // A missing type is reported as -1 because 0 is a real layer.
    EXPECT_EQ(catalogue.GetMapItemTypeLayer(MapItemType::Booster), -1);
    EXPECT_TRUE(log.Contains("[MapItemConfigDatabase] GetMapItemConfig | NOT FOUND | mapID: 12345"));
    EXPECT_TRUE(log.Contains("[MapItemConfigDatabase] GetMapItemTypeLayer | NOT FOUND | mapItemType: Booster"));
    EXPECT_EQ(catalogue.FindMapItemConfig(12345), nullptr);
    // Three lookups missed but two lines were logged, since FindMapItemConfig reports a miss
    // through its result alone.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(CatalogueTest, BrokenCatalogueFilesFailWithTheirFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Messages number the entries from 1 and add the type's name once it is known. The last two
    // cases leave out _mapLayer, and the fault expected is still the one about the id or the
    // template.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {"{}", "\"_mapItemConfigsByTypeDatas\" is missing or empty"},
        {R"({"_mapItemConfigsByTypeDatas": "x"})", "unreadable value"},
        {R"({"_mapItemConfigsByTypeDatas": [{"_mapItemType": 9, "_mapLayer": 0}]})",
         "entry #1: _mapItemType 9 is not a MapItemType"},
        {R"({"_mapItemConfigsByTypeDatas": [{"_mapItemType": 1, "_mapLayer": -1}]})",
         "entry #1 (Construction): _mapLayer -1 is negative"},
        {R"({"_mapItemConfigsByTypeDatas": [{"_mapItemType": 3, "_configDatas": [{"_mapID": 0, "_prefab": "MapItem/20"}]}]})",
         "entry #1 (Obstacle_animal): map id 0 is the empty cell"},
        {R"({"_mapItemConfigsByTypeDatas": [{"_mapItemType": 3, "_configDatas": [{"_mapID": 20, "_prefab": "MapItem/nope"}]}]})",
         "map id 20 names the template \"MapItem/nope\", which is not registered"},
    };
    for (const Case& c : cases) {
        // A new capture for each text keeps the count of failure lines at one per case.
        Platform::LogCapture log;
        auto loaded = MapItemConfigDatabase::FromText(c.text, "test");
        EXPECT_FALSE(loaded.ok) << c.text;
        EXPECT_EQ(loaded.value, nullptr);
        EXPECT_NE(loaded.message.find("item catalogue \"test\": "), std::string::npos) << loaded.message;
        EXPECT_NE(loaded.message.find(c.fault), std::string::npos) << loaded.message;
        EXPECT_EQ(log.Count("[MapItemConfigDatabase] Load | FAILED | "), 1) << c.text;
    }
    Platform::LogCapture log;
    // A path that leads to no catalogue fails through the same kind of result, with the path in
    // the message.
    auto missing = MapItemConfigDatabase::Load("configs/no-such-catalogue");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("configs/no-such-catalogue"), std::string::npos) << missing.message;
}

} // namespace
