/*
 * Plays a parsed session script against the running game. Run passes the commands in order to
 * Execute, where an empty string means that the command held and other text is the fault that ends
 * the run. Input is pushed first and a frame is then run through Step so the game can take it;
 * Step is also where an ended run becomes a fault. Taps are checked beforehand and confirmed
 * afterwards, so a tap that did nothing fails its line. Log lines gather in a buffer until
 * ExpectLog takes them, and Dump describes the state without running a frame.
 */
#include "app/script/ScriptRunner.h"

#include "debug/GMTool2.h"

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>

#include "app/script/TutorialDump.h"
#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/items/MapItemClickHandler.h"
#include "gameplay/items/MapItem_Attachable_Key.h"
#include "gameplay/items/MapItem_Booster_Base.h"
#include "gameplay/items/MapItem_Obstacle_Animal.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/simulator/BoardSimulator.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "modules/help/HelpModel.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "platform/backend/desktop/Screenshot.h"
#include "platform/sdk/store/DesktopStoreDialog.h"
#include "foundation/storage/UserData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/JsonText.h"
#include "platform/sdk/ads/DesktopAdCards.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "platform/world/Physics.h"
#include "shell/GUIManager.h"
#include "shell/ScreenSettings.h"
#include "shell/app/PennfoldGame.h"

