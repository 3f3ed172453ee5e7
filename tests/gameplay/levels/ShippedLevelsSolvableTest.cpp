// Every shipped map can be won with the game's own rules, and the set gets harder as it goes: a
// search over every board that settled tap sequences reach gives each map's shortest win and the
// share of its first taps after which it can no longer be won.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "gameplay/rules/GameplayController.h"
#include "platform/core/Log.h"
#include "tests/gameplay/levels/ShippedBoardSearch.h"

namespace {

using namespace ShippedLevels;

using ShippedLevelsSolvable = ShippedMapsTest<>;

struct MapOutcome {
    const ShippedMap* map = nullptr;
    SearchOutcome search;
};

// The search is the slow part, so the tests of one run share it.
const std::vector<MapOutcome>& SearchAll(const std::vector<ShippedMap>& maps) {
    static std::map<std::string, SearchOutcome> done;
    static std::vector<MapOutcome> outcomes;
    outcomes.clear();
    for (const ShippedMap& map : maps) {
        auto found = done.find(map.name);
        if (found == done.end()) {
            Platform::LogCapture quiet;
            found = done.emplace(map.name, ExploreBoards(map.json)).first;
        }
        outcomes.push_back({&map, found->second});
    }
    return outcomes;
}

TEST_F(ShippedLevelsSolvable, EveryMapHasAWinningTapSequence) {
    for (const MapOutcome& entry : SearchAll(_maps)) {
        const SearchOutcome& outcome = entry.search;
        SCOPED_TRACE(entry.map->name);
        ASSERT_TRUE(outcome.fault.empty()) << outcome.fault;
        EXPECT_FALSE(outcome.boundReached) << "more than " << outcome.statesSeen << " boards";
        ASSERT_TRUE(outcome.winningPath.has_value()) << "no tap sequence wins; " << outcome.statesSeen
                                                     << " boards reachable";
        const std::string line = std::to_string(outcome.winningPath->size()) + " taps: " +
                                 PathText(*outcome.winningPath) + " (" + std::to_string(outcome.statesSeen) +
                                 " boards, " + std::to_string(outcome.undoMismatches) + " replays); " +
                                 std::to_string(outcome.deadEndFirstTaps) + " of " +
                                 std::to_string(outcome.firstTaps) + " first taps lose it";
        RecordProperty(entry.map->name, line);
        std::cout << "[ShippedLevels] " << entry.map->name << " is won in " << line << "\n";
    }
}

// Levels come in ranges of five (the chests cover them so): over each range the maps' mean
// shortest win and mean share of losing first taps are higher than over the range before.
TEST_F(ShippedLevelsSolvable, EachRangeOfFiveLevelsIsHarderThanTheOneBefore) {
    constexpr int RangeLength = 5;
    struct Range {
        double taps = 0;
        double losingShare = 0;
        int maps = 0;
    };
    std::vector<Range> ranges;
    for (const MapOutcome& entry : SearchAll(_maps)) {
        ASSERT_TRUE(entry.search.winningPath.has_value()) << entry.map->name << " is not won";
        const auto index = static_cast<std::size_t>((entry.map->levelNumber - 1) / RangeLength);
        if (ranges.size() <= index) {
            ranges.resize(index + 1);
        }
        ranges[index].taps += static_cast<double>(entry.search.winningPath->size());
        ranges[index].losingShare += entry.search.DeadEndShare();
        ++ranges[index].maps;
    }
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        Range& range = ranges[i];
        range.taps /= range.maps;
        range.losingShare /= range.maps;
        char line[160];
        std::snprintf(line, sizeof line, "levels %zu to %zu: %.1f taps to win, %.0f%% of first taps lose",
                      i * RangeLength + 1, (i + 1) * RangeLength, range.taps, 100 * range.losingShare);
        std::cout << "[ShippedLevels] " << line << "\n";
        if (i > 0) {
            EXPECT_GT(range.taps, ranges[i - 1].taps) << line;
            EXPECT_GT(range.losingShare, ranges[i - 1].losingShare) << line;
        }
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
