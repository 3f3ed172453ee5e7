/*
 * Fetches key and text pairs over HTTP and holds them in the store until Activate takes them.
 * Fetch queues its callback, then joins a running request, answers from the cache age, fails for
 * want of an address, or starts a request whose answer reaches OnAnswer. Each of those ends goes
 * through Finish, directly or by way of Fail, which hands one result to the whole queue. Callbacks
 * are posted through _delivery rather than called on the spot. _inFlight marks a running request,
 * and _hasSucceeded tells whether fetchTime can be used for the cache check.
 */
#include "platform/sdk/remoteconfig/DesktopRemoteConfig.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/core/Log.h"
#include "platform/io/JsonText.h"

namespace Platform::Sdk {

DesktopRemoteConfig::DesktopRemoteConfig(RemoteConfigSettings settings, HttpClientSettings http)
    : _settings(std::move(settings)), _client(std::make_unique<HttpClient>(std::move(http))) {}

DesktopRemoteConfig::~DesktopRemoteConfig() {
    // The client goes first: no answer completes into a half-destroyed kit.
    _client.reset();
}

// Accepts all or nothing: one value that is not a text rejects the whole answer, so
// {"a":"1","b":2} fails on b and the value of a is dropped as well.
ValueResult<RemoteConfigValues> DesktopRemoteConfig::ReadAnswer(const std::string& body) {
    ValueResult<JsonValue> parsed = JsonText::Parse(body);
    if (!parsed.ok) {
        return ValueResult<RemoteConfigValues>::Failure("the answer is not JSON: " + parsed.message);
    }
    if (!parsed.value.is_object()) {
        return ValueResult<RemoteConfigValues>::Failure(std::string("the answer is not a JSON object of key to text, found ") +
                                                        JsonText::KindName(parsed.value));
    }
    RemoteConfigValues values;
    for (const auto& [key, value] : parsed.value.items()) {
        if (!value.is_string()) {
            return ValueResult<RemoteConfigValues>::Failure("the value of \"" + key + "\" is not a text, found " +
                                                            JsonText::KindName(value));
        }
        values.emplace_back(key, value.get<std::string>());
    }
    // Sorting by key gives fetched values the same order that SetDefaults gives the defaults.
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return ValueResult<RemoteConfigValues>::Success(std::move(values));
}

// The defaults are in the store before this returns; only the callback waits for delivery.
void DesktopRemoteConfig::SetDefaults(RemoteConfigValues defaults, std::function<void(KitTaskResult)> onDone) {
    std::sort(defaults.begin(), defaults.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _store.SetDefaults(std::move(defaults));
    _delivery.Post([onDone = std::move(onDone)] {
        if (onDone) {
            onDone(KitTaskResult::Completed());
        }
    });
}

void DesktopRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(KitTaskResult)> onDone) {
    // Queued before any check, because Finish answers whatever is in _waiting. A callback added
    // while a request runs is answered with that request's result, and its own cache age is not
    // looked at.
    _waiting.push_back(std::move(onDone));
    if (_inFlight) {
        return;
    }
    // The age counts only after a success in this run, as fetchTime has no use before that. With
    // an expiration of 3600, a success 600 seconds ago completes without a request, while one 4000
    // seconds ago goes on to ask; 0 skips the check.
    if (cacheExpirationSeconds > 0 && _hasSucceeded) {
        const double age = static_cast<double>(DateTime::NowUnixMilliseconds() - _info.fetchTime.ToUnixMilliseconds()) / 1000.0;
        if (age < cacheExpirationSeconds) {
            Finish(KitTaskResult::Completed());
            return;
        }
    }
    // The address is checked after the cache and before the status turns Pending, so this failure
    // leaves no request marked as running.
    if (_settings.address.empty()) {
        Fail(KitTaskResult::Faulted("no remote configuration address is set (" +
                                    std::string(RemoteConfigSettings::ContentPath) + ")"));
        return;
    }
    _info.lastFetchStatus = RemoteConfigFetchStatus::Pending;
    HttpRequestOptions options;
    // Seconds become whole milliseconds, with any fraction of a millisecond cut off: 2.5 gives
    // 2500.
    options.timeout = std::chrono::milliseconds(static_cast<long long>(_settings.timeoutSeconds * 1000));
    // The kit owns the client, and the client's end cancels every callback, so `this` outlives them.
    options.onComplete = [this](const HttpResponse& response) { OnAnswer(response); };
    _inFlight = _client->Get(_settings.address, std::move(options));
}

void DesktopRemoteConfig::OnAnswer(const HttpResponse& response) {
    // Cleared first on every path, so that a later Fetch starts a new request instead of waiting
    // on this finished one.
    _inFlight = nullptr;
    // A server that answers with an error status still completes the task; the failure shows only
    // in the info. This test must precede the general one below, which would report it as faulted.
    if (response.error == HttpError::Status) {
        // The address is not repeated here: it may carry a token.
        Fail(KitTaskResult::Completed(), "the server answered HTTP " + std::to_string(response.statusCode));
        return;
    }
    if (!response.Succeeded()) {
        Fail(KitTaskResult::Faulted(response.message));
        return;
    }
    ValueResult<RemoteConfigValues> values = ReadAnswer(response.Text());
    if (!values.ok) {
        Fail(KitTaskResult::Completed(), values.message);
        return;
    }
    // The store changes only once the whole body has been read, so a bad answer leaves the earlier
    // fetched values in place.
    _store.SetFetched(std::move(values.value));
    _info.lastFetchStatus = RemoteConfigFetchStatus::Success;
    _info.fetchTime = DateTime::UtcNow();
    _hasSucceeded = true;
    Finish(KitTaskResult::Completed());
}

// Callers that pass a completed result give the reason in why; a faulted result carries its own
// message. That message is read before the result is moved into Finish.
void DesktopRemoteConfig::Fail(KitTaskResult result, const std::string& why) {
    // The game logs that the fetch failed; this says why.
    Log::Warning("[RemoteConfig] The fetch failed: " + (why.empty() ? result.message : why));
    _info.lastFetchStatus = RemoteConfigFetchStatus::Failure;
    _info.lastFetchFailureReason = RemoteConfigFailureReason::Error;
    Finish(std::move(result));
}

// The queue is emptied before the callbacks are posted, so each runs once, and a Fetch made from
// inside one joins a fresh queue. Empty callbacks are skipped.
void DesktopRemoteConfig::Finish(KitTaskResult result) {
    std::vector<std::function<void(KitTaskResult)>> waiting = std::exchange(_waiting, {});
    _delivery.Post([waiting = std::move(waiting), result = std::move(result)] {
        for (const auto& onDone : waiting) {
            if (onDone) {
                onDone(result);
            }
        }
    });
}

// The swap happens at once and its outcome is captured, so the callback reports this call's result
// even if the store changes before delivery.
void DesktopRemoteConfig::Activate(std::function<void(KitTaskResult, bool activated)> onDone) {
    const bool activated = _store.Activate();
    _delivery.Post([onDone = std::move(onDone), activated] {
        if (onDone) {
            onDone(KitTaskResult::Completed(), activated);
        }
    });
}

} // namespace Platform::Sdk
