#pragma once

#include <mutex>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

namespace Tovrik::Singleton {

// A component with one app-lifetime instance reached through instance(). The first one created
// registers (and survives scene loads when it is a root object); later copies destroy themselves.
// A destroyed instance reads as none, after which the next one created registers.
template <class T> class MonoSingleton : public Platform::Component {
public:
    static T* instance() { return _instance.Get(); }

protected:
    // Subclasses that override this call it first.
    void Awake() override {
        std::lock_guard lock(_lock);
        if (_instance == nullptr) {
            _instance = Platform::Ref<T>(static_cast<T*>(this));
            Platform::GameObject& object = GetGameObject();
            if (object.Parent() == nullptr) {
                Platform::World::Instance().MarkSurviving(object);
            }
            Platform::Log::Info("[MonoSingleton] - (" + Platform::FullTypeName<T>() + ") | Awake!");
            return;
        }
        Platform::Log::Error("[MonoSingleton] - (" + Platform::FullTypeName<T>() +
                             ") | != null | Destroy GameObject - HashCode: " + std::to_string(GetHashCode()));
        Platform::Object::Destroy(&GetGameObject());
    }

private:
    static inline Platform::Ref<T> _instance;
    static inline std::mutex _lock;
};

} // namespace Tovrik::Singleton
