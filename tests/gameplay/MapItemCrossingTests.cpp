/*
 * Checks which facings may cross each kind of placed item, and how placement turns a cell into a
 * name, a record and a position. Items are created from template ids, placed through the shared
 * fixture and then asked through GetCrossable, so a row of the table covers the template and the
 * item together. The mask test covers the rule for facings as bit sets, and the matrix test stores
 * an animal's body cells by their own positions and follows each one back to the animal. The move
 * test also steps the clock, because its task finishes later than the placement it makes.
 */
#include <string>
#include <vector>

#include "foundation/grid/AdvancedMatrix.h"
#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/items/DirectionName.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/templates/MapItemTemplateSettings.h"
#include "tests/gameplay/GameplayTestSupport.h"

using namespace Pennfold::Gameplay;
using namespace GameplayTest;
namespace Ids = MapItemTemplateSettings::Ids;

namespace {

using D = AdvancedMatrixDirection;
// The order here must match the columns of CrossRow::crossable, since the test pairs the two by
// index; a new facing needs a new column in each row.
const std::vector<D> kFacings{D::None, D::TopToBottom, D::BottomToTop, D::LeftToRight, D::RightToLeft};

struct CrossRow {
    const char* kind;
    int mapId;
    bool gateOpen; // only read for gates
    // Expected answer for None, TopToBottom, BottomToTop, LeftToRight, RightToLeft.
    std::vector<bool> crossable;
};

class MapItemCrossingTest : public BoardItemTest {};

TEST_F(MapItemCrossingTest, EachKindAnswersPerFacing) {
    const std::vector<CrossRow> rows{
        {"ground", Ids::Ground, false, {true, true, true, true, true}},
        {"fence crossed by nothing", Ids::FenceClosed, false, {true, false, false, false, false}},
        {"fence crossed sideways", Ids::FenceHorizontal, false, {true, false, false, true, true}},
        {"fence crossed up and down", Ids::FenceVertical, false, {true, true, true, false, false}},
        {"open gate", Ids::GateFirst, true, {true, true, true, true, true}},
        {"closed gate", Ids::GateFirst + 2, false, {true, false, false, false, false}},
        {"key", Ids::KeyFirst, false, {true, true, true, true, true}},
        {"lock", Ids::LockFirst + 4, false, {true, true, true, true, true}},
        {"food", Ids::FoodGrass, false, {false, false, false, false, false}},
        {"ufo booster", Ids::BoosterUfo, false, {false, false, false, false, false}},
    };
    for (const CrossRow& row : rows) {
        MapItemBase* item = MapItemTemplates::Create(row.mapId);
        ASSERT_NE(item, nullptr) << row.kind;
        Place(*item, {1, 1, 1}, row.mapId);
        if (auto* gate = dynamic_cast<MapItem_Construction_Gate*>(item)) {
            // The gate carries no lock or key here, so the request takes effect; the assert makes
            // sure the row tests the state it names.
            gate->SetGateOpen(row.gateOpen);
            ASSERT_EQ(gate->isOpen(), row.gateOpen) << row.kind;
        }
        for (size_t i = 0; i < kFacings.size(); ++i) {
            EXPECT_EQ(item->GetCrossable(kFacings[i]), row.crossable[i])
                << row.kind << " from " << DirectionName(kFacings[i]);
        }
    }
}

TEST_F(MapItemCrossingTest, AnimalBodyCellsStopEveryFacing) {
    for (int length = 1; length <= 2; ++length) {
        const int id = MapItemTemplates::AnimalId(MapItem_Animal::AnimalType::Horse, D::LeftToRight, length);
        auto* animal = Make<MapItem_Animal>(id);
        Place(*animal, {3, 3, 0}, id);
        for (MapItem_Animal_Sub* sub : animal->animalSubs()) {
            EXPECT_EQ(sub->itemType(), MapItemType::Animal);
            for (D facing : kFacings) {
                EXPECT_FALSE(sub->GetCrossable(facing)) << DirectionName(facing);
                EXPECT_FALSE(sub->GetStandable(facing)) << DirectionName(facing);
            }
        }
    }
}

// A direction passes when its bits are all in the mask. LeftToRight with TopToBottom fails against
// LeftToRight with RightToLeft because TopToBottom is left over, and None passes even against None
// as it has no bits to place.
TEST_F(MapItemCrossingTest, MaskRuleAllowsNoBitOutsideTheMask) {
    struct Row {
        D direction;
        D mask;
        bool within;
    };
    const std::vector<Row> rows{
        {D::None, D::None, true},
        {D::LeftToRight, D::None, false},
        {D::LeftToRight, D::All, true},
        {D::LeftToRight | D::TopToBottom, D::All, true},
        {D::LeftToRight, D::LeftToRight | D::RightToLeft, true},
        {D::LeftToRight | D::TopToBottom, D::LeftToRight | D::RightToLeft, false},
        {D::All, D::LeftToRight, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IsWithinMask(row.direction, row.mask), row.within)
            << DirectionName(row.direction) << " in " << DirectionName(row.mask);
    }
}

TEST_F(MapItemCrossingTest, PlacedItemIsNamedAfterClassFacingAndCell) {
    MapItemBase* fence = MapItemTemplates::Create(Ids::FenceVertical);
    Place(*fence, {4, 2, 1});
    EXPECT_EQ(fence->GetGameObject().Name(), "MapItem_Construction_Fence|None|(4,2,1)");
    MapItemBase* gate = MapItemTemplates::Create(Ids::GateFirst + 3);
    Place(*gate, {0, 7, 1});
    // The facing in the name comes from the template, as Place passes the item's default
    // direction; GateFirst + 3 faces RightToLeft.
    EXPECT_EQ(gate->GetGameObject().Name(), "MapItem_Construction_Gate|RightToLeft|(0,7,1)");
    EXPECT_EQ(DirectionName(D::LeftToRight | D::RightToLeft), "LeftToRight, RightToLeft");
}

TEST_F(MapItemCrossingTest, BaseMoveWritesRecordAndPlacesWithOffset) {
    MapItemBase* key = MapItemTemplates::Create(Ids::KeyFirst + 1);
    auto record = Place(*key, {2, 3, 2});
    EXPECT_EQ(record->matrixPosition(), AdvancedMatrixVector(2, 3, 2));
    const Platform::Vector3 offset = MapItemTemplateSettings::KeyPositionOffset;
    // Cell x becomes world x and cell y becomes world z, so (2,3,2) gives x 2 and z 3 before the
    // offset; the cell's third number does not enter the position.
    EXPECT_EQ(key->GetTransform().LocalPosition(), Platform::Vector3(2.0f + offset.x, offset.y, 3.0f + offset.z));

    Platform::Task<void> move = key->DoMove({5, 1, 2}, {5.0f, 0.0f, 1.0f}, false);
    // Placed at once, done at the end of the frame.
    EXPECT_EQ(key->curMatrixPosition(), AdvancedMatrixVector(5, 1, 2));
    EXPECT_EQ(record->curLocalPosition(), Platform::Vector3(5.0f, 0.0f, 1.0f));
    // The item has already moved, yet a caller awaiting the task resumes only once the frame has
    // been stepped.
    EXPECT_FALSE(move.IsCompleted());
    Platform::FrameLoop::Step(0.02);
    EXPECT_TRUE(move.IsSucceeded());
}

// The board's item matrix holds the objects an item lists as related: an animal's body cells.
TEST_F(MapItemCrossingTest, ItemMatrixHoldsBodyCellsThatLeadBackToTheAnimal) {
    static_assert(Tovrik::AdvancedMatrix::AdvancedPositionableCell<MapItemBase*>);
    Tovrik::AdvancedMatrix::AdvancedMatrix<MapItemBase*> matrix(false);
    matrix.InitEmpty({6, 6, 3});
    const int id = MapItemTemplates::AnimalId(MapItem_Animal::AnimalType::Pig, D::TopToBottom, 3);
    auto* animal = Make<MapItem_Animal>(id);
    Place(*animal, {2, 1, 0}, id);
    for (MapItemBase* related : animal->relatedMapItems()) {
        matrix.SetItem(related->curMatrixPosition(), related);
    }
    EXPECT_EQ(matrix.Count(), 3);
    // Placed at (2,1,0), a TopToBottom body runs toward larger y, so length 3 fills y 1, 2 and 3
    // and leaves (2,0,0) empty.
    for (int y = 1; y <= 3; ++y) {
        auto* sub = dynamic_cast<MapItem_Animal_Sub*>(matrix.GetItem(2, y, 0));
        ASSERT_NE(sub, nullptr) << y;
        EXPECT_EQ(sub->linkedAnimal(), animal);
    }
    EXPECT_EQ(matrix.GetItem(2, 0, 0), nullptr);
}

} // namespace
