#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "foundation/gui/GUIEnums.h"
#include "foundation/gui/GUIParameter.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/motion/AnimationCurve.h"
#include "platform/ui/Text.h"

namespace Velloc::GUI {

// One curve-driven effect on its own user-interface element: a move, a rotation, a zoom, a blink
// or a number counting in a text. It does nothing until played; the screen handler plays the ones
// marked autoPlay when their screen shows and force-ends them once it has hidden.
//
// Two drivers share the formulas: the per-frame driver (late update, so after every update of the
// frame; its cycle is the curve's last key time) and the timed routine (steps of 0.02 s; its cycle
// is the span from the first key to the last). Both sample the curve from time 0, in scaled game
// time.
class GUIAnimation : public Platform::CloneableComponent<GUIAnimation> {
public:
    // Seconds between two steps of the timed routine.
    static constexpr double RoutineStep = 0.02;

    GUIAnimation() = default;
    // A copy takes the settings; the running state and the event handlers stay with the original.
    GUIAnimation(const GUIAnimation& other);

    bool autoPlay = false;
    GUIAnimType animType = GUIAnimType::None;
    float moveDistance = 0;
    Platform::Vector3 moveTo;
    float rotAngle = 0;
    float zoomScale = 0;
    float showingPercent = 0;
    std::int32_t fromInt = 0;
    std::int32_t toInt = 0;
    float fromFloat = 0;
    float toFloat = 0;
    Platform::Ref<Platform::Text> textBox;
    Platform::AnimationCurve animCurve;
    GUIAnimPlayType playType = GUIAnimPlayType::Once;
    std::int32_t loopCount = 0;
    bool isReverseAnim = false;
    bool isResetPos = true;
    bool isPlayCoroutine = false;

    // Raised when a cycle begins and when one ends.
    Platform::Event<> AnimationBeginEvent;
    Platform::Event<> AnimationEndEvent;

    // Element 0, 1 and 2, when they are bools, set isReverseAnim, isResetPos and isPlayCoroutine;
    // anything else is ignored. Records the starting values and starts the chosen driver. A run
    // already going on this component is stopped first.
    void PlayGUIAnimation(const GUIParameter& parameter);
    // Sets the effect and its target (dest: a float for the moves along an axis, the rotations,
    // Zoom and Blink; a Vector3 for the moves to a point; a Text* or Ref<Text> for the scroll
    // effects), then plays as above. A dest of another type, or an effect that takes none
    // (None, Gradient, a value outside the enumeration), plays nothing.
    void PlayGUIAnimation(GUIAnimType type, const std::any& dest, const GUIParameter& parameter);
    // Ends the running driver at once with the end values of a cycle.
    void ForceEndAnim();
    // Records the element's current local position, rotation angles and scale as its starting values.
    void InitPos();

    // Either driver is running.
    bool IsPlaying() const;
    bool IsUpdating() const { return _updateAnim; }
    bool HasRoutine() const { return _animCoroutine.IsValid(); }
    Platform::Vector3 OriginPosition() const { return _oPosition; }
    Platform::Vector3 OriginEulerAngles() const { return _oEulerAngles; }
    Platform::Vector3 OriginScale() const { return _oScale; }
    float BlinkScale() const { return _blinkScale; }

    // The ScrollInt text value: from + (to - from) * v in 32-bit floats, rounded to the nearest
    // integer with halves to the even neighbour, kept within the 32-bit range.
    static std::int32_t ScrollIntValue(std::int32_t from, std::int32_t to, float v);
    // The ScrollFloat text value, from + (to - from) * v in 32-bit floats.
    static float ScrollFloatValue(float from, float to, float v);

    void LateUpdate() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

private:
    bool HasPlayableCurve() const;
    int CycleCount() const;
    void ComputeOffsets(Platform::Vector3& move, Platform::Vector3& rot) const;
    // The value at time runTime into a cycle of length cycleLength.
    void WriteRunning(double runTime, double cycleLength, Platform::Vector3 move, Platform::Vector3 rot);
    // The value a cycle ends on.
    void WriteEnd(double cycleLength, Platform::Vector3 move, Platform::Vector3 rot);
    // After the last cycle: back to the starting values, or the current ones become them.
    void WriteAfterLastCycle();
    void WriteText(const std::string& text);
    // Counts a cycle off, restarts the cycle clock and raises the events.
    void EndCycle(int& cyclesLeft, double& cycleStart, double& runTime);
    void StopRunning();

    void StartUpdateDriver();
    void UpdateStep();
    void StartRoutineDriver();
    Platform::Routine AnimRoutine(long run);

    Platform::RoutineHandle _animCoroutine;
    Platform::Vector3 _oPosition;
    Platform::Vector3 _oEulerAngles;
    Platform::Vector3 _oScale;
    int _playCount = 0;
    Platform::Vector3 _move;
    Platform::Vector3 _rot;
    bool _updateAnim = false;
    int _auPlayCount = 0;
    Platform::Vector3 _auMove;
    Platform::Vector3 _auRot;
    float _blinkScale = 0;
    double _auStartTime = 0;
    double _auRunTime = 0;
    double _auCurveTime = 0;

    // Counts plays and force ends, so a driver left behind by a new play (or an end raised from
    // one of its own events) stops instead of writing over the new run.
    long _run = 0;
    bool _textBoxMissingLogged = false;
};

} // namespace Velloc::GUI
