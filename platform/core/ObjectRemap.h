#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

class GameObject;
class Transform;

// Maps the objects of a cloned subtree (scene objects and components) to their copies. A cloned
// component's RemapReferences gets it and points each reference into the original tree at the
// copy with one call: remap.Apply(_target). References to anything outside the copied tree are
// left as they are.
class ObjectRemap {
public:
    void Add(const Object* original, Object* copy) { _map[original] = copy; }

    // The copy of original, or null when original is not part of the copied tree.
    Object* Find(const Object* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? nullptr : it->second;
    }
    template <class T> T* CopyOf(const T* original) const {
        return dynamic_cast<T*>(Find(static_cast<const Object*>(original)));
    }

    template <class T> void Apply(Ref<T>& ref) const {
        if (T* copy = CopyOf<T>(ref.Get())) {
            ref = Ref<T>(copy);
        }
    }
    template <class T> void Apply(T*& pointer) const {
        if (T* copy = CopyOf<T>(pointer)) {
            pointer = copy;
        }
    }
    void Apply(Transform*& transform) const;
    template <class T> void Apply(std::vector<T>& references) const {
        for (T& reference : references) {
            Apply(reference);
        }
    }

    int Count() const { return static_cast<int>(_map.size()); }

private:
    std::unordered_map<const Object*, Object*> _map;
};

} // namespace Platform
