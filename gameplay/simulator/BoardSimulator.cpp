/*
 * Plays a JSON scenario, a level map with an optional list of actions, on a real board without
 * screens and hands a sink one JSON line per step. Run parses and checks the whole scenario first,
 * then has a Session prepare the generator and controller and build the map. After that each
 * action is carried out, the board is given frames to settle, and its state is read back from the
 * generator's item lists. Time moves only when this code steps the frame loop. The world, tweens,
 * input and undo record are shared by the whole process, so a Session resets them at both ends and
 * two must not overlap.
 */
#include "gameplay/simulator/BoardSimulator.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/generator/MapGenerator.h"
#include "gameplay/items/DirectionName.h"
#include "gameplay/level/LevelHelper.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "gameplay/templates/MapItemTemplates.h"
#include "gameplay/undo/LERecorder.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/motion/Tweens.h"

namespace Pennfold::Gameplay {

namespace {

using Platform::JsonValue;
using Tovrik::AdvancedMatrix::AdvancedMatrixVector;
using HelpType = ModuleHelp::HelpType;

// Frames a build or start-up step may take before the run gives up on it.
constexpr int MaxStartFrames = 600;

const char* AnimalTypeName(MapItem_Animal::AnimalType type) {
    switch (type) {
        case MapItem_Animal::AnimalType::DairyCow: return "DairyCow";
        case MapItem_Animal::AnimalType::Pig: return "Pig";
        case MapItem_Animal::AnimalType::Horse: return "Horse";
    }
    return "unknown";
}

const char* KeyTypeName(MapItem_Attachable_Key::KeyType type) {
    using K = MapItem_Attachable_Key::KeyType;
    switch (type) {
        case K::none: return "none";
        case K::red: return "red";
        case K::blue: return "blue";
        case K::yellow: return "yellow";
        case K::silver: return "silver";
        case K::brown: return "brown";
    }
    return "unknown";
}

// The scenario's own words for the helps: "freeze" and "ufo" differ from the enumerators they
// select. An empty result is what makes CheckScenario refuse a name, so Run can dereference the
// result without testing it.
std::optional<HelpType> HelpOf(const std::string& name) {
    if (name == "undo") {
        return HelpType::undo;
    }
    if (name == "addTime") {
        return HelpType::addTime;
    }
    if (name == "freeze") {
        return HelpType::freezeTime;
    }
    if (name == "ufo") {
        return HelpType::removeItem;
    }
    return std::nullopt;
}

// Only x and y are written; the layer of the cell is left out.
JsonValue Cell(const AdvancedMatrixVector& cell) {
    return JsonValue::array({cell.x(), cell.y()});
}

// True only for whole numbers that fit the int which Run reads them into: 2147483647 passes,
// 2147483648 does not, and a fraction such as 1.5 falls through to false. The unsigned case comes
// first because a value beyond the signed 64-bit range would not survive being read as int64.
bool IsInt32(const JsonValue& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

// The world as a fresh run finds it.
void ResetWorld() {
    Platform::Tweens::KillAll();
    Platform::World::Instance().Reset();
    Platform::FrameLoop::ResetTime();
    Platform::Input::Clear();
    LERecorder::ClearAll();
}

// Runs frames until done() or the frame budget is spent; false when it was spent.
bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        // Asked before each step, so a condition that already holds costs no frame.
        if (done()) {
            return true;
        }
        Platform::FrameLoop::Step(BoardSimulator::FrameSeconds);
    }
    // The last step of the budget may have met the condition, so it is asked once more.
    return done();
}

// Rounds up, so a wait is not cut short by a part of a frame. The small subtraction absorbs
// floating-point error: a quotient of 60.0000000001 gives 60 frames, not 61. Zero seconds gives
// zero frames.
int FramesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds / BoardSimulator::FrameSeconds - 1e-9));
}

