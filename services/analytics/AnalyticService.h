#pragma once

#include <string>

#include "foundation/singleton/MonoSingleton.h"
#include "services/analytics/AppsFlyerService.h"

namespace Velloc::Services {

// Where every analytics event goes. Until the dispatch is wired in it only answers the
// attribution device id, through the attribution service (empty without one).
class AnalyticService : public Tovrik::Singleton::MonoSingleton<AnalyticService> {
public:
    static std::string GetAppsFlyerId() {
        AppsFlyerService* appsFlyer = AppsFlyerService::instance();
        return appsFlyer == nullptr ? std::string() : appsFlyer->GetAppsFlyerId();
    }
};

} // namespace Velloc::Services