namespace Pennfold::App {
namespace {

using Gameplay::GameControllerRuntimeData;
using Platform::GameObject;
using Platform::Vector2;

// Game time is a sum of frame steps; a wait of S seconds ends within this of S.
constexpr double TimeTolerance = 1e-6;

// How much longer than the longest card an ad command waits for its card.
constexpr double AdWaitMarginSeconds = 5;

constexpr const char* RunEnded = "the run ended before this line held (the app quit or the frame limit was reached)";

// Also false while there is no GUIManager, so code that has seen true may use the instance without
// another null test.
bool IsShown(int index) {
    GUIManager* gui = GUIManager::instance();
    return gui != nullptr && gui->IsShowed(index);
}

std::string ShownList() {
    std::string names;
    for (const std::string& name : ScriptRunner::ShownScreens()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names.empty() ? "none" : names;
}

// The running level's state: the one its controller writes, else the run's shared one.
std::shared_ptr<GameControllerRuntimeData> GameState() {
    if (Gameplay::GameplayController* controller = Gameplay::GameplayController::instance()) {
        if (controller->gameControllerRuntimeData()) {
            return controller->gameControllerRuntimeData();
        }
    }
    // Reached when there is no controller, or when it holds no state yet. Shared() is the last
    // resort if the assets have none either.
    const std::shared_ptr<GameAssets>& assets = PennfoldGame::Assets();
    return assets && assets->gameControllerRuntimeData ? assets->gameControllerRuntimeData
                                                       : GameControllerRuntimeData::Shared();
}

std::string Where(Vector2 point) {
    // Rounded for messages only; the checks and the tap use the exact point.
    return "(" + std::to_string(std::lround(point.x)) + ", " + std::to_string(std::lround(point.y)) + ")";
}

std::string SecondsText(double seconds) {
    // A stream prints 30 seconds as "30", where std::to_string would give "30.000000".
    std::ostringstream text;
    text << seconds;
    return text.str();
}

bool OnScreen(Vector2 point) {
    // The upper edges are outside: on a screen 1080 wide, x = 1079.5 is on it and x = 1080 is not.
    return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(Platform::Screen::Width()) &&
           point.y < static_cast<float>(Platform::Screen::Height());
}

// The interface object a tap at point would reach first, if any.
GameObject* TopInterfaceObject(Vector2 point) {
    std::vector<Platform::RaycastResult> hits = Platform::EventSystem::RaycastAll(point);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// The controls a script can tap on one shown screen, walked in the order of its object tree:
// the paths (as `tap` takes them, from the screen's object) of its interactable buttons, and of
// its interactable toggles with their states. Inactive branches are left out; so is a control
// whose path leads to an earlier object of the same name, which `tap` could not reach.
void AddControls(const GameObject& screen, const GameObject& object, const std::string& path,
                 Platform::JsonValue& buttons, Platform::JsonValue& toggles) {
    for (int i = 0; i < object.ChildCount(); ++i) {
        const GameObject* child = object.Child(i);
        // Skipping here drops the whole subtree, because the recursion below is not reached.
        if (!child->ActiveInHierarchy()) {
            continue;
        }
        const std::string childPath = path.empty() ? child->Name() : path + "/" + child->Name();
        // Find takes the same path that a tap command would use. With two siblings named "Item" it
        // leads to one of them, and the other fails this comparison and is not listed.
        if (screen.Find(childPath) == child) {
            // Drop-downs and text fields are tapped like buttons (a tap opens the list, focuses the field).
            if (const auto* control = child->GetComponent<Platform::Selectable>();
                control && control->IsInteractable() && child->GetComponent<Platform::Toggle>() == nullptr) {
                buttons.push_back(childPath);
            }
            if (const auto* toggle = child->GetComponent<Platform::Toggle>(); toggle && toggle->IsInteractable()) {
                toggles[childPath] = toggle->IsOn();
            }
        }
        // Runs for children that are no controls themselves, or were left out above, because
        // controls may sit deeper inside them.
        AddControls(screen, *child, childPath, buttons, toggles);
    }
}


// The debug tool's root, when it is in the scene.
GameObject* DebugToolRoot() {
    for (GameObject* root : Platform::World::Instance().Roots()) {
        if (root->Name() == SessionScript::DebugToolRoot && root->ActiveInHierarchy()) {
            return root;
        }
    }
    return nullptr;
}

// Whether a tap reached the control: a button clicked, a toggle flipped, a drop-down opened or
// closed, a text field focused. Made before the tap; asked after it.
std::function<bool()> ClickProbe(Platform::Selectable& control, bool& clicked) {
    // The tap may destroy the control, for instance by closing its screen, so the probe holds a
    // Ref and asks it again afterwards instead of keeping a plain pointer.
    Platform::Ref<Platform::Selectable> target(&control);
    if (auto* button = dynamic_cast<Platform::Button*>(&control)) {
        // The listener writes to the caller's local variable. The probe must therefore be called
        // before that variable goes out of scope, since calling it is what removes the listener.
        const int listener = button->OnClick().AddListener([&clicked] { clicked = true; });
        return [target, listener, &clicked] {
            if (auto* live = dynamic_cast<Platform::Button*>(target.Get())) {
                live->OnClick().RemoveListener(listener);
            }
            // The flag counts even when the button is gone by now, so a button that closes its own
            // screen is still reported as clicked.
            return clicked;
        };
    }
    if (auto* toggle = dynamic_cast<Platform::Toggle*>(&control)) {
        // The state before the tap is copied into the probe, and any difference afterwards is
        // taken as the effect. Unlike a button, a toggle that no longer exists counts as not
        // reached.
        return [target, before = toggle->IsOn()] {
            auto* live = dynamic_cast<Platform::Toggle*>(target.Get());
            return live != nullptr && live->IsOn() != before;
        };
    }
    if (auto* dropdown = dynamic_cast<Platform::Dropdown*>(&control)) {
        return [target, before = dropdown->IsExpanded()] {
            auto* live = dynamic_cast<Platform::Dropdown*>(target.Get());
            return live != nullptr && live->IsExpanded() != before;
        };
    }
    if (dynamic_cast<Platform::InputField*>(&control) != nullptr) {
        return [target] {
            auto* live = dynamic_cast<Platform::InputField*>(target.Get());
            return live != nullptr && live->IsFocused();
        };
    }
    // Another kind of Selectable has no known effect to look for, so a tap on it is reported as
    // not having clicked.
    return [] { return false; };
}

} // namespace

std::string ScriptOutcome::Describe() const {
    // Gives "LINE: TEXT: MESSAGE". A caller that puts the script's file name and a colon in front
    // gets the usual FILE:LINE: form.
    return ok ? std::string("every line held") : std::to_string(line) + ": " + text + ": " + message;
}

ScriptRunner::ScriptRunner(ScriptRunnerHooks hooks) : _hooks(std::move(hooks)) {
    // Only hooks left empty get a default. stepFrame gets none, and without it Step reports the
    // run as ended at the first frame asked for.
    if (!_hooks.screenshot) {
        _hooks.screenshot = [](const std::string& path) { return Platform::Screenshot::Write(path); };
    }
    if (!_hooks.output) {
        _hooks.output = [](const std::string&) {};
    }
    // Lines may come from worker threads (downloads, the time service).
    _logListener = Platform::Log::AddListener([this](Platform::LogLevel, const std::string& line) {
        std::lock_guard<std::mutex> lock(_logMutex);
        // Lines pile up until ExpectLog empties the buffer, so a script without expect-log keeps
        // every line until the runner is destroyed.
        _logSinceMark.push_back(line);
    });
}

// The listener captured this, so it has to be removed before the members it writes to are gone.
ScriptRunner::~ScriptRunner() { Platform::Log::RemoveListener(_logListener); }

ScriptOutcome ScriptRunner::Run(const SessionScript& script) {
    for (const ScriptCommand& command : script.Commands()) {
        // The first fault ends the script; later commands are not tried, since they build on the
        // ones before.
        if (std::string fault = Execute(command); !fault.empty()) {
            return ScriptOutcome{false, command.line, command.text, fault};
        }
    }
    return ScriptOutcome{};
}

std::string ScriptRunner::Execute(const ScriptCommand& command) {
    switch (command.kind) {
    case ScriptCommandKind::Wait:
        return WaitSeconds(command.seconds);
    case ScriptCommandKind::WaitScreen:
        return WaitScreen(command);
    case ScriptCommandKind::Tap:
        return TapButton(command);
    case ScriptCommandKind::TapCell:
        return TapCell(command);
    case ScriptCommandKind::StoreAnswer:
        return AnswerStore(command);
    case ScriptCommandKind::KeyBack:
        return KeyBack();
    case ScriptCommandKind::KeyEnter:
        Platform::Input::PushKeyDown(Platform::KeyCode::Enter);
        return Step();
    case ScriptCommandKind::Type:
        if (Platform::EventSystem::Focused() == nullptr) {
            return "no text field is being edited (tap one first)";
        }
        Platform::Input::PushText(command.argument);
        return Step();
    case ScriptCommandKind::ExpectScreen:
        // The expect commands look at the present moment and run no frame. A script has to wait
        // first for anything that takes time to appear.
        return IsShown(SessionScript::ScreenIndex(command.screen)) ? ""
                                                    : command.screen + " is not shown (shown: " + ShownList() + ")";
    case ScriptCommandKind::ExpectState: {
        std::string state = Gameplay::ToString(GameState()->curGameControllerState());
        return state == command.argument ? "" : "the state is " + state;
    }
    case ScriptCommandKind::ExpectLog:
        return ExpectLog(command.argument);
    case ScriptCommandKind::AdFinish:
        return AdAction(true);
    case ScriptCommandKind::AdClose:
        return AdAction(false);
    case ScriptCommandKind::Dump:
        _hooks.output(Dump());
        return "";
    case ScriptCommandKind::Screenshot: {
        Platform::Result written = _hooks.screenshot(command.argument);
        return written.ok ? "" : written.message;
    }
    }
    // Only reached by a kind that has no case above, so a newly added command fails loudly instead
    // of passing.
    return "unknown command";
}

// Every frame of a script goes through here. A false from the hook means that no frame was run,
// and the waiting command then fails rather than loops for ever.
std::string ScriptRunner::Step() { return _hooks.stepFrame && _hooks.stepFrame() ? "" : RunEnded; }

std::string ScriptRunner::TapAt(Vector2 point) {
    // As a finger does: down in one frame, up in the next.
    Platform::Input::PushPointer(Platform::PointerPhase::Down, point);
    // If the run ends on the first frame, the release is never sent. A tap that goes through takes
    // two frames.
    if (std::string fault = Step(); !fault.empty()) {
        return fault;
    }
    Platform::Input::PushPointer(Platform::PointerPhase::Up, point);
    return Step();
}

std::string ScriptRunner::WaitSeconds(double seconds) {
    // The tolerance absorbs rounding in the summed frame times. With steps of 1/60 s, "wait 1" is
    // meant to take 60 frames; a sum of 0.9999999 would otherwise cost a 61st. "wait 0" runs no
    // frame at all.
    const double until = Platform::Time::TimeSinceStart() + seconds - TimeTolerance;
    while (Platform::Time::TimeSinceStart() < until) {
        if (std::string fault = Step(); !fault.empty()) {
            return fault;
        }
    }
    return "";
}

std::string ScriptRunner::WaitScreen(const ScriptCommand& command) {
    const int index = SessionScript::ScreenIndex(command.screen);
    const double until = Platform::Time::TimeSinceStart() + command.seconds - TimeTolerance;
    // The screen is tested before the clock, so one that is already shown passes without a frame,
    // and one that appears in the very last frame still counts. With 0 seconds this is a single
    // check.
    while (!IsShown(index)) {
        if (Platform::Time::TimeSinceStart() >= until) {
            return command.screen + " was not shown within " + SecondsText(command.seconds) + " s (shown: " +
                   ShownList() + ")";
        }
        if (std::string fault = Step(); !fault.empty()) {
            return fault;
        }
    }
    return "";
}

std::string ScriptRunner::TapButton(const ScriptCommand& command) {
    GameObject* root = nullptr;
    // The debug tool is no GUIManager screen, so it is looked for by name among the world's root
    // objects instead of by screen index.
    if (command.screen == SessionScript::DebugToolRoot) {
        root = DebugToolRoot();
        if (root == nullptr) {
            return std::string("the debug tool is not in the scene");
        }
    } else {
        const int index = SessionScript::ScreenIndex(command.screen);
        if (!IsShown(index)) {
            return command.screen + " is not shown (shown: " + ShownList() + ")";
        }
        // IsShown has just proved that the GUIManager exists, so instance() can be used directly.
        Velloc::GUI::GUIBase* screen = GUIManager::instance()->GetGUI<Velloc::GUI::GUIBase>(index);
        root = screen == nullptr ? nullptr : &screen->GetGameObject();
    }
    GameObject* object = root == nullptr ? nullptr : root->Find(command.path);
    if (object == nullptr) {
        return "no object '" + command.path + "' under " + command.screen;
    }
    return TapControl(*object, command.screen + "/" + command.path);
}

std::string ScriptRunner::AnswerStore(const ScriptCommand& command) {
    std::optional<Platform::Sdk::DesktopStoreDialog::Shown> dialog = Platform::Sdk::DesktopStoreDialog::Find();
    if (!dialog) {
        return "the store's dialog is not shown";
    }
    // "buy" picks the buy button, and any other argument the cancel button.
    GameObject* button = command.argument == "buy" ? dialog->buyButton : dialog->cancelButton;
    if (button == nullptr) {
        return "the store's dialog has no " + command.argument + " button";
    }
    return TapControl(*button, "the store's " + command.argument + " button");
}

std::string ScriptRunner::TapControl(GameObject& object, const std::string& name) {
    // The checks that follow run before any input is sent, so a script fails with the actual
    // obstacle (wrong kind of object, switched off, off the screen, covered) and the game is left
    // untouched.
    auto* control = object.GetComponent<Platform::Selectable>();
    auto* rect = object.GetComponent<Platform::RectTransform>();
    if (control == nullptr || rect == nullptr) {
        return object.Path() + " is not a button, toggle, drop-down or text field";
    }
    if (!control->IsInteractable()) {
        return object.Path() + " is not interactable (inactive, disabled or switched off)";
    }
    std::array<Platform::Vector3, 4> corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 200) and
    // (300, 260) give (200, 230).
    const Vector2 point{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    if (!OnScreen(point)) {
        return object.Path() + " is off the screen, at " + Where(point);
    }
    GameObject* top = TopInterfaceObject(point);
    // A label or icon inside the control may well be the topmost hit, so the control's descendants
    // are accepted as well as the control itself.
    if (top != &object && (top == nullptr || !top->IsChildOf(&object))) {
        return object.Path() + " is covered at " + Where(point) + " by " + (top == nullptr ? "nothing" : top->Path());
    }

    bool clicked = false;
    // Must come before the tap, because it records the earlier state or adds the click listener.
    std::function<bool()> reached = ClickProbe(*control, clicked);
    std::string fault = TapAt(point);
    // Asked even when the tap failed: the call also removes the click listener, which would
    // otherwise keep a reference to the local clicked after this method returns.
    const bool tapped = reached();
    if (!fault.empty()) {
        return fault;
    }
    return tapped ? "" : "the tap at " + Where(point) + " did not click " + name;
}

std::string ScriptRunner::AdAction(bool watchToEnd) {
    using Platform::Sdk::DesktopAdCard;
    // Frames run below and the card can disappear during them, so it is held by a Ref that is
    // tested again before each use.
    Platform::Ref<DesktopAdCard> card(Platform::Sdk::DesktopAdCards::ShownCard());
    if (!card) {
        return ""; // no advertisement on screen: nothing to watch or close
    }
    // Real time, as the card counts: a close button shows within the card's own countdown.
    const double until = Platform::Time::UnscaledTime() + DesktopAdCard::RewardedSeconds + AdWaitMarginSeconds;
    // Finishing waits until the card counts as watched, closing only until it may be closed. The
    // loop also ends when the card goes away, and the time limit stops a card that never gets
    // there from hanging the script.
    while (card && !(watchToEnd ? card->IsWatched() : card->CanClose())) {
        if (Platform::Time::UnscaledTime() >= until) {
            return std::string("the advertisement on screen could not be ") + (watchToEnd ? "watched to its end" : "closed");
        }
        if (std::string fault = Step(); !fault.empty()) {
            return fault;
        }
    }
    // A card that closed by itself during the wait needs no tap, and the command holds.
    if (!card || card->CloseButton() == nullptr) {
        return "";
    }
    return TapControl(card->CloseButton()->GetGameObject(), "the advertisement's close button");
}

std::string ScriptRunner::TapCell(const ScriptCommand& command) {
    const std::string cell = "cell (" + std::to_string(command.x) + ", " + std::to_string(command.y) + ")";
    Gameplay::GameplayController* controller = Gameplay::GameplayController::instance();
    // Each link may be missing while no level is loaded, so the chain passes null along and one
    // test below covers them.
    Gameplay::MapGenerator* generator = controller == nullptr ? nullptr : controller->mapGenerator();
    Gameplay::MapGenerator::ItemMatrix* matrix = generator == nullptr ? nullptr : generator->advancedMatrixItemData();
    if (matrix == nullptr) {
        return "there is no board";
    }
    if (matrix->IsOutOfSize(command.x, command.y, 0)) {
        return cell + " is outside the board of " + std::to_string(matrix->SizeX()) + " x " +
               std::to_string(matrix->SizeY()) + " cells";
    }
    Gameplay::MapItemBase* target = Gameplay::BoardSimulator::CellTapTarget(*matrix, command.x, command.y);
    if (target == nullptr) {
        return "no animal, UFO booster, food or key on " + cell;
    }
    GameObject& targetObject = target->GetGameObject();
    auto* collider = targetObject.GetComponentInChildren<Platform::BoxCollider>();
    // The click handler is expected on the same object as the collider, which may itself be a
    // descendant of the item.
    auto* handler = collider == nullptr ? nullptr : collider->GetGameObject().GetComponent<MapItemClickHandler>();
    if (handler == nullptr || !collider->IsActiveAndEnabled()) {
        return targetObject.Path() + " on " + cell + " takes no taps (no enabled collider)";
    }
    Platform::Camera* camera = Platform::Camera::Main();
    if (camera == nullptr) {
        return "there is no main camera to see the board";
    }
    // Aims at the middle of the item's collider and not of the named cell, so the point shown in
    // the messages below belongs to the item.
    Platform::Vector3 projected = camera->WorldToScreenPoint(collider->WorldBounds().center);
    const Vector2 point{projected.x, projected.y};
    // A z of 0 or less means that the point is not in front of the camera; its x and y would then
    // be meaningless even if they fell within the screen.
    if (projected.z <= 0 || !OnScreen(point)) {
        return cell + " is not on the screen (it projects to " + Where(point) + ")";
    }
    // Any interface object at this point blocks the tap, since the board lies beneath the
    // interface.
    if (GameObject* top = TopInterfaceObject(point)) {
        return cell + " is covered at " + Where(point) + " by " + top->Path();
    }
    std::optional<Platform::RaycastHit> hit = Platform::Physics::Raycast(camera->ScreenPointToRay(point));
    // The ray must meet the target's own collider first. Otherwise the tap would act on another
    // item, and the script would go on with a board it did not expect.
    if (!hit || hit->collider != collider) {
        return "a tap at " + Where(point) + " on " + cell + " would reach " +
               (hit ? hit->collider->GetGameObject().Path() : std::string("nothing")) + " instead of " +
               targetObject.Path();
    }

    bool tapped = false;
    // The tap can destroy the item together with its handler, so the listener is removed through a
    // Ref and only if the handler still exists.
    Platform::Ref<MapItemClickHandler> handlerRef(handler);
    // The listener writes to the local tapped, so it has to be removed before this method returns,
    // including when the tap fails.
    const int listener = handler->OnMouseUpAsButtonEvent.Add([&tapped] { tapped = true; });
    std::string fault = TapAt(point);
    if (handlerRef) {
        handlerRef->OnMouseUpAsButtonEvent.Remove(listener);
    }
    if (!fault.empty()) {
        return fault;
    }
    return tapped ? "" : "the tap at " + Where(point) + " did not reach " + targetObject.Path();
}

std::string ScriptRunner::KeyBack() {
    // The back key is delivered as Escape, and the frame that follows lets the game act on it.
    Platform::Input::PushKeyDown(Platform::KeyCode::Escape);
    return Step();
}

std::string ScriptRunner::ExpectLog(const std::string& text) {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(_logMutex);
        // Swapping empties the buffer whether or not the text is found, so of two expect-log
        // commands in a row the second sees only lines written after the first. The search then
        // runs outside the lock and does not hold up threads that are logging.
        lines.swap(_logSinceMark);
    }
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return "";
        }
    }
    return "no log line containing '" + text + "' since the last expect-log (" + std::to_string(lines.size()) +
           " lines)";
}

