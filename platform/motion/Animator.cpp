/*
 * Plays one controller state at a time, firing its clip's events and following transitions.
 * Advance works out the new time, FireEvents sends the events passed on the way through Dispatch,
 * and TakeTransition then looks for the next state. States are entered through Enter, which raises
 * a generation counter. Event code can do anything, so FireEvents checks that counter and a Ref to
 * the animator after each event, and Advance stops at once if the state was replaced or the
 * animator is gone.
 */
#include "platform/motion/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/MotionRegistry.h"

namespace Platform {

namespace {

// Animators sample after the tweens of the frame.
constexpr int AnimatorPhaseOrder = 10;
using AnimatorRegistry = MotionRegistry<Animator, AnimatorPhaseOrder>;

const std::vector<AnimationClip> NoClips;

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // The old index means nothing in the new state list. Without a usable default state it stays
    // -1 and Advance does nothing; parameters already set are kept.
    _stateIndex = -1;
    _stateName.clear();
    _time = 0;
    if (_controller) {
        if (int state = _controller->StateIndex(_controller->DefaultState()); state >= 0) {
            Enter(state, 0);
        }
    }
}

void Animator::OnEnable() { AnimatorRegistry::Add(this); }

void Animator::OnDisable() { AnimatorRegistry::Remove(this); }

bool Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        Log::Warning("[Animator] no layer " + std::to_string(layer) + " on " + GetGameObject().Path());
        return false;
    }
    const int found = _controller ? _controller->StateIndex(state) : -1;
    if (found < 0) {
        Log::Warning("[Animator] no state \"" + state + "\" on " + GetGameObject().Path());
        return false;
    }
    const AnimationClip* clip = _controller->ClipOf(_controller->States()[static_cast<size_t>(found)]);
    double length = clip != nullptr ? clip->length : 0.0;
    // The start is a fraction of the clip: 0.5 of a 2 second clip starts at 1. Negative, infinite
    // and NaN values start at 0.
    double start = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime * length : 0.0;
    Enter(found, start);
    return true;
}

void Animator::Enter(int stateIndex, double time) {
    _stateIndex = stateIndex;
    _stateName = _controller->States()[static_cast<size_t>(stateIndex)].name;
    _time = time;
    // FireEvents leaves out events exactly at the old time, so those at 0 need this flag to fire
    // on the first step.
    _fireStartEvents = time == 0;
    // Changes even when the same state is entered again, so a running FireEvents notices a restart
    // too.
    ++_generation;
}

void Animator::SetSpeed(float speed) { _speed = std::isfinite(speed) && speed > 0 ? speed : 0.0f; }

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it != _floats.end() ? it->second : 0.0f;
}

const AnimatorState* Animator::CurrentState() const {
    return _controller && _stateIndex >= 0 ? &_controller->States()[static_cast<size_t>(_stateIndex)] : nullptr;
}

const AnimationClip* Animator::CurrentClip() const {
    const AnimatorState* state = CurrentState();
    return state != nullptr ? _controller->ClipOf(*state) : nullptr;
}

double Animator::CurrentClipLength() const {
    const AnimationClip* clip = CurrentClip();
    return clip != nullptr ? clip->length : 0.0;
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr || clip->length <= 0) {
        return _stateName.empty() ? 0.0f : 1.0f;
    }
    // A looping clip counts its passes: 5 seconds into a 2 second loop reads 2.5, while a
    // non-looping clip stops at 1.
    double time = clip->loop ? _time : std::min(_time, clip->length);
    return static_cast<float>(time / clip->length);
}

const std::vector<AnimationClip>& Animator::Clips() const { return _controller ? _controller->Clips() : NoClips; }

void Animator::Advance(double seconds) {
    const AnimatorState* state = CurrentState();
    if (state == nullptr) {
        return;
    }
    const AnimationClip* clip = _controller->ClipOf(*state);
    double from = _time;
    double to = from + (seconds > 0 ? seconds : 0) * _speed;
    if (clip != nullptr && !clip->loop) {
        // Holds at the clip's end; the max keeps time from jumping back when Play started beyond
        // it, with a normalized time above 1.
        to = std::min(to, std::max(from, clip->length));
    }
    _time = to;
    bool includeFrom = _fireStartEvents;
    // Cleared before events fire, because one of them may call Play, and Enter then sets the flag
    // for the new state.
    _fireStartEvents = false;
    if (clip != nullptr && (to > from || includeFrom)) {
        if (!FireEvents(*clip, from, to, includeFrom)) {
            return;
        }
    }
    // Reached even when no time has passed, so parameters can still change the state at speed 0.
    TakeTransition(from, to);
}

