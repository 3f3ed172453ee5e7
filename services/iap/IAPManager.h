#pragma once

#include <functional>
#include <utility>

#include "foundation/singleton/MonoSingleton.h"

// The bridge to the store. This build carries no store kit: Init reports the store started at
// once (through the callback when one is given).
class IAPManager : public Tovrik::Singleton::MonoSingleton<IAPManager> {
public:
    using InitCallback = std::function<void(bool isSuccess)>;

    virtual void Init(InitCallback onInitDone = {}) {
        _isInitialized = true;
        if (onInitDone) {
            onInitDone(true);
        }
    }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};
