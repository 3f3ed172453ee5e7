#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/gui/GUIBase.h"
#include "foundation/gui/GUIEnums.h"
#include "foundation/gui/GUIParameter.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeName.h"
#include "platform/motion/AnimationClip.h"
#include "platform/motion/AnimationCurve.h"
#include "platform/ui/Canvas.h"
#include "platform/world/Camera.h"

namespace Velloc::GUI {

class GUIManagerBase;

// One screen's keeper, living under the screen manager for the whole run. It makes the screen
// object from its template on the first show, runs the status machine, plays the show and hide
// transitions, and keeps (Disable) or destroys (Destroy) the screen object once it has hidden.
//
// Status: Invalid until made; Ready once made; Showing while the show transition runs, then
// Showed; Hiding while the hide transition runs, then Hidden (Disable) or Invalid (Destroy). A
// show stops a running hide and a hide stops a running show, so one transition runs at a time.
class GUIHandlerBase : public Platform::Component {
public:
    // Seconds between two steps of a scripted transition.
    static constexpr double TransitionStep = 0.02;
    // Clip names under which AnimationClip transitions are added to the screen's clip player.
    static constexpr const char* ShowClipName = "showAnimClip";
    static constexpr const char* HideClipName = "hideAnimClip";

    Platform::Event<> OnShow;
    Platform::Event<> OnHide;
    Platform::Event<> onBeginShowing;
    Platform::Event<> onEndShowing;
    Platform::Event<> onBeginHidding;
    Platform::Event<> onEndHidding;

    // Makes the screen object when needed; false when it cannot be made.
    bool Init();
    // Makes a copy of the template under the screen root and binds its screen; none on failure.
    virtual Platform::GameObject* InitExc();
    // False when the screen object cannot be made.
    virtual bool Show(const GUIParameter& parameter);
    virtual void Hide(const GUIParameter& parameter);
    // Hides the screen without a transition and destroys its object at once (at the end of the
    // frame); a transition on its way is stopped first. The next show makes it again.
    void ForceDestroy(const GUIParameter& parameter);
    bool IsShowed() const { return _status == GUIStatus::Showed; }

    // The screen component as T; none when the screen object is not made, and none (with an error
    // logged) when the screen is of another type.
    template <class T> T* GetGUI() const {
        GUIBase* screen = _gui.Get();
        if (screen == nullptr) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(screen);
        if (typed == nullptr) {
            Platform::Log::Error("[GUIHandlerBase] invalid cast of the screen of '" + _guiName + "' to " +
                                 Platform::FullTypeName<T>());
        }
        return typed;
    }

    // Editor settings.
    const std::string& guiPrefabObj() const { return _guiPrefabObj; }
    bool processBackKey() const { return _processBackKey; }
    const std::string& guiName() const { return _guiName; }
    Platform::Camera* guiCamera() const { return _guiCamera.Get(); }
    GUIAnimationType guiAnimType() const { return _guiAnimType; }
    GUIAnimShowHide showAnim() const { return _showAnim; }
    const Platform::AnimationCurve& showCurve() const { return _showCurve; }
    GUIAnimShowHide hideAnim() const { return _hideAnim; }
    const Platform::AnimationCurve& hideCurve() const { return _hideCurve; }
    const std::optional<Platform::AnimationClip>& showAnimClip() const { return _showAnimClip; }
    const std::optional<Platform::AnimationClip>& hideAnimClip() const { return _hideAnimClip; }
    GUIHideAction hideAction() const { return _hideAction; }
    // State.
    GUIStatus status() const { return _status; }
    GUIManagerBase* guiManager() const { return _manager.Get(); }
    Platform::GameObject* rootGUI() const { return _rootGUI.Get(); }
    Platform::GameObject* guiObject() const { return _guiObject.Get(); }
    Platform::Canvas* guiCanvas() const { return _guiCanvas.Get(); }
    GUIBase* gui() const { return _gui.Get(); }
    // Resting local placements of the canvas's direct children that have a rectangle layout, in
    // child order, recorded when the screen object was made.
    const std::vector<Platform::Vector3>& originPositions() const { return _oPosition; }
    const std::vector<Platform::Vector3>& originEulerAngles() const { return _oEulerAngles; }
    const std::vector<Platform::Vector3>& originScales() const { return _oScale; }

