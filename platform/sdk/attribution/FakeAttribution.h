#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/KitDelivery.h"
#include "platform/sdk/attribution/IAttribution.h"

namespace Platform::Sdk {

// The attribution kit for tests: keeps what it was asked (start, events, revenue reports),
// answers the device id the test chose, can fail its sends, and answers a conversion as the test
// chose once started with handlers.
class FakeAttribution : public IAttribution {
public:
    struct SentEvent {
        std::string name;
        AttributionValues values;
    };
    // Which handler a started kit calls, with what text, when; none: no conversion answer.
    enum class ConversionKind { None, DataSuccess, DataFail, AppOpen, AppOpenFailure };

    std::string deviceId = "fake-attribution-id";
    // Not empty: every send and revenue report fails with this text and keeps nothing.
    std::string sendFailure;
    ConversionKind conversionKind = ConversionKind::None;
    std::string conversionText;
    KitTiming conversionTiming;

    void SetIsDebug(bool isDebug) override { _isDebug = isDebug; }
    void InitSDK(const std::string& devKey, const std::string& appId,
                 std::optional<AttributionConversionHandlers> conversionHandlers) override;
    void StartSDK() override;
    void StartAdRevenue() override { _adRevenueStarted = true; }
    Result SendEvent(const std::string& name, const AttributionValues& values) override;
    Result LogAdRevenue(const AdRevenueReport& report) override;
    std::string GetDeviceId() override { return deviceId; }
    void WriteLog(const std::string& tag, const std::string& text) override { _logLines.push_back(tag + ": " + text); }

    bool IsDebug() const { return _isDebug; }
    const std::string& DevKey() const { return _devKey; }
    const std::string& AppId() const { return _appId; }
    bool HasConversionHandlers() const { return _handlers.has_value(); }
    bool IsStarted() const { return _started; }
    bool IsAdRevenueStarted() const { return _adRevenueStarted; }
    const std::vector<SentEvent>& Sent() const { return _sent; }
    const std::vector<AdRevenueReport>& Revenues() const { return _revenues; }
    const std::vector<std::string>& LogLines() const { return _logLines; }
    int ReleaseHeld() { return _delivery.ReleaseHeld(); }

private:
    KitDelivery _delivery;
    bool _isDebug = false;
    std::string _devKey;
    std::string _appId;
    std::optional<AttributionConversionHandlers> _handlers;
    bool _started = false;
    bool _adRevenueStarted = false;
    std::vector<SentEvent> _sent;
    std::vector<AdRevenueReport> _revenues;
    std::vector<std::string> _logLines;
};

} // namespace Platform::Sdk
