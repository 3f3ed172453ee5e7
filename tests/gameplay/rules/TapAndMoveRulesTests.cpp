// The tap and move rules, one small map per rule, played through the board simulator's scenario
// format and checked against positions worked out by hand. Cells are (x, y) with y from the
// bottom row; "line n" is the simulator's output after action n (line 0: the board as built).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/gameplay/rules/RulesTestSupport.h"

namespace {

using namespace RulesTest;

// One checked value: at output line `line`, the JSON pointer holds `value` (JSON text), or,
// with a value "len:N", an array of N entries.
struct Expect {
    int line;
    // List positions in the pointer follow the current list, so once an entry is removed the later
    // ones move up. After the first key is taken, "/keys/0" is the second key.
    std::string pointer;
    // Text values need their JSON quotes inside the string, as in R"("playing")", because the
    // value is parsed before it is compared.
    std::string value;
};

// One rule with its map, its taps and the values to check. Fields that no entry names are not
// checked, so a case stays valid when unrelated output changes.
struct RuleCase {
    std::string name;
    // A function and not a finished board, so the map is built when its test runs.
    std::function<Board()> board;
    // A JSON array with one object per action. Its length also fixes how many output lines the run
    // has to give.
    std::string actions;
    std::vector<Expect> expects;
};

// Puts the whole output line into a failure message, so a wrong value can be judged against the
// rest of the board.
std::string Describe(const JsonValue& line) {
    return Platform::JsonText::Write(line);
}

// An ASSERT leaves just this function, not the test that calls it, so one failed entry does not
// keep the later entries of the rule from being checked.
void CheckExpect(const std::vector<JsonValue>& lines, const Expect& expect) {
    ASSERT_LT(static_cast<std::size_t>(expect.line), lines.size()) << "no line " << expect.line;
    const JsonValue& line = lines[static_cast<std::size_t>(expect.line)];
    const JsonValue::json_pointer pointer(expect.pointer);
    // Looking up a missing pointer with at() would throw, so absence is tested first and reported
    // with the line's content.
    ASSERT_TRUE(line.contains(pointer)) << "line " << expect.line << " has no " << expect.pointer << ": "
                                        << Describe(line);
    const JsonValue& actual = line.at(pointer);
    // With a start position of 0, rfind matches at the front of the text or not at all, so this is
    // a prefix test.
    if (expect.value.rfind("len:", 0) == 0) {
        ASSERT_TRUE(actual.is_array()) << expect.pointer;
        // The digits follow the four characters of the prefix: "len:1" leaves "1", so the array
        // must have one entry.
        EXPECT_EQ(actual.size(), std::stoul(expect.value.substr(4)))
            << "line " << expect.line << " " << expect.pointer << ": " << Describe(line);
        // The "len:" form is not JSON, so it must not reach the parse below.
        return;
    }
    // Both sides are compared as JSON values, so spacing in the expected text does not matter:
    // "[1, 4]" equals an output of [1,4].
    EXPECT_EQ(actual, Platform::JsonText::Parse(expect.value).value)
        << "line " << expect.line << " " << expect.pointer << ": " << Describe(line);
}

class TapAndMoveRules : public ::testing::TestWithParam<RuleCase> {};

// As a worked case, ForwardMoveStopsBeforeTheFence puts a cow's head at (1, 2) and a fence at (1,
// 5); the tap walks it up to (1, 4). In BlockedAheadMovesBackwardsAndTurnsRound the cow fills (1,
// 3) and (1, 2) with a fence ahead at (1, 4). It goes down towards the fence at (1, 0), its former
// tail end leads, and the head is then at (1, 1), facing down.
TEST_P(TapAndMoveRules, PlaysAsWorkedOut) {
    const RuleCase& rule = GetParam();
    ScenarioRun run = RunScenario(rule.board(), rule.actions);
    // A refused scenario has no lines, so the message is shown here and the rest of the test is
    // skipped.
    ASSERT_TRUE(run.result.ok) << run.result.message;
    // The count comes from the case's own text, so adding an action to a rule needs no second
    // number to be changed.
    const std::size_t actions = Platform::JsonText::Parse(rule.actions).value.size();
    // One line for the starting board and one per action, including actions that change nothing,
    // such as a tap on a won board. Without this, the line numbers in the expectations could point
    // at the wrong action.
    ASSERT_EQ(run.lines.size(), actions + 1);
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        // The step number inside a line must agree with its place in the output, which ties "line
        // n" in the cases to action n.
        EXPECT_EQ(run.lines[i]["step"], static_cast<int>(i));
    }
    // The entries read finished output and do not play anything, so their order in a case has no
    // effect on the outcome.
    for (const Expect& expect : rule.expects) {
        CheckExpect(run.lines, expect);
    }
}

