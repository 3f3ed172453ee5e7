#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;

// Template objects: builders registered by name or path ("UI/UIHome"). Instantiating one makes
// a root object named after the last part of the key, lets the builder fill it, then places it
// under the parent, all inside one ActivationBatch so the builder sets every field before the
// first Awake. Without keepWorldPlacement the builder's placement counts as local to the parent.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    static void Register(std::string key, Builder builder);
    static bool Exists(std::string_view key);
    static void Unregister(std::string_view key);
    static void Clear();

    // Null (with an error logged) for an unknown key.
    static GameObject* Instantiate(std::string_view key, GameObject* parent = nullptr,
                                   bool keepWorldPlacement = false);

private:
    struct Entry {
        std::string key;
        Builder builder;
    };
    static inline std::vector<Entry> _entries;
};

// Copies a live object's subtree: names, active flags, local placements and every component
// that can be cloned (CloneComponent), then lets each copied component remap its references
// into the copy. The copy goes under parent (a root of the active scene when null); without a
// parent, or with keepWorldPlacement, it keeps the original's world placement, otherwise the
// original's local placement applies under the parent. Built inside one ActivationBatch.
GameObject* Clone(const GameObject& original, GameObject* parent = nullptr, bool keepWorldPlacement = false);

} // namespace Platform
