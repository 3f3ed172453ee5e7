// Every shipped map can be won with the game's own rules: a breadth-first search over the boards
// that settled tap sequences reach finds a shortest winning sequence for each map.
#include <gtest/gtest.h>

#include <iostream>

#include "gameplay/rules/GameplayController.h"
#include "platform/core/Log.h"
#include "tests/gameplay/levels/ShippedBoardSearch.h"

namespace {

using namespace ShippedLevels;

using ShippedLevelsSolvable = ShippedMapsTest<>;

TEST_F(ShippedLevelsSolvable, EveryMapHasAWinningTapSequence) {
    for (const ShippedMap& map : _maps) {
        SCOPED_TRACE(map.name);
        SearchOutcome outcome;
        {
            Platform::LogCapture quiet;
            outcome = ExploreBoards(map.json);
        }
        ASSERT_TRUE(outcome.fault.empty()) << outcome.fault;
        EXPECT_FALSE(outcome.boundReached) << "no win within the first " << outcome.statesSeen << " boards";
        ASSERT_TRUE(outcome.winningPath.has_value()) << "no tap sequence wins; " << outcome.statesSeen
                                                     << " boards reachable";
        const std::string line = std::to_string(outcome.winningPath->size()) + " taps: " +
                                 PathText(*outcome.winningPath) + " (" + std::to_string(outcome.statesSeen) +
                                 " boards seen, " + std::to_string(outcome.undoMismatches) +
                                 " undo mismatches); dead ends after " + std::to_string(outcome.deadEndFirstTaps) +
                                 " of " + std::to_string(outcome.firstTaps) + " first taps";
        RecordProperty(map.name, line);
        std::cout << "[ShippedLevels] " << map.name << " is won in " << line << "\n";
    }
}

// A map on which no animal starts in a barn lane is won by whatever walks first: allowed, but
// almost always a design slip, so it is reported without failing.
TEST_F(ShippedLevelsSolvable, WarnsAboutMapsWonAtTheFirstCheck) {
    for (const ShippedMap& map : _maps) {
        SCOPED_TRACE(map.name);
        Platform::LogCapture quiet;
        ReplayBoard board(map.json);
        ASSERT_TRUE(board.Start().ok);
        const std::optional<bool> first = board.session().controller().CheckWinLose();
        if (first.has_value() && *first) {
            RecordProperty(map.name + "_warning", "won at the first check: no animal starts in a barn lane");
            std::cout << "[ShippedLevels] warning: " << map.name
                      << " is won at the first check: no animal starts in a barn lane\n";
        }
    }
}

} // namespace
