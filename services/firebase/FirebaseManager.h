#pragma once

#include <memory>
#include <string>

#include "foundation/singleton/MonoSingleton.h"
#include "platform/core/Log.h"
#include "platform/io/JsonRecord.h"

namespace Velloc::Services {

// The analytics and remote-configuration service. This build carries no service kit: Init
// reports the service ready and the fetch complete at once, and the configuration text stays
// empty, so ParseConfig gives the record's defaults.
class FirebaseManager : public Tovrik::Singleton::MonoSingleton<FirebaseManager> {
public:
    static constexpr const char* CONFIG_FIREBASE_LOCAL = "CONFIG_FIREBASE_LOCAL";

    // Starts the service; called once by the start-up.
    virtual void Init() {
        _isInitialized = true;
        _isRemoteConfigFetchComplete = true;
    }

    bool IsInitialized() const { return _isInitialized; }
    bool IsRemoteConfigFetchComplete() const { return _isRemoteConfigFetchComplete; }
    const std::string& DefaultsRemoteConfig() const { return _defaultsConfig; }
    const std::string& GetDefaultConfig() const { return _defaultsConfig; }

    // The configuration text read into a new T; values missing or broken keep T's defaults
    // (a broken text is logged).
    template <class T> std::shared_ptr<T> ParseConfig() const {
        auto config = std::make_shared<T>();
        if (_defaultsConfig.empty()) {
            return config;
        }
        Platform::JsonReadResult read = Platform::JsonRecord::Read(_defaultsConfig, *config);
        if (!read.ok) {
            Platform::Log::Error("[RemoteConfig] ParseConfig|" + read.message);
        }
        return config;
    }

protected:
    void SetInitialized(bool value) { _isInitialized = value; }
    void SetRemoteConfigFetchComplete(bool value) { _isRemoteConfigFetchComplete = value; }
    void SetConfigText(std::string text) { _defaultsConfig = std::move(text); }

private:
    bool _isInitialized = false;
    bool _isRemoteConfigFetchComplete = false;
    std::string _defaultsConfig;
};

} // namespace Velloc::Services
