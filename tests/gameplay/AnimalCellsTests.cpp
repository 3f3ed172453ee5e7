/*
 * Checks which grid cells an animal covers, and which lie ahead of and behind it, before and after
 * it turns round. The tests make an animal from a template id, place its head on a cell and
 * compare its body cells in order from head to tail. A turn swaps head and tail on the same cells,
 * so the expected list is simply reversed. The placement record returned by the fixture is used to
 * read the direction and local position, and in one test to change the direction.
 */
#include <string>
#include <vector>

#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/items/DirectionName.h"
#include "tests/gameplay/GameplayTestSupport.h"

using namespace Pennfold::Gameplay;
using namespace GameplayTest;

namespace {

using D = AdvancedMatrixDirection;
using V = AdvancedMatrixVector;

// What one facing should give: the step towards the cell ahead, the facing after a half turn, and
// the renderer's yaw in degrees.
struct Facing {
    D direction;
    int dx; // one step ahead
    int dy;
    D opposite;
    float yaw;
};
const std::vector<Facing> kFacings{
    {D::TopToBottom, 0, -1, D::BottomToTop, 180.0f},
    {D::BottomToTop, 0, 1, D::TopToBottom, 0.0f},
    {D::LeftToRight, 1, 0, D::RightToLeft, 90.0f},
    {D::RightToLeft, -1, 0, D::LeftToRight, -90.0f},
};

// Keeps the order of the body parts, which matters here: the first cell is the head and the last
// is the tail.
std::vector<V> CellsOf(const MapItem_Animal& animal) {
    std::vector<V> cells;
    for (const MapItem_Animal_Sub* sub : animal.animalSubs()) {
        cells.push_back(sub->curMatrixPosition());
    }
    return cells;
}

// Joins the cells into one text, so a failed comparison prints both lists in full.
std::string Describe(const std::vector<V>& cells) {
    std::string text;
    for (const V& cell : cells) {
        text += cell.ToString();
    }
    return text;
}

float Yaw(const MapItem_Animal& animal) {
    float yaw = animal.rendererTF()->GetTransform().LocalEulerAngles().y;
    // Brings angles above 180 into the signed form used in the table: 270 becomes -90, while 180
    // itself stays as it is.
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

class AnimalCellsTest : public BoardItemTest {
protected:
    MapItem_Animal* MakeAnimal(D facing, int length, MapItem_Animal::AnimalType kind = MapItem_Animal::AnimalType::Pig) {
        return Make<MapItem_Animal>(MapItemTemplates::AnimalId(kind, facing, length));
    }
};

TEST_F(AnimalCellsTest, BodyAheadBehindAndTurnForEveryLengthAndFacing) {
    const V head(5, 5, 0);
    for (const Facing& facing : kFacings) {
        for (int length = 1; length <= 4; ++length) {
            SCOPED_TRACE(DirectionName(facing.direction) + " length " + std::to_string(length));
            MapItem_Animal* animal = MakeAnimal(facing.direction, length);
            ASSERT_NE(animal, nullptr);
            auto record = Place(*animal, head);

            std::vector<V> expected;
            for (int i = 0; i < length; ++i) {
                // The body trails against the facing. For a left-to-right animal of length 3 the
                // cells are (5,5), (4,5) and (3,5), with (6,5) ahead and (2,5) behind.
                expected.emplace_back(head.x() - facing.dx * i, head.y() - facing.dy * i, 0);
            }
            const V tail = expected.back();
            EXPECT_EQ(Describe(CellsOf(*animal)), Describe(expected));
            EXPECT_EQ(animal->GetTailPos(), tail);
            EXPECT_EQ(animal->GetAheadMatrixPosition(), V(head.x() + facing.dx, head.y() + facing.dy, 0));
            // Behind is counted from the tail, not from the head, so it moves away as the animal
            // gets longer. At length 1 head and tail are the same cell.
            EXPECT_EQ(animal->GetBehindMatrixPosition(), V(tail.x() - facing.dx, tail.y() - facing.dy, 0));
            EXPECT_FLOAT_EQ(Yaw(*animal), facing.yaw);
            // Body cells sit at their offsets from the head, inside the animal's node.
            for (size_t i = 0; i < expected.size(); ++i) {
                const Platform::Vector3 local = animal->animalSubs()[i]->GetTransform().LocalPosition();
                // Grid y becomes local z and the height stays 0. A cell at (3,5) with the head at
                // (5,5) sits at (-2, 0, 0).
                EXPECT_EQ(local, Platform::Vector3(static_cast<float>(expected[i].x() - head.x()), 0.0f,
                                                   static_cast<float>(expected[i].y() - head.y())));
            }

            animal->DoRotate180();
            std::vector<V> reversed(expected.rbegin(), expected.rend());
            EXPECT_EQ(record->mapItemDirection(), facing.opposite);
            // The old tail cell becomes the animal's own position, so the record's local position
            // has to move there as well.
            EXPECT_EQ(animal->curMatrixPosition(), tail);
            EXPECT_EQ(record->curLocalPosition(),
                      Platform::Vector3(static_cast<float>(tail.x()), 0.0f, static_cast<float>(tail.y())));
            EXPECT_EQ(Describe(CellsOf(*animal)), Describe(reversed));
            EXPECT_EQ(animal->GetTailPos(), head);
            // After the turn the old behind cell is the one ahead, and the other way round. In the
            // example of length 3, ahead is now (2,5) and behind is (6,5).
            EXPECT_EQ(animal->GetAheadMatrixPosition(), V(tail.x() - facing.dx, tail.y() - facing.dy, 0));
            EXPECT_EQ(animal->GetBehindMatrixPosition(), V(head.x() + facing.dx, head.y() + facing.dy, 0));
            EXPECT_FALSE(animal->isMoving());
            // Each pass puts its animal on the same head cell, so this one is removed at once
            // instead of staying under the next.
            Platform::Object::DestroyImmediate(&animal->GetGameObject());
        }
    }
}

TEST_F(AnimalCellsTest, ThreeCellAnimalFacingUpTurnsRoundOnItsOwnCells) {
    MapItem_Animal* animal = MakeAnimal(D::BottomToTop, 3, MapItem_Animal::AnimalType::DairyCow);
    Place(*animal, {2, 5, 0});
    EXPECT_EQ(Describe(CellsOf(*animal)), "(2,5,0)(2,4,0)(2,3,0)");
    EXPECT_EQ(animal->GetAheadMatrixPosition(), V(2, 6, 0));
    EXPECT_EQ(animal->GetBehindMatrixPosition(), V(2, 2, 0));
    EXPECT_EQ(animal->GetTailPos(), V(2, 3, 0));
    // A body cell answers for its animal.
    MapItem_Animal_Sub* middle = animal->animalSubs()[1];
    EXPECT_EQ(middle->linkedAnimal(), animal);
    EXPECT_EQ(middle->GetAheadMatrixPosition(), V(2, 6, 0));

    // Turning through a body cell turns the whole animal. The middle cell stays at (2,4,0) while
    // the ends change places.
    middle->DoRotate180();
    EXPECT_EQ(animal->curMatrixDirection(), D::TopToBottom);
    EXPECT_EQ(Describe(CellsOf(*animal)), "(2,3,0)(2,4,0)(2,5,0)");
    // The object's name carries the facing and head cell, so it has to be renewed by the turn.
    EXPECT_EQ(animal->GetGameObject().Name(), "MapItem_Animal|DairyCow|TopToBottom|(2,3,0)");
}

TEST_F(AnimalCellsTest, AnimalWithoutAGridFacingHasNoCellsAround) {
    MapItem_Animal* animal = MakeAnimal(D::LeftToRight, 2);
    auto record = Place(*animal, {1, 1, 0});
    // Only the record is changed; the animal was made facing right. The results below show that
    // its neighbours follow the record's direction and not the template's.
    record->mapItemDirection(D::None);
    EXPECT_EQ(animal->GetAheadMatrixPosition(), V::NotSet);
    EXPECT_EQ(animal->GetBehindMatrixPosition(), V::NotSet);
}

TEST_F(AnimalCellsTest, CentreIsTheMeanOfTheBodyCells) {
    MapItem_Animal* animal = MakeAnimal(D::RightToLeft, 4);
    Place(*animal, {2, 0, 0});
    // Head at x 2, tail at x 5 (behind a left-facing animal).
    const Platform::Vector3 centre = animal->GetCenterPos();
    // The cells have x 2, 3, 4 and 5, and their sum 14 over 4 gives 3.5, a point between two
    // cells.
    EXPECT_FLOAT_EQ(centre.x, 3.5f);
    EXPECT_FLOAT_EQ(centre.z, 0.0f);
}

} // namespace