std::vector<std::string> ScriptRunner::ShownScreens() {
    std::vector<std::string> names;
    // Goes by screen index, so the names come in the table's order and not in the order the
    // screens were opened.
    for (int index = 0; index < GUIName::Count; ++index) {
        if (IsShown(index)) {
            names.emplace_back(ScreenSettings::Screens[static_cast<std::size_t>(index)].guiName);
        }
    }
    return names;
}

std::string ScriptRunner::Dump() {
    using Platform::JsonValue;
    std::shared_ptr<GameControllerRuntimeData> state = GameState();
    JsonValue line = JsonValue::object();
    line["screens"] = ShownScreens();
    line["state"] = Gameplay::ToString(state->curGameControllerState());
    line["level"] = state->curLevelNumber();
    line["subLevel"] = state->curLevelSubNumber();
    // Hundredths: the clock's float shown without its binary noise.
    line["remainingTime"] = std::round(static_cast<double>(state->curRemainGameTime()) * 100) / 100;

    const std::shared_ptr<GameAssets>& assets = PennfoldGame::Assets();
    // Stays null when there is no coin model to ask, which a reader can tell apart from a balance
    // of 0.
    line["coins"] = nullptr;
    if (assets && assets->currencyRuntimeData && assets->currencyRuntimeData->currencyManager()) {
        auto coin = assets->currencyRuntimeData->currencyManager()->GetCurrencyModel(
            ModuleCurrency::CurrencyType::coin);
        if (coin) {
            line["coins"] = coin->amount();
        }
    }
    // Keyed by the help type's text name; an empty object when the models are not there.
    JsonValue helps = JsonValue::object();
    if (assets && assets->helpModelRuntimeData && assets->helpModelRuntimeData->helpModels()) {
        for (const auto& model : *assets->helpModelRuntimeData->helpModels()) {
            if (model) {
                helps[Platform::EnumTypeOf<ModuleHelp::HelpType>().ToText(static_cast<std::int64_t>(model->helpType()))] =
                    model->helpCount();
            }
        }
    }
    line["helps"] = helps;

    JsonValue buttons = JsonValue::object();
    JsonValue toggles = JsonValue::object();
    if (GUIManager* gui = GUIManager::instance()) {
        for (int index = 0; index < GUIName::Count; ++index) {
            Velloc::GUI::GUIBase* screen = IsShown(index) ? gui->GetGUI<Velloc::GUI::GUIBase>(index) : nullptr;
            if (screen == nullptr) {
                continue;
            }
            JsonValue screenButtons = JsonValue::array();
            JsonValue screenToggles = JsonValue::object();
            // The screen is passed twice: once as the object that paths are looked up from, and
            // once as the place where the walk starts.
            AddControls(screen->GetGameObject(), screen->GetGameObject(), "", screenButtons, screenToggles);
            const std::string name = ScreenSettings::Screens[static_cast<std::size_t>(index)].guiName;
            buttons[name] = std::move(screenButtons);
            toggles[name] = std::move(screenToggles);
        }
    }
    // The debug tool's panel, under its root's name, while it is open.
    if (GameObject* tool = DebugToolRoot(); tool != nullptr && Tovrik::ModuleGMTool2::GMTool2::IsOpen()) {
        JsonValue toolButtons = JsonValue::array();
        JsonValue toolToggles = JsonValue::object();
        AddControls(*tool, *tool, "", toolButtons, toolToggles);
        buttons[SessionScript::DebugToolRoot] = std::move(toolButtons);
        toggles[SessionScript::DebugToolRoot] = std::move(toolToggles);
    }
    line["buttons"] = std::move(buttons);
    std::optional<Platform::Sdk::DesktopStoreDialog::Shown> storeDialog = Platform::Sdk::DesktopStoreDialog::Find();
    JsonValue store = JsonValue::object();
    store["dialog"] = storeDialog.has_value();
    // The key is written in either case, with null when no dialog is open, so readers need not
    // test for it.
    store["product"] = storeDialog ? JsonValue(storeDialog->productId) : JsonValue(nullptr);
    line["store"] = std::move(store);
    // Also false while there is no user data to ask.
    line["removedAds"] = UserData::Static() != nullptr && UserData::Static()->isRemovedAds();
    line["toggles"] = std::move(toggles);
    // The desktop advertisement on screen ("interstitial", "rewarded" or none) and the banner.
    const Platform::Sdk::DesktopAdCard* card = Platform::Sdk::DesktopAdCards::ShownCard();
    line["ad"] = nullptr;
    if (card != nullptr) {
        line["ad"] = card->Kind() == Platform::Sdk::AdKind::Rewarded ? "rewarded" : "interstitial";
    }
    line["banner"] = Platform::Sdk::DesktopAdCards::ShownBanner() != nullptr;
    line["tutorial"] = DescribeTutorialOverlay();
    return Platform::JsonText::Write(line);
}

} // namespace Pennfold::App
