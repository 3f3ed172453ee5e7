#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

namespace Tovrik::Singleton {

// A component reachable while its scene is loaded; the most recently created one wins. After its
// scene unloads, instance() reads as none until the next scene's copy is created.
template <class T> class SceneSingleton : public Platform::Component {
public:
    static T* instance() { return _instance.Get(); }

protected:
    void Awake() override {
        Platform::Log::Info("[SceneSingleton] - (" + Platform::FullTypeName<T>() +
                            ") Awake | HashCode: " + std::to_string(GetHashCode()));
        _instance = Platform::Ref<T>(static_cast<T*>(this));
    }

private:
    static inline Platform::Ref<T> _instance;
};

} // namespace Tovrik::Singleton