// A player's tap on a cell reaches the item CellTapTarget picks, through that item's tap event.
void TapCell(MapGenerator& generator, int x, int y) {
    MapGenerator::ItemMatrix* matrix = generator.advancedMatrixItemData();
    // A tap outside the board is ignored rather than reported; the scenario check tests only that
    // the coordinates are integers, since the board's size is not known at that point.
    if (matrix == nullptr || matrix->IsOutOfSize(x, y, 0)) {
        return;
    }
    MapItemBase* target = BoardSimulator::CellTapTarget(*matrix, x, y);
    // A null target fails every cast below, so tapping a cell with nothing tappable raises no
    // event.
    if (auto* sub = dynamic_cast<MapItem_Animal_Sub*>(target)) {
        // Any body part stands for the whole animal; a part that is linked to none is ignored.
        if (MapItem_Animal* animal = sub->linkedAnimal()) {
            MapItem_Animal::OnAnimalClicked.Invoke(animal);
        }
    } else if (auto* booster = dynamic_cast<MapItem_Booster_Base*>(target)) {
        MapItem_Booster_Base::OnBoosterClicked.Invoke(booster);
    } else if (auto* food = dynamic_cast<MapItem_Obstacle_Animal*>(target)) {
        MapItem_Obstacle_Animal::OnObstacleAnimalClicked.Invoke(food);
    } else if (auto* key = dynamic_cast<MapItem_Attachable_Key*>(target)) {
        MapItem_Attachable_Key::OnKeyClicked.Invoke(key);
    }
}

// Tells three levels apart. An empty outer optional means no check was reported, which becomes a
// JSON null; an empty inner one means a check ran without deciding; otherwise true is "win" and
// false is "stuck".
const char* ResultName(const std::optional<std::optional<bool>>& lastCheck) {
    if (!lastCheck.has_value()) {
        return nullptr;
    }
    if (!lastCheck->has_value()) {
        return "undecided";
    }
    return **lastCheck ? "win" : "stuck";
}

} // namespace

// Run reads the map and the actions without further tests, so every shape it relies on must be
// established here. Checking stops at the first fault and its message is returned. Keys other than
// the known ones are not looked at, and an action with none of the four passes: it becomes a step
// that only settles the board.
Platform::Result BoardSimulator::CheckScenario(const JsonValue& scenario) {
    using Platform::Result;
    if (!scenario.is_object()) {
        return Result::Failure(std::string("the scenario is a JSON ") + Platform::JsonText::KindName(scenario) +
                               ", not an object");
    }
    auto map = scenario.find("map");
    if (map == scenario.end()) {
        return Result::Failure("the scenario has no \"map\"");
    }
    if (!map->is_object()) {
        return Result::Failure(std::string("\"map\" is a ") + Platform::JsonText::KindName(*map) +
                               ", not a level map object");
    }
    auto actions = scenario.find("actions");
    if (actions == scenario.end()) {
        // A scenario without actions is valid and yields just the line for step 0.
        return Result::Success();
    }
    if (!actions->is_array()) {
        return Result::Failure(std::string("\"actions\" is a ") + Platform::JsonText::KindName(*actions) +
                               ", not an array");
    }
    for (std::size_t i = 0; i < actions->size(); ++i) {
        const JsonValue& action = (*actions)[i];
        // Counted from one, so "action 3" in a message is the action that would be step 3 in the
        // output.
        const std::string label = "action " + std::to_string(i + 1);
        if (!action.is_object()) {
            return Result::Failure(label + " is a " + Platform::JsonText::KindName(action) + ", not an object");
        }
        int kinds = 0;
        if (auto tap = action.find("tap"); tap != action.end()) {
            ++kinds;
            if (!tap->is_array() || tap->size() != 2 || !IsInt32((*tap)[0]) || !IsInt32((*tap)[1])) {
                return Result::Failure(label + ": \"tap\" must be an array of two integers [x, y]");
            }
        }
        if (auto undo = action.find("undo"); undo != action.end()) {
            ++kinds;
            // False is refused because Run acts on the key's presence and would undo anyway.
            if (!undo->is_boolean() || !undo->get<bool>()) {
                return Result::Failure(label + ": \"undo\" must be true");
            }
        }
        if (auto help = action.find("help"); help != action.end()) {
            ++kinds;
            if (!help->is_string() || !HelpOf(help->get<std::string>())) {
                return Result::Failure(label + ": \"help\" must be one of \"undo\", \"addTime\", \"freeze\", \"ufo\"");
            }
        }
        if (auto wait = action.find("wait"); wait != action.end()) {
            ++kinds;
            // NaN compares false against both bounds and would slip through them, hence the
            // separate test for a finite number. Both ends of the range are allowed.
            if (!wait->is_number() || !std::isfinite(wait->get<double>()) || wait->get<double>() < 0 ||
                wait->get<double>() > MaxWaitSeconds) {
                return Result::Failure(label + ": \"wait\" must be a number of seconds from 0 to " +
                                       std::to_string(static_cast<int>(MaxWaitSeconds)));
            }
        }
        // Run carries out only the first kind it finds, in the order tap, undo, help, wait, so a
        // second one would be dropped silently.
        if (kinds > 1) {
            return Result::Failure(label + " holds more than one of \"tap\", \"undo\", \"help\", \"wait\"");
        }
    }
    return Result::Success();
}

