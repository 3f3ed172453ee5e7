#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/singleton/MonoSingleton.h"
#include "platform/core/Log.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/Result.h"
#include "platform/sdk/EventParameter.h"
#include "platform/sdk/KitTaskResult.h"
#include "platform/sdk/analytics/IAnalytics.h"
#include "services/analytics/AnalyticEventMap.h"

namespace Velloc::Services {

// The analytics and remote-configuration service. Init checks the service's dependencies; once
// they are there it loads the configuration text (the copy stored by the last good fetch, else
// the one shipped at "configs/firebaseconfig", else none), fetches the remote configuration and,
// when that succeeds, takes the activated values as the new text and stores it. ParseConfig
// reads the text into a record. Its analytics part sends events to the service's analytics kit.
//
// Kits: Platform::Sdk::Analytics and Platform::Sdk::RemoteConfig, whose answers arrive on the main
// thread; an answer that comes after this object is gone is dropped.
class FirebaseManager : public Tovrik::Singleton::MonoSingleton<FirebaseManager> {
public:
    static constexpr const char* CONFIG_FIREBASE_LOCAL = "CONFIG_FIREBASE_LOCAL";
    static constexpr const char* ShippedConfigPath = "configs/firebaseconfig";

    // Called when a fetch ends (false: cancelled or faulted; true: fetched and activated).
    static inline std::function<void(bool)> onRemoteConfigFetchComplete;
    // The analytics part was enabled by a passed dependency check.
    static inline bool isFirebaseAnalyticInitSuccess = false;

    // Which parts a passed dependency check enables.
    bool enableFirebaseRemoteConfig = true;
    bool enableFirebaseAnalytic = true;

    // Starts the dependency check; called once by the start-up.
    virtual void Init();
    // Enables the parts (after a passed check).
    void InitializeFirebase();
    void EnableAnalyticModule();
    // Loads the configuration text and starts the fetch.
    void EnableRemoteConfigModule();

    // The activated remote values as one JSON object, each value's text inserted as it is, in
    // the service's key order; empty when there are none.
    std::string GetRemoteConfigJson() const;
    // Takes that text as the new configuration text (unless it is empty, or does not read as a
    // FirebaseConfig: then the last good text stays) and stores the configuration text.
    void ShowAllConfigs();

    // The configuration text read into a new T: nested records and lists in the text replace the
    // defaults, absent keys (and nulls for nested records or lists) keep them. An empty text, or
    // one that does not read, gives T's defaults (the latter is logged).
    template <class T> std::shared_ptr<T> ParseConfig() const;
    // The same reading, with its failure.
    template <class T> static Platform::ValueResult<T> ReadConfig(const std::string& text);

    Platform::Sdk::DependencyStatus dependencyStatus() const { return _dependencyStatus; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsRemoteConfigFetchComplete() const { return _isRemoteConfigFetchComplete; }
    const std::string& DefaultsRemoteConfig() const { return _defaultsConfig; }
    const std::string& GetDefaultConfig() const { return _defaultsConfig; }

    // Analytics: an event without, or with prepared, parameters; or with a map, whose absent
    // values are skipped (with a warning), integers and floating values sent as such under their
    // key, and everything else as its text under the key made valid. Event names are made valid
    // too. A send the service refuses is logged; nothing is retried.
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const Platform::Sdk::EventParameters& parameters);
    static void LogEvent(const std::string& eventName, const AnalyticEventMap& para);
    // Every blank and every "-" replaced by "_".
    static std::string ValidateFirebaseName(std::string inputStr);

    // The text with the values of keys named like keys ("...Key", "Key...") cut to their first
    // two characters and asterisks, for the log.
    static std::string MaskKeys(const std::string& text);

protected:
    void OnFetchCompleted(const Platform::Sdk::KitTaskResult& result);

private:
    void OnDependenciesChecked(Platform::Sdk::DependencyStatus status);
    // The stored text when the key exists (even empty), else the shipped text, else empty.
    void LoadConfigText();
    void OnActivated();
    static void Send(const std::string& eventName, const Platform::Sdk::EventParameters& parameters);

    Platform::Sdk::DependencyStatus _dependencyStatus = Platform::Sdk::DependencyStatus::UnavailableOther;
    bool _isInitialized = false;
    bool _isRemoteConfigFetchComplete = false;
    std::string _defaultsConfig;
};

template <class T> Platform::ValueResult<T> FirebaseManager::ReadConfig(const std::string& text) {
    T record;
    Platform::JsonReadOptions options;
    options.replaceRecords = true;
    options.nullRecordIsAbsent = true;
    Platform::JsonReadResult read = Platform::JsonRecord::Read(text, record, options);
    if (!read.ok) {
        return Platform::ValueResult<T>::Failure(read.message);
    }
    return Platform::ValueResult<T>::Success(std::move(record));
}

template <class T> std::shared_ptr<T> FirebaseManager::ParseConfig() const {
    if (_defaultsConfig.empty()) {
        return std::make_shared<T>();
    }
    Platform::ValueResult<T> read = ReadConfig<T>(_defaultsConfig);
    if (!read.ok) {
        Platform::Log::Error("ParseConfig: error: " + read.message);
        return std::make_shared<T>();
    }
    return std::make_shared<T>(std::move(read.value));
}

} // namespace Velloc::Services
