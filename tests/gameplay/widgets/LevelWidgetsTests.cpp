/*
 * Tests three widgets that show a level's runtime data: a name label with sub-level markers, a
 * remaining-time label and an animator with a normal and a frozen look. A test writes values
 * through the data object's setters and reads the outcome from the text, the active flags or the
 * animator state. The widgets listen to the data while they are enabled and read its current
 * values when they become enabled. Values are therefore changed both while a widget is shown and
 * while it is off, to check the live update as well as the catching up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "gameplay/state/GameControllerRuntimeData.h"
#include "gameplay/widgets/UIGamePlay_LevelBoard.h"
#include "gameplay/widgets/UIGamePlay_RemainTime.h"
#include "gameplay/widgets/UIGamePlay_TimeBoard.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/motion/Animator.h"
#include "platform/motion/AnimatorController.h"
#include "platform/ui/Text.h"

namespace {

using Pennfold::Gameplay::GameControllerRuntimeData;
using Pennfold::Gameplay::UIGamePlay_LevelBoard;
using Pennfold::Gameplay::UIGamePlay_RemainTime;
using Pennfold::Gameplay::UIGamePlay_TimeBoard;
using Platform::GameObject;

// Has no behaviour of its own. The data setters take a controller beside the value, so the tests
// need some component to register as the current one.
class FakeController : public Platform::Component {};

class LevelWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        data = std::make_shared<GameControllerRuntimeData>();
        controller = GameObject::Create("Controller")->AddComponent<FakeController>();
        // Registered before any test writes a value, because every setter call below passes this
        // controller.
        data->SetCurGameController(controller);
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
    }

    std::shared_ptr<GameControllerRuntimeData> data;
    // Owned by the world, so the pointer is good until the Reset in TearDown.
    FakeController* controller = nullptr;
};

// Plain pointers to objects that the world owns; they must not be used after the world is reset.
struct LevelBoardParts {
    GameObject* root;
    UIGamePlay_LevelBoard* board;
    Platform::Text* label;
    std::vector<GameObject*> markers;
};

LevelBoardParts MakeLevelBoard(const std::shared_ptr<GameControllerRuntimeData>& data) {
    // The batch lasts until the function returns, so the board is first enabled with its data,
    // label and markers all in place.
    Platform::ActivationBatch batch;
    LevelBoardParts parts{};
    parts.root = GameObject::Create("LevelBoard");
    parts.label = GameObject::Create("TxtLevel", parts.root)->AddComponent<Platform::Text>();
    parts.markers = {GameObject::Create("Node1", parts.root), GameObject::Create("Node2", parts.root)};
    parts.board = parts.root->AddComponent<UIGamePlay_LevelBoard>();
    parts.board->SetGameControllerRuntimeData(data);
    parts.board->SetLevelTMP(parts.label);
    parts.board->SetLevelNodes(parts.markers);
    return parts;
}

// A marker is on when the sub-level number is greater than its index in the list: 1 lights the
// first, 2 lights both and 0 lights none.
TEST_F(LevelWidgetsTest, LevelBoardShowsTheNameAndOneMarkerPerSubLevelReached) {
    data->SetCurLevelName(controller, "Level 4-1");
    data->SetCurLevelSubNumber(controller, 1);
    LevelBoardParts parts = MakeLevelBoard(data);

    EXPECT_EQ(parts.label->GetText(), "Level 4-1");
    EXPECT_TRUE(parts.markers[0]->ActiveSelf());
    EXPECT_FALSE(parts.markers[1]->ActiveSelf());

    struct Case {
        int subNumber;
        bool first;
        bool second;
    };
    // The numbers go up, down to zero and up again, so markers are checked being switched off as
    // well as on.
    for (Case c : {Case{2, true, true}, Case{0, false, false}, Case{1, true, false}}) {
        SCOPED_TRACE(c.subNumber);
        data->SetCurLevelSubNumber(controller, c.subNumber);
        EXPECT_EQ(parts.markers[0]->ActiveSelf(), c.first);
        EXPECT_EQ(parts.markers[1]->ActiveSelf(), c.second);
    }
    data->SetCurLevelName(controller, "Level 4-2");
    EXPECT_EQ(parts.label->GetText(), "Level 4-2");
}

TEST_F(LevelWidgetsTest, HiddenLevelBoardGetsNoUpdatesAndCatchesUpWhenShown) {
    LevelBoardParts parts = MakeLevelBoard(data);
    parts.root->SetActive(false);

    data->SetCurLevelName(controller, "Level 7-2");
    data->SetCurLevelSubNumber(controller, 2);
    EXPECT_EQ(parts.label->GetText(), "");
    EXPECT_FALSE(parts.markers[1]->ActiveSelf());
    // Hiding the board removes its handler altogether, so a change made meanwhile reaches it only
    // through the refresh on enabling.
    EXPECT_EQ(data->OnCurLevelNameChanged.Count(), 0);

    parts.root->SetActive(true);
    parts.board->OnEnable(); // an extra enable call must not subscribe twice
    EXPECT_EQ(parts.label->GetText(), "Level 7-2");
    EXPECT_TRUE(parts.markers[1]->ActiveSelf());
    EXPECT_EQ(data->OnCurLevelNameChanged.Count(), 1);
    EXPECT_EQ(data->OnCurLevelSubNumberChanged.Count(), 1);
}

TEST_F(LevelWidgetsTest, RemainTimeFormatsMinutesWithinTheHourAndWholeSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // The fraction is cut, not rounded, once the value is taken to the nearest millisecond: 65.7
    // gives 1 minute 5 seconds, while 59.9996 becomes 60000 ms and so a full minute. Hours are
    // dropped, so 3605 seconds, which is 60 minutes and 5 seconds, shows zero minutes. Values that
    // are not finite show as zero.
    const Case cases[] = {
        {65.7f, "01:05"},
        {3605.0f, "00:05"},
        {59.4f, "00:59"},
        {0.0f, "00:00"},
        {-65.7f, "01:05"},   // absolute time of a negative value
        {59.9996f, "01:00"}, // to the nearest millisecond first
        {3599.4f, "59:59"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
        {std::numeric_limits<float>::infinity(), "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(UIGamePlay_RemainTime::FormatRemainTime(c.seconds), c.shown);
    }
    // Far beyond any clock: still a well-formed reading, never an overflow.
    EXPECT_EQ(UIGamePlay_RemainTime::FormatRemainTime(1.0e30f).size(), 5u);
}

TEST_F(LevelWidgetsTest, RemainTimeFollowsTheClockWhileEnabled) {
    data->SetCurRemainGameTime(controller, 90.0f);
    GameObject* root = GameObject::Create("RemainTime");
    auto* label = GameObject::Create("Txt", root)->AddComponent<Platform::Text>();
    UIGamePlay_RemainTime* widget = nullptr;
    {
        Platform::ActivationBatch batch;
        widget = root->AddComponent<UIGamePlay_RemainTime>();
        widget->SetGameControllerRuntimeData(data);
        widget->SetTmpCurGameTime(label);
    }
    // The 90 seconds were set before the widget existed, so this text comes from the read on
    // enabling and not from a change event.
    EXPECT_EQ(label->GetText(), "01:30");

    data->SetCurRemainGameTime(controller, 12.5f);
    EXPECT_EQ(label->GetText(), "00:12");

    widget->SetEnabled(false);
    data->SetCurRemainGameTime(controller, 3.0f);
    // A disabled widget keeps the last text it showed, here the 12 whole seconds of 12.5.
    EXPECT_EQ(label->GetText(), "00:12");
}

TEST_F(LevelWidgetsTest, TimeBoardShowsTheLookAtOnceWhenEnabledAndAnimatesChanges) {
    auto animation = std::make_shared<Platform::AnimatorController>();
    animation->AddState(UIGamePlay_TimeBoard::ANIM_NORMAL, Platform::AnimationClip{"Normal", 0.5, false, {}});
    animation->AddState(UIGamePlay_TimeBoard::ANIM_FREEZE, Platform::AnimationClip{"Freeze", 0.5, false, {}});
    // Set before the board is created, so that enabling has to find the frozen state by itself.
    data->SetIsFreezeTime(controller, true);

    GameObject* root = GameObject::Create("TimeBoard");
    auto* animator = root->AddComponent<Platform::Animator>(animation);
    UIGamePlay_TimeBoard* board = nullptr;
    {
        Platform::ActivationBatch batch;
        board = root->AddComponent<UIGamePlay_TimeBoard>();
        board->SetGameControllerRuntimeData(data);
        board->SetAnimator(animator);
    }
    EXPECT_EQ(animator->CurrentStateName(), "Freeze");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f) << "the frozen look without playing its start";

    data->SetIsFreezeTime(controller, false);
    EXPECT_EQ(animator->CurrentStateName(), "Normal");
    // A change that arrives while the board is enabled starts its state from the beginning, unlike
    // the jump to the end made on enabling.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);

    root->SetActive(false);
    // The flag changes while the board is hidden. On showing it again the board goes straight to
    // the end of the frozen state, so a transition nobody saw is not replayed.
    data->SetIsFreezeTime(controller, true);
    root->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Freeze");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
}

} // namespace
