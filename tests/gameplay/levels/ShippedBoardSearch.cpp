/*
 * Maps out the boards one level map can reach by driving a real game session, then answers
 * questions about winning from the resulting graph. ExploreBoards takes boards off a stack, has
 * ReplayBoard bring the session to each one, plays its candidate taps and files the results under
 * their StateKey. Exploration is therefore depth-first, and shortest wins come from a separate
 * breadth-first pass over the finished BoardGraph. ReplayBoard must be started before anything
 * else, and its path, its undo counts and the game's undo record have to stay in step, since
 * moving between boards relies on all three.
 */
#include "tests/gameplay/levels/ShippedBoardSearch.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <utility>

#include "gameplay/manager/ShippedLevelContent.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/undo/LERecorder.h"
#include "platform/core/Time.h"
#include "platform/io/ContentFolder.h"

namespace ShippedLevels {

using Pennfold::ModuleLevel::ShippedLevelContent;

std::string ContentRoot() {
    // A variable that is set but empty counts as unset, so the source tree's content is used then.
    if (const char* root = std::getenv("PENNFOLD_LEVELS_CONTENT_DIR"); root != nullptr && *root != '\0') {
        return root;
    }
    return std::string(PENNFOLD_SOURCE_DIR) + "/content";
}

// Numbers levels by their place in the database, from 1, and splits each record into two maps, so
// the third record gives Level_3_1 and Level_3_2. One map that does not parse fails the whole
// load, with its name put before the parser's message. The test fixture sets the content folder's
// root before it calls this.
Platform::ValueResult<std::vector<ShippedMap>> LoadShippedMaps() {
    using Loaded = Platform::ValueResult<std::vector<ShippedMap>>;
    auto content = ShippedLevelContent::LoadContentDatabase();
    if (!content.ok) {
        return Loaded::Failure(content.message);
    }
    std::vector<ShippedMap> maps;
    int levelNumber = 0;
    for (const auto& pair : content.value->allLevelDatas()) {
        ++levelNumber;
        for (int sub = 1; sub <= 2; ++sub) {
            ShippedMap map;
            map.levelNumber = levelNumber;
            map.subLevelNumber = sub;
            map.name = "Level_" + std::to_string(levelNumber) + "_" + std::to_string(sub);
            auto parsed = Platform::JsonText::Parse(sub == 1 ? pair.levelMapDataJson1() : pair.levelMapDataJson2());
            if (!parsed.ok) {
                return Loaded::Failure(map.name + ": " + parsed.message);
            }
            map.json = std::move(parsed.value);
            maps.push_back(std::move(map));
        }
    }
    return Loaded::Success(std::move(maps));
}

// Taps are parted by single spaces, as in "(1,2) (3,4)". An empty path gets words of its own, so
// that a message about the starting board still reads well.
std::string PathText(const TapPath& path) {
    std::string text;
    for (const Tap& tap : path) {
        if (!text.empty()) {
            text += ' ';
        }
        text += "(" + std::to_string(tap.x) + "," + std::to_string(tap.y) + ")";
    }
    return text.empty() ? "(no tap)" : text;
}

ReplayBoard::ReplayBoard(JsonValue map) : _map(std::move(map)) {}

Platform::Result ReplayBoard::Start() {
    Platform::Result started = _session.Start();
    if (!started.ok) {
        return started;
    }
    // Walks, eats and removals are timed in scaled game time; running the clock fast lets a
    // tap settle in a few frames without changing what the rules do.
    Platform::Time::SetTimeScale(FastForward);
    // A win is latched: a later check in the same tap that is undecided or says lose does not wipe
    // it out. TapAndSettle clears the latch before each tap. The handler holds this, so the board
    // object must stay where it is once started.
    _session.controller().OnGameStateChecked.Add([this](std::optional<bool> outcome) {
        _won = _won || (outcome.has_value() && *outcome);
    });
    return Rebuild();
}

Platform::Result ReplayBoard::Rebuild() {
    // The undo record outlives boards and holds a bounded number of steps; a fresh board starts
    // it empty so that every tap of the path can be undone.
    Pennfold::Gameplay::LERecorder::ClearAll();
    _path.clear();
    // This list is always one longer than _path. Its entry 0 stands for the untouched board, which
    // holds no undo steps because the record has just been cleared.
    _undoStepsAfter.assign(1, 0);
    return _session.Build(_map);
}

// Each tap overwrites the result, so only the last one decides. An empty path gives false, and so
// does a board that fails to build.
bool ReplayBoard::Reach(const TapPath& path) {
    if (!Rebuild().ok) {
        return false;
    }
    bool won = false;
    for (const Tap& tap : path) {
        won = TapAndSettle(tap);
    }
    return won;
}

// The order matters: the latch is cleared before the tap, and the undo count is read only after
// settling, when the steps the tap recorded are in. Path and count are then pushed together, which
// Back depends on.
bool ReplayBoard::TapAndSettle(Tap tap) {
    _won = false;
    _session.Tap(tap.x, tap.y);
    _session.Settle();
    _path.push_back(tap);
    _undoStepsAfter.push_back(UndoSteps());
    return _won;
}

// The record is reached through static calls and does not belong to this object, so boards alive
// at the same time would share it.
int ReplayBoard::UndoSteps() {
    return Pennfold::Gameplay::LERecorder::undoStack().Count();
}

void ReplayBoard::Back(std::size_t length) {
    if (length >= _path.size()) {
        return;
    }
    // One tap may record no step or several, so the loop aims at a step count and not at a number
    // of taps. With counts {0, 1, 3}, Back(1) starts at 3 held steps and undoes twice to get to 1.
    for (int held = UndoSteps(); held > _undoStepsAfter[length]; --held) {
        Pennfold::Gameplay::LERecorder::Undo();
        _session.Settle();
        if (UndoSteps() >= held) {
            break; // the record took no step back
        }
    }
    // The path is cut even if the record held too few steps to take the board back. MoveTo notices
    // that case by comparing keys.
    _path.resize(length);
    _undoStepsAfter.resize(length + 1);
}

// Going from taps A B C to A B D finds two shared taps, undoes C and plays D. The key is compared
// afterwards because matching paths alone do not prove that the undo restored the board.
bool ReplayBoard::MoveTo(const TapPath& path, const std::string& expectedKey) {
    std::size_t shared = 0;
    while (shared < _path.size() && shared < path.size() && _path[shared] == path[shared]) {
        ++shared;
    }
    Back(shared);
    for (std::size_t i = shared; i < path.size(); ++i) {
        TapAndSettle(path[i]);
    }
    if (StateKey() == expectedKey) {
        return true;
    }
    // The win result is not needed here. The caller compares the key again to learn whether the
    // replay reached the right board.
    Reach(path);
    return false;
}

namespace {

// Small numbers packed into one word, so that a board's key is a short run of bytes.
std::uint64_t Pack(std::initializer_list<int> fields) {
    std::uint64_t packed = 0;
    for (int field : fields) {
        // Each field keeps its low eight bits, so {1, 2, 3} packs to 0x010203, and -1 takes up one
        // byte as 255 without spilling into its neighbours. At most eight fields fit; a ninth
        // would push the first one out.
        packed = (packed << 8) | static_cast<std::uint8_t>(field);
    }
    return packed;
}

// The entries of one list, sorted: items put back by an undo join the end of their list, and
// the key is the board's contents whatever their order.
void AppendSorted(std::string& key, std::vector<std::uint64_t>& entries) {
    std::sort(entries.begin(), entries.end());
    // The count marks where a list ends, so entries of one list cannot be read as entries of the
    // next.
    key += static_cast<char>(entries.size());
    for (std::uint64_t entry : entries) {
        key.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    // Emptied here because StateKey fills the same vector again for its next list.
    entries.clear();
}

} // namespace

// The state comes first, so a board waiting for a UFO's target differs from one with the same
// items in ordinary play. Five lists follow in fixed order, each a count byte and eight bytes per
// entry: two animals and one food item alone give 1 + 17 + 9 + 1 + 1 + 1 = 30 bytes. Null entries
// are skipped.
std::string ReplayBoard::StateKey() {
    using namespace Pennfold::Gameplay;
    MapGenerator& generator = _session.generator();
    std::string key(1, static_cast<char>(_session.controller().curGameControllerState()));
    std::vector<std::uint64_t> entries;
    for (const auto& animal : generator.mapItem_Animals()) {
        if (animal) {
            const auto head = animal->curMatrixPosition();
            entries.push_back(Pack({static_cast<int>(animal->animalType()), head.x(), head.y(),
                                    static_cast<int>(animal->curMatrixDirection()),
                                    static_cast<int>(animal->animalSubs().size())}));
        }
    }
    AppendSorted(key, entries);
    for (const auto& food : generator.mapItem_Obstacle_Animals()) {
        if (food) {
            entries.push_back(Pack({static_cast<int>(food->animalType()), food->curMatrixPosition().x(),
                                    food->curMatrixPosition().y()}));
        }
    }
    AppendSorted(key, entries);
    for (const auto& item : generator.mapItem_Attachables_Keys()) {
        if (item) {
            entries.push_back(Pack({static_cast<int>(item->keyType()), item->curMatrixPosition().x(),
                                    item->curMatrixPosition().y(), item->GetGameObject().ActiveSelf() ? 1 : 0}));
        }
    }
    AppendSorted(key, entries);
    for (const auto& gate : generator.mapItem_Gates()) {
        if (gate) {
            entries.push_back(Pack({gate->curMatrixPosition().x(), gate->curMatrixPosition().y(),
                                    gate->isOpen() ? 1 : 0, gate->isLocked() ? 1 : 0}));
        }
    }
    AppendSorted(key, entries);
    for (const auto& booster : generator.mapItem_Booster_UFOs()) {
        if (booster) {
            entries.push_back(Pack({booster->curMatrixPosition().x(), booster->curMatrixPosition().y()}));
        }
    }
    AppendSorted(key, entries);
    return key;
}

bool ReplayBoard::ChoosingUfoTarget() {
    return _session.controller().curGameControllerState() == Pennfold::Gameplay::GameController_State::waitForUFO;
}

std::vector<CandidateTap> ReplayBoard::CandidateTaps() {
    using namespace Pennfold::Gameplay;
    MapGenerator& generator = _session.generator();
    GameplayController& controller = _session.controller();
    const bool choosingTarget = ChoosingUfoTarget();
    std::vector<CandidateTap> taps;
    auto add = [&taps](const MapItemBase& item, bool changesNothing = false) {
        taps.push_back({{item.curMatrixPosition().x(), item.curMatrixPosition().y()}, changesNothing});
    };
    // An animal that cannot move or eat either way changes the board only by picking up keys
    // that lie on its line.
    auto keyOnLine = [&generator](const MapItem_Animal& animal) {
        using Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
        // A vertical animal keeps its x and a horizontal one its y, so that is the coordinate a
        // key must share with it.
        const bool vertical = animal.curMatrixDirection() == AdvancedMatrixDirection::TopToBottom ||
                              animal.curMatrixDirection() == AdvancedMatrixDirection::BottomToTop;
        for (const auto& key : generator.mapItem_Attachables_Keys()) {
            // Keys count on either side of the head, at any distance and whether shown or not.
            // This errs towards trying a tap, which costs time, where skipping one that matters
            // would lose boards.
            if (key && (vertical ? key->curMatrixPosition().x() == animal.curMatrixPosition().x()
                                 : key->curMatrixPosition().y() == animal.curMatrixPosition().y())) {
                return true;
            }
        }
        return false;
    };
    // Keys first and the taps that empty the undo record (a booster, a UFO's target) last: the
    // search does not come back after a node's last tap.
    for (const auto& key : generator.mapItem_Attachables_Keys()) {
        if (key && key->GetGameObject().ActiveSelf()) {
            add(*key);
        }
    }
    for (const auto& animal : generator.mapItem_Animals()) {
        if (animal) {
            // While a target is being chosen, a tap on an animal picks it, so being unable to move
            // is no reason to skip it.
            add(*animal, !choosingTarget && !keyOnLine(*animal) && !controller.CheckAnimalMoveable(animal.Get()));
        }
    }
    if (choosingTarget) {
        for (const auto& food : generator.mapItem_Obstacle_Animals()) {
            if (food) {
                add(*food);
            }
        }
    } else {
        for (const auto& booster : generator.mapItem_Booster_UFOs()) {
            if (booster) {
                add(*booster);
            }
        }
    }
    return taps;
}

namespace {

// The boards a search has visited, and the taps between them.
struct BoardGraph {
    static constexpr int Won = -1; // where a winning tap leads

