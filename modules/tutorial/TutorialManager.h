#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/services/GameServicesBase.h"
#include "gameplay/items/MapItemType.h"
#include "modules/tutorial/SkipTutorialSwitch.h"
#include "modules/tutorial/TutorialUserData.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

class LevelMapData;
class UIGamePlay;

namespace Platform {
class Camera;
class GameObject;
class RectTransform;
} // namespace Platform
namespace Pennfold::Gameplay {
class GameControllerRuntimeData;
class GameplayController;
class MapItemBase;
class MapItem_Animal;
class MapItem_Attachable_Key;
} // namespace Pennfold::Gameplay

namespace Pennfold::ModuleTutorial {

class TutorialRuntimeData;

// The tutorial service. It keeps the twelve done-flags in the save record, runs the per-level
// scripts the level flow starts after every map load (TutorialManager_Levels.cpp), the one-time
// tutorials of the Undo, UFO and Freeze help buttons and the one on the win screen. It steers the
// gameplay only through the clock switch and the tap filter of the running controller, and
// speaks through the tutorial overlay.
//
// The flag getters and the two operations the gameplay and the win screen call are virtual: the
// gameplay, linked before this module, reaches them through TutorialRuntimeData without needing
// this module's code.
class TutorialManager : public Tovrik::GameInitializer::GameServicesBase {
public:
    using GameControllerRuntimeData = Gameplay::GameControllerRuntimeData;
    using OnDone = std::function<void()>;

    // Seconds without an accepted tap after which a script points again.
    static constexpr float IdleRepromptSeconds = 5.0f;
    // The short wait before level 2 points at the same animal again, for the reverse move.
    static constexpr float ReverseRepromptSeconds = 0.5f;

    float GetProgress() const override { return _curInitProgress; }

    // Scene settings.
    void SetTutorialRuntimeData(std::shared_ptr<TutorialRuntimeData> value) {
        _tutorialRuntimeData = std::move(value);
    }
    void SetGameControllerRuntimeData(std::shared_ptr<GameControllerRuntimeData> value);
    void SetTutorialLevel(std::int32_t value) { _tutorialLevel = value; }
    std::int32_t tutorialLevel() const { return _tutorialLevel; }

    // The done-flags: true while the debug tool's skip-tutorial switch is on, otherwise the saved
    // value. A setter stores the saved value and writes the whole save record at once.
    virtual bool isTutorialed_UIGameWin() const;
    virtual bool isTutorialed_Help_UFO() const;
    virtual bool isTutorialed_Help_Freeze() const;
    virtual bool isTutorialed_Help_Undo() const;
    virtual bool isTutorialed_Animal_Reversed() const;
    virtual bool isTutorialed_Animal_Pig_Food() const;
    virtual bool isTutorialed_Animal_Cow_Food() const;
    virtual bool isTutorialed_Animal_Horse_Food() const;
    virtual bool isTutorialed_New_Obstacles_Pig_Food() const;
    virtual bool isTutorialed_New_Obstacles_Cow_Food() const;
    virtual bool isTutorialed_New_Obstacles_Horse_Food() const;
    virtual bool isTutorialed_Lock() const;
    void SetIsTutorialed_UIGameWin(bool value);
    void SetIsTutorialed_Help_UFO(bool value);
    void SetIsTutorialed_Help_Freeze(bool value);
    void SetIsTutorialed_Help_Undo(bool value);
    void SetIsTutorialed_Animal_Reversed(bool value);
    void SetIsTutorialed_Animal_Pig_Food(bool value);
    void SetIsTutorialed_Animal_Cow_Food(bool value);
    void SetIsTutorialed_Animal_Horse_Food(bool value);
    void SetIsTutorialed_New_Obstacles_Pig_Food(bool value);
    void SetIsTutorialed_New_Obstacles_Cow_Food(bool value);
    void SetIsTutorialed_New_Obstacles_Horse_Food(bool value);
    void SetIsTutorialed_Lock(bool value);

    // Writes the whole save record.
    void DoSaveUserData();

    // Handlers of the running level's events.
    // An accepted map-item tap: the idle count starts again.
    void OnMapItemTypeClicked(Gameplay::MapItemType type);
    // Another map is played: ClearTutorialedData.
    void OnCurLevelMapDataChanged(const std::shared_ptr<const LevelMapData>& levelMapData);
    // The per-map reset: the idle tracking ends (without its onDone), the remembered animals are
    // forgotten, the tap filter is cleared and the animal-tap handler is unsubscribed. The level
    // script, the overlay and the clock are left as they are.
    void ClearTutorialedData();
    // A tap on an animal while a script listens: the clock runs again, the tap filter is
    // cleared, the overlay hides and the animal is remembered.
    void OnMapItem_AnimalClicked(Gameplay::MapItem_Animal* mapItem_Animal);

    // Calls onDone once no accepted map-item tap has come for `time` seconds of game time. Only
    // the newest tracking runs: a new one, or a change of map, ends the previous without onDone.
    Platform::Task<void> DoTrackingPlayerIdle(float time, OnDone onDone);
    // onDone after `time` seconds of game time (whole milliseconds); a newer call ends this one.
    Platform::Task<void> TaskDelayDo(float time, OnDone onDone);
    // onDone at the end of the frame.
    Platform::Task<void> DoWaitForEndOfFrameDo(OnDone onDone);

