#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/HttpClient.h"

namespace Kirra3::ContentLoader {

struct StorageResponse {
    bool ok = false;
    std::string error; // what went wrong; empty on success
    std::vector<std::uint8_t> bytes;
};

// One running download, polled from the main thread once per frame.
class StorageRequest {
public:
    virtual ~StorageRequest() = default;
    virtual bool IsDone() const = 0;
    // 0 to 1.
    virtual float Progress() const = 0;
    // Meaningful once done.
    virtual const StorageResponse& Response() const = 0;
    // No response is delivered after this.
    virtual void Cancel() = 0;
};

// How the content loader downloads: the engine's HTTPS client unless a test puts its own in.
class StorageTransport {
public:
    virtual ~StorageTransport() = default;
    // A time limit of 0 (or less) waits as long as the connection lives. A body longer than
    // maxBytes fails the request as soon as it passes the limit.
    virtual std::unique_ptr<StorageRequest> Get(const std::string& url, int timeoutSeconds, std::int64_t maxBytes) = 0;

    static StorageTransport& Current();
    // Replaces the transport of every later load; nullptr goes back to the HTTPS client.
    static void SetCurrent(std::shared_ptr<StorageTransport> transport);
    // The engine's HTTPS client with its own settings (tests trust their local server with it).
    static std::shared_ptr<StorageTransport> Https(Platform::HttpClientSettings settings = {});
};

// A request that is over before it starts, for addresses refused without any network access.
class FailedStorageRequest : public StorageRequest {
public:
    explicit FailedStorageRequest(std::string error) { _response.error = std::move(error); }
    bool IsDone() const override { return true; }
    float Progress() const override { return 0.0f; }
    const StorageResponse& Response() const override { return _response; }
    void Cancel() override {}

private:
    StorageResponse _response;
};

} // namespace Kirra3::ContentLoader
