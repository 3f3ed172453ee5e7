#pragma once

#include <memory>

#include "platform/io/HttpClient.h"

namespace Platform {

// One GET carried out on the calling (worker) thread with libcurl: certificate checks on,
// progress stored into the request and reported through the main-thread queue, cancellation
// honoured at once.
class HttpTransfer {
public:
    static HttpResponse Run(const std::shared_ptr<HttpRequest>& request, const HttpClientSettings& settings,
                            bool allowPlainHttp);
};

} // namespace Platform
