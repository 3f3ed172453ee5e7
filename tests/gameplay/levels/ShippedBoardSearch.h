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
    // the rest of `path`. When that does not give the board `expectedKey` names, `path` is
    // replayed on a fresh board; returns false then.
    bool MoveTo(const TapPath& path, const std::string& expectedKey);

    // What the rules read of the board, as a text: the state, and the animals (kind, head,
    // facing, length), food, keys (shown or not), gates (open, locked) and boosters, each list
    // sorted. Equal texts, equal boards for the rules; the undo record is left out, as it
    // depends on the way there.
    std::string StateKey();
    // The taps that can change the board: each animal's head cell and each key that shows.
    std::vector<Tap> CandidateTaps();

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
    std::size_t statesSeen = 0;
    bool boundReached = false;
    std::size_t undoMismatches = 0; // moves by undo that did not give the node's board
    // A fault of the search itself (a board that did not build, a replay that gave another board).
    std::string fault;
};

// Breadth-first over the boards that settled tap sequences reach, boards told apart by their
// StateKey; the first winning tap ends the search, so the sequence found is a shortest one.
// The board moves between nodes by the game's undo and taps; whenever that does not give the
// node's board, the node's taps are replayed on a fresh board instead. The winning sequence is
// replayed on a fresh board before it is reported.
SearchOutcome FindShortestWin(const JsonValue& map, const SearchLimits& limits = {});

} // namespace ShippedLevels
