#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/simulator/BoardSimulator.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonText.h"
#include "platform/io/Result.h"

// Plays the shipped level maps with the game's own rules, headless: loading the shipped set,
// replaying tap sequences on fresh boards, and a breadth-first search for the shortest winning
// sequence of taps.
namespace ShippedLevels {

using Platform::JsonValue;

// The content folder the shipped levels are read from: $PENNFOLD_LEVELS_CONTENT_DIR when set (a
// level designer checks a set before it replaces the shipped one), else the source tree's
// content/.
std::string ContentRoot();

struct ShippedMap {
    int levelNumber = 0;
    int subLevelNumber = 0;
    std::string name; // "Level_3_1", as the map's file is named
    JsonValue json;
};

// Every map of the shipped set, level 1 map 1 first; a failure names the fault.
Platform::ValueResult<std::vector<ShippedMap>> LoadShippedMaps();

// A test over the shipped maps; the content folder is ContentRoot() while it runs.
template <class Base = ::testing::Test> class ShippedMapsTest : public Base {
protected:
    void SetUp() override {
        Platform::ContentFolder::SetRoot(ContentRoot());
        auto maps = LoadShippedMaps();
        ASSERT_TRUE(maps.ok) << maps.message;
        ASSERT_FALSE(maps.value.empty());
        _maps = std::move(maps.value);
    }
    void TearDown() override { Platform::ContentFolder::SetRoot({}); }

    std::vector<ShippedMap> _maps;
};

struct Tap {
    int x = 0;
    int y = 0;
    bool operator==(const Tap&) const = default;
};
using TapPath = std::vector<Tap>;

std::string PathText(const TapPath& path);

// A tap a player can make on a board, and whether the tap is sure to change nothing there (an
// animal that can neither move nor eat, with no key on its line to pick up).
struct CandidateTap {
    Tap tap;
    bool changesNothing = false;
};

// One board of one map on a simulated session, and the taps that led to it.
class ReplayBoard {
public:
    // The game clock's speed while the board is played (the session resets it when it ends).
    static constexpr double FastForward = 25.0;

    explicit ReplayBoard(JsonValue map);

    Platform::Result Start();
    // A fresh board, then the taps in order, each settled. True when a win check of the last
    // tap said win.
    bool Reach(const TapPath& path);
    // One tap, settled; true when a win check during it said win.
    bool TapAndSettle(Tap tap);
    // Takes the board back to the first `length` taps of its path by the game's undo.
    void Back(std::size_t length);
    // Goes to the board of `path` from the current one: undo back to the taps both share, then
    // the rest of `path`. When that does not give the board `expectedKey` names (a win or a UFO
    // empties the undo record, a picked booster cannot be put back), `path` is replayed on a
    // fresh board; returns false then.
    bool MoveTo(const TapPath& path, const std::string& expectedKey);

    // What the rules read of the board: the state, and the animals (kind, head, facing,
    // length), food, keys (shown or not), gates (open, locked) and boosters, each list sorted.
    // Equal keys, equal boards for the rules; the undo record is left out, as it depends on the
    // way there.
    std::string StateKey();
    // The taps that can change the board: each animal's head cell, each key that shows and each
    // UFO booster; while a UFO waits for its target, each animal and each food item instead of
    // the boosters.
    std::vector<CandidateTap> CandidateTaps();
    bool ChoosingUfoTarget();

    Pennfold::Gameplay::BoardSimulator::Session& session() { return _session; }

private:
    Platform::Result Rebuild();
    static int UndoSteps();

    JsonValue _map;
    Pennfold::Gameplay::BoardSimulator::Session _session;
    bool _won = false;
    TapPath _path;
    std::vector<int> _undoStepsAfter; // [i]: undo steps held after the first i taps
};

struct SearchLimits {
    std::size_t maxStates = 20000;
};

struct SearchOutcome {
    std::optional<TapPath> winningPath; // shortest, when one was found
    // Every tap a player can make on the board as built (each animal, shown key and UFO booster),
    // and how many of them lead to a board from which no sequence of taps wins any more.
    std::size_t firstTaps = 0;
    std::size_t deadEndFirstTaps = 0;
    std::size_t statesSeen = 0;
    bool boundReached = false;
    std::size_t undoMismatches = 0; // moves by undo that did not give the board, replayed instead
    // A fault of the search itself (a board that did not build, a replay that gave another board).
    std::string fault;

    double DeadEndShare() const {
        return firstTaps == 0 ? 0.0 : static_cast<double>(deadEndFirstTaps) / static_cast<double>(firstTaps);
    }
};

// Visits every board that settled tap sequences reach (boards told apart by their StateKey, a won
// board ends its sequence), then finds on that graph a shortest winning sequence of taps and the
// first taps after which no win is left. The board moves between boards by the game's undo and
// taps; whenever that does not give the expected board, the taps are replayed on a fresh board.
// The winning sequence is replayed on a fresh board before it is reported. Past
// `limits.maxStates` boards the search stops with `boundReached` and reports nothing else.
SearchOutcome ExploreBoards(const JsonValue& map, const SearchLimits& limits = {});

} // namespace ShippedLevels
