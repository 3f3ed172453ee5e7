#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Platform {

// A named node of a scene: an own active flag, a parent, ordered children, a transform and
// components. Objects are owned by their parent, root objects by the world; they are made with
// Create and ended with Destroy.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new object under parent (a root of the active scene when parent is null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The layer (0 to 31) that layer masks select objects by; 0 unless set.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    GameObject* Parent() const { return _parent; }
    GameObject& Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves this object under parent (null: a root of its scene). With keepWorldPlacement the
    // world position, rotation and scale stay as they are.
    void SetParent(GameObject* parent, bool keepWorldPlacement = true);
    bool IsChildOf(const GameObject* ancestor) const;
    // Finds a descendant by a "/"-separated path of names ("Panel/BtnPlay").
    GameObject* Find(std::string_view path) const;
    // The path of names from the root down to this object.
    std::string Path() const;

    // Roots and scenes.
    int SceneId() const;
    bool IsPendingDestroy() const { return _pendingDestroy; }
    // How many times the object went from active to inactive in the hierarchy; routines compare
    // it to tell that their object was deactivated since they started.
    long DeactivationCount() const { return _deactivations; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    void AttachComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        const std::vector<void*>& found = Matches<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    template <class T> std::vector<T*> GetComponents() const {
        const std::vector<void*>& matches = Matches<T>();
        std::vector<T*> found;
        found.reserve(matches.size());
        for (void* match : matches) {
            found.push_back(static_cast<T*>(match));
        }
        return found;
    }
    // This object first, then its descendants depth first in child order. Inactive objects are
    // skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&](const GameObject& object) {
            for (T* match : object.GetComponents<T>()) {
                found.push_back(match);
            }
            return true;
        });
        return found;
    }
    // This object, then its parents up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* object = this; object != nullptr; object = object->_parent) {
            if (includeInactive || object->_activeInHierarchy) {
                if (T* match = object->GetComponent<T>()) {
                    return match;
                }
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Visits this object and its descendants depth first; the visitor returns false to stop.
    // Returns false when stopped.
    bool VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const;

private:
    friend class World;
    friend class Component;

    explicit GameObject(std::string name);

    // The components of a type (not pending destroy), in order. Looked up once per type and kept
    // until the component list changes: layout and hit tests ask every frame, and a cast per
    // component is not cheap.
    struct TypedComponents {
        const std::type_info* type;
        std::vector<void*> matches;
    };
    template <class T> const std::vector<void*>& Matches() const {
        for (const TypedComponents& entry : _typedComponents) {
            if (entry.type == &typeid(T)) {
                return entry.matches;
            }
        }
        TypedComponents entry{&typeid(T), {}};
        for (auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->_pendingDestroy) {
                entry.matches.push_back(match);
            }
        }
        _typedComponents.push_back(std::move(entry));
        return _typedComponents.back().matches;
    }
    // A component was added, marked for destroy or removed.
    void ComponentsChanged() { _typedComponents.clear(); }

    void RefreshActiveInHierarchy();
    bool ParentActive() const;
    std::unique_ptr<GameObject> DetachFromOwner();

    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _pendingDestroy = false;
    int _sceneId = 0; // for roots; children follow their root
    long _deactivations = 0;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    mutable std::vector<TypedComponents> _typedComponents;
    Transform _transform;
};

} // namespace Platform
