// Steps that finish after a delay (walks, the removal after a walk, eating in place) and the undo
// steps they record, driven straight through a simulated board.
#include <gtest/gtest.h>

#include "gameplay/generator/MapGenerator.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/simulator/BoardSimulator.h"
#include "gameplay/undo/LERecorder.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "tests/gameplay/rules/RulesTestSupport.h"

namespace {

using namespace RulesTest;
using Pennfold::Gameplay::BoardSimulator;
using Pennfold::Gameplay::GameController_State;
using Pennfold::Gameplay::LERecorder;
using Pennfold::Gameplay::MapItem_Animal;
using Tovrik::AdvancedMatrix::AdvancedMatrixVector;

class LateSteps : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Start().ok); }

    // The animal whose head is on the cell, or none.
    MapItem_Animal* AnimalAt(int x, int y) const {
        for (const auto& animal : session.generator().mapItem_Animals()) {
            if (animal && animal->curMatrixPosition().x() == x && animal->curMatrixPosition().y() == y) {
                return animal.Get();
            }
        }
        return nullptr;
    }

    Platform::LogCapture quiet;
    BoardSimulator::Session session;
};

// A second animal tapped while a pick-up walk is under way: each step is undone in turn, newest
// first, and each undo puts back only its own animal.
TEST_F(LateSteps, PickUpWalkRecordsItsUndoStepWhenItStarts) {
    const Board board = Board(5, 6)
                            .Parked()
                            .Item(1, 1, Id::Cow(Id::Up, 2))
                            .Attach(1, 3, Id::KeyRed)
                            .Fence(1, 5)
                            .Item(3, 2, Id::Cow(Id::Up, 2))
                            .Fence(3, 5);
    ASSERT_TRUE(session.Build(board.Json()).ok);
    MapItem_Animal* picker = AnimalAt(1, 1);
    MapItem_Animal* walker = AnimalAt(3, 2);
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(walker, nullptr);

    session.Tap(1, 1);
    ASSERT_EQ(session.controller().curGameControllerState(), GameController_State::waitForAnimal);
    session.Tap(3, 2); // accepted while the first walk runs
    session.Settle();
    EXPECT_EQ(picker->curMatrixPosition(), AdvancedMatrixVector(1, 4, 0));
    EXPECT_EQ(walker->curMatrixPosition(), AdvancedMatrixVector(3, 4, 0));
    EXPECT_TRUE(session.generator().mapItem_Attachables_Keys().empty());
    ASSERT_EQ(LERecorder::undoStack().Count(), 2);

    LERecorder::Undo();
    session.Settle();
    EXPECT_EQ(walker->curMatrixPosition(), AdvancedMatrixVector(3, 2, 0));
    EXPECT_EQ(picker->curMatrixPosition(), AdvancedMatrixVector(1, 4, 0));
    EXPECT_TRUE(session.generator().mapItem_Attachables_Keys().empty());

    LERecorder::Undo();
    session.Settle();
    EXPECT_EQ(picker->curMatrixPosition(), AdvancedMatrixVector(1, 1, 0));
    EXPECT_EQ(session.generator().mapItem_Attachables_Keys().size(), 1u);
    EXPECT_EQ(session.controller().curGameControllerState(), GameController_State::playing);
}

// An undo that comes before the walk's removal has run takes the walk back and the removal never
// happens: the items stay where they are, once.
TEST_F(LateSteps, UndoBeforeTheRemovalKeepsTheItems) {
    const Board board = Board(5, 6).Parked().Item(1, 1, Id::Cow(Id::Up, 2)).Attach(1, 3, Id::KeyRed).Fence(1, 5);
    ASSERT_TRUE(session.Build(board.Json()).ok);
    MapItem_Animal* picker = AnimalAt(1, 1);
    ASSERT_NE(picker, nullptr);

    session.Tap(1, 1);
    ASSERT_EQ(LERecorder::undoStack().Count(), 1);
    LERecorder::Undo();
    session.Settle();
    session.RunFor(1.0);
    EXPECT_EQ(picker->curMatrixPosition(), AdvancedMatrixVector(1, 1, 0));
    ASSERT_EQ(session.generator().mapItem_Attachables_Keys().size(), 1u);
    EXPECT_EQ(session.generator().mapItem_Attachables_Keys().front()->curMatrixPosition(), AdvancedMatrixVector(1, 3, 2));
}