    struct Edge {
        Tap tap;
        int to = Won;
    };
    struct Node {
        TapPath path; // the taps that first reached it
        std::string key;
        std::vector<Edge> edges;
    };

    // A node's index is its identity in edges, in the search's key table and in the results below,
    // so nodes are only ever appended.
    std::vector<Node> nodes;

    // Which boards some sequence of taps still wins from: back from every winning tap.
    std::vector<bool> CanWin() const {
        // Edges are turned round to walk from wins to earlier boards. With 0 leading to 1 and 2, 1
        // having a winning tap and 2 no way on, the result is true, true, false.
        std::vector<std::vector<int>> from(nodes.size());
        std::vector<bool> canWin(nodes.size(), false);
        std::deque<int> reached;
        for (int n = 0; n < static_cast<int>(nodes.size()); ++n) {
            for (const Edge& edge : nodes[n].edges) {
                if (edge.to != Won) {
                    from[edge.to].push_back(n);
                } else if (!canWin[n]) {
                    canWin[n] = true;
                    reached.push_back(n);
                }
            }
        }
        while (!reached.empty()) {
            const int n = reached.front();
            reached.pop_front();
            for (int earlier : from[n]) {
                // A board is queued only when first marked, so loops and taps that lead back to
                // the same board cannot keep this running.
                if (!canWin[earlier]) {
                    canWin[earlier] = true;
                    reached.push_back(earlier);
                }
            }
        }
        return canWin;
    }

