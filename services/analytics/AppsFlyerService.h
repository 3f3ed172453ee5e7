#pragma once

#include <string>

#include "foundation/singleton/MonoSingleton.h"

namespace Velloc::Services {

// The install-attribution service. This build carries no attribution kit: Init keeps the keys
// and the device id stays empty.
class AppsFlyerService : public Tovrik::Singleton::MonoSingleton<AppsFlyerService> {
public:
    virtual void Init(const std::string& devKey, const std::string& appId, bool isDebug, bool getConversionData) {
        _devKey = devKey;
        _appID = appId;
        _isDebug = isDebug;
        _getConversionData = getConversionData;
        _isStarted = true;
    }
    virtual std::string GetAppsFlyerId() const { return {}; }

    bool isStarted() const { return _isStarted; }
    const std::string& devKey() const { return _devKey; }
    const std::string& appID() const { return _appID; }

private:
    std::string _devKey;
    std::string _appID;
    bool _isDebug = false;
    bool _getConversionData = false;
    bool _isStarted = false;
};

} // namespace Velloc::Services
