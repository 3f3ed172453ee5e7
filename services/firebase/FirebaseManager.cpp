/*
 * Brings up analytics and the remote configuration, and keeps one JSON text, _defaultsConfig, from
 * which configuration records are read. Init leads to OnDependenciesChecked, and a passed check to
 * the enabled modules. The remote one loads the local text, then fetches, activates and calls
 * ShowAllConfigs, which replaces the text only if the fetched one reads as a FirebaseConfig. The
 * kit callbacks hold a Ref and do nothing once the manager is gone. MaskKeys hides key values in
 * the logged text, and the LogEvent overloads all end in Send.
 */
#include "services/firebase/FirebaseManager.h"

#include <utility>

#include "platform/core/Object.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/DateTimeFormat.h"
#include "platform/io/Preferences.h"
#include "platform/io/TextValue.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "services/firebase/FirebaseConfig.h"

using Platform::Log;
using Platform::Sdk::DependencyStatus;
using Platform::Sdk::KitTaskResult;
using Platform::Sdk::KitTaskStatus;
using Platform::Sdk::RemoteConfigFailureReason;
using Platform::Sdk::RemoteConfigFetchStatus;

namespace Velloc::Services {
namespace {

// A date of the service in the log: the same text on every device.
std::string TimeText(const Platform::DateTime& time) {
    return Platform::DateTimeFormat::ToDefaultText(time, Platform::Culture::Invariant());
}

// Case-sensitive: AppKey and KeyiOS count, AppId does not.
bool IsKeyName(std::string_view name) {
    constexpr std::string_view key = "Key";
    return name.starts_with(key) || name.ends_with(key);
}

bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// Gives text.size() when only blanks are left, so callers compare the result with the size before
// they read a character there.
std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsOneOf(text[at], " \t\r\n")) {
        ++at;
    }
    return at;
}

// A quoted text starting at `start` (its opening quote): what is inside, where it ends, and
// whether a closing quote ended it (else the text did).
struct Quoted {
    // Raw, with its backslashes still in it, and a view into the scanned text, so valid only as
    // long as that text.
    std::string_view inner;
    std::size_t end = 0;
    bool closed = false;
};

// `start` must be the index of the opening quote. For the text "Key": 1 with start 0 the closing
// quote is at 4, so inner is the 3 characters from index 1, Key, and end is 5.
Quoted ReadQuoted(std::string_view text, std::size_t start) {
    std::size_t at = start + 1;
    while (at < text.size()) {
        if (text[at] == '\\') {
            // Steps over the escaped character too, so an escaped quote does not end the text. A
            // backslash as the last character moves `at` past the end, which is why the return
            // after the loop uses text.size() and not `at`.
            at += 2;
        } else if (text[at] == '"') {
            return {text.substr(start + 1, at - start - 1), at + 1, true};
        } else {
            ++at;
        }
    }
    return {text.substr(start + 1), text.size(), false};
}

// The first two characters, then an asterisk for each one more.
std::string Masked(std::string_view value) {
    // Two characters or fewer are hidden whole: abcdef becomes ab****, but ab becomes **. The
    // length stays the same either way.
    const std::size_t shown = value.size() > 2 ? 2 : 0;
    return std::string(value.substr(0, shown)) + std::string(value.size() - shown, '*');
}

} // namespace

void FirebaseManager::Init() {
    Platform::Ref<FirebaseManager> self(this);
    Platform::Sdk::Analytics::Current().CheckAndFixDependencies([self](DependencyStatus status) {
        if (FirebaseManager* manager = self.Get()) {
            manager->OnDependenciesChecked(status);
        }
    });
}

void FirebaseManager::OnDependenciesChecked(DependencyStatus status) {
    // Recorded before the branch, so dependencyStatus() gives the outcome of a failed check too.
    _dependencyStatus = status;
    if (status != DependencyStatus::Available) {
        Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                   Platform::Sdk::DependencyStatusName(status));
        // The service stays off, but the configuration of earlier runs (or the shipped one) still
        // stands, not the record's bare defaults.
        LoadConfigText();
        return;
    }
    _isInitialized = true;
    InitializeFirebase();
}

void FirebaseManager::InitializeFirebase() {
    if (enableFirebaseAnalytic) {
        EnableAnalyticModule();
    }
    if (enableFirebaseRemoteConfig) {
        EnableRemoteConfigModule();
    } else {
        // With the fetch turned off ParseConfig still needs a text, or it would give the record's
        // bare defaults.
        LoadConfigText();
    }
}

void FirebaseManager::EnableAnalyticModule() { isFirebaseAnalyticInitSuccess = true; }

