/*
 * Builds and looks up the tables of a state machine: clips, states that refer to clips by index,
 * transitions and the name of the default state. The builder calls chain, and a clip goes in
 * before the state that names it, because the state's clip index is looked up only when the state
 * is added. A change to the tables drops the cached exits, and ExitsOf rebuilds them for all
 * states on its next call. Transition targets are resolved there, so a transition may be added
 * before its target state.
 */
#include "platform/motion/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace Platform {

int AnimatorController::ClipIndex(const std::string& name) const {
    for (size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AnimatorController& AnimatorController::AddClip(AnimationClip clip) {
    if (!std::isfinite(clip.length) || clip.length < 0) {
        Log::Warning("[AnimatorController] clip \"" + clip.name + "\" has no valid length; taken as 0");
        clip.length = 0;
    }
    // Events in time order, so one step fires them as they come.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // Replacing in place keeps the clip's index, so states that already point at it play the new
    // clip.
    if (int index = ClipIndex(clip.name); index >= 0) {
        _clips[static_cast<size_t>(index)] = std::move(clip);
    } else {
        _clips.push_back(std::move(clip));
    }
    Changed();
    return *this;
}

// With a missing clip the state holds -1, for which ClipOf gives null. Adding that clip later does
// not link it; the state has to be added again.
AnimatorController& AnimatorController::AddState(std::string name, const std::string& clipName) {
    int clip = ClipIndex(clipName);
    if (clip < 0) {
        Log::Warning("[AnimatorController] state \"" + name + "\" names the missing clip \"" + clipName + "\"");
    }
    if (_defaultState.empty()) {
        _defaultState = name;
    }
    auto same = std::find_if(_states.begin(), _states.end(), [&](const AnimatorState& s) { return s.name == name; });
    if (same != _states.end()) {
        same->clip = clip;
    } else {
        _states.push_back(AnimatorState{std::move(name), clip});
    }
    Changed();
    return *this;
}

// A clip without a name takes the state's: state "Run" with an unnamed clip stores a clip "Run".
// If a clip of that name exists it is replaced, also for other states that play it.
AnimatorController& AnimatorController::AddState(std::string name, AnimationClip clip) {
    std::string clipName = clip.name.empty() ? name : clip.name;
    clip.name = clipName;
    AddClip(std::move(clip));
    return AddState(std::move(name), clipName);
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    _defaultState = std::move(name);
    Changed();
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    // A float parameter counts only together with a comparison; with FloatCondition::None it is no
    // condition.
    bool hasCondition = !transition.trigger.empty() || !transition.boolParameter.empty() ||
                        (!transition.floatParameter.empty() && transition.floatCondition != FloatCondition::None) ||
                        transition.atClipEnd;
    if (!hasCondition) {
        Log::Warning("[AnimatorController] transition to \"" + transition.to + "\" has no condition; dropped");
        return *this;
    }
    _transitions.push_back(std::move(transition));
    Changed();
    return *this;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& state : _states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

int AnimatorController::StateIndex(const std::string& name) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::vector<AnimatorController::Exit>& AnimatorController::ExitsOf(int stateIndex) const {
    static const std::vector<Exit> none;
    if (!_exits) {
        _exits.emplace(_states.size());
        // Transitions form the outer loop so that each state's list keeps the order they were
        // added in.
        for (size_t index = 0; index < _transitions.size(); ++index) {
            const AnimatorTransition& transition = _transitions[index];
            const int to = StateIndex(transition.to);
            for (size_t state = 0; state < _states.size(); ++state) {
                // An empty source matches the target state too. With states A, B, C and one
                // transition from any state to B, all three lists get Exit{0, 1}, B's included.
                if (transition.from.empty() || transition.from == _states[state].name) {
                    (*_exits)[state].push_back(Exit{index, to});
                }
            }
        }
    }
    // An index out of range, such as -1, gets the shared empty list. The result refers into the
    // cache, so it must not be held across a change of the controller.
    return stateIndex >= 0 && stateIndex < static_cast<int>(_exits->size()) ? (*_exits)[static_cast<size_t>(stateIndex)]
                                                                           : none;
}

const AnimationClip* AnimatorController::ClipOf(const AnimatorState& state) const {
    return state.clip >= 0 && state.clip < static_cast<int>(_clips.size()) ? &_clips[static_cast<size_t>(state.clip)]
                                                                           : nullptr;
}

} // namespace Platform
