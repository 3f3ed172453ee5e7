#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/TypeName.h"

namespace Tovrik::Singleton {

// A data asset loaded on first use from the shipped assets, under the path equal to the class
// name without its namespace. A missing asset reads as none and is tried again on the next read.
template <class T> class ScriptableSingleton {
public:
    using AssetLoader = std::function<std::unique_ptr<T>(const std::string& path)>;

    static T* instance() {
        if (!_instance && _loader) {
            _instance = _loader(Platform::ShortTypeName<T>());
        }
        return _instance.get();
    }
    // How shipped assets of this type are read (the content loader installs it).
    static void SetLoader(AssetLoader loader) { _loader = std::move(loader); }

private:
    static inline std::unique_ptr<T> _instance;
    static inline AssetLoader _loader;
};

} // namespace Tovrik::Singleton