void FirebaseManager::LoadConfigText() {
    Platform::Preferences& preferences = Platform::Preferences::Shared();
    if (preferences.HasKey(CONFIG_FIREBASE_LOCAL)) {
        _defaultsConfig = preferences.GetString(CONFIG_FIREBASE_LOCAL);
        return;
    }
    Platform::ValueResult<std::string> shipped = Platform::ContentFolder::LoadText(ShippedConfigPath);
    // A failed load is not logged here; the empty text makes ParseConfig give the record's
    // defaults.
    _defaultsConfig = shipped.ok ? std::move(shipped.value) : std::string();
}

void FirebaseManager::EnableRemoteConfigModule() {
    Log::Info("Load EnableRemoteConfigModule");
    // Before the fetch, so ParseConfig has a text while the answer is under way and keeps it when
    // the fetch brings nothing usable.
    LoadConfigText();
    Platform::Sdk::IRemoteConfig& remoteConfig = Platform::Sdk::RemoteConfig::Current();
    // The kit gets no defaults of its own; they come from _defaultsConfig and the record's field
    // values.
    remoteConfig.SetDefaults({}, {});
    Platform::Ref<FirebaseManager> self(this);
    // A cache age of zero: always asks the server.
    remoteConfig.Fetch(0, [self](const KitTaskResult& result) {
        if (FirebaseManager* manager = self.Get()) {
            manager->OnFetchCompleted(result);
        }
    });
}

// Two results are checked in turn: the status of the fetch task, then, for a task neither
// cancelled nor faulted, the last fetch status the kit reports. Only Success there leads to
// activation; the other ways out leave _defaultsConfig as it was.
void FirebaseManager::OnFetchCompleted(const KitTaskResult& result) {
    if (result.status == KitTaskStatus::Cancelled) {
        Log::Warning("[RemoteConfig] Fetch canceled.");
        if (onRemoteConfigFetchComplete) {
            onRemoteConfigFetchComplete(false);
        }
        return;
    }
    if (result.status == KitTaskStatus::Faulted) {
        Log::Error("[RemoteConfig] Fetch encountered an error.");
        if (onRemoteConfigFetchComplete) {
            onRemoteConfigFetchComplete(false);
        }
        return;
    }
    Log::Info("[RemoteConfig] Fetch completed successfully!");
    Platform::Sdk::IRemoteConfig& remoteConfig = Platform::Sdk::RemoteConfig::Current();
    const Platform::Sdk::RemoteConfigInfo info = remoteConfig.Info();
    switch (info.lastFetchStatus) {
    case RemoteConfigFetchStatus::Success: {
        Log::Info("[RemoteConfig] Remote data loaded and ready (last fetch time " + TimeText(info.fetchTime) + ").");
        Platform::Ref<FirebaseManager> self(this);
        remoteConfig.Activate([self](const KitTaskResult&, bool) {
            if (FirebaseManager* manager = self.Get()) {
                manager->OnActivated();
            }
        });
        break;
    }
    case RemoteConfigFetchStatus::Failure:
        if (info.lastFetchFailureReason == RemoteConfigFailureReason::Throttled) {
            Log::Error("[RemoteConfig] Fetch throttled until " + TimeText(info.throttledEndTime));
        } else if (info.lastFetchFailureReason == RemoteConfigFailureReason::Error) {
            Log::Error("[RemoteConfig] Fetch failed for unknown reason");
        }
        break;
    case RemoteConfigFetchStatus::Pending:
        Log::Error("[RemoteConfig] Latest Fetch call still pending.");
        break;
    }
}

// The order matters to the listener: the new text is in place and the flag is set before the
// callback runs, so it can call ParseConfig at once.
void FirebaseManager::OnActivated() {
    ShowAllConfigs();
    _isRemoteConfigFetchComplete = true;
    if (onRemoteConfigFetchComplete) {
        onRemoteConfigFetchComplete(true);
    }
}

// Two keys, EnableUMP with true and AB_inter_start_level with 3, give
// {"EnableUMP":true,"AB_inter_start_level":3}.
std::string FirebaseManager::GetRemoteConfigJson() const {
    const Platform::Sdk::IRemoteConfig& remoteConfig = Platform::Sdk::RemoteConfig::Current();
    const std::vector<std::string> keys = remoteConfig.Keys();
    // Empty and not {}, because ShowAllConfigs takes an empty text to mean there is nothing to
    // adopt; {} would read as a record of defaults and replace the last good text.
    if (keys.empty()) {
        return {};
    }
    std::string text = "{";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The value is JSON text of its own (a number, true or false, a quoted text, an object
        // or an array), inserted as it is.
        text += "\"" + keys[i] + "\":" + remoteConfig.GetValue(keys[i]);
        if (i + 1 < keys.size()) {
            text += ",";
        }
    }
    return text + "}";
}

