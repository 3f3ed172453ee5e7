/*
 * Decides whether a tutorial is still due from its done-flag, finds the screen and button it talks
 * about, and hands a filled Step to the overlay. What a step changes for its duration, such as the
 * stopped clock, the tap filter and the event subscriptions, is put back by a tap handler or by
 * the step's onBeforeHide callback. Waits run on cancellation sources owned by the manager, and
 * starting a new wait of the same kind cancels the older one. The runtime data must be set before
 * TaskInit, which subscribes to the level's events through it.
 */
#include "modules/tutorial/TutorialManager.h"

#include <algorithm>

#include "foundation/storage/UserData.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/help/HelpType.h"
#include "modules/help/UI_HelpButton.h"
#include "modules/tutorial/TutorialRuntimeData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/screens/UIGamePlay.h"
#include "shell/screens/UIGameWin.h"
#include "shell/screens/UITutorial.h"

namespace Pennfold::ModuleTutorial {

using Gameplay::GameplayController;
using Gameplay::MapItem_Animal;
using ModuleHelp::HelpType;
using Platform::CancellationToken;
using Platform::CancellationTokenSource;
using Platform::Task;

namespace {

// A new source cancelled with the manager's object as well, so no wait resumes into a manager
// that is gone.
std::unique_ptr<CancellationTokenSource> NewSource(const CancellationToken& lifetime) {
    return std::make_unique<CancellationTokenSource>(CancellationTokenSource::CreateLinked({lifetime}));
}

// The camera a screen's canvas is seen through; none for the game's screen-space screens.
Platform::Camera* CameraOf(const Platform::Canvas& canvas) {
    return dynamic_cast<Platform::Camera*>(canvas.WorldCamera());
}

} // namespace

// --- Flags ------------------------------------------------------------------------------------

bool TutorialManager::IsSkipTutorial() { return SkipTutorialSwitch::IsOn(); }

TutorialUserData& TutorialManager::Section() {
    UserData* userData = UserData::Static();
    return userData != nullptr ? userData->tutorialUserData() : _unsavedUserData;
}

const TutorialUserData& TutorialManager::Section() const {
    const UserData* userData = UserData::Static();
    return userData != nullptr ? userData->tutorialUserData() : _unsavedUserData;
}

// The switch is asked first and the saved value is left alone: a flag saved as false reads true
// while the switch is on, and false again once it is off.
bool TutorialManager::ReadFlag(FlagGetter flag) const {
    return IsSkipTutorial() || (Section().*flag)();
}

void TutorialManager::WriteFlag(FlagSetter setFlag, bool value) {
    (Section().*setFlag)(value);
    // Saved after the change, so the record written already holds the new value.
    DoSaveUserData();
}

void TutorialManager::DoSaveUserData() {
    UserData* userData = UserData::Static();
    if (userData == nullptr) {
        return; // no save record loaded: the flags live for this run only
    }
    // A failed save is logged and nothing is rolled back: the flag keeps its new value in memory,
    // so the tutorial still counts as done for this run.
    if (Platform::Result saved = userData->SelfSave(); !saved.ok) {
        Platform::Log::Error("[TutorialManager] DoSaveUserData | " + saved.message);
    }
}

bool TutorialManager::isTutorialed_UIGameWin() const {
    return ReadFlag(&TutorialUserData::isTutorialed_UIGameWin);
}
bool TutorialManager::isTutorialed_Help_UFO() const {
    return ReadFlag(&TutorialUserData::isTutorialed_Help_UFO);
}
bool TutorialManager::isTutorialed_Help_Freeze() const {
    return ReadFlag(&TutorialUserData::isTutorialed_Help_Freeze);
}
bool TutorialManager::isTutorialed_Help_Undo() const {
    return ReadFlag(&TutorialUserData::isTutorialed_Help_Undo);
}
bool TutorialManager::isTutorialed_Animal_Reversed() const {
    return ReadFlag(&TutorialUserData::isTutorialed_Animal_Reversed);
}
bool TutorialManager::isTutorialed_Animal_Pig_Food() const {
    return ReadFlag(&TutorialUserData::isTutorialed_Animal_Pig_Food);
}
bool TutorialManager::isTutorialed_Animal_Cow_Food() const {
    return ReadFlag(&TutorialUserData::isTutorialed_Animal_Cow_Food);
}
bool TutorialManager::isTutorialed_Animal_Horse_Food() const {
    return ReadFlag(&TutorialUserData::isTutorialed_Animal_Horse_Food);
}
bool TutorialManager::isTutorialed_New_Obstacles_Pig_Food() const {
    return ReadFlag(&TutorialUserData::isTutorialed_New_Obstacles_Pig_Food);
}
bool TutorialManager::isTutorialed_New_Obstacles_Cow_Food() const {
    return ReadFlag(&TutorialUserData::isTutorialed_New_Obstacles_Cow_Food);
}
bool TutorialManager::isTutorialed_New_Obstacles_Horse_Food() const {
    return ReadFlag(&TutorialUserData::isTutorialed_New_Obstacles_Horse_Food);
}
bool TutorialManager::isTutorialed_Lock() const {
    return ReadFlag(&TutorialUserData::isTutorialed_Lock);
}

void TutorialManager::SetIsTutorialed_UIGameWin(bool value) {
    WriteFlag(&TutorialUserData::SetIsTutorialed_UIGameWin, value);
}
void TutorialManager::SetIsTutorialed_Help_UFO(bool value) {
    WriteFlag(&TutorialUserData::SetIsTutorialed_Help_UFO, value);
}
void TutorialManager::SetIsTutorialed_Help_Freeze(bool value) {
    WriteFlag(&TutorialUserData::SetIsTutorialed_Help_Freeze, value);
}
void TutorialManager::SetIsTutorialed_Help_Undo(bool value) {
    WriteFlag(&TutorialUserData::SetIsTutorialed_Help_Undo, value);
}
void TutorialManager::SetIsTutorialed_Animal_Reversed(bool value) {
    WriteFlag(&TutorialUserData::SetIsTutorialed_Animal_Reversed, value);
}
void TutorialManager::SetIsTutorialed_Animal_Pig_Food(bool value) {
    WriteFlag(&TutorialUserData::SetIsTutorialed_Animal_Pig_Food, value);
}
void TutorialManager::SetIsTutorialed_Animal_Cow_Food(bool value) {
    WriteFlag(&TutorialUserData::SetIsTutorialed_Animal_Cow_Food, value);
}
void TutorialManager::SetIsTutorialed_Animal_Horse_Food(bool value) {
    WriteFlag(&TutorialUserData::SetIsTutorialed_Animal_Horse_Food, value);
}
void TutorialManager::SetIsTutorialed_New_Obstacles_Pig_Food(bool value) {
    WriteFlag(&TutorialUserData::SetIsTutorialed_New_Obstacles_Pig_Food, value);
}
void TutorialManager::SetIsTutorialed_New_Obstacles_Cow_Food(bool value) {
    WriteFlag(&TutorialUserData::SetIsTutorialed_New_Obstacles_Cow_Food, value);
}
void TutorialManager::SetIsTutorialed_New_Obstacles_Horse_Food(bool value) {
    WriteFlag(&TutorialUserData::SetIsTutorialed_New_Obstacles_Horse_Food, value);
}
void TutorialManager::SetIsTutorialed_Lock(bool value) {
    WriteFlag(&TutorialUserData::SetIsTutorialed_Lock, value);
}

// --- Registration and the running level's events ------------------------------------------------

void TutorialManager::SetGameControllerRuntimeData(std::shared_ptr<GameControllerRuntimeData> value) {
    _gameControllerRuntimeData = std::move(value);
}

// Makes the manager reachable through the tutorial data and subscribes to map changes and item
// taps. Both data objects are optional, and whatever is absent is skipped.
Task<void> TutorialManager::TaskInit(CancellationToken cancelToken) {
    if (_tutorialRuntimeData) {
        _tutorialRuntimeData->SetTutorialManager(this);
    }
    if (GameControllerRuntimeData* state = _gameControllerRuntimeData.get()) {
        // The old handler goes before the new one is added, so a repeated init does not handle one
        // event twice. On the first run the id is still 0, which stands for no subscription.
        state->OnCurLevelMapDataChanged.Remove(_mapDataChangedHandler);
        _mapDataChangedHandler = state->OnCurLevelMapDataChanged.Add(
            this, [this](const std::shared_ptr<const LevelMapData>& map) { OnCurLevelMapDataChanged(map); });
        state->OnMapItemTypeClicked.Remove(_mapItemTypeClickedHandler);
        _mapItemTypeClickedHandler = state->OnMapItemTypeClicked.Add(
            this, [this](Gameplay::MapItemType type) { OnMapItemTypeClicked(type); });
    }
    // Set ahead of the wait, so GetProgress already reports 1 while the task waits for the end of
    // the frame.
    _curInitProgress = 1;
    co_await Platform::Tasks::EndOfFrame(cancelToken);
}

CancellationToken TutorialManager::LifetimeToken() const {
    return CancellationToken::FromObject(*this);
}

// Null without runtime data or without a running GameplayController. The steering methods below
// then do nothing, and a help tutorial is put off.
GameplayController* TutorialManager::Controller() const {
    return _gameControllerRuntimeData ? _gameControllerRuntimeData->curGameController<GameplayController>()
                                      : nullptr;
}

void TutorialManager::OnMapItemTypeClicked(Gameplay::MapItemType /*type*/) {
    // DoTrackingPlayerIdle counts up this same field, so zeroing it restarts the running wait
    // without a new task.
    _playerIdleTime = 0;
}

void TutorialManager::OnCurLevelMapDataChanged(const std::shared_ptr<const LevelMapData>& /*levelMapData*/) {
    ClearTutorialedData();
}

void TutorialManager::ClearTutorialedData() {
    // Cancelling ends the suspended wait before its onDone is reached. A pending TaskDelayDo has
    // its own source and is not ended here.
    if (_trackingPlayerIdleCTS) {
        _trackingPlayerIdleCTS->Cancel();
        _trackingPlayerIdleCTS->Dispose();
        _trackingPlayerIdleCTS.reset();
    }
    _tutorialed_mapItem_Animals.clear();
    ClearTapFilter();
    UnsubscribeAnimalClicked();
}

// Undoes the clock stop and tap filter of a pointing step. The subscription stays, so later animal
// taps are remembered too, until UnsubscribeAnimalClicked or a change of map.
void TutorialManager::OnMapItem_AnimalClicked(MapItem_Animal* mapItem_Animal) {
    ResumeClock();
    ClearTapFilter();
    HideOverlay();
    Remember(mapItem_Animal);
}

void TutorialManager::SubscribeAnimalClicked() {
    // Keeps at most one animal handler, however often a script subscribes.
    UnsubscribeAnimalClicked();
    if (_gameControllerRuntimeData) {
        _animalClickedHandler = _gameControllerRuntimeData->OnMapItem_Animal_Clicked.Add(
            this, [this](MapItem_Animal* animal) { OnMapItem_AnimalClicked(animal); });
    }
}

void TutorialManager::UnsubscribeAnimalClicked() {
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->OnMapItem_Animal_Clicked.Remove(_animalClickedHandler);
    }
    _animalClickedHandler = 0;
}

