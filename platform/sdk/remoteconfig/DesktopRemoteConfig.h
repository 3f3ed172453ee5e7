#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/io/HttpClient.h"
#include "platform/sdk/KitDelivery.h"
#include "platform/sdk/remoteconfig/IRemoteConfig.h"
#include "platform/sdk/remoteconfig/RemoteConfigSettings.h"
#include "platform/sdk/remoteconfig/RemoteConfigStore.h"

namespace Platform::Sdk {

// Remote configuration on the desktop: a fetch GETs the settings' https address, which answers a
// JSON object of key to text value ({"AB_inter_capping":"30"}); the service's key order is by
// name. How a fetch ends:
//   no address set, no connection, timed out  -> faulted (the info says failure, error)
//   an HTTP error, an answer that is not such an object -> completed, the info says failure,
//                                                  error, and a line names the fault
//   a good answer                              -> completed, success; the values wait for Activate
// A fetch asked for while one is under way ends with it. Nothing is kept across runs: the game
// keeps its own copy of the configuration.
class DesktopRemoteConfig : public StoredRemoteConfig {
public:
    explicit DesktopRemoteConfig(RemoteConfigSettings settings, HttpClientSettings http = {});
    ~DesktopRemoteConfig() override;

    void SetDefaults(RemoteConfigValues defaults, std::function<void(KitTaskResult)> onDone) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(KitTaskResult)> onDone) override;
    void Activate(std::function<void(KitTaskResult, bool activated)> onDone) override;

    // The values of an answer's body, sorted by key, or what is wrong with it.
    static ValueResult<RemoteConfigValues> ReadAnswer(const std::string& body);

private:
    void OnAnswer(const HttpResponse& response);
    void Finish(KitTaskResult result);
    // `why` defaults to the result's message.
    void Fail(KitTaskResult result, const std::string& why = {});

    RemoteConfigSettings _settings;
    KitDelivery _delivery;
    bool _hasSucceeded = false;
    std::vector<std::function<void(KitTaskResult)>> _waiting;
    std::shared_ptr<HttpRequest> _inFlight;
    std::unique_ptr<HttpClient> _client;
};

} // namespace Platform::Sdk