void FirebaseManager::ShowAllConfigs() {
    const std::string text = GetRemoteConfigJson();
    Log::Info("ShowAllConfigs::: " + MaskKeys(text));
    if (!text.empty()) {
        // A trial read: the record is thrown away, and only its success decides whether the text
        // is adopted.
        Platform::ValueResult<FirebaseConfig> read = ReadConfig<FirebaseConfig>(text);
        if (read.ok) {
            _defaultsConfig = text;
        } else {
            Log::Error("ShowAllConfigs: the fetched configuration does not read as FirebaseConfig, the last good one "
                       "stays: " +
                       read.message);
        }
    }
    Platform::Preferences& preferences = Platform::Preferences::Shared();
    // Reached on every path, so when nothing was adopted the current text is written back. From
    // then on the key exists, and LoadConfigText no longer turns to the shipped file.
    preferences.SetString(CONFIG_FIREBASE_LOCAL, _defaultsConfig);
    if (Platform::Result saved = preferences.Save(); !saved) {
        Log::Error("GetRemoteConfigJson: " + saved.message);
    }
}

// One pass that copies the text and changes only the values of key names, so the output keeps the
// input's length and layout: {"AppKey":"abcdef","AppId":"x1"} becomes
// {"AppKey":"ab****","AppId":"x1"}.
std::string FirebaseManager::MaskKeys(const std::string& text) {
    const std::string_view all = text;
    std::string masked;
    std::size_t at = 0;
    while (at < all.size()) {
        if (all[at] != '"') {
            masked += all[at++];
            continue;
        }
        // Read whole even when it proves to be a value, so a colon or bracket inside it is not
        // taken for structure.
        const Quoted name = ReadQuoted(all, at);
        masked.append(all.substr(at, name.end - at));
        at = name.end;
        // A name is a quoted text followed by a colon; its value is a quoted text (cut off at the
        // end of a broken text, too) or a bare one. An object or a list is no value here: its own
        // names are found inside it.
        std::size_t value = SkipBlanks(all, at);
        if (!name.closed || value >= all.size() || all[value] != ':' || !IsKeyName(name.inner)) {
            // `at` is already past the quoted text; the blanks or colon after it are copied by the
            // next rounds.
            continue;
        }
        value = SkipBlanks(all, value + 1);
        masked.append(all.substr(at, value - at));
        at = value;
        if (at < all.size() && all[at] == '"') {
            const Quoted quoted = ReadQuoted(all, at);
            masked += "\"" + Masked(quoted.inner) + (quoted.closed ? "\"" : "");
            at = quoted.end;
        } else if (at < all.size() && !IsOneOf(all[at], "{[,}]")) {
            // A bare value ends at a comma, a closing bracket or a blank: 12345 is logged as
            // 12***.
            std::size_t bare = at;
            while (bare < all.size() && !IsOneOf(all[bare], ",}] \t\r\n")) {
                ++bare;
            }
            masked += Masked(all.substr(at, bare - at));
            at = bare;
        }
    }
    return masked;
}

// Works on its own copy: "level-start 1" becomes "level_start_1". Other characters, tabs included,
// pass unchanged.
std::string FirebaseManager::ValidateFirebaseName(std::string inputStr) {
    for (char& c : inputStr) {
        if (c == ' ' || c == '-') {
            c = '_';
        }
    }
    return inputStr;
}

void FirebaseManager::Send(const std::string& eventName, const Platform::Sdk::EventParameters& parameters) {
    Platform::Result sent = Platform::Sdk::Analytics::Current().LogEvent(eventName, parameters);
    if (!sent) {
        Log::Error("Firebase LogEvent Exception:" + sent.message);
    }
}

void FirebaseManager::LogEvent(const std::string& eventName) { Send(ValidateFirebaseName(eventName), {}); }

// Only the event name is made valid; the keys of prepared parameters go out as the caller wrote
// them.
void FirebaseManager::LogEvent(const std::string& eventName, const Platform::Sdk::EventParameters& parameters) {
    Send(ValidateFirebaseName(eventName), parameters);
}

void FirebaseManager::LogEvent(const std::string& eventName, const AnalyticEventMap& para) {
    Platform::Sdk::EventParameters parameters;
    for (const auto& [key, value] : para) {
        // Sorted out before the type test, since the code below turns whatever it gets into a
        // number or a text. The event is still sent without the skipped values.
        if (IsAbsent(value)) {
            Log::Warning("LogEvent:: Parameter " + key + " is null");
            continue;
        }
        // Numbers keep their type and their key; every other value goes as text.
        if (IsNumber(value)) {
            // Dereferenced without a check, so every value that IsNumber accepts must convert
            // here.
            parameters.push_back({key, *ToEventParameterValue(value)});
        } else {
            parameters.push_back({ValidateFirebaseName(key), AnalyticValueText(value)});
        }
    }
    Send(ValidateFirebaseName(eventName), parameters);
}

} // namespace Velloc::Services