void TutorialManager::Remember(MapItem_Animal* animal) {
    // Null and repeated animals are skipped, so tapping the same animal twice leaves one entry.
    if (animal != nullptr && !IsRemembered(animal)) {
        _tutorialed_mapItem_Animals.emplace_back(animal);
    }
}

bool TutorialManager::IsRemembered(const MapItem_Animal* animal) const {
    return std::any_of(
        _tutorialed_mapItem_Animals.begin(), _tutorialed_mapItem_Animals.end(),
        [animal](const Platform::Ref<MapItem_Animal>& remembered) { return remembered == animal; });
}

// --- Steering the level -----------------------------------------------------------------------

void TutorialManager::PauseClock() {
    if (GameplayController* controller = Controller()) {
        controller->SetIsAllowTimer(false);
    }
}

void TutorialManager::ResumeClock() {
    if (GameplayController* controller = Controller()) {
        controller->SetIsAllowTimer(true);
    }
}

void TutorialManager::FilterTapsTo(Gameplay::MapItemBase* item) {
    if (GameplayController* controller = Controller()) {
        // A list of one: the given item is the one the filter lets through.
        controller->SetMapItemClickable({item});
    }
}

void TutorialManager::ClearTapFilter() {
    if (GameplayController* controller = Controller()) {
        // The empty argument lifts the filter, in contrast to the single item passed by
        // FilterTapsTo.
        controller->SetMapItemClickable({});
    }
}

