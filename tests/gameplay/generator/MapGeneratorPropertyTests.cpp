#include <random>

#include "gameplay/templates/MapItemTemplateSettings.h"
#include "platform/core/Log.h"
#include "tests/gameplay/generator/MapGeneratorTestSupport.h"

using namespace GeneratorTest;
namespace Ids = MapItemTemplateSettings::Ids;
using D = AdvancedMatrixDirection;
using Kind = MapItem_Animal::AnimalType;

namespace {

constexpr int Columns = 5;
constexpr int Rows = 5;
constexpr int Layers = 3;

class MapGeneratorPropertyTest : public MapGeneratorTest, public ::testing::WithParamInterface<unsigned> {
protected:
    std::vector<MapItemBase*> Listed() const {
        std::vector<MapItemBase*> listed;
        for (const auto& [type, list] : generator->mapItemByTypeDict()) {
            for (const auto& item : list) {
                listed.push_back(item.Get());
            }
        }
        return listed;
    }

    bool FreeFor(const MapItemBase& item, const AdvancedMatrixVector& cell) const {
        if (generator->advancedMatrixItemData()->IsOutOfSize(cell)) {
            return false;
        }
        MapItemBase* occupant = At(cell.x(), cell.y(), cell.z());
        const std::vector<MapItemBase*> own = item.relatedMapItems();
        return occupant == nullptr || std::find(own.begin(), own.end(), occupant) != own.end();
    }

    template <class T> T Pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    }
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    std::mt19937 random;
};

// Random adds (some on taken cells or reaching out of the grid), moves (some after turning round,
// some onto taken cells), removals (some of food still eating), undo re-adds and frames: after
// every step the matrix, the type map and the five lists agree.
TEST_P(MapGeneratorPropertyTest, RandomAddMoveAndRemoveKeepTheBoardInAgreement) {
    random.seed(GetParam());
    const std::vector<int> ids{
        AnimalId(Kind::DairyCow, D::LeftToRight, 2), AnimalId(Kind::Pig, D::TopToBottom, 3),
        AnimalId(Kind::Horse, D::RightToLeft, 1),    AnimalId(Kind::DairyCow, D::BottomToTop, 4),
        Ids::FoodGrass, Ids::FoodBag, Ids::FoodFruitBasket, Ids::BoosterUfo, Ids::FenceClosed, Ids::FenceVertical,
        Ids::GateFirst, Ids::GateFirst + 3, Ids::KeyFirst, Ids::KeyFirst + 4, Ids::LockFirst, Ids::LockFirst + 2,
    };
    Build(MapOf(Columns, Rows, Layers,
                {{1, 0, 0, ids[0]}, {4, 4, 0, Ids::FoodGrass}, {2, 2, 1, Ids::GateFirst}, {2, 2, 2, Ids::LockFirst}}));
    Platform::LogCapture log; // map errors are expected; they stay off the output
    std::vector<std::shared_ptr<MapItemRuntimeData>> removed;

    for (int step = 0; step < 300; ++step) {
        const int roll = Int(0, 99);
        const std::vector<MapItemBase*> listed = Listed();
        if (roll < 35 || listed.empty()) {
            generator->DoAddItem(RecordFor(Pick(ids), Int(0, Columns - 1), Int(0, Rows - 1)));
        } else if (roll < 65) {
            MapItemBase* item = Pick(listed);
            auto* animal = dynamic_cast<MapItem_Animal*>(item);
            // The rules turn an animal round only right before moving it; a turn without the
            // move is undone, as the matrix is only rewritten by the move.
            const bool turn = animal != nullptr && Int(0, 3) == 0;
            if (turn) {
                animal->DoRotate180();
            }
            const AdvancedMatrixVector target(Int(0, Columns - 1), Int(0, Rows - 1), item->curMatrixPosition().z());
            std::vector<AdvancedMatrixVector> cells{target};
            if (animal != nullptr) {
                cells = MapItem_Animal::GetBodyCells(target, animal->curMatrixDirection(),
                                                     static_cast<int>(animal->animalSubs().size()));
            }
            const bool forced = Int(0, 9) == 0; // onto taken cells, inside the grid
            bool allowed = true;
            for (const AdvancedMatrixVector& cell : cells) {
                allowed = allowed && !generator->advancedMatrixItemData()->IsOutOfSize(cell) &&
                          (forced || FreeFor(*item, cell));
            }
            if (allowed) {
                generator->DoMove(item, target).Forget();
            } else if (turn) {
                animal->DoRotate180();
            }
        } else if (roll < 88) {
            MapItemBase* item = Pick(listed);
            if (auto* food = dynamic_cast<MapItem_Obstacle_Animal*>(item); food != nullptr && Int(0, 1) == 0) {
                food->DoAnim_BeingEating(0.1f * static_cast<float>(Int(1, 5)));
            }
            removed.push_back(item->mapItemRuntimeData());
            generator->DoRemoveItem(item->mapItemRuntimeData()).Forget();
        } else if (roll < 94 && !removed.empty()) {
            generator->DoAddItem(Pick(removed)); // an undo putting an item back
        } else {
            Platform::FrameLoop::Step(0.05 * Int(1, 4));
        }
        ASSERT_TRUE(BoardAgrees(*generator)) << "seed " << GetParam() << ", step " << step;
    }

    // Once every eating has ended, exactly the listed items are out of their pools.
    Advance(1.0);
    ASSERT_TRUE(BoardAgrees(*generator));
    EXPECT_EQ(InUse(), static_cast<int>(Listed().size()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, MapGeneratorPropertyTest, ::testing::Values(1u, 7u, 2026u, 91357u));

} // namespace
