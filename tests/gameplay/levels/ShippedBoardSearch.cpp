#include "tests/gameplay/levels/ShippedBoardSearch.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <unordered_set>
#include <utility>

#include "gameplay/manager/ShippedLevelContent.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/undo/LERecorder.h"
#include "platform/core/Time.h"
#include "platform/io/ContentFolder.h"

namespace ShippedLevels {

using Pennfold::ModuleLevel::ShippedLevelContent;

std::string ContentRoot() {
    if (const char* root = std::getenv("PENNFOLD_LEVELS_CONTENT_DIR"); root != nullptr && *root != '\0') {
        return root;
    }
    return std::string(PENNFOLD_SOURCE_DIR) + "/content";
}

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
    _undoStepsAfter.assign(1, 0);
    return _session.Build(_map);
}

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

bool ReplayBoard::TapAndSettle(Tap tap) {
    _won = false;
    _session.Tap(tap.x, tap.y);
    _session.Settle();
    _path.push_back(tap);
    _undoStepsAfter.push_back(UndoSteps());
    return _won;
}

int ReplayBoard::UndoSteps() {
    return Pennfold::Gameplay::LERecorder::undoStack().Count();
}

void ReplayBoard::Back(std::size_t length) {
    if (length >= _path.size()) {
        return;
    }
    for (int held = UndoSteps(); held > _undoStepsAfter[length]; --held) {
        Pennfold::Gameplay::LERecorder::Undo();
        _session.Settle();
        if (UndoSteps() >= held) {
            break; // the record took no step back
        }
    }
    _path.resize(length);
    _undoStepsAfter.resize(length + 1);
}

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
    Reach(path);
    return false;
}

namespace {

std::string CellText(const Tovrik::AdvancedMatrix::AdvancedMatrixVector& cell) {
    return std::to_string(cell.x()) + "," + std::to_string(cell.y());
}

// The entries of one list, sorted: items put back by an undo join the end of their list, and
// the key is the board's contents whatever their order.
void AppendSorted(std::string& key, std::vector<std::string> entries) {
    std::sort(entries.begin(), entries.end());
    for (const std::string& entry : entries) {
        key += entry;
        key += ' ';
    }
    key += '|';
}

} // namespace

std::string ReplayBoard::StateKey() {
    using namespace Pennfold::Gameplay;
    MapGenerator& generator = _session.generator();
    std::string key = ToString(_session.controller().curGameControllerState()) + "|";
    std::vector<std::string> entries;
    for (const auto& animal : generator.mapItem_Animals()) {
        if (animal) {
            entries.push_back(std::to_string(static_cast<int>(animal->animalType())) + "@" +
                              CellText(animal->curMatrixPosition()) + "/" +
                              std::to_string(static_cast<int>(animal->curMatrixDirection())) + "x" +
                              std::to_string(animal->animalSubs().size()));
        }
    }
    AppendSorted(key, std::move(entries));
    entries.clear();
    for (const auto& food : generator.mapItem_Obstacle_Animals()) {
        if (food) {
            entries.push_back(std::to_string(static_cast<int>(food->animalType())) + "@" +
                              CellText(food->curMatrixPosition()));
        }
    }
    AppendSorted(key, std::move(entries));
    entries.clear();
    for (const auto& item : generator.mapItem_Attachables_Keys()) {
        if (item) {
            entries.push_back(std::to_string(static_cast<int>(item->keyType())) + "@" +
                              CellText(item->curMatrixPosition()) + (item->GetGameObject().ActiveSelf() ? "+" : "-"));
        }
    }
    AppendSorted(key, std::move(entries));
    entries.clear();
    for (const auto& gate : generator.mapItem_Gates()) {
        if (gate) {
            entries.push_back(CellText(gate->curMatrixPosition()) + (gate->isOpen() ? "o" : "c") +
                              (gate->isLocked() ? "l" : "u"));
        }
    }
    AppendSorted(key, std::move(entries));
    entries.clear();
    for (const auto& booster : generator.mapItem_Booster_UFOs()) {
        if (booster) {
            entries.push_back(CellText(booster->curMatrixPosition()));
        }
    }
    AppendSorted(key, std::move(entries));
    return key;
}

std::vector<Tap> ReplayBoard::CandidateTaps() {
    Pennfold::Gameplay::MapGenerator& generator = _session.generator();
    std::vector<Tap> taps;
    for (const auto& animal : generator.mapItem_Animals()) {
        if (animal) {
            taps.push_back({animal->curMatrixPosition().x(), animal->curMatrixPosition().y()});
        }
    }
    for (const auto& key : generator.mapItem_Attachables_Keys()) {
        if (key && key->GetGameObject().ActiveSelf()) {
            taps.push_back({key->curMatrixPosition().x(), key->curMatrixPosition().y()});
        }
    }
    return taps;
}

SearchOutcome FindShortestWin(const JsonValue& map, const SearchLimits& limits) {
    SearchOutcome outcome;
    ReplayBoard board(map);
    if (Platform::Result started = board.Start(); !started.ok) {
        outcome.fault = "the board could not be built: " + started.message;
        return outcome;
    }

    struct Node {
        TapPath path;
        std::string key;
    };
    std::unordered_set<std::string> seen;
    std::deque<Node> queue;
    queue.push_back({{}, board.StateKey()});
    seen.insert(queue.back().key);

    while (!queue.empty()) {
        Node node = std::move(queue.front());
        queue.pop_front();
        if (!board.MoveTo(node.path, node.key)) {
            ++outcome.undoMismatches;
            if (board.StateKey() != node.key) {
                outcome.fault = "replaying " + PathText(node.path) + " on a new board gave another board";
                return outcome;
            }
        }
        for (const Tap& tap : board.CandidateTaps()) {
            TapPath child = node.path;
            child.push_back(tap);
            if (board.TapAndSettle(tap)) {
                if (!board.Reach(child)) {
                    outcome.fault = "the win by " + PathText(child) + " did not come again on a new board";
                    return outcome;
                }
                outcome.winningPath = std::move(child);
                outcome.statesSeen = seen.size();
                return outcome;
            }
            std::string key = board.StateKey();
            if (key == node.key) {
                board.Back(node.path.size()); // the tap changed nothing
            } else if (!board.MoveTo(node.path, node.key)) {
                ++outcome.undoMismatches;
            }
            if (!seen.insert(key).second) {
                continue;
            }
            if (seen.size() > limits.maxStates) {
                outcome.boundReached = true;
                outcome.statesSeen = seen.size();
                return outcome;
            }
            queue.push_back({std::move(child), std::move(key)});
        }
    }
    outcome.statesSeen = seen.size();
    return outcome;
}

} // namespace ShippedLevels
