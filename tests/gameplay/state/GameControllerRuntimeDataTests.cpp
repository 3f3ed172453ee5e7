/*
 * Checks which calls GameControllerRuntimeData accepts and which events it raises for them. Writes
 * and tap events count only when the caller is the component last registered through
 * SetCurGameController, so nearly all tests register one first and then compare its calls with
 * those of a stranger or null. The values that raise only on a change share one table of subscribe
 * and set functions, and a single test body runs through its rows. Registration, the tap filter
 * and the tap events have tests of their own, because they raise on each accepted call, even a
 * repeated one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/items/MapItemBase.h"
#include "gameplay/level/LevelMapData.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "gameplay/state/Pennfold_RuntimeDatasBoard.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

using Pennfold::Gameplay::GameController_State;
using Pennfold::Gameplay::GameControllerRuntimeData;
using Pennfold::Gameplay::MapItemBase;
using Pennfold::Gameplay::MapItemType;
using Platform::Component;
using Platform::GameObject;

// Needs no behaviour of its own: the tests only pass it as a caller and compare its pointer.
class FakeController : public Component {};

// Gives fixed answers to the item queries, since the tap filter tests depend only on which item
// object is passed, not on what kind it is.
class BoardCell : public MapItemBase {
public:
    MapItemType itemType() const override { return MapItemType::Ground; }
    bool GetCrossable(AdvancedMatrixDirection) const override { return true; }
    bool GetStandable(AdvancedMatrixDirection) const override { return true; }
};

class RuntimeStateTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The world and the frame time are shared by the whole process, so they are reset on both
    // sides of a test. Otherwise objects or elapsed time from one test would reach the next.
    static void Reset() {
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
    }

    // Puts each controller on its own GameObject, so one can be destroyed without touching
    // another.
    static FakeController* MakeController(const char* name) {
        return GameObject::Create(name)->AddComponent<FakeController>();
    }

    // googletest builds a new fixture for each test, so this starts from its initial values every
    // time.
    GameControllerRuntimeData data;
};

// One guarded value: how to store two different values through it, and how many times its
// event was raised.
struct GuardedValue {
    // Shown through SCOPED_TRACE, so a failure in the shared test body tells which row it came
    // from.
    const char* name;
    std::function<std::shared_ptr<int>(GameControllerRuntimeData&)>
        count; // subscribes, gives the raise counter
    // Variants 0 and 1 must store different values, and variant 0 must also differ from the
    // initial value. If it didn't, the first accepted write would be no change and the expected
    // count of 1 would fail.
    std::function<void(GameControllerRuntimeData&, const Component*, int variant)> set;
};

std::vector<GuardedValue> GuardedValues() {
    // Both maps have default content, so the pointer is what tells the variants apart. They are
    // static so that the captureless set lambdas below can name them.
    static auto levelMapA = std::make_shared<const LevelMapData>();
    static auto levelMapB = std::make_shared<const LevelMapData>();
    auto counter = [](auto& event) {
        auto count = std::make_shared<int>(0);
        // The handler holds its own share of the counter, so the number stays valid however long
        // the event keeps the handler. The generic parameter pack lets one lambda fit events with
        // different argument types.
        event.Add([count](auto&&...) { ++*count; });
        return count;
    };
    // The two flags at the end are written with opposite tests because they start differently:
    // isAllowTimer starts true, so variant 0 stores false, while isAllowClick starts false, so
    // variant 0 stores true.
    return {
        {"state", [=](auto& d) { return counter(d.OnGameControllerStateChanged); },
         [](auto& d, auto* c, int v) {
             // The state starts as none, so playing is already a change for variant 0 and pause is
             // a second one for variant 1.
             d.SetCurGameControllerState(c, v == 0 ? GameController_State::playing
                                                   : GameController_State::pause);
         }},
        {"levelMapData", [=](auto& d) { return counter(d.OnCurLevelMapDataChanged); },
         [](auto& d, auto* c, int v) { d.SetCurLevelMapData(c, v == 0 ? levelMapA : levelMapB); }},
        {"levelName", [=](auto& d) { return counter(d.OnCurLevelNameChanged); },
         [](auto& d, auto* c, int v) { d.SetCurLevelName(c, v == 0 ? "Level 1-1" : "Level 1-2"); }},
        {"levelNumber", [=](auto& d) { return counter(d.OnCurLevelNumberChanged); },
         [](auto& d, auto* c, int v) { d.SetCurLevelNumber(c, 3 + v); }},
        {"levelSubNumber", [=](auto& d) { return counter(d.OnCurLevelSubNumberChanged); },
         [](auto& d, auto* c, int v) { d.SetCurLevelSubNumber(c, 1 + v); }},
        {"levelGameTime", [=](auto& d) { return counter(d.OnCurLevelGameTimeChanged); },
         [](auto& d, auto* c, int v) { d.SetCurLevelGameTime(c, 90.0f + 0.5f * static_cast<float>(v)); }},
        {"remainGameTime", [=](auto& d) { return counter(d.OnCurRemainGameTimeChanged); },
         [](auto& d, auto* c, int v) { d.SetCurRemainGameTime(c, 12.25f + static_cast<float>(v)); }},
        {"isFreezeTime", [=](auto& d) { return counter(d.OnIsFreezeTimeChanged); },
         [](auto& d, auto* c, int v) { d.SetIsFreezeTime(c, v == 0); }},
        {"freezeTime", [=](auto& d) { return counter(d.OnCurFreezeTimeChanged); },
         [](auto& d, auto* c, int v) { d.SetCurFreezeTime(c, 15.0f - static_cast<float>(v)); }},
        {"isAllowTimer", [=](auto& d) { return counter(d.OnIsAllowTimerChanged); },
         [](auto& d, auto* c, int v) { d.SetIsAllowTimer(c, v != 0); }},
        {"isAllowClick", [=](auto& d) { return counter(d.OnIsAllowClickChanged); },
         [](auto& d, auto* c, int v) { d.SetIsAllowClick(c, v == 0); }},
    };
}

TEST_F(RuntimeStateTest, GuardedValuesRaiseOnlyOnAChangeAndOnlyForTheRegisteredController) {
    for (const GuardedValue& value : GuardedValues()) {
        SCOPED_TRACE(value.name);
        // A new object per row keeps registrations and stored values of earlier rows out of the
        // counts; the fixture's own data is not used here.
        GameControllerRuntimeData fresh;
        FakeController* registered = MakeController("Registered");
        FakeController* other = MakeController("Other");
        fresh.SetCurGameController(registered);
        std::shared_ptr<int> raised = value.count(fresh);

        // Variant 0 differs from the initial value, so an accepted call would show up in the
        // count. A zero therefore proves refusal and not just an equal value.
        value.set(fresh, nullptr, 0);
        value.set(fresh, other, 0);
        EXPECT_EQ(*raised, 0) << "refused callers";

        value.set(fresh, registered, 0);
        value.set(fresh, registered, 0);
        EXPECT_EQ(*raised, 1) << "same value twice";

        value.set(fresh, registered, 1);
        EXPECT_EQ(*raised, 2) << "a new value";

        // Once the controller is gone nothing is accepted, not even from a pointer that was it.
        Platform::Object::DestroyImmediate(&registered->GetGameObject());
        // Variant 1 is still stored, so variant 0 would be a change and bring the count to 3 if it
        // were accepted.
        value.set(fresh, registered, 0);
        EXPECT_EQ(*raised, 2) << "destroyed controller";
    }
}

// Complements the event counts above by reading the values back: a refused call must not store
// silently either.
TEST_F(RuntimeStateTest, RefusedCallsLeaveTheStoredValues) {
    FakeController* registered = MakeController("Registered");
    FakeController* other = MakeController("Other");
    data.SetCurGameController(registered);
    data.SetCurLevelName(registered, "Level 2-1");
    data.SetCurGameControllerState(registered, GameController_State::playing);

    data.SetCurLevelName(other, "Level 9-9");
    data.SetCurGameControllerState(other, GameController_State::lose);

    EXPECT_EQ(data.curLevelName(), "Level 2-1");
    EXPECT_EQ(data.curGameControllerState(), GameController_State::playing);
    EXPECT_EQ(data.curGameController<FakeController>(), registered);
}

TEST_F(RuntimeStateTest, ClearedRegistrationRefusesLateWritesAndKeepsTheLastValues) {
    FakeController* controller = MakeController("Controller");
    data.SetCurGameController(controller);
    data.SetCurGameControllerState(controller, GameController_State::finish);

    // Registering null is how a controller signs off. The component itself still exists here, so
    // the refusal that follows comes from the cleared registration and not from a destroyed
    // object.
    data.SetCurGameController(nullptr);
    data.SetCurGameControllerState(controller, GameController_State::playing);

    EXPECT_EQ(data.curGameControllerState(), GameController_State::finish);
    EXPECT_EQ(data.curGameController<FakeController>(), nullptr);
}

TEST_F(RuntimeStateTest, ControllerAndChestRegistrationRaiseOnEveryCall) {
    FakeController* controller = MakeController("Controller");
    std::vector<Component*> seen;
    // Records the pointers rather than a count, so that the order and the final null can be
    // checked too.
    data.OnGameControllerChanged.Add([&](Component* value) { seen.push_back(value); });
    int chestRaised = 0;
    data.OnChestManagerChanged.Add([&](auto*) { ++chestRaised; });

    data.SetCurGameController(controller);
    data.SetCurGameController(controller);
    data.SetCurGameController(nullptr);
    // No chest manager was set before, so both calls go from null to null and must still raise.
    data.SetChestManager(nullptr);
    data.SetChestManager(nullptr);

    EXPECT_EQ(seen, (std::vector<Component*>{controller, controller, nullptr}));
    EXPECT_EQ(chestRaised, 2);
}

TEST_F(RuntimeStateTest, NewControllerReplacesTheOldOneForEveryWrite) {
    FakeController* first = MakeController("First");
    FakeController* second = MakeController("Second");
    data.SetCurGameController(first);
    data.SetCurGameController(second);

    data.SetCurLevelNumber(first, 7);
    // Still the initial 0, so the write from the replaced controller was dropped although that
    // component is alive.
    EXPECT_EQ(data.curLevelNumber(), 0);
    data.SetCurLevelNumber(second, 7);
    EXPECT_EQ(data.curLevelNumber(), 7);
}

TEST_F(RuntimeStateTest, TapEventsComeOnlyFromTheRegisteredController) {
    FakeController* controller = MakeController("Controller");
    FakeController* other = MakeController("Other");
    data.SetCurGameController(controller);
    std::vector<MapItemType> types;
    std::vector<Pennfold::ModuleHelp::HelpType> helps;
    int animalTaps = 0;
    int keyTaps = 0;
    data.OnMapItemTypeClicked.Add([&](MapItemType type) { types.push_back(type); });
    data.OnHelpClicked.Add([&](auto help) { helps.push_back(help); });
    data.OnMapItem_Animal_Clicked.Add([&](auto*) { ++animalTaps; });
    data.OnMapItem_Attachable_Key_Clicked.Add([&](auto*) { ++keyTaps; });

    // The refused callers go first and the registered one last, so one round leaves exactly one
    // entry per event. The casts give the braced list a single element type, which the loop needs
    // to deduce it.
    for (const Component* caller :
         {static_cast<const Component*>(other), static_cast<const Component*>(nullptr),
          static_cast<const Component*>(controller)}) {
        data.FireEventOnMapItemTypeClicked(caller, MapItemType::Attachable);
        data.FireEventOnHelpClicked(caller, Pennfold::ModuleHelp::HelpType::undo);
        // The item may be null: the expected counts of 1 show that only the caller decides whether
        // the event is raised.
        data.FireEvent_OnMapItem_AnimalClicked(caller, nullptr);
        data.FireEvent_OnMapItem_Attachable_Key_Clicked(caller, nullptr);
    }
    // Events carry no stored value: the same tap twice is raised twice.
    data.FireEventOnMapItemTypeClicked(controller, MapItemType::Attachable);

    EXPECT_EQ(types, (std::vector<MapItemType>{MapItemType::Attachable, MapItemType::Attachable}));
    EXPECT_EQ(helps, (std::vector<Pennfold::ModuleHelp::HelpType>{Pennfold::ModuleHelp::HelpType::undo}));
    EXPECT_EQ(animalTaps, 1);
    EXPECT_EQ(keyTaps, 1);
}

TEST_F(RuntimeStateTest, TapFilterLetsOnlyListedItemsThroughAndIsRaisedOnEveryCall) {
    FakeController* controller = MakeController("Controller");
    data.SetCurGameController(controller);
    auto* listed = GameObject::Create("Listed")->AddComponent<BoardCell>();
    auto* other = GameObject::Create("Other")->AddComponent<BoardCell>();
    int raised = 0;
    data.OnMapItemClickable.Add([&](const GameControllerRuntimeData::MapItemList&) { ++raised; });

    EXPECT_FALSE(data.HasTapFilter());
    // Without a filter each item may be tapped, even one that was never listed.
    EXPECT_TRUE(data.IsAllowedByTapFilter(other));

    data.SetMapItemClickable(controller, {listed});
    // The same list again still raises, because the filter is not compared with the stored one.
    data.SetMapItemClickable(controller, {listed});
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(data.HasTapFilter());
    EXPECT_TRUE(data.IsAllowedByTapFilter(listed));
    EXPECT_FALSE(data.IsAllowedByTapFilter(other));
    EXPECT_FALSE(data.IsAllowedByTapFilter(nullptr));

    // An empty list would lift the filter, so the filter still being on shows that the stranger's
    // call had no effect.
    data.SetMapItemClickable(MakeController("Stranger"), {});
    EXPECT_TRUE(data.HasTapFilter()) << "refused caller";
    EXPECT_EQ(raised, 2);

    // An empty list means no filter, not a filter that blocks everything. Lifting it raises the
    // event as well, hence 3.
    data.SetMapItemClickable(controller, {});
    EXPECT_FALSE(data.HasTapFilter());
    EXPECT_TRUE(data.IsAllowedByTapFilter(other));
    EXPECT_EQ(raised, 3);
}

TEST_F(RuntimeStateTest, TapFilterOnADestroyedItemStillHoldsBackOtherTaps) {
    FakeController* controller = MakeController("Controller");
    data.SetCurGameController(controller);
    auto* listed = GameObject::Create("Listed")->AddComponent<BoardCell>();
    auto* other = GameObject::Create("Other")->AddComponent<BoardCell>();
    data.SetMapItemClickable(controller, {listed});

    // The list now names only a dead item, yet it must keep counting as a filter. Treating it as
    // empty would open the whole board to taps.
    Platform::Object::DestroyImmediate(&listed->GetGameObject());

    EXPECT_TRUE(data.HasTapFilter());
    EXPECT_FALSE(data.IsAllowedByTapFilter(other));
}

TEST_F(RuntimeStateTest, InitialValuesAndConsumedTime) {
    EXPECT_EQ(data.curGameControllerState(), GameController_State::none);
    EXPECT_TRUE(data.isAllowTimer());
    EXPECT_FALSE(data.isAllowClick());
    EXPECT_EQ(data.curLevelNumber(), 0);
    EXPECT_EQ(data.curLevelMapData(), nullptr);

    FakeController* controller = MakeController("Controller");
    data.SetCurGameController(controller);
    data.SetCurLevelGameTime(controller, 60.0f);
    data.SetCurRemainGameTime(controller, 45.5f);
    // Level time minus remaining time: 60 - 45.5 = 14.5.
    EXPECT_FLOAT_EQ(data.consumedGameTime(), 14.5f);
    // More time added than used (add-time help, revive) reads negative.
    data.SetCurRemainGameTime(controller, 75.0f);
    // 60 - 75 = -15; the result is not clamped at zero, so readers must cope with a negative time.
    EXPECT_FLOAT_EQ(data.consumedGameTime(), -15.0f);
}

TEST_F(RuntimeStateTest, StateNamesAreTheMemberNames) {
    EXPECT_EQ(Pennfold::Gameplay::ToString(GameController_State::waitForAnimal), "waitForAnimal");
    EXPECT_EQ(Pennfold::Gameplay::ToString(GameController_State::finish), "finish");
}

// The instance is expected right after AddComponent, with no frame stepped in between, and a later
// board takes over while the first still exists.
TEST_F(RuntimeStateTest, RuntimeDatasBoardIsASceneSingletonLastOneWins) {
    auto* first =
        GameObject::Create("Board1")->AddComponent<Pennfold::Gameplay::Pennfold_RuntimeDatasBoard>();
    EXPECT_EQ(Pennfold::Gameplay::Pennfold_RuntimeDatasBoard::instance(), first);
    auto* second =
        GameObject::Create("Board2")->AddComponent<Pennfold::Gameplay::Pennfold_RuntimeDatasBoard>();
    EXPECT_EQ(Pennfold::Gameplay::Pennfold_RuntimeDatasBoard::instance(), second);
}

} // namespace
