// The early shipped levels hold what their level tutorials point at: the tutorials pick their
// targets from the board (the first food item, the first animal of a kind, the first locked gate,
// the first key), so each case builds the map and checks that target and what tapping it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "gameplay/manager/ShippedLevelContent.h"
#include "gameplay/rules/GameplayController.h"
#include "modules/help/HelpType.h"
#include "platform/core/Log.h"
#include "tests/gameplay/levels/ShippedBoardSearch.h"

namespace {

using namespace ShippedLevels;
using namespace Pennfold::Gameplay;
using AnimalType = MapItem_Animal::AnimalType;

enum class Lesson {
    StraightIntoBarns, // every animal, tapped once in board order, walks ahead; the last tap wins
    ReverseAfterAhead, // the first animal that can move walks ahead, then backwards on its next tap
    FirstFoodIsNew,    // the board's first food item is of the kind, and no earlier level has that kind
    FirstOfKindEats,   // the board's first animal of the kind eats its food when tapped
    LockAndItsKey,     // a locked gate, and the first key is of its colour, shows and unlocks it
    UfoClearsTheWay,   // the UFO help takes the board's first food item, and without it the map is won sooner
    FreezeTakesTheTime, // the freeze lasts what the tutorial says, on the longest map a player has met yet
};

struct TutorialCase {
    const char* name;
    int level;
    int sub;
    Lesson lesson;
    AnimalType kind = AnimalType::DairyCow;
};

void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.name; }

std::string LessonName(const ::testing::TestParamInfo<TutorialCase>& info) { return info.param.name; }

class ShippedTutorialLevels : public ShippedMapsTest<::testing::TestWithParam<TutorialCase>> {
protected:
    const ShippedMap* Find(int level, int sub) const {
        for (const ShippedMap& map : _maps) {
            if (map.levelNumber == level && map.subLevelNumber == sub) {
                return &map;
            }
        }
        return nullptr;
    }

    static Tap TapOn(const MapItemBase& item) { return {item.curMatrixPosition().x(), item.curMatrixPosition().y()}; }

    static int FoodsOf(MapGenerator& generator, AnimalType kind) {
        int count = 0;
        for (const auto& food : generator.mapItem_Obstacle_Animals()) {
            count += food && food->animalType() == kind ? 1 : 0;
        }
        return count;
    }

    void CheckStraightIntoBarns(ReplayBoard& board) {
        std::vector<MapItem_Animal*> animals;
        for (const auto& animal : board.session().generator().mapItem_Animals()) {
            animals.push_back(animal.Get());
        }
        ASSERT_FALSE(animals.empty());
        bool won = false;
        for (MapItem_Animal* animal : animals) {
            SCOPED_TRACE("the animal at " + PathText({TapOn(*animal)}));
            const auto facing = animal->curMatrixDirection();
            const auto head = animal->curMatrixPosition();
            won = board.TapAndSettle(TapOn(*animal));
            EXPECT_EQ(animal->curMatrixDirection(), facing);
            EXPECT_NE(animal->curMatrixPosition(), head);
        }
        EXPECT_TRUE(won);
    }

    void CheckReverseAfterAhead(ReplayBoard& board) {
        MapItem_Animal* animal = board.session().controller().FirstAnimalMoveable();
        ASSERT_NE(animal, nullptr);
        const auto facing = animal->curMatrixDirection();
        const auto start = animal->curMatrixPosition();
        board.TapAndSettle(TapOn(*animal));
        EXPECT_EQ(animal->curMatrixDirection(), facing) << "the first tap walks it ahead";
        const auto ahead = animal->curMatrixPosition();
        EXPECT_NE(ahead, start);
        board.TapAndSettle(TapOn(*animal));
        EXPECT_NE(animal->curMatrixDirection(), facing) << "the second tap walks it backwards";
        EXPECT_NE(animal->curMatrixPosition(), ahead);
    }

