/*
 * Looks keys up in two lists of pairs, active values before defaults; fetched values stay out of
 * every lookup until Activate moves them over the active ones.
 */
#include "platform/sdk/remoteconfig/RemoteConfigStore.h"

#include <algorithm>

namespace Platform::Sdk {
namespace {

const std::string* Find(const RemoteConfigValues& values, std::string_view key) {
    auto found = std::find_if(values.begin(), values.end(), [key](const auto& pair) { return pair.first == key; });
    return found == values.end() ? nullptr : &found->second;
}

} // namespace

bool RemoteConfigStore::Activate() {
    if (!_hasFetched) {
        return false;
    }
    // The fetched set replaces the active one whole, so a key missing from the new set falls back
    // to its default.
    _active = std::move(_fetched);
    _fetched.clear();
    _hasFetched = false;
    return true;
}

std::vector<std::string> RemoteConfigStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _active) {
        keys.push_back(key);
    }
    for (const auto& [key, value] : _defaults) {
        if (Find(_active, key) == nullptr) {
            keys.push_back(key);
        }
    }
    return keys;
}

std::string RemoteConfigStore::GetValue(std::string_view key) const {
    // Presence decides, not content: an active empty string still hides a default.
    if (const std::string* active = Find(_active, key)) {
        return *active;
    }
    const std::string* fallback = Find(_defaults, key);
    return fallback != nullptr ? *fallback : std::string();
}

} // namespace Platform::Sdk
