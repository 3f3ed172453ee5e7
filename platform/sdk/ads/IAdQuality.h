#pragma once

#include <memory>
#include <string>

namespace Platform::Sdk {

// Told once how the ad-quality companion's start went.
class IAdQualityInitListener {
public:
    virtual ~IAdQualityInitListener() = default;
    virtual void adQualitySdkInitSuccess() = 0;
    virtual void adQualitySdkInitFailed(const std::string& errorName, const std::string& message) = 0;
};

enum class AdQualityLogLevel { None, Error, Warning, Info, Verbose };

struct AdQualityConfig {
    std::shared_ptr<IAdQualityInitListener> listener;
    std::string userId;
    AdQualityLogLevel logLevel = AdQualityLogLevel::Info;
};

// The advertising mediation's ad-quality companion, started with it under the same app key. Its
// answer reaches the listener later on the main thread.
class IAdQuality {
public:
    virtual ~IAdQuality() = default;
    virtual void Initialize(const std::string& appKey, AdQualityConfig config) = 0;
};

} // namespace Platform::Sdk