    // Earlier levels are built one after the other before this one: a simulated board owns the
    // world while it lives.
    void CheckFirstFoodIsNew(const ShippedMap& map, const TutorialCase& c) {
        for (const ShippedMap& earlier : _maps) {
            if (earlier.levelNumber >= c.level) {
                continue;
            }
            ReplayBoard other(earlier.json);
            ASSERT_TRUE(other.Start().ok) << earlier.name;
            EXPECT_EQ(FoodsOf(other.session().generator(), c.kind), 0) << earlier.name << " shows this food first";
        }
        ReplayBoard board(map.json);
        ASSERT_TRUE(board.Start().ok);
        const auto& foods = board.session().generator().mapItem_Obstacle_Animals();
        ASSERT_FALSE(foods.empty());
        EXPECT_EQ(foods.front()->animalType(), c.kind);
    }

    void CheckFirstOfKindEats(ReplayBoard& board, const TutorialCase& c) {
        MapGenerator& generator = board.session().generator();
        MapItem_Animal* eater = nullptr;
        for (const auto& animal : generator.mapItem_Animals()) {
            if (animal && animal->animalType() == c.kind) {
                eater = animal.Get();
                break;
            }
        }
        ASSERT_NE(eater, nullptr);
        const int before = FoodsOf(generator, c.kind);
        board.TapAndSettle(TapOn(*eater));
        EXPECT_EQ(FoodsOf(generator, c.kind), before - 1);
    }

    void CheckLockAndItsKey(ReplayBoard& board) {
        MapGenerator& generator = board.session().generator();
        MapItem_Construction_Gate* locked = nullptr;
        for (const auto& gate : generator.mapItem_Gates()) {
            if (gate && gate->isLocked()) {
                locked = gate.Get();
                break;
            }
        }
        ASSERT_NE(locked, nullptr);
        const auto& keys = generator.mapItem_Attachables_Keys();
        ASSERT_FALSE(keys.empty());
        MapItem_Attachable_Key* first = keys.front().Get();
        EXPECT_EQ(first->keyType(), locked->requiredKeyType());
        EXPECT_TRUE(first->GetGameObject().ActiveSelf()) << "the key the tutorial points at can be tapped";
        const long sameColour = std::count_if(keys.begin(), keys.end(), [&](const auto& key) {
            return key && key->keyType() == locked->requiredKeyType();
        });
        ASSERT_EQ(sameColour, 1) << "one tap on the key opens the lock";
        board.TapAndSettle(TapOn(*first));
        EXPECT_FALSE(locked->isLocked());
    }

    static std::size_t ShortestWin(const Platform::JsonValue& map) {
        const SearchOutcome outcome = ExploreBoards(map);
        EXPECT_TRUE(outcome.fault.empty()) << outcome.fault;
        return outcome.winningPath ? outcome.winningPath->size() : 0;
    }

    // The map without the item on the cell (x, y), as a UFO leaves it.
    static Platform::JsonValue Without(Platform::JsonValue map, Tap cell) {
        const int width = map.at("width").get<int>();
        const int height = map.at("height").get<int>();
        for (auto& layer : map.at("layers")) {
            layer.at("data").at(static_cast<std::size_t>((height - 1 - cell.y) * width + cell.x)) = 0;
        }
        return map;
    }

    void CheckUfoClearsTheWay(const ShippedMap& map) {
        Tap foodCell;
        {
            ReplayBoard board(map.json);
            ASSERT_TRUE(board.Start().ok);
            MapGenerator& generator = board.session().generator();
            ASSERT_FALSE(generator.mapItem_Obstacle_Animals().empty());
            foodCell = TapOn(*generator.mapItem_Obstacle_Animals().front());
            const std::size_t foods = generator.mapItem_Obstacle_Animals().size();
            ASSERT_TRUE(board.session().PressHelp(Pennfold::ModuleHelp::HelpType::removeItem));
            board.TapAndSettle(foodCell);
            EXPECT_EQ(generator.mapItem_Obstacle_Animals().size(), foods - 1) << "the UFO takes the food";
        }
        const std::size_t withFood = ShortestWin(map.json);
        const std::size_t withoutFood = ShortestWin(Without(map.json, foodCell));
        ASSERT_GT(withoutFood, 0u) << "the map is still won once the UFO has taken the food";
        EXPECT_LT(withoutFood, withFood);
    }

