/*
 * Ties a component's enabled flag to the world's lists of running components. Lookups of name and
 * transform go through the owning game object, so they need one attached.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/LayoutVersion.h"
#include "platform/core/World.h"

namespace Platform {

// Copies only the enabled flag; the clone starts unattached, not awoken and not started.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Component::~Component() { World::Instance().Unregister(this); }

void Component::Update() { World::Instance().NoteHookless(this, World::Hook::Update); }

void Component::LateUpdate() { World::Instance().NoteHookless(this, World::Hook::LateUpdate); }

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

const std::string& Component::Name() const { return _gameObject->Name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    LayoutVersion::Note();
    // Without an active object the flag alone changes, and the world is not told.
    if (_gameObject == nullptr || !_gameObject->ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        World::Instance().Activate(this);
    } else {
        World::Instance().Deactivate(this);
    }
}

bool Component::IsActiveAndEnabled() const {
    // Turns false as soon as destruction is pending, even while the object is still active.
    return _enabled && !_pendingDestroy && _gameObject != nullptr && _gameObject->ActiveInHierarchy();
}

} // namespace Platform
