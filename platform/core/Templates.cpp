/*
 * Builds object trees in two ways: Instantiate runs a registered builder on a new root, and Clone
 * copies a live subtree. Both create the object without a parent inside an ActivationBatch, finish
 * it there, and call Place last. Clone works in two steps: CopyTree copies objects and components
 * while filling an ObjectRemap from originals to copies, then the copied components swap their
 * references through that map.
 */
#include "platform/core/Templates.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRemap.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

namespace Platform {

void ObjectRemap::Apply(Transform*& transform) const {
    if (transform == nullptr) {
        return;
    }
    // Looked up through the owning object, because CopyTree records objects and components but not
    // transforms. A transform outside the copied tree finds no copy and stays as it is.
    if (auto* copy = CopyOf<GameObject>(&transform->GetGameObject())) {
        transform = &copy->GetTransform();
    }
}

void Templates::Register(std::string key, Builder builder) {
    // A known key has its builder replaced in place, so keys stay unique and a lookup has one
    // match.
    for (Entry& entry : _entries) {
        if (entry.key == key) {
            entry.builder = std::move(builder);
            return;
        }
    }
    _entries.push_back({std::move(key), std::move(builder)});
}

bool Templates::Exists(std::string_view key) {
    return std::any_of(_entries.begin(), _entries.end(), [key](const Entry& e) { return e.key == key; });
}

void Templates::Unregister(std::string_view key) {
    std::erase_if(_entries, [key](const Entry& e) { return e.key == key; });
}

void Templates::Clear() { _entries.clear(); }

namespace {

// Moves a freshly built root under parent. At the root its local placement is its world one.
void Place(GameObject& root, GameObject* parent, bool keepWorldPlacement) {
    if (parent != nullptr) {
        root.SetParent(parent, keepWorldPlacement);
    }
}

void CopyTree(const GameObject& original, GameObject& copy, ObjectRemap& remap,
              std::vector<Component*>& copiedComponents) {
    // Recorded on the way down, but not applied here: a component may refer to an object that is
    // copied later in the walk.
    remap.Add(&original, &copy);
    copy.SetActive(original.ActiveSelf());
    copy.SetLayer(original.Layer());
    copy.GetTransform().CopyLocalFrom(original.GetTransform());
    for (const auto& component : original.Components()) {
        if (component->IsPendingDestroy()) {
            continue;
        }
        std::unique_ptr<Component> cloned = component->CloneComponent();
        if (!cloned) {
            // Bound to a reference so that typeid gives the component's dynamic type for the
            // warning.
            const Component& uncopied = *component;
            Log::Warning("[Clone] " + FullTypeName(typeid(uncopied)) + " on " + original.Path() +
                         " cannot be copied; the copy goes without it");
            continue;
        }
        // Taken before the move, which leaves cloned empty.
        Component* raw = cloned.get();
        copy.AttachComponent(std::move(cloned));
        remap.Add(component.get(), raw);
        copiedComponents.push_back(raw);
    }
    for (int i = 0; i < original.ChildCount(); ++i) {
        const GameObject* child = original.Child(i);
        if (child->IsPendingDestroy()) {
            continue;
        }
        GameObject* childCopy = GameObject::Create(child->Name(), &copy);
        CopyTree(*child, *childCopy, remap, copiedComponents);
    }
}

} // namespace

GameObject* Templates::Instantiate(std::string_view key, GameObject* parent, bool keepWorldPlacement) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [key](const Entry& e) { return e.key == key; });
    if (it == _entries.end()) {
        Log::Error("[Templates] no template named '" + std::string(key) + "'");
        return nullptr;
    }
    Builder builder = it->builder; // the builder may register templates
    size_t slash = key.rfind('/');
    // "UI/UIHome" has its last slash at 2, so the name is "UIHome"; a key without a slash is used
    // whole.
    std::string name(slash == std::string_view::npos ? key : key.substr(slash + 1));

    ActivationBatch batch;
    GameObject* root = GameObject::Create(name);
    // The builder may destroy the root; the handle then tests false and the caller gets null
    // instead of a dangling pointer.
    Ref<GameObject> handle(root);
    // Calling an empty std::function would throw, so a template with an empty builder gives a bare
    // object.
    if (builder) {
        builder(*root);
    }
    if (!handle) {
        return nullptr;
    }
    Place(*root, parent, keepWorldPlacement);
    return root;
}

GameObject* Clone(const GameObject& original, GameObject* parent, bool keepWorldPlacement) {
    ActivationBatch batch;
    // Within the batch no hook runs before the references are remapped.
    GameObject* copy = GameObject::Create(original.Name());
    ObjectRemap remap;
    std::vector<Component*> copiedComponents;
    CopyTree(original, *copy, remap, copiedComponents);
    // The copy has no parent yet, so world values can be written as local ones. An original at
    // local x 2 under an unrotated, unscaled parent at x 10 gives 12 here; otherwise the copied
    // local 2 stays and applies under the new parent.
    if (parent == nullptr || keepWorldPlacement) {
        const Transform& from = original.GetTransform();
        copy->GetTransform().SetLocalPosition(from.Position());
        copy->GetTransform().SetLocalRotation(from.Rotation());
        copy->GetTransform().SetLocalScale(from.LossyScale());
    }
    for (Component* component : copiedComponents) {
        component->RemapReferences(remap);
    }
    // Parented only after the walk, so a parent inside the original's own subtree does not make
    // CopyTree copy the copy.
    Place(*copy, parent, keepWorldPlacement);
    return copy;
}

} // namespace Platform
