#pragma once

#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace Platform {

class GameObject;
class Transform;
class World;
class ObjectRemap;

// Behaviour attached to a scene object. The frame loop calls the hooks in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first
// Update), Update and LateUpdate each frame while enabled and active, OnDisable, OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Destroy was called and the end of the frame has not come yet.
    bool IsPendingDestroy() const { return _pendingDestroy; }

    // Runs before other components' hooks when lower (negative first); the same for every
    // instance of a type.
    virtual int ExecutionOrder() const { return 0; }

    // Copies this component for a cloned object; a type that cannot be copied returns nullptr.
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }
    // Points references into the original tree at their copies (called on the clone).
    virtual void RemapReferences(const ObjectRemap&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults tell the world that the component's type has no such hook, and the frame loop
    // stops calling it on every instance of that type; so an override never calls these.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;
    Component(const Component& other);

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not
    bool _pendingDestroy = false;
    bool _queuedForAwake = false;
    long _sequence = 0; // creation order, for stable hook order
    int _registryOrder = 0;
    // Slots among the enabled components, those with an Update and those with a LateUpdate;
    // -1 when not listed.
    int _registryIndex[3] = {-1, -1, -1};
};

// Gives a component type a clone through its copy constructor.
template <class Derived, class Base = Component> class CloneableComponent : public Base {
public:
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace Platform