// Animal 0 of a parked board is the parked horse; the animal under test is animal 1.
const std::vector<RuleCase> kRules = {
    {"ForwardMoveStopsBeforeTheFence",
     [] { return Board(5, 6).Parked().Item(1, 2, Id::Cow(Id::Up, 2)).Fence(1, 5); },
     R"([{"tap": [1, 1]}, {"undo": true}])",
     {{1, "/animals/1/head", "[1, 4]"},
      {1, "/animals/1/facing", R"("BottomToTop")"},
      {1, "/state", R"("playing")"},
      {1, "/result", R"("undecided")"},
      {1, "/undo", "1"},
      {2, "/animals/1/head", "[1, 2]"},
      {2, "/animals/1/facing", R"("BottomToTop")"},
      {2, "/undo", "0"}}},
    {"BlockedAheadMovesBackwardsAndTurnsRound",
     [] { return Board(5, 6).Parked().Item(1, 3, Id::Cow(Id::Up, 2)).Fence(1, 4).Fence(1, 0); },
     R"([{"tap": [1, 3]}, {"undo": true}])",
     {{1, "/animals/1/head", "[1, 1]"},
      {1, "/animals/1/facing", R"("TopToBottom")"},
      {1, "/undo", "1"},
      {2, "/animals/1/head", "[1, 3]"},
      {2, "/animals/1/facing", R"("BottomToTop")"},
      {2, "/undo", "0"}}},
    {"NoBlockerUpToTheEdgeMeansNoMove",
     [] { return Board(5, 6).Parked().Item(1, 2, Id::Cow(Id::Up, 2)); },
     R"([{"tap": [1, 2]}])",
     {{1, "/animals/1/head", "[1, 2]"},
      {1, "/animals/1/facing", R"("BottomToTop")"},
      {1, "/state", R"("playing")"},
      {1, "/result", "null"},
      {1, "/undo", "0"}}},
    {"OwnFoodDirectlyAheadIsEatenInPlace",
     [] { return Board(5, 6).Parked().Item(1, 2, Id::Cow(Id::Up, 2)).Item(1, 3, Id::FoodCow); },
     R"([{"tap": [1, 2]}, {"undo": true}])",
     {{0, "/foods", "len:1"},
      {1, "/foods", "len:0"},
      {1, "/animals/1/head", "[1, 2]"},
      {1, "/state", R"("playing")"},
      // No win check follows an eat in place.
      {1, "/result", "null"},
      {1, "/undo", "1"},
      {2, "/foods/0/pos", "[1, 3]"},
      {2, "/foods/0/kind", R"("DairyCow")"},
      {2, "/undo", "0"}}},
    {"OwnFoodFurtherAheadIsEatenOnArrival",
     [] { return Board(5, 6).Parked().Item(1, 1, Id::Cow(Id::Up, 2)).Item(1, 4, Id::FoodCow); },
     R"([{"tap": [1, 1]}, {"undo": true}])",
     {{1, "/animals/1/head", "[1, 3]"},
      {1, "/foods", "len:0"},
      {1, "/result", R"("undecided")"},
      {1, "/undo", "1"},
      {2, "/animals/1/head", "[1, 1]"},
      {2, "/foods/0/pos", "[1, 4]"},
      {2, "/undo", "0"}}},
    {"FoodOfAnotherKindDirectlyAheadSendsTheAnimalBack",
     [] { return Board(5, 6).Parked().Item(1, 3, Id::Cow(Id::Up, 2)).Item(1, 4, Id::FoodPig).Fence(1, 0); },
     R"([{"tap": [1, 3]}])",
     {{1, "/animals/1/head", "[1, 1]"},
      {1, "/animals/1/facing", R"("TopToBottom")"},
      {1, "/foods/0/pos", "[1, 4]"},
      {1, "/foods/0/kind", R"("Pig")"},
      {1, "/undo", "1"}}},
    {"FoodOfAnotherKindFurtherAheadOnlyBlocks",
     [] { return Board(5, 6).Parked().Item(1, 1, Id::Cow(Id::Up, 2)).Item(1, 4, Id::FoodPig); },
     R"([{"tap": [1, 1]}])",
     {{1, "/animals/1/head", "[1, 3]"}, {1, "/foods", "len:1"}, {1, "/undo", "1"}}},
    {"KeyUnderTheHeadIsPickedUpAlthoughTheAnimalStays",
     [] { return Board(5, 6).Parked().Item(1, 2, Id::Cow(Id::Up, 2)).Fence(1, 3).Attach(1, 2, Id::KeyRed); },
     R"([{"tap": [1, 2]}, {"undo": true}])",
     {{0, "/keys/0/shown", "false"},
      {1, "/keys", "len:0"},
      {1, "/animals/1/head", "[1, 2]"},
      {1, "/undo", "1"},
      {2, "/keys/0/pos", "[1, 2]"},
      {2, "/keys/0/color", R"("red")"},
      {2, "/keys/0/shown", "false"},
      {2, "/undo", "0"}}},
    {"KeyOnThePathIsPickedUpByTheWalk",
     [] { return Board(5, 6).Parked().Item(1, 1, Id::Cow(Id::Up, 2)).Attach(1, 3, Id::KeyBlue).Fence(1, 5); },
     R"([{"tap": [1, 1]}, {"undo": true}])",
     {{0, "/keys/0/shown", "true"},
      {1, "/keys", "len:0"},
      {1, "/animals/1/head", "[1, 4]"},
      {1, "/undo", "1"},
      {2, "/animals/1/head", "[1, 1]"},
      {2, "/keys/0/pos", "[1, 3]"},
      {2, "/keys/0/color", R"("blue")"},
      {2, "/keys/0/shown", "true"}}},
    {"TwoKeysOpenTheLockOnlyTogetherAndUndoLocksAgain",
     [] {
         // The gate at (2, 5) has its lane in column 2, which holds no animal. That is why it
         // stays closed even after the second key unlocks it: being unlocked and being open are
         // separate. The keys lie on free cells and are taken by tapping them, and each one is an
         // undo step of its own, so one undo brings back the second key and the lock with it.
         return Board(5, 6).Parked().Fence(2, 5, Id::GateUp).Attach(2, 5, Id::LockRed).Attach(0, 2, Id::KeyRed).Attach(
             0, 3, Id::KeyRed);
     },
     R"([{"tap": [0, 2]}, {"tap": [0, 3]}, {"undo": true}])",
     {{0, "/gates/0/pos", "[2, 5]"},
      {0, "/gates/0/lock", R"("red")"},
      {0, "/gates/0/locked", "true"},
      {0, "/gates/0/open", "false"},
      {1, "/keys", "len:1"},
      {1, "/keys/0/pos", "[0, 3]"},
      {1, "/gates/0/locked", "true"},
      {1, "/undo", "1"},
      {2, "/keys", "len:0"},
      {2, "/gates/0/locked", "false"},
      {2, "/gates/0/open", "false"},
      {2, "/undo", "2"},
      {3, "/keys", "len:1"},
      {3, "/gates/0/locked", "true"},
      {3, "/undo", "1"}}},
    {"LockedGateStaysClosedWithAnAnimalInItsLane",
     [] {
         // The cow's head is at (2, 2) with its body at (2, 1), so it already stands in the gate's
         // lane, and the lock alone keeps the gate closed. The first tap walks it up to (2, 4),
         // right under the gate. Taking the key then unlocks the gate, which opens at once because
         // the lane is occupied. There is no parked horse on this board, so the cow is animal 0.
         return Board(5, 6).Fence(2, 5, Id::GateUp).Attach(2, 5, Id::LockRed).Attach(0, 2, Id::KeyRed).Item(
             2, 2, Id::Cow(Id::Up, 2));
     },
     R"([{"tap": [2, 2]}, {"tap": [0, 2]}])",
     {{0, "/gates/0/open", "false"},
      {0, "/gates/0/locked", "true"},
      // The closed gate is the blocker; the cow stays in the lane, so the map is undecided.
      {1, "/animals/0/head", "[2, 4]"},
      {1, "/result", R"("undecided")"},
      {1, "/state", R"("playing")"},
      {1, "/gates/0/open", "false"},
      {2, "/keys", "len:0"},
      {2, "/gates/0/locked", "false"},
      {2, "/gates/0/open", "true"}}},
    {"WalkingThroughTheBarnGateWinsAndLaterTapsDoNothing",
     [] { return Board(3, 7).Fence(1, 3, Id::GateUp).Fence(1, 6).Item(1, 1, Id::Cow(Id::Up, 1)); },
     R"([{"tap": [1, 1]}, {"tap": [1, 5]}, {"undo": true}])",
     {{0, "/gates/0/open", "true"},
      {0, "/state", R"("playing")"},
      {1, "/animals/0/head", "[1, 5]"},
      {1, "/gates/0/open", "false"},
      {1, "/state", R"("finish")"},
      {1, "/result", R"("win")"},
      // The win clears the undo history.
      {1, "/undo", "0"},
      {2, "/animals/0/head", "[1, 5]"},
      {2, "/state", R"("finish")"},
      {2, "/result", "null"},
      {3, "/animals/0/head", "[1, 5]"}}},
    {"ABoardBoosterTappedOnAWonBoardLeavesItWon",
     [] { return Board(3, 7).Fence(1, 3, Id::GateUp).Fence(1, 6).Item(1, 1, Id::Cow(Id::Up, 1)).Item(0, 0, Id::Ufo); },
     R"([{"tap": [1, 1]}, {"tap": [0, 0]}])",
     {{1, "/state", R"("finish")"},
      {2, "/state", R"("finish")"},
      {2, "/boosters", "len:1"}}},
    {"BoardBoosterRemovesItsTargetAndItself",
     [] { return Board(5, 6).Parked().Item(3, 2, Id::Ufo).Item(1, 3, Id::Pig(Id::Down, 1)); },
     R"([{"tap": [1, 3]}, {"tap": [3, 2]}, {"tap": [3, 2]}, {"tap": [1, 3]}])",
     {{1, "/undo", "0"},
      {2, "/state", R"("waitForUFO")"},
      {2, "/boosters", "len:1"},
      // A second booster tap while waiting changes nothing.
      {3, "/state", R"("waitForUFO")"},
      {4, "/state", R"("playing")"},
      {4, "/animals", "len:1"},
      {4, "/boosters", "len:0"},
      {4, "/result", R"("undecided")"},
      {4, "/undo", "0"}}},
    {"UfoHelpRemovesFoodAndClearsTheUndoHistory",
     [] { return Board(5, 6).Parked().Item(1, 2, Id::Cow(Id::Up, 2)).Fence(1, 5).Item(3, 3, Id::FoodPig); },
     R"([{"tap": [1, 2]}, {"help": "ufo"}, {"tap": [3, 3]}])",
     {{1, "/undo", "1"},
      {2, "/state", R"("waitForUFO")"},
      {3, "/state", R"("playing")"},
      {3, "/foods", "len:0"},
      {3, "/undo", "0"}}},
    {"UndoHelpTakesBackTheNewestMoveOnly",
     [] {
         // Two cows in columns 1 and 3 make the same walk, from y = 2 to y = 4 under a fence at y
         // = 5, so the heads show which move was taken back. The first undo returns the cow of
         // column 3, which moved last, and leaves the other at (1, 4). The second returns that one
         // too, and the third finds no history.
         return Board(5, 6).Parked().Item(1, 2, Id::Cow(Id::Up, 2)).Fence(1, 5).Item(3, 2, Id::Cow(Id::Up, 2)).Fence(
             3, 5);
     },
     R"([{"tap": [1, 2]}, {"tap": [3, 2]}, {"help": "undo"}, {"help": "undo"}, {"help": "undo"}])",
     {{2, "/undo", "2"},
      {3, "/animals/1/head", "[1, 4]"},
      {3, "/animals/2/head", "[3, 2]"},
      {3, "/undo", "1"},
      {4, "/animals/1/head", "[1, 2]"},
      {4, "/undo", "0"},
      // With an empty history the help is not applied.
      {5, "/animals/1/head", "[1, 2]"},
      {5, "/result", "null"}}},
    {"FreezeHelpIsNotTakenWhileTheClockIsFrozen",
     [] { return Board(5, 6).Parked(); },
     R"([{"help": "freeze"}, {"help": "freeze"}])",
     // The first freeze is applied and checked; the second press is not taken, so nothing runs.
     {{1, "/result", R"("undecided")"},
      {2, "/result", "null"},
      {2, "/state", R"("playing")"}}},
};

// The case name becomes part of the test name, so it has to be unique in the list and made of
// letters and digits. A single rule can then be run by filtering on its name.
INSTANTIATE_TEST_SUITE_P(Rules, TapAndMoveRules, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

} // namespace