    // The scripted tutorial of one level number (TutorialManager_Levels.cpp). A new run ends the
    // waits of the one before.
    virtual Platform::Task<void> DoTutorialLevel(std::int32_t level);
    // DoTutorialLevel(tutorialLevel), not awaited.
    void DoTutorial();

    // The help-button tutorials, each shown once.
    void DoTutorial_Help_Undo(OnDone onDone);
    void DoTutorial_Help_UFO();
    void DoTutorial_Help_Freeze();
    // The win-screen tutorial, asked for while the win screen is being shown; shown once.
    virtual void DoTutorial_UIGameWin();

    float playerIdleTime() const { return _playerIdleTime; }
    const std::vector<Platform::Ref<Gameplay::MapItem_Animal>>& tutorialedAnimals() const {
        return _tutorialed_mapItem_Animals;
    }

protected:
    Platform::Task<void> TaskInit(Platform::CancellationToken cancelToken) override;

private:
    using FlagGetter = bool (TutorialUserData::*)() const;
    using FlagSetter = void (TutorialUserData::*)(bool);

    // What one overlay step shows; the overlay's record is built from it.
    struct Step {
        Platform::Camera* camera = nullptr;
        std::optional<Platform::Vector3> handWPos;
        std::optional<Platform::Vector3> zoomWPos;
        std::optional<std::string> text;
        std::optional<Platform::Vector2> textAnchorPos;
        Platform::GameObject* highLight = nullptr;
        std::function<void(Platform::GameObject*)> onHighLightCopied;
        OnDone onBeforeHide;
        bool isAllowClose = false;
        float matchWidthOrHeight = 0.5f;
    };
    // One help-button tutorial's values.
    struct HelpTutorial {
        FlagGetter flag;
        FlagSetter setFlag;
        Platform::RectTransform* (UIGamePlay::*button)() const;
        const char* text;
        // The hand points at the button.
        bool isHandOnButton;
        // A tap on the copy only closes the tutorial, instead of using the help.
        bool isCopyDismissing;
    };
    bool ReadFlag(FlagGetter flag) const;
    void WriteFlag(FlagSetter setFlag, bool value);
    TutorialUserData& Section();
    const TutorialUserData& Section() const;
    static bool IsSkipTutorial();

    Gameplay::GameplayController* Controller() const;
    void ShowOverlay(const Step& step);
    static void HideOverlay();
    void PauseClock();
    void ResumeClock();
    void FilterTapsTo(Gameplay::MapItemBase* item);
    void ClearTapFilter();
    void SubscribeAnimalClicked();
    void UnsubscribeAnimalClicked();
    void Remember(Gameplay::MapItem_Animal* animal);
    bool IsRemembered(const Gameplay::MapItem_Animal* animal) const;
    // Starts an idle tracking of `seconds` whose end starts the level's script again.
    void RepromptAfterIdle(float seconds, std::int32_t level);
    // A callback that runs action on this manager while it is alive, and does nothing after.
    OnDone WhileAlive(std::function<void(TutorialManager&)> action);
    Platform::CancellationToken LifetimeToken() const;

    void DoHelpTutorial(const HelpTutorial& tutorial, OnDone onDone);
    void UnsubscribeHelpClicked();

    // The step that points at an animal: taps are filtered to it, its tap is listened to and the
    // clock stands until then.
    Step PointAt(Gameplay::GameplayController& controller, Gameplay::MapItem_Animal& animal);

    // The level scripts.
    void DoTutorial_AnimalPointer();
    void DoTutorial_Level2();
    void DoTutorial_NewObstacle();
    void DoTutorial_Eating(std::int32_t level);
    Platform::Task<void> DoTutorial_Lock(Platform::CancellationToken token);

    std::shared_ptr<TutorialRuntimeData> _tutorialRuntimeData;
    std::shared_ptr<GameControllerRuntimeData> _gameControllerRuntimeData;
    std::int32_t _tutorialLevel = 1;
    float _curInitProgress = 0;
    std::unique_ptr<Platform::CancellationTokenSource> _tutorialCTS;
    std::unique_ptr<Platform::CancellationTokenSource> _trackingPlayerIdleCTS;
    float _playerIdleTime = 0;
    std::vector<Platform::Ref<Gameplay::MapItem_Animal>> _tutorialed_mapItem_Animals;
    std::unique_ptr<Platform::CancellationTokenSource> _delayDoCts;

    // The flags while no save record is loaded (tools that play a board without the game).
    TutorialUserData _unsavedUserData;
    // Subscriptions to the running level's events; 0 when none.
    int _mapDataChangedHandler = 0;
    int _mapItemTypeClickedHandler = 0;
    int _animalClickedHandler = 0;
    int _helpClickedHandler = 0;
    int _keyClickedHandler = 0;
    int _winContinueHandler = 0;
};

} // namespace Pennfold::ModuleTutorial