    // The template key the screen object is made from (Platform::Templates).
    void SetGuiPrefabObj(std::string templateKey) { _guiPrefabObj = std::move(templateKey); }
    void SetGuiName(std::string value) { _guiName = std::move(value); }
    void SetGuiCamera(Platform::Camera* value) { _guiCamera = value; }
    void SetGUIManager(GUIManagerBase* value);
    void SetRootGUI(Platform::GameObject* value) { _rootGUI = value; }
    void SetProcessBackKey(bool value) { _processBackKey = value; }
    void SetGuiAnimType(GUIAnimationType value) { _guiAnimType = value; }
    void SetShowAnim(GUIAnimShowHide anim, Platform::AnimationCurve curve);
    void SetHideAnim(GUIAnimShowHide anim, Platform::AnimationCurve curve);
    void SetShowAnimClip(std::optional<Platform::AnimationClip> clip) { _showAnimClip = std::move(clip); }
    void SetHideAnimClip(std::optional<Platform::AnimationClip> clip) { _hideAnimClip = std::move(clip); }
    void SetHideAction(GUIHideAction value) { _hideAction = value; }

    void OnEnable() override;

private:
    // Clears the four begin/end events, gives the screen its manager and handler and subscribes
    // its begin/end hooks.
    void BindScreen();
    void RecordOrigins();
    void ForgetScreenObject();
    void StopTransitions();
    void StartTransition(bool isShowing, const GUIParameter& parameter);
    Platform::Routine TransitionRoutine(bool isShowing, GUIAnimShowHide anim, Platform::AnimationCurve curve,
                                        GUIParameter parameter, long transition);
    // Ends the hide: effects force-ended, the screen's Hide unless it hid itself, then kept
    // inactive or destroyed.
    void FinishHide(const GUIParameter& parameter);
    std::vector<Platform::GameObject*> CanvasChildren() const;

    std::string _guiPrefabObj;
    bool _processBackKey = true;
    std::string _guiName;
    Platform::Ref<Platform::Camera> _guiCamera;
    GUIAnimationType _guiAnimType = GUIAnimationType::None;
    GUIAnimShowHide _showAnim = GUIAnimShowHide::Direct;
    Platform::AnimationCurve _showCurve;
    GUIAnimShowHide _hideAnim = GUIAnimShowHide::Direct;
    Platform::AnimationCurve _hideCurve;
    std::optional<Platform::AnimationClip> _showAnimClip;
    std::optional<Platform::AnimationClip> _hideAnimClip;
    GUIHideAction _hideAction = GUIHideAction::Disable;
    GUIStatus _status = GUIStatus::Invalid;
    Platform::Ref<GUIManagerBase> _manager;
    Platform::Ref<Platform::GameObject> _rootGUI;
    Platform::Ref<Platform::GameObject> _guiObject;
    Platform::Ref<Platform::Canvas> _guiCanvas;
    Platform::Ref<GUIBase> _gui;
    Platform::RoutineHandle _showingGUI;
    Platform::RoutineHandle _hiddingGUI;
    std::vector<Platform::Vector3> _oPosition;
    std::vector<Platform::Vector3> _oEulerAngles;
    std::vector<Platform::Vector3> _oScale;

    // Counts transitions started and stopped; a routine whose number is no longer the current one
    // (stopped, or replaced from inside one of its own callbacks) ends at its next step.
    long _transition = 0;
    bool _forceDestroying = false;
};

} // namespace Velloc::GUI