// Copies all the fields of the step into a new overlay record. Optional values left unset are
// passed on as unset, so a step fills in just what it needs. Without a GUIManager nothing is
// shown.
void TutorialManager::ShowOverlay(const Step& step) {
    GUIManager* gui = GUIManager::instance();
    if (gui == nullptr) {
        return;
    }
    auto data = std::make_shared<UITutorial::Data>(step.camera);
    data->SetHandWPos(step.handWPos);
    data->SetZoomWPos(step.zoomWPos);
    data->SetTutorialText(step.text);
    data->SetTutorialTextAnchorPos(step.textAnchorPos);
    data->SetUIHighLightGobj(step.highLight);
    data->SetOnUIHighLightInstantiateObj(step.onHighLightCopied);
    data->SetOnBeforeHide(step.onBeforeHide);
    data->SetIsAllowClose(step.isAllowClose);
    data->SetMatchWidthOrHeight(step.matchWidthOrHeight);
    gui->ShowGUI(GUIName::UITutorialHandler, {data});
}

void TutorialManager::HideOverlay() {
    if (GUIManager* gui = GUIManager::instance()) {
        gui->HideGUI(GUIName::UITutorialHandler);
    }
}

TutorialManager::OnDone TutorialManager::WhileAlive(std::function<void(TutorialManager&)> action) {
    // The overlay keeps a step's callbacks; they must not reach a manager that is gone.
    return [self = Platform::Ref<TutorialManager>(this), action = std::move(action)] {
        if (TutorialManager* manager = self.Get()) {
            action(*manager);
        }
    };
}