    // Breadth-first from the first board: the first board met that has a winning tap lies
    // nearest, so its taps and that tap are a shortest win.
    std::optional<TapPath> ShortestWin() const {
        // -2 marks a board not met yet and -1 the start, where the walk back ends. Node 0 must
        // exist.
        std::vector<int> parent(nodes.size(), -2);
        std::vector<Tap> via(nodes.size());
        std::deque<int> queue{0};
        parent[0] = -1;
        while (!queue.empty()) {
            const int n = queue.front();
            queue.pop_front();
            for (const Edge& edge : nodes[n].edges) {
                // Won has to be tested before edge.to is used as an index, as it is -1. The path
                // is gathered from the winning tap back to the start, then reversed.
                if (edge.to == Won) {
                    TapPath path{edge.tap};
                    for (int at = n; parent[at] != -1; at = parent[at]) {
                        path.push_back(via[at]);
                    }
                    std::reverse(path.begin(), path.end());
                    return path;
                }
                if (parent[edge.to] == -2) {
                    parent[edge.to] = n;
                    via[edge.to] = edge.tap;
                    queue.push_back(edge.to);
                }
            }
        }
        return std::nullopt;
    }
};

} // namespace

SearchOutcome ExploreBoards(const JsonValue& map, const SearchLimits& limits) {
    SearchOutcome outcome;
    ReplayBoard board(map);
    if (Platform::Result started = board.Start(); !started.ok) {
        outcome.fault = "the board could not be built: " + started.message;
        return outcome;
    }

    BoardGraph graph;
    std::unordered_map<std::string, int> known;
    // The starting board must be node 0: ShortestWin begins there, and the first taps are counted
    // from its edges.
    graph.nodes.push_back({{}, board.StateKey(), {}});
    known.emplace(graph.nodes.back().key, 0);
    // Boards whose taps are still to be tried. Taken newest first, the next board is mostly one
    // tap on from the board just tried, so the board moves by a tap and an undo.
    std::vector<int> pending{0};
    auto moveTo = [&](int n) {
        BoardGraph::Node& node = graph.nodes[static_cast<std::size_t>(n)];
        if (board.MoveTo(node.path, node.key)) {
            return true;
        }
        // A failed undo is only counted, since MoveTo has already replayed the path. It becomes a
        // fault when the replay misses the key too, because then the same taps do not lead to the
        // same board.
        ++outcome.undoMismatches;
        if (board.StateKey() != node.key) {
            outcome.fault = "replaying " + PathText(node.path) + " on a new board gave another board";
            return false;
        }
        return true;
    };
    while (!pending.empty()) {
        const int n = pending.back();
        pending.pop_back();
        if (!moveTo(n)) {
            return outcome;
        }
        const std::vector<CandidateTap> candidates = board.CandidateTaps();
        // One past the last tap that is really played. For taps play, skip, play, skip it is 3, so
        // the board returns to this node after the first tap but not after the third.
        std::size_t last = candidates.size();
        while (last > 0 && candidates[last - 1].changesNothing) {
            --last;
        }
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const CandidateTap& candidate = candidates[i];
            if (candidate.changesNothing) {
                // Recorded as a tap leading back to the same board, so it still counts among the
                // first taps without being played.
                graph.nodes[static_cast<std::size_t>(n)].edges.push_back({candidate.tap, n});
                continue;
            }
            int to = BoardGraph::Won;
            if (!board.TapAndSettle(candidate.tap)) {
                std::string key = board.StateKey();
                // The index offered is the one the new node will get, so an added key must be
                // followed by exactly one push to nodes. The key is copied into the table, which
                // leaves the local one free to be moved into the node.
                const auto [entry, added] = known.try_emplace(key, static_cast<int>(graph.nodes.size()));
                to = entry->second;
                if (added) {
                    // With a limit of 3, the fourth distinct board ends the search and 3 are
                    // reported as seen. Known boards and winning taps do not count towards it.
                    if (graph.nodes.size() >= limits.maxStates) {
                        outcome.boundReached = true;
                        outcome.statesSeen = graph.nodes.size();
                        return outcome;
                    }
                    // Copied before the push, which may move the nodes in memory; for the same
                    // reason nodes are looked up by index each time. The path is the first one
                    // found, not necessarily the shortest.
                    TapPath path = graph.nodes[static_cast<std::size_t>(n)].path;
                    path.push_back(candidate.tap);
                    graph.nodes.push_back({std::move(path), std::move(key), {}});
                    pending.push_back(to);
                }
            }
            graph.nodes[static_cast<std::size_t>(n)].edges.push_back({candidate.tap, to});
            // After the node's last tap the board goes on to the next node from where it is.
            if (i + 1 < last && !moveTo(n)) {
                return outcome;
            }
        }
    }
    outcome.statesSeen = graph.nodes.size();

    const std::vector<bool> canWin = graph.CanWin();
    for (const BoardGraph::Edge& edge : graph.nodes[0].edges) {
        ++outcome.firstTaps;
        // A winning tap is no dead end and has no entry in canWin, so it is tested first. Four
        // first taps leading to a win, a winnable board, a lost board and back to a winnable start
        // give 1 of 4.
        outcome.deadEndFirstTaps += edge.to != BoardGraph::Won && !canWin[static_cast<std::size_t>(edge.to)] ? 1 : 0;
    }
    outcome.winningPath = graph.ShortestWin();
    // The path was pieced together from edges found through undo, so it is played once from a
    // fresh board. If that does not win, the path is withdrawn and the fault says so, while the
    // counts stay.
    if (outcome.winningPath && !board.Reach(*outcome.winningPath)) {
        outcome.fault = "the win by " + PathText(*outcome.winningPath) + " did not come again on a new board";
        outcome.winningPath.reset();
    }
    return outcome;
}

} // namespace ShippedLevels