// Reads the board as it stands and changes nothing. All the lists are present in the result even
// when the controller has no generator; they are then empty arrays, so a reader of the output can
// count on the fields.
JsonValue BoardSimulator::DescribeBoard(GameplayController& controller) {
    JsonValue board = JsonValue::object();
    board["state"] = ToString(controller.curGameControllerState());
    JsonValue animals = JsonValue::array();
    JsonValue foods = JsonValue::array();
    JsonValue keys = JsonValue::array();
    JsonValue gates = JsonValue::array();
    JsonValue boosters = JsonValue::array();
    if (MapGenerator* generator = controller.mapGenerator()) {
        for (const auto& entry : generator->mapItem_Animals()) {
            // Entries are references that can come back null; those are skipped here and in the
            // loops below, so the output may hold fewer items than the generator's list.
            if (MapItem_Animal* animal = entry.Get()) {
                JsonValue line = JsonValue::object();
                line["kind"] = AnimalTypeName(animal->animalType());
                line["facing"] = DirectionName(animal->curMatrixDirection());
                line["head"] = Cell(animal->curMatrixPosition());
                // The length is the number of body parts, while the position above is a single
                // cell.
                line["length"] = animal->animalSubs().size();
                animals.push_back(std::move(line));
            }
        }
        for (const auto& entry : generator->mapItem_Obstacle_Animals()) {
            if (MapItem_Obstacle_Animal* food = entry.Get()) {
                foods.push_back(JsonValue{{"kind", AnimalTypeName(food->animalType())},
                                          {"pos", Cell(food->curMatrixPosition())}});
            }
        }
        for (const auto& entry : generator->mapItem_Attachables_Keys()) {
            if (MapItem_Attachable_Key* key = entry.Get()) {
                // An inactive key is still listed, with "shown" false, so hidden keys can be
                // followed as well.
                keys.push_back(JsonValue{{"color", KeyTypeName(key->keyType())},
                                         {"pos", Cell(key->curMatrixPosition())},
                                         {"shown", key->GetGameObject().ActiveSelf()}});
            }
        }
        for (const auto& entry : generator->mapItem_Gates()) {
            if (MapItem_Construction_Gate* gate = entry.Get()) {
                gates.push_back(JsonValue{{"pos", Cell(gate->curMatrixPosition())},
                                          {"dir", DirectionName(gate->curMatrixDirection())},
                                          {"open", gate->isOpen()},
                                          {"locked", gate->isLocked()},
                                          {"lock", KeyTypeName(gate->requiredKeyType())}});
            }
        }
        for (const auto& entry : generator->mapItem_Booster_UFOs()) {
            if (MapItem_Booster_UFO* booster = entry.Get()) {
                boosters.push_back(JsonValue{{"pos", Cell(booster->curMatrixPosition())}});
            }
        }
    }
    board["animals"] = std::move(animals);
    board["foods"] = std::move(foods);
    board["keys"] = std::move(keys);
    board["gates"] = std::move(gates);
    board["boosters"] = std::move(boosters);
    // Taken from the process-wide recorder, not from the controller, which is why Build has to
    // clear it for a new board.
    board["undo"] = LERecorder::undoStack().Count();
    return board;
}

// Chooses among the items stacked in one cell by kind first and layer second: animal part,
// booster, food animal, key. With a key in layer 0 and an animal part in layer 1, the animal part
// is picked. Returns null outside the board or when no layer holds one of these kinds.
MapItemBase* BoardSimulator::CellTapTarget(MapGenerator::ItemMatrix& matrix, int x, int y) {
    if (matrix.IsOutOfSize(x, y, 0)) {
        return nullptr;
    }
    MapItemBase* picked[4] = {nullptr, nullptr, nullptr, nullptr};
    for (std::int32_t z = 0; z < matrix.SizeZ(); ++z) {
        MapItemBase* item = matrix.GetItem(x, y, z).Get();
        // The order of the casts is the priority; an empty layer gives a null item, fails them all
        // and gets -1.
        const int rank = dynamic_cast<MapItem_Animal_Sub*>(item) != nullptr          ? 0
                         : dynamic_cast<MapItem_Booster_Base*>(item) != nullptr      ? 1
                         : dynamic_cast<MapItem_Obstacle_Animal*>(item) != nullptr   ? 2
                         : dynamic_cast<MapItem_Attachable_Key*>(item) != nullptr    ? 3
                                                                                     : -1;
        // Layers are walked upwards and the first find is kept, so within one kind the lowest
        // layer wins.
        if (rank >= 0 && picked[rank] == nullptr) {
            picked[rank] = item;
        }
    }
    for (MapItemBase* item : picked) {
        if (item != nullptr) {
            return item;
        }
    }
    return nullptr;
}