// --- Idle tracking and delayed calls ----------------------------------------------------------

Task<void> TutorialManager::DoTrackingPlayerIdle(float time, OnDone onDone) {
    if (_trackingPlayerIdleCTS) {
        // The older tracking is suspended on this source's token, so cancelling it keeps its
        // onDone from running.
        _trackingPlayerIdleCTS->Cancel();
    }
    _trackingPlayerIdleCTS = NewSource(LifetimeToken());
    // Held locally because the member source may be replaced or reset while this coroutine is
    // suspended; the loop must keep waiting on its own token.
    const CancellationToken token = _trackingPlayerIdleCTS->Token();
    _playerIdleTime = 0;
    // With time 1 and frames of 0.25 s, the sum reaches 1 in the fourth pass and onDone follows
    // that pass's wait. A tap in between sets the sum to 0, and four more passes are needed. A
    // time of 0 or less skips the loop and calls onDone without waiting.
    while (_playerIdleTime < time) {
        _playerIdleTime += static_cast<float>(Platform::Time::DeltaTime());
        co_await Platform::Tasks::EndOfFrame(token);
    }
    if (onDone) {
        onDone();
    }
}

// This is an ordinary idle tracking, so it replaces an earlier one, a tap restarts its count, and
// ClearTutorialedData drops it when the map changes.
void TutorialManager::RepromptAfterIdle(float seconds, std::int32_t level) {
    DoTrackingPlayerIdle(seconds, WhileAlive([level](TutorialManager& manager) {
                             manager.DoTutorialLevel(level).Forget("TutorialManager.DoTutorialLevel");
                         }))
        .Forget("TutorialManager.DoTrackingPlayerIdle");
}

Task<void> TutorialManager::TaskDelayDo(float time, OnDone onDone) {
    // A separate source from the idle tracking's, so a delayed call and an idle wait can run side
    // by side without ending each other.
    if (_delayDoCts) {
        _delayDoCts->Cancel();
    }
    _delayDoCts = NewSource(LifetimeToken());
    co_await UIGamePlay::DelayDo(_delayDoCts->Token(), time, std::move(onDone));
}

Task<void> TutorialManager::DoWaitForEndOfFrameDo(OnDone onDone) {
    // Tied to the manager's lifetime alone: a newer call does not end this one, and several can be
    // pending in the same frame.
    co_await Platform::Tasks::EndOfFrame(LifetimeToken());
    if (onDone) {
        onDone();
    }
}

void TutorialManager::DoTutorial() {
    DoTutorialLevel(_tutorialLevel).Forget("TutorialManager.DoTutorial");
}

