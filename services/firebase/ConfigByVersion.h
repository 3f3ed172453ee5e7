#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/RecordType.h"

namespace Velloc::Services {

// One entry of a ConfigByVersion: the value from an application version on.
template <class T> struct ConfigByVersionEntry {
    std::string version;
    T value{};
};

// A value chosen by application version. In JSON: {"configs":[{"version":"1.0","value":...}]}.
template <class T> class ConfigByVersion {
public:
    using Config = ConfigByVersionEntry<T>;

    std::vector<Config> configs;

    // The value of the entry with the highest readable version not above `version` (dotted
    // numbers, "1.2.3"); with a single entry, its value; with none, T's default; when no entry
    // qualifies, the lowest entry's. The first answer is kept: later calls give it again, whatever
    // version they pass, until SetValue.
    T GetValueGreaterEqualTo(const std::string& version);
    void SetValue(T value) {
        currentValue = std::move(value);
        isDirty = false;
    }

protected:
    bool isDirty = true;
    T currentValue{};
};

// A dotted version's numbers ("1.2" gives 1, 2), nothing for a text that is not one.
std::vector<int> ParseDottedVersion(const std::string& text);
// Missing trailing parts count as below zero, so "1.2" is below "1.2.0".
int CompareDottedVersions(const std::vector<int>& a, const std::vector<int>& b);

template <class T> T ConfigByVersion<T>::GetValueGreaterEqualTo(const std::string& version) {
    if (!isDirty) {
        return currentValue;
    }
    T answer{};
    if (configs.size() == 1) {
        answer = configs.front().value;
    } else if (!configs.empty()) {
        const std::vector<int> wanted = ParseDottedVersion(version);
        // The readable entries by version, ascending; unreadable ones sort below every readable one.
        std::vector<std::pair<std::vector<int>, const Config*>> sorted;
        for (const Config& config : configs) {
            sorted.emplace_back(ParseDottedVersion(config.version), &config);
        }
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            if (a.first.empty() || b.first.empty()) {
                return a.first.empty() && !b.first.empty();
            }
            return CompareDottedVersions(a.first, b.first) < 0;
        });
        answer = sorted.front().second->value;
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
            if (!it->first.empty() && !wanted.empty() && CompareDottedVersions(it->first, wanted) <= 0) {
                answer = it->second->value;
                break;
            }
        }
    }
    SetValue(answer);
    return answer;
}

// The only form the game declares; its two addresses have no default.
class BoolConfigByVersion : public ConfigByVersion<bool> {
public:
    std::string AndroidUrl;
    std::string iOSUrl;
};

template <class T> const Platform::RecordType<ConfigByVersionEntry<T>>& PlatformRecordType(const ConfigByVersionEntry<T>*) {
    using Self [[maybe_unused]] = ConfigByVersionEntry<T>;
    static const Platform::RecordType<Self> description =
        Platform::BuildRecordType<Self>("Velloc.Services.ConfigByVersion.Config", FIELD(version), FIELD(value));
    return description;
}

PLATFORM_RECORD(BoolConfigByVersion, "Velloc.Services.BoolConfigByVersion", FIELD(configs), FIELD(AndroidUrl),
                FIELD(iOSUrl))

} // namespace Velloc::Services