    void CheckFreezeTakesTheTime(const ShippedMap& map, const TutorialCase& c) {
        // The freeze tutorial's text is fixed: "Use to freeze time for 15 seconds".
        constexpr int TutorialFreezeSeconds = 15;
        auto config = Pennfold::ModuleLevel::ShippedLevelContent::LoadConfigDatabase();
        ASSERT_TRUE(config.ok) << config.message;
        const auto& rows = config.value->allLevelRemoteConfigs();
        ASSERT_GE(rows.size(), static_cast<std::size_t>(c.level));
        EXPECT_EQ(rows[static_cast<std::size_t>(c.level - 1)].helpFreezeTime, TutorialFreezeSeconds);
        const std::size_t taps = ShortestWin(map.json);
        for (const ShippedMap& earlier : _maps) {
            if (earlier.levelNumber < c.level) {
                EXPECT_GT(taps, ShortestWin(earlier.json)) << earlier.name << " is as long";
            }
        }
    }

};

TEST_P(ShippedTutorialLevels, HoldWhatTheTutorialPointsAt) {
    const TutorialCase& c = GetParam();
    const ShippedMap* map = Find(c.level, c.sub);
    ASSERT_NE(map, nullptr) << "no level " << c.level << " map " << c.sub;
    Platform::LogCapture quiet;
    if (c.lesson == Lesson::FirstFoodIsNew) {
        CheckFirstFoodIsNew(*map, c);
        return;
    }
    if (c.lesson == Lesson::UfoClearsTheWay) {
        CheckUfoClearsTheWay(*map);
        return;
    }
    if (c.lesson == Lesson::FreezeTakesTheTime) {
        CheckFreezeTakesTheTime(*map, c);
        return;
    }
    ReplayBoard board(map->json);
    ASSERT_TRUE(board.Start().ok);
    switch (c.lesson) {
        case Lesson::StraightIntoBarns: CheckStraightIntoBarns(board); break;
        case Lesson::ReverseAfterAhead: CheckReverseAfterAhead(board); break;
        case Lesson::FirstOfKindEats: CheckFirstOfKindEats(board, c); break;
        case Lesson::LockAndItsKey: CheckLockAndItsKey(board); break;
        case Lesson::FirstFoodIsNew:
        case Lesson::UfoClearsTheWay:
        case Lesson::FreezeTakesTheTime: break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, ShippedTutorialLevels,
    ::testing::Values(TutorialCase{"Level1Map1AnimalsWalkIn", 1, 1, Lesson::StraightIntoBarns},
                      TutorialCase{"Level1Map2AnimalsWalkIn", 1, 2, Lesson::StraightIntoBarns},
                      TutorialCase{"Level2ReverseMove", 2, 1, Lesson::ReverseAfterAhead},
                      TutorialCase{"Level3Grass", 3, 1, Lesson::FirstFoodIsNew, AnimalType::DairyCow},
                      TutorialCase{"Level4Map2Ufo", 4, 2, Lesson::UfoClearsTheWay},
                      TutorialCase{"Level6CowEats", 6, 1, Lesson::FirstOfKindEats, AnimalType::DairyCow},
                      TutorialCase{"Level8LockAndKey", 8, 1, Lesson::LockAndItsKey},
                      TutorialCase{"Level9BagOfFood", 9, 1, Lesson::FirstFoodIsNew, AnimalType::Pig},
                      TutorialCase{"Level12PigEats", 12, 1, Lesson::FirstOfKindEats, AnimalType::Pig},
                      TutorialCase{"Level14Map2Freeze", 14, 2, Lesson::FreezeTakesTheTime},
                      TutorialCase{"Level15FruitBasket", 15, 1, Lesson::FirstFoodIsNew, AnimalType::Horse},
                      TutorialCase{"Level17HorseEats", 17, 1, Lesson::FirstOfKindEats, AnimalType::Horse}),
    LessonName);

} // namespace
