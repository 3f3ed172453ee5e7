/*
 * Builds and edits a tree in which a parent owns its children and the world owns the roots.
 * Whether an object is effectively active is cached, worked out from its own flag, its pending
 * destroy flag and its parent's cached state. SetActive and SetParent both end in
 * RefreshActiveInHierarchy, which switches the components first and then walks down to the
 * children. A move takes the owning pointer from the old owner before giving it to the new one,
 * and changes to the tree are noted in LayoutVersion.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/LayoutVersion.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Platform {
namespace {
long g_nextComponentSequence = 1;
}

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    // Children first, then our own components, so no component outlives its object.
    _children.clear();
    // Cleared by hand because members are destroyed in reverse order of declaration: _transform
    // comes last in the class, so it would otherwise be gone before the components.
    _components.clear();
    ComponentsChanged();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        raw->_parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        raw->_sceneId = World::Instance().ActiveSceneId();
        World::Instance().AddRoot(std::move(object));
    }
    // Set directly, since a new object has no components to activate and no children to tell.
    // _parent must be set by now, because ParentActive reads it.
    raw->_activeInHierarchy = raw->_activeSelf && raw->ParentActive();
    LayoutVersion::Note();
    return raw;
}

// A root counts as having an active parent, so its own flags alone decide.
bool GameObject::ParentActive() const { return _parent == nullptr || _parent->_activeInHierarchy; }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    LayoutVersion::Note();
    RefreshActiveInHierarchy();
}

// Brings the cached state in line with the flags and runs hooks only on a real change. Under an
// inactive parent, SetActive(false) changes _activeSelf, but the result stays false and this
// returns early. The new state is stored before the hooks run, so a nested call compares against
// it.
void GameObject::RefreshActiveInHierarchy() {
    bool now = _activeSelf && !_pendingDestroy && ParentActive();
    if (now == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = now;
    LayoutVersion::Note();
    if (!now) {
        ++_deactivations;
    }
    World& world = World::Instance();
    Ref<GameObject> self(this);
    // Hooks may add components or children; indices are re-read and hooks are idempotent.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].get();
        if (now) {
            world.Activate(component);
        } else {
            world.Deactivate(component);
        }
        if (!self || _activeInHierarchy != now) {
            return; // a hook destroyed or toggled us; that call finished the job
        }
    }
    // Works on a copy, since hooks may add, move or destroy children. The parent check below skips
    // a child that was moved away; its own SetParent has already refreshed it.
    std::vector<Ref<GameObject>> children;
    children.reserve(_children.size());
    for (auto& child : _children) {
        children.emplace_back(child.get());
    }
    for (auto& child : children) {
        if (child && child->_parent == this) {
            child->RefreshActiveInHierarchy();
        }
        if (!self || _activeInHierarchy != now) {
            return;
        }
    }
}

GameObject& GameObject::Root() {
    GameObject* object = this;
    while (object->_parent != nullptr) {
        object = object->_parent;
    }
    return *object;
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return _children[static_cast<size_t>(index)].get();
}

int GameObject::SiblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The index is the final position, counted once the object is taken out: moving A to 2 in A, B, C,
// D leaves B, C, D and then gives B, C, A, D. That is why the upper limit is the size less one.
// Roots are left alone.
void GameObject::SetSiblingIndex(int index) {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    int from = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto moving = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(moving));
    LayoutVersion::Note();
}

// Starts at the parent, so an object is not a child of itself.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* object = _parent; object != nullptr; object = object->_parent) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

// Hands the owning pointer to the caller, who must store it again, as dropping it destroys the
// object and its subtree. Returns null when the owner does not hold the object.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (_parent == nullptr) {
        return World::Instance().TakeRoot(this);
    }
    auto& siblings = _parent->_children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<GameObject> self = std::move(*it);
            siblings.erase(it);
            _parent = nullptr;
            return self;
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == _parent) {
        return;
    }
    // A parent inside this object's own subtree would close a loop of ownership that no root
    // reaches.
    if (parent == this || (parent != nullptr && parent->IsChildOf(this))) {
        Log::Error("[GameObject] SetParent: " + _name + " cannot be moved under itself");
        return;
    }
    // Placement and scene are read before detaching, while the old chain of parents still defines
    // them.
    Vector3 position = _transform.Position();
    Quaternion rotation = _transform.Rotation();
    Vector3 scale = _transform.LossyScale();
    int sceneId = SceneId();

    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) {
        return;
    }
    if (parent != nullptr) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    } else {
        _sceneId = sceneId;
        World::Instance().AddRoot(std::move(self));
    }
    _transform.ParentChanged();
    LayoutVersion::Note();
    if (keepWorldPlacement) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        // Local scale is relative to the parent: to keep a world scale of 2 under a parent scaled
        // by 4, it has to become 0.5.
        _transform.SetLocalScale(parent != nullptr
                                     ? Vector3::InverseScale(scale, parent->GetTransform().LossyScale())
                                     : scale);
    }
    // Comes last so that hooks see the new parent and the final placement.
    RefreshActiveInHierarchy();
}

// Takes one name off the path per round: "Panel/BtnPlay" looks up "Panel", then "BtnPlay" among
// its children. Empty parts are skipped, so "Panel//BtnPlay" finds the same object, and an empty
// path returns this object itself.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current != nullptr) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const GameObject* next = nullptr;
        for (auto& child : current->_children) {
            // The first match is final: if two children are called "Panel", the second is not
            // searched even when the first lacks the rest of the path. Inactive children do match.
            if (child->_name == part && !child->_pendingDestroy) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    return _parent == nullptr ? _name : _parent->Path() + "/" + _name;
}

// Climbs to the root because a child's own _sceneId is not kept up to date.
int GameObject::SceneId() const {
    const GameObject* object = this;
    while (object->_parent != nullptr) {
        object = object->_parent;
    }
    return object->_sceneId;
}

// The owner, the sequence number and the cleared type cache must be in place before Activate, so
// that hooks can already find the component through its object. On an inactive object, activation
// waits for RefreshActiveInHierarchy.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->_sequence = g_nextComponentSequence++;
    _components.push_back(std::move(component));
    ComponentsChanged();
    LayoutVersion::Note();
    if (_activeInHierarchy) {
        World::Instance().Activate(raw);
    }
}

bool GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const {
    if (!includeInactive && !_activeInHierarchy) {
        // Returns true because a skipped subtree must not stop the walk over its siblings; false
        // ends the whole walk.
        return true;
    }
    if (!visitor(*this)) {
        return false;
    }
    // Iterates over the live list, so a visitor must not add or remove children of an object being
    // walked.
    for (auto& child : _children) {
        if (!child->VisitHierarchy(includeInactive, visitor)) {
            return false;
        }
    }
    return true;
}

} // namespace Platform