// A board rebuilt while an eat in place and a pick-up walk are pending: none of the old board's
// late steps reaches the new board, whose items are the same pooled objects.
TEST_F(LateSteps, RebuildingTheBoardLeavesTheNewBoardUntouched) {
    const Board board = Board(5, 6)
                            .Parked()
                            .Item(1, 2, Id::Cow(Id::Up, 2))
                            .Item(1, 3, Id::FoodCow)
                            .Item(3, 1, Id::Cow(Id::Up, 2))
                            .Attach(3, 3, Id::KeyBlue)
                            .Fence(3, 5);
    ASSERT_TRUE(session.Build(board.Json()).ok);
    session.Tap(1, 2); // eats the grass in place: the food leaves after 1 s
    session.Tap(3, 1); // walks over the key: the key leaves when the walk ends
    Platform::FrameLoop::Step(BoardSimulator::FrameSeconds);
    ASSERT_TRUE(session.controller().HasPendingBoardSteps());
    const std::uint64_t oldBoard = session.controller().boardGeneration();

    // A replay: the history is cleared and the same map is built again.
    LERecorder::ClearAll();
    ASSERT_TRUE(session.Build(board.Json()).ok);
    EXPECT_NE(session.controller().boardGeneration(), oldBoard);
    EXPECT_FALSE(session.controller().HasPendingBoardSteps());
    session.RunFor(3.0);

    const Pennfold::Gameplay::MapGenerator& generator = session.generator();
    ASSERT_EQ(generator.mapItem_Obstacle_Animals().size(), 1u);
    EXPECT_EQ(generator.mapItem_Obstacle_Animals().front()->curMatrixPosition(), AdvancedMatrixVector(1, 3, 0));
    EXPECT_FALSE(generator.mapItem_Obstacle_Animals().front()->isAnimEating());
    ASSERT_EQ(generator.mapItem_Attachables_Keys().size(), 1u);
    EXPECT_EQ(generator.mapItem_Attachables_Keys().front()->curMatrixPosition(), AdvancedMatrixVector(3, 3, 2));
    EXPECT_NE(AnimalAt(1, 2), nullptr);
    EXPECT_NE(AnimalAt(3, 1), nullptr);
    EXPECT_EQ(session.controller().curGameControllerState(), GameController_State::playing);
    EXPECT_EQ(LERecorder::undoStack().Count(), 0);

    // The new board plays normally.
    session.Tap(1, 2);
    session.Settle();
    EXPECT_TRUE(generator.mapItem_Obstacle_Animals().empty());
    EXPECT_EQ(LERecorder::undoStack().Count(), 1);
}

// Undo steps recorded on an old board do nothing on a new one.
TEST_F(LateSteps, UndoStepsOfAnOldBoardDoNothingOnANewOne) {
    const Board board = Board(5, 6).Parked().Item(1, 2, Id::Cow(Id::Up, 2)).Fence(1, 5);
    ASSERT_TRUE(session.Build(board.Json()).ok);
    session.Tap(1, 2);
    session.Settle();
    ASSERT_EQ(LERecorder::undoStack().Count(), 1);

    // The next map has the same cow one cell lower; the pool hands it the same object.
    ASSERT_TRUE(session.Build(Board(5, 6).Parked().Item(1, 1, Id::Cow(Id::Up, 2)).Fence(1, 5).Json()).ok);
    MapItem_Animal* cow = AnimalAt(1, 1);
    ASSERT_NE(cow, nullptr);
    LERecorder::Undo();
    session.Settle();
    EXPECT_EQ(cow->curMatrixPosition(), AdvancedMatrixVector(1, 1, 0));
    EXPECT_EQ(session.controller().curGameControllerState(), GameController_State::playing);
}

// The tap filter lets only the listed animal move; keys still react.
TEST_F(LateSteps, TapFilterStopsOtherAnimalsButNotKeys) {
    const Board board = Board(5, 6)
                            .Parked()
                            .Item(1, 2, Id::Cow(Id::Up, 2))
                            .Fence(1, 5)
                            .Item(3, 2, Id::Cow(Id::Up, 2))
                            .Fence(3, 5)
                            .Attach(0, 4, Id::KeyRed);
    ASSERT_TRUE(session.Build(board.Json()).ok);
    MapItem_Animal* allowed = AnimalAt(1, 2);
    MapItem_Animal* other = AnimalAt(3, 2);
    session.runtimeData()->SetMapItemClickable(&session.controller(), {allowed});

    session.Tap(3, 2);
    session.Settle();
    EXPECT_EQ(other->curMatrixPosition(), AdvancedMatrixVector(3, 2, 0));
    session.Tap(1, 2);
    session.Settle();
    EXPECT_EQ(allowed->curMatrixPosition(), AdvancedMatrixVector(1, 4, 0));
    session.Tap(0, 4);
    session.Settle();
    EXPECT_TRUE(session.generator().mapItem_Attachables_Keys().empty());
    // Helps are refused altogether under a filter.
    EXPECT_FALSE(session.controller().UseHelp(Pennfold::ModuleHelp::HelpType::undo));
    EXPECT_EQ(LERecorder::undoStack().Count(), 2);
}

} // namespace
