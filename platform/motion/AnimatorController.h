#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/motion/AnimationClip.h"

namespace Platform {

// A state of a state machine: a name and the clip it plays.
struct AnimatorState {
    std::string name;
    int clip = -1; // index into the controller's clips
};

enum class FloatCondition { None, Greater, Less };

// A change of state taken when all of its conditions hold (at least one is required): a trigger
// that is set (and is then consumed), a bool parameter at a value, a float parameter above or
// below a threshold, the clip of the state reaching its end (for a looping clip, the end of a pass).
struct AnimatorTransition {
    std::string from{}; // empty: from any state
    std::string to{};
    std::string trigger{};
    std::string boolParameter{};
    bool boolValue = true;
    std::string floatParameter{};
    FloatCondition floatCondition = FloatCondition::None;
    float threshold = 0;
    bool atClipEnd = false;
};

// The description an Animator plays, built in code and shared by every animator of a model.
// The first state added is the default unless SetDefaultState names another.
class AnimatorController {
public:
    // Adds (or replaces, by name) a clip.
    AnimatorController& AddClip(AnimationClip clip);
    // A state playing the named clip; a missing clip is logged and the state plays nothing.
    AnimatorController& AddState(std::string name, const std::string& clipName);
    // A state and its own clip (added under the clip's name).
    AnimatorController& AddState(std::string name, AnimationClip clip);
    AnimatorController& SetDefaultState(std::string name);
    // A transition without any condition would fire every frame; it is logged and dropped.
    AnimatorController& AddTransition(AnimatorTransition transition);

    const std::vector<AnimationClip>& Clips() const { return _clips; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    const AnimatorState* FindState(const std::string& name) const;
    // The state's place in States() (it keeps it: states are only added or replaced), or -1.
    int StateIndex(const std::string& name) const;
    const AnimationClip* ClipOf(const AnimatorState& state) const;
    const std::string& DefaultState() const { return _defaultState; }

    // A transition that can leave a given state (one from it or from any state): its place in
    // Transitions() and the place of its target in States() (-1 while there is no such state).
    struct Exit {
        size_t transition;
        int to;
    };
    // The exits of the state at that place, in the order the transitions were added. Worked out
    // once and kept until the controller changes again, so an animator's step compares no names.
    const std::vector<Exit>& ExitsOf(int stateIndex) const;

private:
    int ClipIndex(const std::string& name) const;
    void Changed() { _exits.reset(); }

    std::vector<AnimationClip> _clips;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _defaultState;
    // Per state, its exits; none until asked for after a change.
    mutable std::optional<std::vector<std::vector<Exit>>> _exits;
};

} // namespace Platform