// --- Help-button tutorials --------------------------------------------------------------------

void TutorialManager::DoTutorial_Help_Undo(OnDone onDone) {
    // The closing pair of values is isHandOnButton, then isCopyDismissing. Here no hand is shown,
    // and a tap on the highlighted copy closes the tutorial without undoing a move. Of the three
    // help tutorials this one reports back through onDone.
    DoHelpTutorial({&TutorialUserData::isTutorialed_Help_Undo, &TutorialUserData::SetIsTutorialed_Help_Undo,
                    &UIGamePlay::helpUndo, "Use the <Undo> to return to the most recent action", false, true},
                   std::move(onDone));
}

void TutorialManager::DoTutorial_Help_UFO() {
    // The hand points at the button, and the copy's click is left as it is.
    DoHelpTutorial({&TutorialUserData::isTutorialed_Help_UFO, &TutorialUserData::SetIsTutorialed_Help_UFO,
                    &UIGamePlay::helpUFO, "Use it to remove one obstacle or animal", true, false},
                   {});
}

void TutorialManager::DoTutorial_Help_Freeze() {
    // The 15 seconds are fixed text, not read from the freeze's own setting, so the two have to be
    // kept in step by hand.
    DoHelpTutorial({&TutorialUserData::isTutorialed_Help_Freeze,
                    &TutorialUserData::SetIsTutorialed_Help_Freeze, &UIGamePlay::helpFreeze,
                    "Use to freeze time for 15 seconds", false, false},
                   {});
}

// Common path of the three help tutorials. onDone is also called when the tutorial is already done
// or cannot be shown, so a caller waiting on it is not held up.
void TutorialManager::DoHelpTutorial(const HelpTutorial& tutorial, OnDone onDone) {
    if (ReadFlag(tutorial.flag)) {
        if (onDone) {
            onDone();
        }
        return;
    }
    // Comes before this step stops the clock and subscribes, because an earlier help step's
    // closing callback resumes the clock and drops the help subscription.
    HideOverlay();
    GameplayController* controller = Controller();
    GUIManager* gui = GUIManager::instance();
    UIGamePlay* screen = gui != nullptr ? gui->GetGUI<UIGamePlay>(GUIName::UIGamePlayHandler) : nullptr;
    Platform::Canvas* canvas =
        screen != nullptr ? screen->GetGameObject().GetComponent<Platform::Canvas>() : nullptr;
    // The pointer to member selects which of the screen's help buttons this tutorial is about.
    Platform::RectTransform* button = screen != nullptr ? (screen->*tutorial.button)() : nullptr;
    if (controller == nullptr || canvas == nullptr || button == nullptr) {
        // Tried again the next time: the flag stays unset.
        if (onDone) {
            onDone();
        }
        return;
    }
    // Stored before the overlay appears: from here on the tutorial counts as shown, even if the
    // player leaves the game without closing it.
    WriteFlag(tutorial.setFlag, true);
    controller->DoRefreshHelpModel();
    // Brings the layout up to date after the help refresh, since the button's position is read
    // below.
    Platform::Canvas::ForceUpdateCanvases();

    // Drops a handler left from an earlier help tutorial, so one use of a help is handled once.
    UnsubscribeHelpClicked();
    if (_gameControllerRuntimeData) {
        // Reacts to the use of whichever help is clicked, as the type is ignored. Hiding the
        // overlay may resume the clock a second time through onBeforeHide, which just sets the
        // same value again.
        _helpClickedHandler = _gameControllerRuntimeData->OnHelpClicked.Add(this, [this](HelpType) {
            ResumeClock();
            HideOverlay();
        });
    }
    // The clock stands until a help is used or the overlay closes.
    PauseClock();

    Step step;
    step.camera = CameraOf(*canvas);
    step.highLight = &button->GetGameObject();
    step.text = tutorial.text;
    if (tutorial.isHandOnButton) {
        step.handWPos = button->GetTransform().Position();
    }
    if (tutorial.isCopyDismissing) {
        step.onHighLightCopied = [](Platform::GameObject* copy) {
            if (auto* copiedButton = copy->GetComponent<Platform::Button>()) {
                // The listeners are cleared before the closing one is added; the other way round,
                // the closing listener would be removed too.
                copiedButton->OnClick().RemoveAllListeners();
                copiedButton->OnClick().AddListener([] { HideOverlay(); });
                // Switched on explicitly, because the copy may have been taken from a button that
                // is greyed out.
                copiedButton->SetInteractable(true);
            }
            if (auto* helpButton = copy->GetComponent<ModuleHelp::UI_HelpButton>()) {
                helpButton->SetInteractable(true);
                // Left enabled, the copy would bind its own use of the help when it starts and
                // grey itself out with nothing to undo: the tutorial's binding wins.
                helpButton->SetEnabled(false);
            }
        };
    }
    // The scaler is optional here: without one the step keeps its default of 0.5. The win-screen
    // tutorial requires it instead.
    if (const auto* scaler = screen->GetGameObject().GetComponent<Platform::CanvasScaler>()) {
        step.matchWidthOrHeight = scaler->MatchWidthOrHeight();
    }
    // The overlay can be closed without using the help, so the clean-up belongs in onBeforeHide
    // and not just in the help handler.
    step.isAllowClose = true;
    // Wrapped in WhileAlive, so once the manager is gone the caller's onDone is dropped along with
    // the clean-up.
    step.onBeforeHide = WhileAlive([onDone = std::move(onDone)](TutorialManager& manager) {
        manager.ResumeClock();
        manager.UnsubscribeHelpClicked();
        // Called last: if onDone starts another tutorial, the clock it stops and the handler it
        // adds are not undone by the two lines above.
        if (onDone) {
            onDone();
        }
    });
    ShowOverlay(step);
}

