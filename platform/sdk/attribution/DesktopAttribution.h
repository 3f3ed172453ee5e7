#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/DesktopEventLog.h"
#include "platform/sdk/KitDelivery.h"
#include "platform/sdk/attribution/IAttribution.h"

namespace Platform::Sdk {

// Install attribution on the desktop. The install's id is made once, at random, and kept in a
// file in the data folder; events and revenue reports go to the events log under the destination
// "attribution" (a revenue report as "ad_revenue"); a desktop install is always organic, which
// is the conversion data a started kit reports to its handlers.
class DesktopAttribution : public IAttribution {
public:
    static constexpr const char* Destination = "attribution";
    static constexpr const char* RevenueEventName = "ad_revenue";
    static constexpr const char* IdFileName = "attribution-id";

    DesktopAttribution(std::shared_ptr<DesktopEventLog> log, std::filesystem::path idFile);

    void SetIsDebug(bool isDebug) override { _isDebug = isDebug; }
    void InitSDK(const std::string& devKey, const std::string& appId,
                 std::optional<AttributionConversionHandlers> conversionHandlers) override;
    void StartSDK() override;
    void StartAdRevenue() override {}
    Result SendEvent(const std::string& name, const AttributionValues& values) override;
    Result LogAdRevenue(const AdRevenueReport& report) override;
    std::string GetDeviceId() override;
    void WriteLog(const std::string& tag, const std::string& text) override;

private:
    Result Append(const std::string& name, const EventParameters& parameters);

    std::shared_ptr<DesktopEventLog> _log;
    std::filesystem::path _idFile;
    std::string _deviceId;
    bool _isNewInstall = false;
    bool _isDebug = false;
    std::optional<AttributionConversionHandlers> _handlers;
    KitDelivery _delivery;
};

} // namespace Platform::Sdk
