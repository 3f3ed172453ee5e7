/*
 * Tests the undo and redo history, which is static: a step comes from TryRecord, gets its actions
 * through Bind, and moves between the undo stack and the redo stack as Undo and Redo run it.
 * Because the stacks and the OnRecordChanged event outlive a single test, the fixture clears them,
 * the world and the clock before and after each one. The bound actions write to a shared log, so a
 * test can tell which action ran and in what order. The button components are driven through the
 * same change event, which is why they are tested here with real steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/undo/LERecorder.h"
#include "gameplay/undo/LEUIRecorder_Redo.h"
#include "gameplay/undo/LEUIRecorder_Undo.h"
#include "gameplay/undo/MoveData.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace {

using Pennfold::Gameplay::LERecorder;
using Pennfold::Gameplay::UndoRedoMapping;
using Pennfold::Gameplay::UndoRedoMappingPtr;

class LERecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
        LERecorder::ClearAll();
        // The handler captures this fixture while the event is static, so its id is kept for
        // TearDown. A handler left behind would write to a destroyed fixture on the next change.
        _changedId = LERecorder::OnRecordChanged.Add([this] { ++changed; });
        changed = 0;
    }
    void TearDown() override {
        // The handler is removed before the history is cleared, because ClearAll raises the event
        // too.
        LERecorder::OnRecordChanged.Remove(_changedId);
        LERecorder::ClearAll();
        Platform::World::Instance().Reset();
    }

    // A step whose actions append their names to the log.
    UndoRedoMappingPtr RecordStep(const std::string& name, bool withRedo) {
        UndoRedoMappingPtr step = LERecorder::TryRecord();
        // TryRecord gives null while an undo or redo is running, so the helper passes the null on
        // instead of binding to it.
        if (step == nullptr) {
            return nullptr;
        }
        // The first Bind on a step sets its undo action and a second one sets its redo action, so
        // the order of these two calls matters.
        step->Bind([this](std::string id) { log.push_back("undo " + id); }, name);
        if (withRedo) {
            step->Bind([this](std::string id) { log.push_back("redo " + id); }, name);
        }
        return step;
    }

    std::vector<std::string> log;
    int changed = 0;

private:
    int _changedId = 0;
};

// The limit is checked before the push, so the stack can hold 151 steps. With 150 held nothing is
// dropped and the count becomes 151; with 151 held "move 0" goes first and "move 151" brings the
// count back to 151.
TEST_F(LERecorderTest, PushWhileMoreThanTheLimitIsHeldDropsTheOldest) {
    std::vector<UndoRedoMappingPtr> steps;
    for (int i = 0; i < 151; ++i) {
        steps.push_back(RecordStep("move " + std::to_string(i), false));
    }
    ASSERT_EQ(LERecorder::undoStack().Count(), 151) << "150 held is not more than the limit";
    EXPECT_EQ(LERecorder::undoStack().items.front(), steps[0]);

    UndoRedoMappingPtr newest = RecordStep("move 151", false);

    EXPECT_EQ(LERecorder::undoStack().Count(), 151);
    EXPECT_EQ(LERecorder::undoStack().items.front(), steps[1]);
    EXPECT_EQ(LERecorder::undoStack().items.back(), newest);
}

TEST_F(LERecorderTest, UndoRunsTheNewestUndoActionAndMovesTheStepToRedo) {
    RecordStep("a", false);
    UndoRedoMappingPtr b = RecordStep("b", true);
    // Zeroed after recording, so that the count checked below comes from Undo alone.
    changed = 0;

    LERecorder::Undo();

    EXPECT_EQ(log, (std::vector<std::string>{"undo b"}));
    EXPECT_EQ(LERecorder::undoStack().Count(), 1);
    ASSERT_EQ(LERecorder::redoStack().Count(), 1);
    EXPECT_EQ(LERecorder::redoStack().items.back(), b);
    EXPECT_EQ(changed, 1);
}

TEST_F(LERecorderTest, UndoAndRedoOnEmptyStacksDoNothingAndRaiseNothing) {
    LERecorder::Undo();
    LERecorder::Redo();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(changed, 0);
}

// Undo takes "removal" first and "plain" second, which leaves "plain" on top of the redo stack.
// Redo therefore starts with "plain", which has no redo action and runs its undo action again, and
// then runs the redo action of "removal".
TEST_F(LERecorderTest, RedoRunsTheRedoActionOrFallsBackToTheUndoAction) {
    RecordStep("plain", false);
    RecordStep("removal", true);
    LERecorder::Undo();
    LERecorder::Undo();
    log.clear();

    LERecorder::Redo();
    LERecorder::Redo();

    EXPECT_EQ(log, (std::vector<std::string>{"undo plain", "redo removal"}));
    EXPECT_EQ(LERecorder::undoStack().Count(), 2);
    EXPECT_EQ(LERecorder::redoStack().Count(), 0);
}

TEST_F(LERecorderTest, NewStepAfterAnUndoEmptiesTheRedoStack) {
    RecordStep("a", false);
    LERecorder::Undo();
    ASSERT_EQ(LERecorder::redoStack().Count(), 1);

    RecordStep("b", false);

    // Step "a" had moved to the redo stack and is discarded when "b" is recorded, so "b" is the
    // one step left in the history.
    EXPECT_EQ(LERecorder::redoStack().Count(), 0);
    EXPECT_EQ(LERecorder::undoStack().Count(), 1);
}

TEST_F(LERecorderTest, ActionsRunByAnUndoRecordNothingButRecordingResumesAfterwards) {
    UndoRedoMappingPtr inner;
    UndoRedoMappingPtr step = LERecorder::TryRecord();
    // Capturing locals by reference works because Undo runs the action before it returns.
    step->Bind([&] {
        EXPECT_TRUE(LERecorder::undoRedoGoingOn());
        inner = LERecorder::TryRecord(); // what a gameplay operation does when it is undone
    });

    LERecorder::Undo();

    EXPECT_EQ(inner, nullptr);
    EXPECT_FALSE(LERecorder::undoRedoGoingOn());
    // The undone step has left this stack and the attempt inside the action added none, so zero is
    // expected.
    EXPECT_EQ(LERecorder::undoStack().Count(), 0);
    EXPECT_NE(LERecorder::TryRecord(), nullptr);
}

TEST_F(LERecorderTest, ClearAllEmptiesBothStacksAndRaises) {
    RecordStep("a", false);
    RecordStep("b", false);
    // One undo puts a step on each stack, so the clearing has something to remove from both, yet
    // it raises the event once.
    LERecorder::Undo();
    changed = 0;

    LERecorder::ClearAll();

    EXPECT_EQ(LERecorder::undoStack().Count(), 0);
    EXPECT_EQ(LERecorder::redoStack().Count(), 0);
    EXPECT_EQ(changed, 1);
}

TEST_F(LERecorderTest, AnActionThatClearsTheHistoryWhileRunningIsSafe) {
    UndoRedoMappingPtr step = LERecorder::TryRecord();
    std::string seen = "kept";
    step->Bind(
        [](std::string text) {
            // This drops what the stacks own while the step's own action is still running, so the
            // action must be kept alive by something other than the stacks.
            LERecorder::ClearAll();
            EXPECT_EQ(text, "kept");
        },
        seen);
    step.reset(); // the stack is now the only owner

    LERecorder::Undo();

    EXPECT_EQ(LERecorder::undoStack().Count(), 0);
}

TEST_F(LERecorderTest, BindFillsTheUndoActionFirstThenTheRedoAction) {
    UndoRedoMapping mapping;
    EXPECT_FALSE(mapping.HasUndo());
    EXPECT_FALSE(mapping.HasRedo());
    int calls = 0;
    // The bound arguments are stored and passed on Execute: 1 + 2 + 3 + 4 gives 10, and the redo
    // action adds 100. A total of 110 shows that each action ran once.
    mapping.Bind([&](int a, int b, int c, int d) { calls += a + b + c + d; }, 1, 2, 3, 4);
    EXPECT_TRUE(mapping.HasUndo());
    EXPECT_FALSE(mapping.HasRedo());
    mapping.Bind([&] { calls += 100; });
    EXPECT_TRUE(mapping.HasRedo());

    mapping.undoAction()->Execute();
    mapping.redoAction()->Execute();
    EXPECT_EQ(calls, 110);
}

// A move step holds its table by reference: each run rewrites the table to the positions the
// animal left, so the same step moves the animal back and forth.
TEST_F(LERecorderTest, AMoveStepSeesItsTableAsTheLastRunLeftIt) {
    using Pennfold::Gameplay::MoveData;
    using Pennfold::Gameplay::MoveTable;
    using Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
    using Tovrik::AdvancedMatrix::AdvancedMatrixVector;

    AdvancedMatrixVector head(0, 0, 0);
    AdvancedMatrixDirection facing = AdvancedMatrixDirection::LeftToRight;
    auto move = [&](const std::shared_ptr<MoveTable>& table) {
        MoveData& data = table->entries().front().moveData;
        // The current place is copied before it is overwritten, since it is what goes back into
        // the table. With head at 0 and the table at 3, a run leaves head at 3 and the table at 0,
        // and the next run reverses that.
        MoveData before(facing, head);
        facing = data.direction;
        head = data.position;
        data = before;
    };
    auto table = std::make_shared<MoveTable>(
        nullptr, MoveData(AdvancedMatrixDirection::LeftToRight, AdvancedMatrixVector(3, 0, 0)));
    // The move is made before its step is recorded, so the table already holds the starting
    // position when Undo first runs the action.
    move(table); // the tap's move
    LERecorder::TryRecord()->Bind(move, table);
    ASSERT_EQ(head, AdvancedMatrixVector(3, 0, 0));

    LERecorder::Undo();
    EXPECT_EQ(head, AdvancedMatrixVector(0, 0, 0));
    LERecorder::Redo(); // no redo action: the undo action runs again and repeats the move
    EXPECT_EQ(head, AdvancedMatrixVector(3, 0, 0));
}

TEST_F(LERecorderTest, UndoButtonIsTappableExactlyWhileThereIsAStep) {
    Platform::GameObject* object = Platform::GameObject::Create("BtnUndo");
    auto* button = object->AddComponent<Platform::Button>();
    Pennfold::Gameplay::LEUIRecorder_Undo* undo = nullptr;
    {
        // The button is assigned inside the batch, so the component has it by the time it is
        // enabled and sets the first state.
        Platform::ActivationBatch batch;
        undo = object->AddComponent<Pennfold::Gameplay::LEUIRecorder_Undo>();
        undo->SetButton(button);
    }
    EXPECT_FALSE(button->Interactable());

    RecordStep("a", false);
    EXPECT_TRUE(button->Interactable());

    undo->OnBtnClick();
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(log, (std::vector<std::string>{"undo a"}));
}

TEST_F(LERecorderTest, RecorderButtonsSubscribeOnceAndOnlyWhileEnabled) {
    Platform::GameObject* object = Platform::GameObject::Create("BtnRedo");
    auto* button = object->AddComponent<Platform::Button>();
    // The fixture's own handler is already on the event, so the later counts are compared with
    // this number and not with zero.
    int before = LERecorder::OnRecordChanged.Count();
    Pennfold::Gameplay::LEUIRecorder_Redo* redo = nullptr;
    {
        Platform::ActivationBatch batch;
        redo = object->AddComponent<Pennfold::Gameplay::LEUIRecorder_Redo>();
        redo->SetButton(button);
    }
    redo->SetEnabled(false);
    redo->SetEnabled(true);
    redo->OnEnable(); // a second enable call must not subscribe twice
    EXPECT_EQ(LERecorder::OnRecordChanged.Count(), before + 1);

    RecordStep("a", true);
    // Undo moves the step to the redo stack, which is what makes the redo button tappable.
    LERecorder::Undo();
    EXPECT_TRUE(button->Interactable());

    redo->SetEnabled(false);
    EXPECT_EQ(LERecorder::OnRecordChanged.Count(), before);
    // This empties the redo stack while the component is disabled, so the button keeps a stale
    // state until the component is enabled again.
    LERecorder::Redo();
    EXPECT_TRUE(button->Interactable()) << "a disabled button is not updated";

    redo->SetEnabled(true);
    EXPECT_FALSE(button->Interactable()) << "it catches up when enabled";
}

} // namespace
