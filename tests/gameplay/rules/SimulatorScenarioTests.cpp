// The board simulator's handling of the scenario itself: faults are refused before any line is
// written, with a message naming the fault; unknown keys are ignored.
#include <gtest/gtest.h>

#include <string>

#include "tests/gameplay/rules/RulesTestSupport.h"

namespace {

using namespace RulesTest;

// A valid 3 x 3 map with one cow of length 1 at (1, 0), facing up. It has no gate and no food.
std::string SmallMap() {
    return Platform::JsonText::Write(Board(3, 3).Item(1, 0, Id::Cow(Id::Up, 1)).Json());
}

struct BadScenario {
    std::string name;
    std::string text;
    // A fragment is enough, so the rest of a message can be reworded without breaking the test.
    std::string fault; // part of the message
};

class SimulatorRefuses : public ::testing::TestWithParam<BadScenario> {};

TEST_P(SimulatorRefuses, NamesTheFaultAndWritesNothing) {
    const BadScenario& bad = GetParam();
    ScenarioRun run = RunScenario(bad.text);
    EXPECT_FALSE(run.result.ok);
    EXPECT_NE(run.result.message.find(bad.fault), std::string::npos) << run.result.message;
    // The message has to fit on one line, as the output lines do.
    EXPECT_EQ(run.result.message.find('\n'), std::string::npos) << run.result.message;
    // Faults are found before the first action is played. In TapWithText the first action is a
    // valid wait, yet no line may appear for it or for the starting board.
    EXPECT_TRUE(run.lines.empty());
}

// Kept as text so that it can be spliced into the raw JSON below, where a valid map leaves the
// actions as the one thing at fault.
const std::string kMap = SmallMap();

// Messages count actions from 1, so the bad tap after a wait is "action 2". In
// AnimalLeavingTheGrid, id 1014 is a cow facing down with length 4. Layer data starts with the top
// row, so index 1 of the 2 x 2 grid is (1, 1), and the body would reach up to y = 4.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, SimulatorRefuses,
    ::testing::Values(
        BadScenario{"NotJson", "{\"map\": ", "JSON parse error"},
        BadScenario{"NotAnObject", "[1, 2]", "not an object"},
        BadScenario{"NoMap", R"({"actions": []})", "no \"map\""},
        BadScenario{"MapNotAnObject", R"({"map": "level1"})", "not a level map object"},
        BadScenario{"ActionsNotAnArray", R"({"map": )" + kMap + R"(, "actions": {"tap": [0, 0]}})", "\"actions\""},
        BadScenario{"ActionNotAnObject", R"({"map": )" + kMap + R"(, "actions": [3]})", "action 1"},
        BadScenario{"TapWithOneNumber", R"({"map": )" + kMap + R"(, "actions": [{"tap": [1]}]})", "\"tap\""},
        BadScenario{"TapWithText", R"({"map": )" + kMap + R"(, "actions": [{"wait": 1}, {"tap": ["a", 0]}]})",
                    "action 2"},
        BadScenario{"UndoFalse", R"({"map": )" + kMap + R"(, "actions": [{"undo": false}]})", "\"undo\""},
        BadScenario{"UnknownHelp", R"({"map": )" + kMap + R"(, "actions": [{"help": "revive"}]})", "\"help\""},
        BadScenario{"NegativeWait", R"({"map": )" + kMap + R"(, "actions": [{"wait": -1}]})", "\"wait\""},
        BadScenario{"TwoKindsInOneAction", R"({"map": )" + kMap + R"(, "actions": [{"tap": [0, 0], "undo": true}]})",
                    "more than one"},
        BadScenario{"MapWithoutLayers", R"({"map": {"width": 3}})", "map: "},
        BadScenario{"AnimalLeavingTheGrid",
                    R"({"map": {"layers": [{"id": 1, "width": 2, "height": 2, "data": [0, 1014, 0, 0]}]}})",
                    "outside the 2 x 2 grid"}),
    [](const ::testing::TestParamInfo<BadScenario>& info) { return info.param.name; });

TEST(Simulator, IgnoresUnknownKeysAndRunsWithoutActions) {
    ScenarioRun withoutActions = RunScenario(R"({"map": )" + kMap + R"(, "note": "no actions"})");
    ASSERT_TRUE(withoutActions.result.ok) << withoutActions.result.message;
    ASSERT_EQ(withoutActions.lines.size(), 1u);
    EXPECT_TRUE(withoutActions.lines[0]["action"].is_null());
    EXPECT_EQ(withoutActions.lines[0]["state"], "playing");

    ScenarioRun unknown = RunScenario(R"({"map": )" + kMap + R"(, "actions": [{"comment": "x"}, {"tap": [9, 9]}]})");
    ASSERT_TRUE(unknown.result.ok) << unknown.result.message;
    // An action with no known key still takes a step and is echoed in its line, so two actions
    // give three lines.
    ASSERT_EQ(unknown.lines.size(), 3u);
    EXPECT_EQ(unknown.lines[1]["action"], Platform::JsonText::Parse(R"({"comment": "x"})").value);
    // A tap outside the grid reaches nothing.
    EXPECT_EQ(unknown.lines[2]["animals"], unknown.lines[0]["animals"]);
    // The result is null because no win check ran, which differs from "undecided", where one ran
    // and found the map still open.
    EXPECT_TRUE(unknown.lines[2]["result"].is_null());
}

TEST(Simulator, WritesEveryFieldOfALine) {
    ScenarioRun run = RunScenario(R"({"map": )" + kMap + "}");
    ASSERT_TRUE(run.result.ok) << run.result.message;
    const JsonValue& line = run.lines.at(0);
    std::vector<std::string> keys;
    // The keys are collected in the order they are stored and compared as a list, so a field that
    // is added, dropped or moved fails the test.
    for (auto it = line.begin(); it != line.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"step", "action", "state", "result", "animals", "foods", "keys", "gates",
                                              "boosters", "undo"}));
    // The cow's id is 1000 + 2 * 10 + 1 = 1021: kind from the thousands, direction digit 2 for up,
    // length 1.
    EXPECT_EQ(line["animals"][0], Platform::JsonText::Parse(
                                      R"({"kind": "DairyCow", "facing": "BottomToTop", "head": [1, 0], "length": 1})")
                                      .value);
}

} // namespace
