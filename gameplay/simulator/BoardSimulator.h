#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gameplay/generator/MapGenerator.h"
#include "gameplay/generator/MapItemConfigDatabase.h"
#include "modules/help/HelpType.h"
#include "platform/core/Object.h"
#include "platform/io/JsonText.h"
#include "platform/io/Result.h"

namespace Pennfold::Gameplay {

class GameControllerRuntimeData;
class GameplayController;
class MapItemBase;

// Where a simulated board takes its item catalogue from.
struct BoardSimulatorOptions {
    // The item catalogue in the content folder.
    std::string cataloguePath = MapItemConfigDatabase::ContentPath;
};

// Plays a level map without screens, for level designers and tests. A scenario is a JSON object:
//   {"map": <level map object>, "actions": [{"tap": [x, y]}, {"undo": true},
//    {"help": "undo" | "addTime" | "freeze" | "ufo"}, {"wait": seconds}, ...]}
// (unknown keys are ignored). The board is built with the shipped item catalogue and played from
// the state playing, without the level clock, by a player who has learnt every help. A help action
// is a press of the help's button: it is taken only while the help's availability test holds (a
// second freeze while the clock is frozen does nothing). After each action frames run until no
// walk, eat in place or UFO flight is left (at most MaxSettleSeconds of game time).
//
// Output is one JSON object per line: line 0 is the board as built, then one line per action
// with the step number, the action, the state, the outcome of the last win and stuck check during
// the action ("win", "stuck", "undecided" or null), the animals, food, keys, gates and boosters
// on the board, and the number of undo steps held.
//
// Run takes over the world and the frame clock for its duration: it resets both before it starts
// and after it ends.
class BoardSimulator {
public:
    using LineSink = std::function<void(const std::string& line)>;

    static constexpr double FrameSeconds = 0.02;
    static constexpr double MaxSettleSeconds = 600.0;
    // A single wait longer than this is refused as a scenario fault.
    static constexpr double MaxWaitSeconds = 3600.0;

    using Options = BoardSimulatorOptions;

    // Runs the scenario and hands every output line (without its line break) to the sink. A
    // scenario or map that cannot be used gives a failure whose message names the fault, and no
    // line at all.
    static Platform::Result Run(std::string_view scenarioText, const LineSink& sink, const Options& options);
    static Platform::Result Run(std::string_view scenarioText, const LineSink& sink) {
        return Run(scenarioText, sink, Options{});
    }

    // One simulated board: the item catalogue, a map generator and a gameplay controller wired
    // together in a reset world (reset again when the session ends). Run plays a scenario on one;
    // tests drive one directly.
    class Session {
    public:
        Session();
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;

        // Loads the catalogue and prepares the generator.
        Platform::Result Start(const Options& options = {});
        // Decodes a level map object and builds its board; the state is then playing.
        Platform::Result Build(const Platform::JsonValue& map);
        // A player's tap on a cell: the animal whose body covers it, else a UFO booster there,
        // else food there, else a key there.
        void Tap(int x, int y);
        // A press of the help's button: the help is used only while it is available, as the
        // in-level button takes a press. Whether it was used.
        bool PressHelp(ModuleHelp::HelpType helpType);
        // One frame, then frames until no walk, eat in place or UFO flight is left.
        void Settle();
        void RunFor(double seconds);

        GameplayController& controller() const { return *_controller.Get(); }
        MapGenerator& generator() const { return *_generator.Get(); }
        const std::shared_ptr<GameControllerRuntimeData>& runtimeData() const { return _runtimeData; }

    private:
        std::shared_ptr<MapItemConfigDatabase> _database;
        std::shared_ptr<GameControllerRuntimeData> _runtimeData;
        // Handles, because a second session resets the world under this one.
        Platform::Ref<MapGenerator> _generator;
        Platform::Ref<GameplayController> _controller;
    };

    // The item a player's tap on the cell lands on: the body cell of the animal covering it, else
    // a UFO booster there, else food there, else a key there; none outside the grid or on a cell
    // without any of them.
    static MapItemBase* CellTapTarget(MapGenerator::ItemMatrix& matrix, int x, int y);

    // Checks a scenario's shape without playing it; the message names the first fault.
    static Platform::Result CheckScenario(const Platform::JsonValue& scenario);

    // The board as one output line's fields (state, animals, foods, keys, gates, boosters, undo).
    static Platform::JsonValue DescribeBoard(GameplayController& controller);
};

} // namespace Pennfold::Gameplay
