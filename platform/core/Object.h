#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Platform {

class Object;

// Shared by an object and every handle to it; outlives the object so handles can tell it is gone.
struct ObjectLife {
    Object* object = nullptr;
    bool alive = true;
};

// Base of scene objects and components: an identity that handles can watch.
class Object {
public:
    virtual ~Object();

    // Stable for the object's life and unique in the run; log lines print it.
    int GetHashCode() const { return _instanceId; }
    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

    // Destroys at the end of the frame (the object is inactive at once); see GameObject and
    // Component for what each does.
    static void Destroy(Object* object);
    // Destroys now. Only for tests and teardown; game code uses Destroy.
    static void DestroyImmediate(Object* object);

protected:
    friend class World;
    Object();
    // A copy is a new object with its own identity.
    Object(const Object&);
    Object& operator=(const Object&) = delete;

    void MarkDead() { _life->alive = false; }

private:
    std::shared_ptr<ObjectLife> _life;
    int _instanceId;
};

// A reference to a scene object or component that reads as none once its target is destroyed
// (compare with nullptr, or test it as a bool). Never dangles.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target) {
        if (target != nullptr) {
            _life = static_cast<const Object*>(target)->Life();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _life && _life->alive ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True when the handle once pointed at something that has been destroyed since.
    bool IsDestroyed() const { return _life && !_life->alive; }
    void Reset() {
        _life.reset();
        _ptr = nullptr;
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // The raw target even when destroyed; only for identity (maps keyed by object), never deref.
    const void* Identity() const { return _life.get(); }

private:
    std::shared_ptr<ObjectLife> _life;
    T* _ptr = nullptr;
};

// Engine-style equality test for raw pointers held across frames through a Ref.
template <class T> bool IsNone(const Ref<T>& ref) { return ref == nullptr; }

} // namespace Platform