void TutorialManager::UnsubscribeHelpClicked() {
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->OnHelpClicked.Remove(_helpClickedHandler);
    }
    _helpClickedHandler = 0;
}

// --- Win-screen tutorial ----------------------------------------------------------------------

void TutorialManager::DoTutorial_UIGameWin() {
    // Goes through the getter, so the skip-tutorial switch suppresses this tutorial as well.
    if (isTutorialed_UIGameWin()) {
        return;
    }
    HideOverlay();
    GUIManager* gui = GUIManager::instance();
    UIGameWin* win = gui != nullptr ? gui->GetGUI<UIGameWin>(GUIName::UIGameWinHandler) : nullptr;
    Platform::Canvas* canvas =
        win != nullptr ? win->GetGameObject().GetComponent<Platform::Canvas>() : nullptr;
    const auto* scaler =
        win != nullptr ? win->GetGameObject().GetComponent<Platform::CanvasScaler>() : nullptr;
    Platform::Image* button = win != nullptr ? win->btnContinue() : nullptr;
    // The flag is still unset at this point, so the tutorial is tried again at the next win.
    if (canvas == nullptr || scaler == nullptr || button == nullptr) {
        return;
    }
    // The win screen is being shown: lay it out before its button's place is read.
    Platform::Canvas::ForceUpdateCanvases();

    // A Ref and not the raw pointer, since the overlay's callback may run after the win screen is
    // gone.
    const Platform::Ref<UIGameWin> winScreen(win);
    // Removes the handler of an earlier showing, so the continue button does not carry two of
    // them.
    win->OnButtonContinueClicked.Remove(_winContinueHandler);
    // The id is also kept in a local for the closing callback, which then removes exactly this
    // handler even if the member holds a newer id by that time.
    const int handler = win->OnButtonContinueClicked.Add(this, [] { HideOverlay(); });
    _winContinueHandler = handler;

    Step step;
    step.camera = CameraOf(*canvas);
    step.handWPos = button->GetTransform().Position();
    step.highLight = &button->GetGameObject();
    step.text = "Tap to here to continue playing";
    step.textAnchorPos = Platform::Vector2{0, 300};
    step.matchWidthOrHeight = scaler->MatchWidthOrHeight();
    // Needs no WhileAlive: it captures the screen's Ref and the handler id, and does not touch the
    // manager.
    step.onBeforeHide = [winScreen, handler] {
        if (UIGameWin* screen = winScreen.Get()) {
            screen->OnButtonContinueClicked.Remove(handler);
        }
    };
    ShowOverlay(step);
    // Set after the overlay has been asked for, unlike the help tutorials, and saved at once
    // through WriteFlag.
    SetIsTutorialed_UIGameWin(true);
}

} // namespace Pennfold::ModuleTutorial
