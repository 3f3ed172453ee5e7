#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/simulator/BoardSimulator.h"
#include "platform/core/Log.h"
#include "platform/io/JsonText.h"

namespace RulesTest {

using Platform::JsonValue;

// Map ids of the shipped catalogue.
namespace Id {
inline constexpr int FenceClosed = 40;
inline constexpr int FoodCow = 20;
inline constexpr int FoodPig = 21;
inline constexpr int Ufo = 30;
inline constexpr int GateUp = 52; // BottomToTop: its lane is the column below it
inline constexpr int KeyRed = 61;
inline constexpr int KeyBlue = 62;
inline constexpr int LockRed = 71;
// Direction digits of animal ids.
inline constexpr int Down = 1;
inline constexpr int Up = 2;
inline constexpr int Right = 3;
inline constexpr int Left = 4;
inline constexpr int Cow(int direction, int length) { return 1000 + direction * 10 + length; }
inline constexpr int Pig(int direction, int length) { return 1100 + direction * 10 + length; }
inline constexpr int Horse(int direction, int length) { return 1200 + direction * 10 + length; }
} // namespace Id

// A small map in the level map file format: three layers (animals, food and boosters on the
// first, fences and gates on the second, keys and locks on the third), cells given with y
// counted from the bottom row.
class Board {
public:
    Board(int width, int height) : _width(width), _height(height), _layers(3, std::vector<int>(width * height, 0)) {}

    Board& Item(int x, int y, int id) { return Put(0, x, y, id); }
    Board& Fence(int x, int y, int id = Id::FenceClosed) { return Put(1, x, y, id); }
    Board& Attach(int x, int y, int id) { return Put(2, x, y, id); }

    // A barn gate in the top right corner with a horse in its lane at the bottom: the map stays
    // undecided, so a rule's board goes on being played after each walk. The horse is the first
    // animal of the board's list as long as the other animals' heads are above the bottom row.
    Board& Parked() {
        Fence(_width - 1, _height - 1, Id::GateUp);
        return Item(_width - 1, 0, Id::Horse(Id::Left, 1));
    }

    JsonValue Json() const {
        JsonValue layers = JsonValue::array();
        for (std::size_t layer = 0; layer < _layers.size(); ++layer) {
            JsonValue data = JsonValue::array();
            for (int row = _height - 1; row >= 0; --row) {
                for (int x = 0; x < _width; ++x) {
                    data.push_back(_layers[layer][static_cast<std::size_t>(row * _width + x)]);
                }
            }
            layers.push_back(JsonValue{{"id", static_cast<int>(layer) + 1},
                                       {"width", _width},
                                       {"height", _height},
                                       {"data", std::move(data)}});
        }
        return JsonValue{{"layers", std::move(layers)}};
    }

private:
    Board& Put(std::size_t layer, int x, int y, int id) {
        _layers[layer][static_cast<std::size_t>(y * _width + x)] = id;
        return *this;
    }

    int _width;
    int _height;
    std::vector<std::vector<int>> _layers;
};

// A scenario's output lines, or the failure that stopped it.
struct ScenarioRun {
    Platform::Result result;
    std::vector<JsonValue> lines;
};

inline ScenarioRun RunScenario(const std::string& scenarioText) {
    ScenarioRun run;
    Platform::LogCapture quiet;
    run.result = Pennfold::Gameplay::BoardSimulator::Run(scenarioText, [&run](const std::string& line) {
        Platform::ValueResult<JsonValue> parsed = Platform::JsonText::Parse(line);
        EXPECT_TRUE(parsed.ok) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        run.lines.push_back(parsed.value);
    });
    return run;
}

inline ScenarioRun RunScenario(const Board& board, const std::string& actionsJson) {
    JsonValue scenario{{"map", board.Json()}};
    scenario["actions"] = Platform::JsonText::Parse(actionsJson).value;
    return RunScenario(Platform::JsonText::Write(scenario));
}

} // namespace RulesTest
