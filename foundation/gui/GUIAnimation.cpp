/*
 * Plays a curve over an element's local transform or over a number in a text, either in steps from
 * LateUpdate or in a timed coroutine. A play call stores the settings, records the starting
 * values, stops the earlier run, raises the begin event and computes the offsets; WriteRunning
 * then derives each step from the starting values and the curve. Both drivers close a cycle
 * through WriteEnd and EndCycle and finish in WriteAfterLastCycle. Event handlers may replay or
 * end the effect, so a driver compares its run number with _run before it touches the run again.
 */
#include "foundation/gui/GUIAnimation.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRemap.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/io/Culture.h"
#include "platform/io/NumberFormat.h"

namespace Velloc::GUI {

using Platform::Vector3;

namespace {

double Now() { return Platform::Time::TimeSinceStart(); }

// The move effects share one formula on the local position. A new move type also needs its offset
// in ComputeOffsets and its target in the typed PlayGUIAnimation.
bool IsMove(GUIAnimType type) {
    return type == GUIAnimType::MoveHorizontal || type == GUIAnimType::MoveVertical ||
           type == GUIAnimType::MoveToWorldPos || type == GUIAnimType::MoveToLocalPos;
}

bool IsRotation(GUIAnimType type) {
    return type == GUIAnimType::RotateX || type == GUIAnimType::RotateY || type == GUIAnimType::RotateZ;
}

// Nearest integer, halves to the even neighbour, independent of the floating-point rounding mode.
double RoundHalfToEven(double value) {
    double floor = std::floor(value);
    double fraction = value - floor;
    if (fraction > 0.5) {
        return floor + 1;
    }
    if (fraction < 0.5) {
        return floor;
    }
    // Exactly on a half: 2.5 has floor 2, which is even, and stays 2; 3.5 has floor 3 and goes up
    // to 4; -2.5 has floor -3 and goes up to -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

} // namespace

// Members are listed by hand because the events and the running state must not be copied. A new
// setting has to be added here, or copies silently get its default.
GUIAnimation::GUIAnimation(const GUIAnimation& other)
    : CloneableComponent(other), autoPlay(other.autoPlay), animType(other.animType), moveDistance(other.moveDistance),
      moveTo(other.moveTo), rotAngle(other.rotAngle), zoomScale(other.zoomScale), showingPercent(other.showingPercent),
      fromInt(other.fromInt), toInt(other.toInt), fromFloat(other.fromFloat), toFloat(other.toFloat),
      textBox(other.textBox), animCurve(other.animCurve), playType(other.playType), loopCount(other.loopCount),
      isReverseAnim(other.isReverseAnim), isResetPos(other.isResetPos), isPlayCoroutine(other.isPlayCoroutine) {}

// textBox is the only setting that refers to another object, so it is the only one handed to the
// remap.
void GUIAnimation::RemapReferences(const Platform::ObjectRemap& remap) { remap.Apply(textBox); }

std::int32_t GUIAnimation::ScrollIntValue(std::int32_t from, std::int32_t to, float v) {
    // The span in 64 bits so that wide ranges do not overflow; the arithmetic itself stays in
    // 32-bit floats, which decides where the halves fall (5 * 0.7f is exactly 3.5f).
    float span = static_cast<float>(static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from));
    float scaled = span * v;
    float value = static_cast<float>(from) + scaled;
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return from;
    }
    double rounded = RoundHalfToEven(value);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // The range is checked before the cast, since converting an out-of-range double to an integer
    // is undefined. Counting from the lowest to the highest 32-bit value with v = 1 gives
    // 2147483648 in floats, one too many, and returns the highest.
    if (rounded <= lowest) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (rounded >= highest) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

// The result is not clamped: a curve that overshoots to 1.2 takes a count from 10 to 20 up to 22.
float GUIAnimation::ScrollFloatValue(float from, float to, float v) {
    float scaled = (to - from) * v;
    return from + scaled;
}

bool GUIAnimation::IsPlaying() const { return _updateAnim || _animCoroutine.IsRunning(); }

// Both drivers and ForceEndAnim test this first, so a curve with fewer than two keys raises no
// event and writes nothing.
bool GUIAnimation::HasPlayableCurve() const { return animCurve.KeyCount() >= 2; }

// Loop also gets 1: EndCycle never counts a loop down, so the count stays at 1 and the run goes on
// until it is stopped.
int GUIAnimation::CycleCount() const { return playType == GUIAnimPlayType::Several ? loopCount : 1; }

// These values are the base that each step adds to or scales, and what a resetting run returns to.
void GUIAnimation::InitPos() {
    const Platform::Transform& transform = GetTransform();
    _oPosition = transform.LocalPosition();
    _oEulerAngles = transform.LocalEulerAngles();
    _oScale = transform.LocalScale();
}

// The flags are stored on the component, so a later play that leaves them out keeps the last ones
// given. The starting values must be recorded before a driver starts, because the first step is
// written during the start.
void GUIAnimation::PlayGUIAnimation(const GUIParameter& parameter) {
    if (const bool* reverse = GUIParameters::As<bool>(parameter, 0)) {
        isReverseAnim = *reverse;
    }
    if (const bool* resetPos = GUIParameters::As<bool>(parameter, 1)) {
        isResetPos = *resetPos;
    }
    if (const bool* routine = GUIParameters::As<bool>(parameter, 2)) {
        isPlayCoroutine = *routine;
    }
    InitPos();
    if (isPlayCoroutine) {
        StartRoutineDriver();
    } else {
        StartUpdateDriver();
    }
}

void GUIAnimation::PlayGUIAnimation(GUIAnimType type, const std::any& dest, const GUIParameter& parameter) {
    animType = type;
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // the exact type: a dest of 100 holds an int and plays nothing, 100.0f plays.
    const float* number = std::any_cast<float>(&dest);
    switch (type) {
    case GUIAnimType::MoveHorizontal:
    case GUIAnimType::MoveVertical:
        if (number == nullptr) {
            return;
        }
        moveDistance = *number;
        break;
    case GUIAnimType::MoveToWorldPos:
    case GUIAnimType::MoveToLocalPos:
        if (const auto* point = std::any_cast<Vector3>(&dest)) {
            moveTo = *point;
            break;
        }
        return;
    case GUIAnimType::RotateX:
    case GUIAnimType::RotateY:
    case GUIAnimType::RotateZ:
        if (number == nullptr) {
            return;
        }
        rotAngle = *number;
        break;
    case GUIAnimType::Zoom:
        if (number == nullptr) {
            return;
        }
        zoomScale = *number;
        break;
    case GUIAnimType::Blink:
        if (number == nullptr) {
            return;
        }
        showingPercent = *number;
        break;
    case GUIAnimType::ScrollInt:
    case GUIAnimType::ScrollFloat: {
        Platform::Text* text = nullptr;
        // The text may come as a plain pointer or as a handle; null in either form plays nothing.
        // The numbers to count between are not part of dest and come from the from and to fields.
        if (auto* const* raw = std::any_cast<Platform::Text*>(&dest)) {
            text = *raw;
        } else if (const auto* ref = std::any_cast<Platform::Ref<Platform::Text>>(&dest)) {
            text = ref->Get();
        }
        if (text == nullptr) {
            return;
        }
        textBox = text;
        break;
    }
    default:
        return; // None, Gradient and values outside the enumeration take no target
    }
    PlayGUIAnimation(parameter);
}

// Stops the driver first, then raises the end event, then writes the end of the cycle and the
// final step. With isResetPos set, a moved, turned or zoomed element therefore lands on its
// starting values. Nothing happens when the chosen driver is not running.
void GUIAnimation::ForceEndAnim() {
    if (animType == GUIAnimType::None || !HasPlayableCurve()) {
        return;
    }
    if (isPlayCoroutine) {
        if (!_animCoroutine.IsValid()) {
            return;
        }
        StopRunning();
        // Read after StopRunning, which raises the number itself; a difference after the event can
        // then only come from a handler.
        long run = _run;
        AnimationEndEvent();
        if (run != _run) {
            return; // a handler played it again; that run owns the element now
        }
        _playCount = 0;
        // Each branch passes its own driver's cycle length: with keys at 0.5 s and 2 s it is 1.5 s
        // here and 2 s for the per-frame driver.
        WriteEnd(animCurve.LastKeyTime() - animCurve.FirstKeyTime(), _move, _rot);
    } else {
        if (!_updateAnim) {
            return;
        }
        StopRunning();
        long run = _run;
        AnimationEndEvent();
        if (run != _run) {
            return;
        }
        _auPlayCount = 0;
        WriteEnd(_auCurveTime, _auMove, _auRot);
    }
    WriteAfterLastCycle();
}

// Ends whichever driver is on. Raising _run makes code of the old run that is still on the call
// stack, or wakes up later, see that it has been replaced.
void GUIAnimation::StopRunning() {
    ++_run;
    _animCoroutine.Stop();
    _animCoroutine = Platform::RoutineHandle();
    _updateAnim = false;
}

// Fills only the vector the effect uses and leaves the other as it was; WriteRunning reads move
// for moves and rot for rotations only.
void GUIAnimation::ComputeOffsets(Vector3& move, Vector3& rot) const {
    const Platform::Transform& transform = GetTransform();
    switch (animType) {
    case GUIAnimType::MoveHorizontal:
        move = {moveDistance, 0, 0};
        break;
    case GUIAnimType::MoveVertical:
        move = {0, moveDistance, 0};
        break;
    case GUIAnimType::MoveToWorldPos:
        move = transform.InverseTransformPoint(moveTo);
        break;
    case GUIAnimType::MoveToLocalPos:
        // From x = 10 to a target of x = 30 the offset is 20, so a curve value of 0.5 puts the
        // element at 20.
        move = moveTo - transform.LocalPosition();
        break;
    case GUIAnimType::RotateX:
        rot = {rotAngle, 0, 0};
        break;
    case GUIAnimType::RotateY:
        rot = {0, rotAngle, 0};
        break;
    case GUIAnimType::RotateZ:
        rot = {0, 0, rotAngle};
        break;
    default:
        break;
    }
}

void GUIAnimation::WriteText(const std::string& text) {
    if (Platform::Text* box = textBox.Get()) {
        box->SetText(text);
        return;
    }
    // Logged once per run, since a running count gets here at each step; both drivers clear the
    // flag when they start.
    if (!_textBoxMissingLogged) {
        _textBoxMissingLogged = true;
        Platform::Log::Error("[GUIAnimation] " + GetGameObject().Path() + " has no textBox for its number; the text is skipped");
    }
}

// Each value is computed afresh from the starting values, never from the previous step, so
// rounding errors do not add up.
void GUIAnimation::WriteRunning(double runTime, double cycleLength, Vector3 move, Vector3 rot) {
    Platform::Transform& transform = GetTransform();
    // A reversed run reads the curve backwards: 0.5 s into a 2 s cycle it samples 1.5 s.
    float t = static_cast<float>(isReverseAnim ? cycleLength - runTime : runTime);
    if (IsMove(animType)) {
        transform.SetLocalPosition(_oPosition + move * animCurve.Evaluate(t));
    } else if (IsRotation(animType)) {
        transform.SetLocalEulerAngles(_oEulerAngles + rot * animCurve.Evaluate(t));
    } else if (animType == GUIAnimType::Zoom) {
        // Curve value 0 gives the starting scale times zoomScale and 1 gives twice that: a scale
        // of 1 with zoomScale 0.5 runs from 0.5 to 1.
        transform.SetLocalScale(_oScale * zoomScale * (animCurve.Evaluate(t) + 1));
    } else if (animType == GUIAnimType::Blink) {
        // showingPercent is a fraction of the cycle: 0.3 of a 2 s cycle shows the element for the
        // first 0.6 s and hides it for the rest. Reversed, it is hidden first.
        float shown = runTime < cycleLength * showingPercent ? 1.0f : 0.0f;
        _blinkScale = isReverseAnim ? 1 - shown : shown;
        transform.SetLocalScale(_oScale * _blinkScale);
    } else if (animType == GUIAnimType::ScrollInt) {
        WriteText(std::to_string(ScrollIntValue(fromInt, toInt, animCurve.Evaluate(t))));
    } else if (animType == GUIAnimType::ScrollFloat) {
        float value = ScrollFloatValue(fromFloat, toFloat, animCurve.Evaluate(t));
        WriteText(Platform::NumberFormat::ToText(value, Platform::Culture::Current()));
    }
}

// Blink and the counts get fixed end values instead of a curve sample, so a count stops exactly on
// its target even if the curve ends at 0.98.
void GUIAnimation::WriteEnd(double cycleLength, Vector3 move, Vector3 rot) {
    if (animType == GUIAnimType::Blink) {
        _blinkScale = isReverseAnim ? 0.0f : 1.0f;
        GetTransform().SetLocalScale(_oScale * _blinkScale);
    } else if (animType == GUIAnimType::ScrollInt) {
        WriteText(std::to_string(isReverseAnim ? fromInt : toInt));
    } else if (animType == GUIAnimType::ScrollFloat) {
        WriteText(Platform::NumberFormat::ToText(isReverseAnim ? fromFloat : toFloat, Platform::Culture::Current()));
    } else {
        // The running formula at the cycle's last time: its end, or its start when reversed.
        WriteRunning(cycleLength, cycleLength, move, rot);
    }
}

// isResetPos matters only to moves, rotations and zoom. A blink restores its scale either way, or
// the element could stay at scale zero, and a count keeps its end value.
void GUIAnimation::WriteAfterLastCycle() {
    Platform::Transform& transform = GetTransform();
    if (IsMove(animType)) {
        if (isResetPos) {
            transform.SetLocalPosition(_oPosition);
        } else {
            _oPosition = transform.LocalPosition();
        }
    } else if (IsRotation(animType)) {
        if (isResetPos) {
            transform.SetLocalEulerAngles(_oEulerAngles);
        } else {
            _oEulerAngles = transform.LocalEulerAngles();
        }
    } else if (animType == GUIAnimType::Zoom) {
        if (isResetPos) {
            transform.SetLocalScale(_oScale);
        } else {
            _oScale = transform.LocalScale();
        }
    } else if (animType == GUIAnimType::Blink) {
        transform.SetLocalScale(_oScale);
    } else if (animType == GUIAnimType::ScrollInt || animType == GUIAnimType::ScrollFloat) {
        // The zero length and offsets are not read for the scroll effects.
        WriteEnd(0, {}, {});
    }
}

// The count and the clock are updated before the events, because a handler may start a new run and
// later writes would land on that run's state. The begin event is raised only if the run is still
// current and has a cycle left: three cycles give three begins and three ends.
void GUIAnimation::EndCycle(int& cyclesLeft, double& cycleStart, double& runTime) {
    long run = _run;
    if (playType != GUIAnimPlayType::Loop) {
        --cyclesLeft;
    }
    cycleStart = Now();
    runTime = 0;
    AnimationEndEvent();
    if (run == _run && cyclesLeft >= 1) {
        AnimationBeginEvent();
    }
}

void GUIAnimation::StartUpdateDriver() {
    StopRunning();
    if (animType == GUIAnimType::None || !HasPlayableCurve()) {
        return;
    }
    _textBoxMissingLogged = false;
    // Set before the begin event, so a handler already sees the effect as playing.
    _updateAnim = true;
    _auCurveTime = animCurve.LastKeyTime();
    _auStartTime = Now();
    _auRunTime = 0;
    long run = _run;
    AnimationBeginEvent();
    if (run != _run) {
        return; // a handler ended or replaced this run
    }
    ComputeOffsets(_auMove, _auRot);
    // Several with a loopCount of 0 leaves no cycle, and the step below goes straight to the final
    // write.
    _auPlayCount = CycleCount();
    UpdateStep();
}

void GUIAnimation::LateUpdate() {
    if (_updateAnim) {
        UpdateStep();
    }
}

void GUIAnimation::UpdateStep() {
    // One branch per frame: a cycle's end value is written on the frame after its time ran out,
    // and the final step on the frame after the last cycle's end.
    if (_auPlayCount >= 1 && _auRunTime < _auCurveTime) {
        WriteRunning(_auRunTime, _auCurveTime, _auMove, _auRot);
        _auRunTime = Now() - _auStartTime;
    } else if (_auPlayCount >= 1) {
        WriteEnd(_auCurveTime, _auMove, _auRot);
        // A handler may have started another run in here, so nothing may follow that touches the
        // run's state.
        EndCycle(_auPlayCount, _auStartTime, _auRunTime);
    } else {
        WriteAfterLastCycle();
        _updateAnim = false;
    }
}

void GUIAnimation::StartRoutineDriver() {
    StopRunning();
    if (animType == GUIAnimType::None || !HasPlayableCurve()) {
        return;
    }
    _textBoxMissingLogged = false;
    long run = _run;
    AnimationBeginEvent();
    if (run != _run) {
        return;
    }
    // Must come before the routine starts, which reads _move, _rot and _playCount from its first
    // step on.
    ComputeOffsets(_move, _rot);
    _playCount = CycleCount();
    Platform::RoutineHandle handle = Platform::StartRoutine(*this, AnimRoutine(run));
    // A run with no cycle to play has already finished inside StartRoutine.
    if (run == _run && handle.IsRunning()) {
        _animCoroutine = handle;
    }
}

// The outer loop plays cycles and the inner one steps through a cycle. EndCycle resets the local
// clock by reference, which lets the inner loop run again for the next cycle.
Platform::Routine GUIAnimation::AnimRoutine(long run) {
    const double cycleLength = animCurve.LastKeyTime() - animCurve.FirstKeyTime();
    double cycleStart = Now();
    double runTime = 0;
    while (_playCount > 0) {
        while (runTime < cycleLength) {
            WriteRunning(runTime, cycleLength, _move, _rot);
            runTime = Now() - cycleStart;
            co_await Platform::Tasks::Delay(RoutineStep);
            // During the wait a new play may have taken over _move, _rot and _playCount; the old
            // routine must leave without writing.
            if (run != _run) {
                co_return;
            }
        }
        WriteEnd(cycleLength, _move, _rot);
        EndCycle(_playCount, cycleStart, runTime);
        if (run != _run) {
            co_return;
        }
    }
    WriteAfterLastCycle();
    // ForceEndAnim and HasRoutine go by the validity of this handle, so a finished run has to
    // clear it.
    _animCoroutine = Platform::RoutineHandle();
}

} // namespace Velloc::GUI