BoardSimulator::Session::Session() {
    ResetWorld();
}

BoardSimulator::Session::~Session() {
    // The controller is null when Start gave up before creating it. Its events are taken off
    // before ResetWorld, while it can still be reached.
    if (GameplayController* controller = _controller.Get()) {
        controller->RegisterEvents(false);
    }
    // The check installed for this session's catalogue must not outlive it; the database member is
    // still held here, as members are destroyed after this body.
    MapItemConfigDatabase::RemoveMapContentCheck(_database.get());
    ResetWorld();
}

// Prepares an empty board in a fixed order: templates, catalogue, objects, generator start-up,
// controller registration. A failure returns at once and leaves the session half set up, which the
// destructor and the null tests in the other methods allow for.
Platform::Result BoardSimulator::Session::Start(const Options& options) {
    using Platform::Result;
    MapItemTemplates::RegisterAll();
    Platform::ValueResult<std::shared_ptr<MapItemConfigDatabase>> loaded =
        MapItemConfigDatabase::Load(options.cataloguePath);
    if (!loaded.ok) {
        return Result::Failure(loaded.message);
    }
    _database = loaded.value;
    _runtimeData = std::make_shared<GameControllerRuntimeData>();
    {
        // The components are added and given their database, nodes and runtime data within this
        // one scope, which closes before DoInit is called and the first frame is stepped.
        Platform::ActivationBatch batch;
        Platform::GameObject* root = Platform::GameObject::Create("BoardSimulator");
        Platform::GameObject* cache = Platform::GameObject::Create("ItemCache", root);
        Platform::GameObject* ground = Platform::GameObject::Create("Ground", root);
        Platform::GameObject* board = Platform::GameObject::Create("MapGenerator", root);
        Platform::GameObject* items = Platform::GameObject::Create("Items", board);
        cache->SetActive(false);
        _generator = Platform::Ref<MapGenerator>(board->AddComponent<MapGenerator>());
        _generator->SetMapItemConfigDatabase(_database);
        _generator->SetNodes(cache, ground, items);
        Platform::GameObject* controllerObject = Platform::GameObject::Create("GameplayController", root);
        _controller = Platform::Ref<GameplayController>(controllerObject->AddComponent<GameplayController>());
        _controller->SetMapGenerator(_generator.Get());
        _controller->SetGameControllerRuntimeData(_runtimeData);
    }
    Platform::Task<void> init = _generator->DoInit();
    // The start-up task needs frames to advance, so the loop is stepped here. Completion alone is
    // not enough: a task can complete without having succeeded, so both are tested.
    if (!StepUntil([&init] { return init.IsCompleted(); }, MaxStartFrames) || !init.IsSucceeded()) {
        return Result::Failure("the board could not be prepared");
    }
    _controller->RegisterController();
    _controller->RegisterEvents(true);
    return Result::Success();
}

Platform::Result BoardSimulator::Session::Build(const JsonValue& map) {
    using Platform::Result;
    // Holds when Start was not called or failed before the controller was created.
    if (_controller == nullptr) {
        return Result::Failure("the board was not prepared");
    }
    // Decoded after the generator's start-up, which installs the catalogue's check of the map.
    ModuleLevel::LevelMapLoadResult decoded = ModuleLevel::LevelHelper::Decode(Platform::JsonText::Write(map));
    // Being a JSON object is all that CheckScenario asks of the map; its content is judged here,
    // and a refusal carries the decoder's own message.
    if (!decoded) {
        return Result::Failure("map: " + decoded.result.message);
    }
    // Undo steps of an earlier board are never this board's.
    LERecorder::ClearAll();
    Platform::Task<void> build = _controller->DoBuildBoard(decoded.levelMapData);
    if (!StepUntil([&build] { return build.IsCompleted(); }, MaxStartFrames) || !build.IsSucceeded()) {
        return Result::Failure("map: the board could not be built");
    }
    _controller->DoPlay();
    return Result::Success();
}

