/*
 * Wraps the platform's HTTP client as the transport that loads download through. Get starts a
 * request and returns a wrapper that is polled until done; Response then translates the HTTP
 * outcome into a StorageResponse. Current picks the installed transport if there is one, otherwise
 * a built-in client.
 */
#include "foundation/storage/StorageTransport.h"

#include <chrono>

namespace Kirra3::ContentLoader {
namespace {

class HttpStorageRequest : public StorageRequest {
public:
    explicit HttpStorageRequest(std::shared_ptr<Platform::HttpRequest> request) : _request(std::move(request)) {}
    ~HttpStorageRequest() override {
        // The HTTP request is shared, so dropping the wrapper alone need not end it; an unfinished
        // one is cancelled here.
        if (!_request->IsDone()) {
            _request->Cancel();
        }
    }

    bool IsDone() const override { return _request->IsDone(); }
    float Progress() const override { return _request->Progress(); }
    const StorageResponse& Response() const override {
        // Converted once, on the first call after the end, so later calls don't copy the body
        // again. Before that the caller sees ok false with no error and no bytes.
        if (!_converted && _request->IsDone()) {
            const Platform::HttpResponse& response = _request->Response();
            _response.ok = response.Succeeded();
            _response.bytes = response.body;
            if (!_response.ok) {
                _response.error = response.message.empty() ? "HTTP request failed" : response.message;
            }
            _converted = true;
        }
        return _response;
    }
    void Cancel() override { _request->Cancel(); }

private:
    std::shared_ptr<Platform::HttpRequest> _request;
    mutable StorageResponse _response;
    mutable bool _converted = false;
};

class HttpStorageTransport : public StorageTransport {
public:
    explicit HttpStorageTransport(Platform::HttpClientSettings settings = {}) : _client(std::move(settings)) {}

    std::unique_ptr<StorageRequest> Get(const std::string& url, int timeoutSeconds, std::int64_t maxBytes) override {
        Platform::HttpRequestOptions options;
        // Zero or a negative number leaves the options' own default timeout in place.
        if (timeoutSeconds > 0) {
            options.timeout = std::chrono::seconds(timeoutSeconds);
        }
        options.maxBodyBytes = maxBytes;
        return std::make_unique<HttpStorageRequest>(_client.Get(url, std::move(options)));
    }

private:
    Platform::HttpClient _client;
};

std::shared_ptr<StorageTransport>& Installed() {
    static std::shared_ptr<StorageTransport> transport;
    return transport;
}

} // namespace

StorageTransport& StorageTransport::Current() {
    if (Installed()) {
        return *Installed();
    }
    // Built on the first call that finds nothing installed, then kept, so resetting to nullptr
    // returns to this same client.
    static HttpStorageTransport https;
    return https;
}

void StorageTransport::SetCurrent(std::shared_ptr<StorageTransport> transport) { Installed() = std::move(transport); }

std::shared_ptr<StorageTransport> StorageTransport::Https(Platform::HttpClientSettings settings) {
    return std::make_shared<HttpStorageTransport>(std::move(settings));
}

} // namespace Kirra3::ContentLoader
