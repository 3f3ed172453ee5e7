#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/io/HttpRequest.h"

namespace Platform {

struct HttpClientSettings {
    // Certificates to trust instead of the system's store: a PEM file, or PEM text in memory
    // (tests trust their own local server this way). Peer and host names are always verified.
    std::string caBundlePath;
    std::string caBundlePem;
    long maxRedirects = 10; // redirects are followed to https:// addresses only
};

// HTTPS GET and POST on worker threads, one per request; results come back on the main thread through
// MainThreadQueue. Destroying the client cancels what is in flight and waits for its workers, so
// no callback runs afterwards; clients still alive at process exit are shut down the same way.
class HttpClient {
public:
    explicit HttpClient(HttpClientSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. The completion callback always runs later, from the queue, never inside this
    // call; a refused address completes with HttpError::Other without any network access.
    std::shared_ptr<HttpRequest> Get(std::string url, HttpRequestOptions options = {});
    // Starts a POST of body with the given content type ("application/json"); otherwise as Get.
    std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string contentType,
                                      HttpRequestOptions options = {});

    void CancelAll();
    // Requests started and not yet finished by their worker.
    int ActiveCount() const;

    class Impl;

private:
    std::shared_ptr<HttpRequest> Start(std::shared_ptr<HttpRequest> request, HttpRequestOptions options);

    std::shared_ptr<Impl> _impl;
};

} // namespace Platform
