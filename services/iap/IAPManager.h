#pragma once

#include <functional>
#include <utility>

#include "foundation/singleton/MonoSingleton.h"

// The bridge to the store. This build carries no store kit: Init reports the store started at
// once (through the callback when one is given).
class IAPManager : public Tovrik::Singleton::MonoSingleton<IAPManager> {
public:
    using InitCallback = std::function<void(bool isSuccess)>;
    using RestoreCallback = std::function<void(bool isSuccess)>;

    virtual void Init(InitCallback onInitDone = {}) {
        _isInitialized = true;
        if (onInitDone) {
            onInitDone(true);
        }
    }
    bool IsInitialized() const { return _isInitialized; }

    // A restore of earlier purchases has succeeded in this run. Without a store kit none can.
    virtual bool IsRestored() const { return false; }
    // Asks the store to restore earlier purchases. Without a store kit there is nothing to
    // restore from: it reports false through the callback when one is given.
    virtual void RestoreProduct(RestoreCallback onRestoreCompleted = {}) {
        if (onRestoreCompleted) {
            onRestoreCompleted(false);
        }
    }

private:
    bool _isInitialized = false;
};
