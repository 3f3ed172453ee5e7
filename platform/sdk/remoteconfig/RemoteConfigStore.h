#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/remoteconfig/IRemoteConfig.h"

namespace Platform::Sdk {

// The values a remote-configuration kit holds: its defaults, the last fetched values waiting for
// activation, and the active ones. Keys keep the order they were given in.
class RemoteConfigStore {
public:
    void SetDefaults(RemoteConfigValues defaults) { _defaults = std::move(defaults); }
    void SetFetched(RemoteConfigValues fetched) {
        _fetched = std::move(fetched);
        _hasFetched = true;
    }
    // Takes the fetched values, once; whether there were any waiting.
    bool Activate();

    // Active keys, then the defaults' keys that no active value covers.
    std::vector<std::string> Keys() const;
    std::string GetValue(std::string_view key) const;

private:
    RemoteConfigValues _defaults;
    RemoteConfigValues _fetched;
    RemoteConfigValues _active;
    bool _hasFetched = false;
};

// What both remote-configuration kits share: the values they hold and the info of their last
// fetch, which the kit sets as its fetches end.
class StoredRemoteConfig : public IRemoteConfig {
public:
    RemoteConfigInfo Info() const override { return _info; }
    std::vector<std::string> Keys() const override { return _store.Keys(); }
    std::string GetValue(std::string_view key) const override { return _store.GetValue(key); }

protected:
    RemoteConfigStore _store;
    RemoteConfigInfo _info;
};

} // namespace Platform::Sdk