bool Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
    if (clip.events.empty()) {
        return true;
    }
    Ref<Animator> self(this);
    unsigned generation = _generation;
    // The window excludes from and includes to, so an event on a frame boundary fires once: at 0.5
    // it belongs to the step 0 to 0.5, not to 0.5 to 1.
    auto due = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    auto fire = [&](const ClipEvent& event) { return Dispatch(event) && self && _generation == generation; };
    if (!clip.loop || clip.length <= 0) {
        for (const ClipEvent& event : clip.events) {
            if (due(event.time) && !fire(event)) {
                return false;
            }
        }
        return true;
    }
    // Each pass of a looping clip fires its events once, pass by pass.
    auto firstPass = static_cast<long long>(std::floor(from / clip.length));
    // With length 2, going from 1.5 to 4.5 covers passes 0 to 2. An event at 1 then falls at 1, 3
    // and 5, and only 3 is due.
    auto lastPass = static_cast<long long>(std::floor(to / clip.length));
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        double base = static_cast<double>(pass) * clip.length;
        for (const ClipEvent& event : clip.events) {
            if (due(base + event.time) && !fire(event)) {
                return false;
            }
        }
    }
    return true;
}

bool Animator::Dispatch(const ClipEvent& event) {
    if (event.call) {
        // The copy keeps the function alive if the call itself leads to the clip being freed.
        auto call = event.call;
        call();
        return true;
    }
    if (event.method.empty()) {
        return true;
    }
    bool received = false;
    Ref<Animator> self(this);
    // Snapshot: a method may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (Component* component : GetGameObject().GetComponents<Component>()) {
        if (dynamic_cast<ClipEventReceiver*>(component) != nullptr) {
            receivers.emplace_back(component);
        }
    }
    for (auto& ref : receivers) {
        if (auto* receiver = dynamic_cast<ClipEventReceiver*>(ref.Get())) {
            // The call stands before the ||, so every receiver still gets the event after one has
            // answered.
            received = receiver->ReceiveClipEvent(event.method) || received;
        }
    }
    // A receiver may have destroyed this animator, and the warning needs its object.
    if (!received && self) {
        Log::Warning("[Animator] clip event \"" + event.method + "\" has no receiver on " + GetGameObject().Path());
    }
    return true;
}

bool Animator::TakeTransition(double from, double to) {
    const AnimationClip* clip = CurrentClip();
    double length = clip != nullptr ? clip->length : 0.0;
    bool reachedEnd;
    if (clip == nullptr || length <= 0) {
        reachedEnd = true;
    } else if (clip->loop) {
        // Time keeps growing in a loop, so its end is a crossed multiple of length: from 1.5 to
        // 2.1 with length 2, the floor rises from 0 to 1.
        reachedEnd = std::floor(to / length) > std::floor(from / length);
    } else {
        reachedEnd = to >= length;
    }
    // The first exit in list order whose conditions all hold wins; an empty parameter name sets no
    // condition.
    for (const AnimatorController::Exit& exit : _controller->ExitsOf(_stateIndex)) {
        const AnimatorTransition& transition = _controller->Transitions()[exit.transition];
        if (!transition.trigger.empty() && !IsTriggerSet(transition.trigger)) {
            continue;
        }
        if (!transition.boolParameter.empty() && GetBool(transition.boolParameter) != transition.boolValue) {
            continue;
        }
        if (!transition.floatParameter.empty()) {
            float value = GetFloat(transition.floatParameter);
            // Written as negations so that a NaN value meets neither condition.
            if ((transition.floatCondition == FloatCondition::Greater && !(value > transition.threshold)) ||
                (transition.floatCondition == FloatCondition::Less && !(value < transition.threshold))) {
                continue;
            }
        }
        if (transition.atClipEnd && !reachedEnd) {
            continue;
        }
        // Skipped before the trigger is erased, so an exit without a target state does not use it
        // up.
        if (exit.to < 0) {
            continue;
        }
        if (!transition.trigger.empty()) {
            _triggers.erase(transition.trigger);
        }
        // Time past the old clip's end is not carried over, and one Advance takes at most one
        // transition.
        Enter(exit.to, 0);
        return true;
    }
    return false;
}

} // namespace Platform
