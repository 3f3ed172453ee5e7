/*
 * Makes a screen object from its template, shows and hides it with an optional transition, and
 * disables or destroys it afterwards. Show creates the object if needed through Init and InitExc;
 * Show and Hide then move _status on and run TransitionRoutine through StartTransition. The
 * routine calls the screen, raises the begin and end events and animates the direct children of
 * the canvas around their recorded origins. Any callback may show, hide or destroy the screen
 * again, so _transition numbers the transitions and an outdated one quits without touching the
 * status.
 */
#include "foundation/gui/GUIHandlerBase.h"

#include <utility>

#include "foundation/gui/GUIAnimation.h"
#include "foundation/gui/GUIManagerBase.h"
#include "platform/core/Input.h"
#include "platform/core/Tasks.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/motion/ClipPlayer.h"
#include "platform/ui/RectTransform.h"

namespace Velloc::GUI {

using Platform::GameObject;
using Platform::Ref;
using Platform::Vector3;

namespace {

double Now() { return Platform::Time::TimeSinceStart(); }

// Plays every effect under the screen object that is marked to play when the screen shows.
void PlayAutoAnimations(const GameObject& screenObject) {
    // Handles are collected before anything plays, because a begin handler may destroy another
    // effect of the list; its handle then reads empty and is skipped.
    std::vector<Ref<GUIAnimation>> effects;
    // Inactive children are left out, so the screen object has to be activated before this call.
    for (GUIAnimation* effect : screenObject.GetComponentsInChildren<GUIAnimation>(false)) {
        effects.emplace_back(effect);
    }
    for (const Ref<GUIAnimation>& effect : effects) {
        if (effect && effect->autoPlay) {
            // The empty parameter leaves the reverse, reset and driver flags as they are set on
            // the effect.
            effect->PlayGUIAnimation(GUIParameter{});
        }
    }
}

// Has to run while the screen object is still active, since the search skips inactive objects.
// Ending an effect raises its end event, hence the handles here as well.
void ForceEndAnimations(const GameObject& screenObject) {
    std::vector<Ref<GUIAnimation>> effects;
    for (GUIAnimation* effect : screenObject.GetComponentsInChildren<GUIAnimation>(false)) {
        effects.emplace_back(effect);
    }
    for (const Ref<GUIAnimation>& effect : effects) {
        if (effect) {
            effect->ForceEndAnim();
        }
    }
}

} // namespace

// The screen receives the manager in BindScreen, so one set later reaches it with the next
// binding.
void GUIHandlerBase::SetGUIManager(GUIManagerBase* value) {
    if (_manager.Get() != value) {
        _manager = value;
    }
}

void GUIHandlerBase::SetShowAnim(GUIAnimShowHide anim, Platform::AnimationCurve curve) {
    _showAnim = anim;
    _showCurve = std::move(curve);
}

void GUIHandlerBase::SetHideAnim(GUIAnimShowHide anim, Platform::AnimationCurve curve) {
    _hideAnim = anim;
    _hideCurve = std::move(curve);
}

// Binds again a screen that already exists; before the first Init there is none and nothing
// happens.
void GUIHandlerBase::OnEnable() {
    if (_gui) {
        BindScreen();
    }
}

void GUIHandlerBase::BindScreen() {
    GUIBase* screen = _gui.Get();
    if (screen == nullptr) {
        return;
    }
    // Cleared first, or a second binding would call each hook twice. Listeners that other code
    // added to these events go as well and have to be added again after a binding.
    onBeginShowing.Clear();
    onEndShowing.Clear();
    onBeginHidding.Clear();
    onEndHidding.Clear();
    screen->SetGUIManager(_manager.Get());
    screen->SetHandler(this);
    // Through a handle: the events outlive a destroyed screen object until the next one is bound.
    Ref<GUIBase> bound(screen);
    onBeginShowing.Add([bound] {
        if (GUIBase* target = bound.Get()) {
            target->OnBeginShowing();
        }
    });
    onEndShowing.Add([bound] {
        if (GUIBase* target = bound.Get()) {
            target->OnEndShowing();
        }
    });
    onBeginHidding.Add([bound] {
        if (GUIBase* target = bound.Get()) {
            target->OnBeginHidding();
        }
    });
    onEndHidding.Add([bound] {
        if (GUIBase* target = bound.Get()) {
            target->OnEndHidding();
        }
    });
}

// Returns the new copy, or null when the template is missing or lacks a screen component or a
// canvas. An unusable copy is destroyed here, so the caller has nothing to clean up.
GameObject* GUIHandlerBase::InitExc() {
    if (!Platform::Templates::Exists(_guiPrefabObj)) {
        Platform::Log::Error("[GUIHandlerBase] screen '" + _guiName + "' has no template named '" + _guiPrefabObj + "'");
        return nullptr;
    }
    GameObject* copy = Platform::Templates::Instantiate(_guiPrefabObj, _rootGUI.Get(), true);
    if (copy == nullptr) {
        return nullptr;
    }
    GUIBase* screen = copy->GetComponentInChildren<GUIBase>(false);
    Platform::Canvas* canvas = copy->GetComponentInChildren<Platform::Canvas>(false);
    if (screen == nullptr || canvas == nullptr) {
        Platform::Log::Error("[GUIHandlerBase] template '" + _guiPrefabObj + "' of screen '" + _guiName + "' has no active " +
                             (screen == nullptr ? "GUIBase" : "Canvas") + "; the screen is not made");
        Platform::Object::Destroy(copy);
        return nullptr;
    }
    _gui = screen;
    BindScreen();
    _guiCanvas = canvas;
    canvas->SetRenderMode(Platform::CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(_guiCamera.Get());
    return copy;
}

// Keeps a living screen and otherwise builds a new one. On failure the status stays Invalid, which
// is how Show notices it.
bool GUIHandlerBase::Init() {
    if (_status > GUIStatus::Invalid && _gui) {
        return true;
    }
    // An object left without its screen component is of no use; a new copy replaces it.
    if (GameObject* stale = _guiObject.Get()) {
        Platform::Object::Destroy(stale);
    }
    ForgetScreenObject();
    _status = GUIStatus::Invalid;
    GameObject* made = InitExc();
    if (made == nullptr) {
        ForgetScreenObject();
        return false;
    }
    _guiObject = made;
    _status = GUIStatus::Ready;
    // Done on the fresh copy, before a transition has moved anything, so the origins are the
    // template's own layout.
    RecordOrigins();
    // Registers the clips under the names TransitionRoutine plays them by. Without a player
    // nothing is added, and the transition completes without waiting.
    if (_guiAnimType == GUIAnimationType::AnimationClip) {
        if (Platform::ClipPlayer* player = _gui->animController()) {
            if (_showAnimClip) {
                player->AddClip(ShowClipName, *_showAnimClip);
            }
            if (_hideAnimClip) {
                player->AddClip(HideClipName, *_hideAnimClip);
            }
        }
    }
    return true;
}

// Takes direct children with a RectTransform, in child order. RecordOrigins and TransitionRoutine
// both rely on this order to match a child with its origin by index.
std::vector<GameObject*> GUIHandlerBase::CanvasChildren() const {
    std::vector<GameObject*> children;
    Platform::Canvas* canvas = _guiCanvas.Get();
    if (canvas == nullptr) {
        return children;
    }
    GameObject& node = canvas->GetGameObject();
    for (int i = 0; i < node.ChildCount(); ++i) {
        GameObject* child = node.Child(i);
        if (child->GetComponent<Platform::RectTransform>() != nullptr) {
            children.push_back(child);
        }
    }
    return children;
}

// Fills three parallel lists: entry i of each belongs to child i of CanvasChildren.
void GUIHandlerBase::RecordOrigins() {
    _oPosition.clear();
    _oEulerAngles.clear();
    _oScale.clear();
    for (GameObject* child : CanvasChildren()) {
        const Platform::Transform& transform = child->GetTransform();
        _oPosition.push_back(transform.LocalPosition());
        _oEulerAngles.push_back(transform.LocalEulerAngles());
        _oScale.push_back(transform.LocalScale());
    }
}

// Drops the handles only; destroying the object is up to the caller.
void GUIHandlerBase::ForgetScreenObject() {
    _guiObject.Reset();
    _guiCanvas.Reset();
    _gui.Reset();
}

void GUIHandlerBase::StopTransitions() {
    // Raised as well as stopping the handles, because a transition still inside its first
    // callbacks has no stored handle yet and can only notice the new number.
    ++_transition;
    _showingGUI.Stop();
    _hiddingGUI.Stop();
    _showingGUI = Platform::RoutineHandle();
    _hiddingGUI = Platform::RoutineHandle();
}

// Creates the object on the first show, after a destroying hide, or when the screen component is
// gone. OnShow runs on each call, even if the screen is already up or could not be made.
bool GUIHandlerBase::Show(const GUIParameter& parameter) {
    if (_status == GUIStatus::Invalid || !_gui) {
        Init();
    }
    OnShow();
    if (_status < GUIStatus::Ready || _status > GUIStatus::Hidden) {
        return false; // the screen object could not be made
    }
    switch (_status) {
    case GUIStatus::Hiding:
        // The hide is cut off and the show plays from the beginning of its curve. The children
        // need no reset, since each step places them from their origins.
        StopTransitions();
        _status = GUIStatus::Showing;
        StartTransition(true, parameter);
        break;
    case GUIStatus::Ready:
    case GUIStatus::Hidden:
        if (_guiAnimType == GUIAnimationType::None) {
            // Set before screen->Show, which comes back into this method and must then fall
            // through to the default case.
            _status = GUIStatus::Showed;
            if (GameObject* object = _guiObject.Get()) {
                object->SetActive(true);
            }
            if (GUIBase* screen = _gui.Get()) {
                screen->Show(parameter);
            }
            onBeginShowing();
            onEndShowing();
        } else {
            _status = GUIStatus::Showing;
            StartTransition(true, parameter);
        }
        break;
    default:
        break; // Showing or Showed already
    }
    return true;
}

void GUIHandlerBase::Hide(const GUIParameter& parameter) {
    // ForceDestroy sets the flag while the screen's own Hide runs, which calls back here and would
    // otherwise start a transition on an object about to be destroyed.
    if (_forceDestroying || !_guiObject) {
        return;
    }
    OnHide();
    switch (_status) {
    // A screen that was made but never shown can be hidden too, and then takes the same path to
    // Hidden or destruction.
    case GUIStatus::Ready:
    case GUIStatus::Showed:
        _status = GUIStatus::Hiding;
        StartTransition(false, parameter);
        break;
    case GUIStatus::Showing:
        StopTransitions();
        _status = GUIStatus::Hiding;
        StartTransition(false, parameter);
        break;
    default:
        break; // Hiding, Hidden or Invalid: the hide has begun or is over
    }
}

void GUIHandlerBase::ForceDestroy(const GUIParameter& parameter) {
    // A copy of the handle, because the screen's Hide may lead to a new screen object being made
    // and stored in _guiObject.
    Ref<GameObject> object = _guiObject;
    if (!object) {
        return;
    }
    // A transition on its way would otherwise wake up later on a destroyed object.
    StopTransitions();
    if (GUIBase* screen = _gui.Get(); screen != nullptr && !screen->selfHide()) {
        // The screen does its own hiding work; the handler's hide must not start a transition.
        _forceDestroying = true;
        screen->Hide(parameter);
        _forceDestroying = false;
    }
    // Called here because the guarded Hide above returns before its own OnHide.
    OnHide();
    if (object) {
        Platform::Object::Destroy(object.Get());
    }
    // Forgets the object only if it is still the one destroyed here; a screen made meanwhile keeps
    // its handles and status.
    if (_guiObject == object || !_guiObject) {
        ForgetScreenObject();
        _status = GUIStatus::Invalid;
    }
}

void GUIHandlerBase::StartTransition(bool isShowing, const GUIParameter& parameter) {
    // Numbered before the routine starts, because it runs at once up to its first wait and its
    // callbacks may start another transition. If number 5 leads to number 6 that way, the handle
    // of 5 is not stored.
    long transition = ++_transition;
    GUIAnimShowHide anim = isShowing ? _showAnim : _hideAnim;
    const Platform::AnimationCurve& curve = isShowing ? _showCurve : _hideCurve;
    Platform::RoutineHandle handle =
        Platform::StartRoutine(*this, TransitionRoutine(isShowing, anim, curve, parameter, transition));
    if (transition == _transition) {
        (isShowing ? _showingGUI : _hiddingGUI) = std::move(handle);
    }
}

// Curve and parameter are taken by value: the coroutine outlives the call that starts it, and a
// reference could dangle or change during a wait. A show activates the object, calls the screen,
// raises the begin event, animates and raises the end event. A hide animates first and then calls
// the screen, deactivates the object and, if so configured, destroys it.
Platform::Routine GUIHandlerBase::TransitionRoutine(bool isShowing, GUIAnimShowHide anim, Platform::AnimationCurve curve,
                                                    GUIParameter parameter, long transition) {
    // Callbacks below may show, hide or destroy this screen; the routine goes on only while it is
    // still the handler's current transition.
    auto current = [this, transition] { return transition == _transition; };

    Ref<GameObject> object = _guiObject;
    if (!object) {
        co_return;
    }
    if (isShowing) {
        object->SetActive(true);
        if (GUIBase* screen = _gui.Get()) {
            screen->Show(parameter);
        }
        // Checked after each callback: a screen that hides itself in Show has already started the
        // next transition, and this one must not raise more events.
        if (!current()) {
            co_return;
        }
        onBeginShowing();
        if (!current() || !object) {
            co_return;
        }
        PlayAutoAnimations(*object);
    } else {
        onBeginHidding();
    }
    if (!current() || !object) {
        co_return;
    }

    // A curve without two keys cannot be played; such a transition completes as Direct.
    bool scripted = anim != GUIAnimShowHide::Direct && curve.KeyCount() >= 2;
    double cycleLength = scripted ? curve.LastKeyTime() - curve.FirstKeyTime() : 0.0;
    // Handles again, since a child may be destroyed during one of the waits.
    std::vector<Ref<GameObject>> children;
    if (scripted) {
        for (GameObject* child : CanvasChildren()) {
            children.emplace_back(child);
        }
    }
    double beginTime = Now();
    double runTime = 0;

    if (_guiAnimType == GUIAnimationType::AnimationClip) {
        GUIBase* screen = _gui.Get();
        Platform::ClipPlayer* player = screen != nullptr ? screen->animController() : nullptr;
        const std::optional<Platform::AnimationClip>& clip = isShowing ? _showAnimClip : _hideAnimClip;
        if (player != nullptr && clip) {
            const char* name = isShowing ? ShowClipName : HideClipName;
            double length = clip->length;
            player->SetClip(name);
            player->Play(name);
            // The wait goes by the clip's length; the player is not asked whether it has finished.
            co_await Platform::Tasks::Delay(length);
            if (!current()) {
                co_return;
            }
        }
    } else if (_guiAnimType == GUIAnimationType::Scripting && scripted) {
        bool moves = anim == GUIAnimShowHide::MoveHorizontal || anim == GUIAnimShowHide::MoveVertical;
        bool zoom = anim == GUIAnimShowHide::Zoom;
        // A copy, because a new Init during a wait refills the member lists, while the loop below
        // counts on the length checked here.
        const std::vector<Vector3> origins = moves ? _oPosition : (zoom ? _oScale : _oEulerAngles);
        // With three recorded origins and a fourth child added since, the indexes no longer match;
        // the movement is skipped and the transition completes at once.
        if (origins.size() == children.size()) {
            Vector3 offset;
            switch (anim) {
            case GUIAnimShowHide::MoveHorizontal:
                // The curve gives the share of the offset. On a 1920 wide screen a child at x =
                // 100 stands at 2020 for curve value 1, at 1060 for 0.5 and at its origin for 0.
                offset = {static_cast<float>(Platform::Screen::Width()), 0, 0};
                break;
            case GUIAnimShowHide::MoveVertical:
                offset = {0, static_cast<float>(Platform::Screen::Height()), 0};
                break;
            case GUIAnimShowHide::RotateX:
                offset = {90, 0, 0};
                break;
            case GUIAnimShowHide::RotateY:
                offset = {0, 90, 0};
                break;
            case GUIAnimShowHide::RotateZ:
                offset = {0, 0, 90};
                break;
            default:
                break;
            }
            auto place = [&](std::size_t i, Vector3 value) {
                if (GameObject* child = children[i].Get()) {
                    Platform::Transform& transform = child->GetTransform();
                    if (moves) {
                        transform.SetLocalPosition(value);
                    } else if (zoom) {
                        transform.SetLocalScale(value);
                    } else {
                        transform.SetLocalEulerAngles(value);
                    }
                }
            };
            while (runTime < cycleLength) {
                float v = curve.Evaluate(static_cast<float>(runTime));
                for (std::size_t i = 0; i < children.size(); ++i) {
                    // Zoom multiplies the recorded scale, so 0.25 shows a child at a quarter of
                    // its size; the other effects add to the origin.
                    place(i, zoom ? origins[i] * v : origins[i] + offset * v);
                }
                runTime = Now() - beginTime;
                co_await Platform::Tasks::Delay(TransitionStep);
                if (!current()) {
                    co_return;
                }
            }
            // Puts the children exactly on their origins, whatever value the curve ends on. This
            // applies to a hide as well, so the next show starts from the proper layout.
            for (std::size_t i = 0; i < children.size(); ++i) {
                place(i, origins[i]);
            }
        }
    }

    if (isShowing) {
        // Raised while the status is still Showing. If a handler hides the screen here, the number
        // has changed and the new status is not overwritten with Showed.
        onEndShowing();
        if (current()) {
            _status = GUIStatus::Showed;
        }
        co_return;
    }
    onEndHidding();
    if (!current()) {
        co_return;
    }
    if (object) {
        ForceEndAnimations(*object);
    }
    if (!current()) {
        co_return;
    }
    // A screen that began the hide itself has done its work in its own Hide. Otherwise it is
    // called here, and the handler's Hide it leads to starts nothing, as the status is already
    // Hiding.
    if (GUIBase* screen = _gui.Get(); screen != nullptr && !screen->selfHide()) {
        screen->Hide(parameter);
        if (!current()) {
            co_return;
        }
    }
    if (object) {
        object->SetActive(false);
    }
    // The handles are kept, so the next show reuses the same object and its recorded origins.
    if (_hideAction == GUIHideAction::Disable) {
        _status = GUIStatus::Hidden;
        co_return;
    }
    // Destroyed at the end of the frame, so a callback still running on the screen finishes safely.
    if (object) {
        Platform::Object::Destroy(object.Get());
    }
    ForgetScreenObject();
    // Invalid makes the next Show build the screen again through Init.
    _status = GUIStatus::Invalid;
}

} // namespace Velloc::GUI
