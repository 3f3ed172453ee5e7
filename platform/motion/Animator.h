#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/motion/AnimatorController.h"

namespace Platform {

// Plays the states of an AnimatorController on its object: keeps the current state and its time,
// advances it in the Motion phase by scaled time times the playback speed, fires the clip's events
// once per pass, and takes the controller's transitions. It draws nothing; the game reads the state
// and the clip lengths. There is one layer (0).
class Animator : public CloneableComponent<Animator> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    // Enters the state at a normalised time of its clip (0 its start, 1 its end). layer -1 means
    // the default layer. A missing state or layer is logged and changes nothing; returns false then.
    bool Play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);

    // Multiplies the clip's pace; below 0 is taken as 0.
    void SetSpeed(float speed);
    float Speed() const { return _speed; }

    void SetTrigger(const std::string& name) { _triggers.insert(name); }
    void ResetTrigger(const std::string& name) { _triggers.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return _triggers.count(name) > 0; }
    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;

    // Empty before any state was entered (no controller).
    const std::string& CurrentStateName() const { return _stateName; }
    bool IsInState(const std::string& name) const { return !_stateName.empty() && _stateName == name; }
    // Time in the state over its clip's length: a looping clip goes on past 1 (the whole part
    // counts the passes), a clip that does not loop stays at 1 from its end. 1 for a clip of no length.
    float NormalizedTime() const;
    double StateTime() const { return _time; }
    double CurrentClipLength() const;

    // Every clip of the controller, with its name and length.
    const std::vector<AnimationClip>& Clips() const;

    // Moves the current state on by `seconds` of game time (the Motion phase calls it).
    void Advance(double seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    // By its place in the controller's states, which stays valid while the shared controller
    // grows (states are only added or replaced).
    const AnimatorState* CurrentState() const;
    const AnimationClip* CurrentClip() const;
    void Enter(int stateIndex, double time);
    // Fires the events between the two state times; false when an event changed the state or
    // ended this animator.
    bool FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
    bool Dispatch(const ClipEvent& event);
    bool TakeTransition(double from, double to);

    std::shared_ptr<const AnimatorController> _controller;
    int _stateIndex = -1;
    std::string _stateName;
    double _time = 0;
    bool _fireStartEvents = false; // entered at the clip's start: events at 0 are due
    unsigned _generation = 0;      // counts state entries, so an event that plays a state stops the step
    float _speed = 1;
    std::set<std::string> _triggers;
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
};

} // namespace Platform