// Raises the item's tap event directly instead of going through the input system. Does nothing
// before Start has made the generator.
void BoardSimulator::Session::Tap(int x, int y) {
    if (_generator != nullptr) {
        TapCell(*_generator.Get(), x, y);
    }
}

// The help is used only if the controller first says it may be; false covers a refusal, a failed
// use and a session without a controller.
bool BoardSimulator::Session::PressHelp(HelpType helpType) {
    GameplayController* controller = _controller.Get();
    return controller != nullptr && controller->GetHelpable(helpType) && controller->UseHelp(helpType);
}

void BoardSimulator::Session::Settle() {
    // One frame runs whatever the action did, even if no board step is pending.
    Platform::FrameLoop::Step(FrameSeconds);
    if (_controller != nullptr) {
        GameplayController* controller = _controller.Get();
        // The result is not looked at: a board still busy after MaxSettleSeconds is simply
        // described as it is at that moment.
        StepUntil([controller] { return !controller->HasPendingBoardSteps(); }, FramesFor(MaxSettleSeconds));
    }
}

// Runs the full number of frames whether or not the board has pending steps, unlike Settle, which
// stops as soon as there are none.
void BoardSimulator::Session::RunFor(double seconds) {
    const int frames = FramesFor(seconds);
    for (int frame = 0; frame < frames; ++frame) {
        Platform::FrameLoop::Step(FrameSeconds);
    }
}

// Failures in parsing, checking, starting or building return before the first line is emitted, so
// on failure the sink has received nothing.
Platform::Result BoardSimulator::Run(std::string_view scenarioText, const LineSink& sink, const Options& options) {
    using Platform::Result;
    Platform::ValueResult<JsonValue> parsed = Platform::JsonText::Parse(scenarioText);
    if (!parsed.ok) {
        return Result::Failure("scenario: " + parsed.message);
    }
    const JsonValue& scenario = parsed.value;
    if (Result checked = CheckScenario(scenario); !checked.ok) {
        return Result::Failure("scenario: " + checked.message);
    }

    Session session;
    if (Result started = session.Start(options); !started.ok) {
        return started;
    }
    if (Result built = session.Build(scenario["map"]); !built.ok) {
        return built;
    }
    GameplayController& controller = session.controller();

    // Holds the latest check only; if several are reported within one step, the last one wins. The
    // handler is added after Build, so a check made while building does not show up in step 0.
    std::optional<std::optional<bool>> lastCheck;
    controller.OnGameStateChecked.Add(&controller,
                                      [&lastCheck](std::optional<bool> outcome) { lastCheck = outcome; });

    auto emit = [&](int step, const JsonValue& action) {
        JsonValue line = JsonValue::object();
        line["step"] = step;
        line["action"] = action;
        JsonValue board = DescribeBoard(controller);
        line["state"] = board["state"];
        if (const char* result = ResultName(lastCheck)) {
            line["result"] = result;
        } else {
            line["result"] = nullptr;
        }
        for (const char* field : {"animals", "foods", "keys", "gates", "boosters", "undo"}) {
            line[field] = board[field];
        }
        sink(Platform::JsonText::Write(line));
    };
    // Step 0 is the built board before any action, with a null action, and gives later lines
    // something to be compared with.
    emit(0, nullptr);

    auto actions = scenario.find("actions");
    if (actions == scenario.end()) {
        return Result::Success();
    }
    int step = 0;
    for (const JsonValue& action : *actions) {
        ++step;
        // Cleared for each step, so a result belongs to this action and its settling and is not
        // carried over from an earlier one.
        lastCheck.reset();
        if (auto tap = action.find("tap"); tap != action.end()) {
            session.Tap((*tap)[0].get<int>(), (*tap)[1].get<int>());
        } else if (action.contains("undo")) {
            // Goes straight to the recorder, whereas an action with "help" set to "undo" passes
            // through PressHelp and the controller's GetHelpable test.
            LERecorder::Undo();
        } else if (auto help = action.find("help"); help != action.end()) {
            // Whether the help was accepted is not reported; a refused one still settles and emits
            // its line.
            session.PressHelp(*HelpOf(help->get<std::string>()));
        } else if (auto wait = action.find("wait"); wait != action.end()) {
            session.RunFor(wait->get<double>());
        }
        // Runs after a wait too, so a wait lasts at least one frame longer than its own seconds.
        session.Settle();
        emit(step, action);
    }
    return Result::Success();
}

} // namespace Pennfold::Gameplay
