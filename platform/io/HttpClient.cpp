/*
 * Runs each accepted request on its own thread and hands the outcome to the main thread. Get and
 * Post build a request and pass it to HttpClient::Start, which checks the address and then has
 * Impl launch a worker. The worker runs the transfer, posts Deliver to MainThreadQueue and marks
 * the request finished, after which a later Start or ActiveCount joins its thread. A process-wide
 * registry shares ownership of every live Impl, so that exit can shut down clients that were never
 * destroyed.
 */
#include "platform/io/HttpClient.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "platform/core/MainThreadQueue.h"
#include "platform/io/HttpAddress.h"
#include "platform/io/HttpTransfer.h"

namespace Platform {

class HttpClient::Impl {
public:
    explicit Impl(HttpClientSettings settings) : _settings(std::move(settings)) {}

    // Also joins workers that ended earlier, so a client that keeps sending requests does not pile
    // up finished threads.
    void Start(const std::shared_ptr<HttpRequest>& request, bool allowPlainHttp) {
        std::lock_guard lock(_mutex);
        ReapFinished();
        if (_shutDown) {
            // After shutdown no thread is made; the request counts as cancelled, so it never
            // becomes done and no callback runs.
            request->_cancelled.store(true);
            return;
        }
        // Room first: once the thread runs, adding it must not fail.
        _workers.reserve(_workers.size() + 1);
        // The settings are copied so that the worker never reads the client.
        _workers.push_back(Worker{request, std::thread([request, settings = _settings, allowPlainHttp] {
                                      HttpResponse response;
                                      // An exception leaving a thread's function would end the
                                      // process, so it becomes a failed response instead.
                                      try {
                                          response = HttpTransfer::Run(request, settings, allowPlainHttp);
                                      } catch (const std::exception& error) {
                                          response.error = HttpError::Other;
                                          response.message = std::string("request failed: ") + error.what();
                                      }
                                      // Skips queueing a result nobody wants; a cancel that comes
                                      // after this check is caught by Deliver on the main thread.
                                      if (!request->_cancelled.load()) {
                                          try {
                                              MainThreadQueue::Post(
                                                  [request, response = std::move(response)]() mutable {
                                                      request->Deliver(std::move(response));
                                                  });
                                          } catch (...) {
                                          }
                                      }
                                      // Set last, because ReapFinished joins on this flag while
                                      // holding _mutex and must not wait there for a transfer.
                                      request->_finished.store(true);
                                  })});
    }

    // The client stays usable: cancelled workers remain in the list until they end and are reaped.
    void CancelAll() {
        std::lock_guard lock(_mutex);
        for (Worker& worker : _workers) {
            worker.request->Cancel();
        }
    }

    // Cancels everything and waits for the workers; no callback of this client runs afterwards.
    void Shutdown() {
        // The list is taken out under the lock but joined without it, so other calls are not
        // blocked meanwhile. A second Shutdown finds an empty list and returns.
        std::vector<Worker> workers;
        {
            std::lock_guard lock(_mutex);
            _shutDown = true;
            workers.swap(_workers);
        }
        // All are cancelled before the first join, so the workers wind down side by side instead
        // of one after another.
        for (Worker& worker : workers) {
            worker.request->Cancel();
        }
        for (Worker& worker : workers) {
            if (worker.thread.joinable()) {
                worker.thread.join();
            }
        }
    }

    // A request whose result still waits in the main-thread queue may already be left out, since
    // its worker is done.
    int ActiveCount() {
        std::lock_guard lock(_mutex);
        ReapFinished();
        return static_cast<int>(_workers.size());
    }

private:
    struct Worker {
        std::shared_ptr<HttpRequest> request;
        std::thread thread;
    };

    // Joins workers that are done (their join returns at once). Called with _mutex held.
    void ReapFinished() {
        // Moves running workers to the front: with A done, B running and C done the order becomes
        // B, A, C, and A and C are joined and erased.
        auto finished = std::stable_partition(_workers.begin(), _workers.end(), [](const Worker& worker) {
            return !worker.request->_finished.load();
        });
        // Joined before the erase, because destroying a joinable std::thread terminates the
        // process.
        for (auto it = finished; it != _workers.end(); ++it) {
            it->thread.join();
        }
        _workers.erase(finished, _workers.end());
    }

    const HttpClientSettings _settings;
    // Guards _workers and _shutDown. Workers never take it, so joining them while it is held
    // cannot deadlock.
    std::mutex _mutex;
    std::vector<Worker> _workers;
    bool _shutDown = false;
};

namespace {

// Every live client, so that the ones still alive when the process exits stop their workers
// before the rest of the program (the main-thread queue, the TLS library) is torn down.
class HttpClientRegistry {
public:
    static HttpClientRegistry& Instance() {
        static HttpClientRegistry registry;
        return registry;
    }

    void Add(const std::shared_ptr<HttpClient::Impl>& impl) {
        std::lock_guard lock(_mutex);
        _clients.insert(impl);
    }

    void Remove(const std::shared_ptr<HttpClient::Impl>& impl) {
        std::lock_guard lock(_mutex);
        _clients.erase(impl);
    }

    ~HttpClientRegistry() {
        std::set<std::shared_ptr<HttpClient::Impl>> clients;
        {
            std::lock_guard lock(_mutex);
            clients.swap(_clients);
        }
        for (const auto& client : clients) {
            client->Shutdown();
        }
    }

private:
    HttpClientRegistry() {
        // Statics used by the workers are made first, so they are destroyed after the registry.
        MainThreadQueue::HasPending();
    }

    std::mutex _mutex;
    std::set<std::shared_ptr<HttpClient::Impl>> _clients;
};

void InitialiseCurlOnce() {
    static std::once_flag once;
    // The TLS library registers its own exit handler here; the registry is made after it, so it
    // stops the workers before that handler runs.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpClientRegistry::Instance();
}

} // namespace

HttpClient::HttpClient(HttpClientSettings settings) : _impl(std::make_shared<Impl>(std::move(settings))) {
    // Comes before any request can start, so no worker uses libcurl before its global setup.
    InitialiseCurlOnce();
    HttpClientRegistry::Instance().Add(_impl);
}

HttpClient::~HttpClient() {
    _impl->Shutdown();
    HttpClientRegistry::Instance().Remove(_impl);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpRequestOptions options) {
    return Start(std::make_shared<HttpRequest>(std::move(url)), std::move(options));
}

std::shared_ptr<HttpRequest> HttpClient::Post(std::string url, std::string body, std::string contentType,
                                              HttpRequestOptions options) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    // Filled in before Start launches the worker, which then reads these fields without a lock.
    request->_isPost = true;
    request->_body = std::move(body);
    request->_contentType = std::move(contentType);
    return Start(std::move(request), std::move(options));
}

std::shared_ptr<HttpRequest> HttpClient::Start(std::shared_ptr<HttpRequest> request, HttpRequestOptions options) {
    request->_options = std::move(options);

    const ValueResult<std::string> allowed = HttpAddress::CheckAllowed(request->Url());
    if (!allowed) {
        HttpResponse refused;
        refused.error = HttpError::Other;
        refused.message = allowed.message;
        MainThreadQueue::Post(
            [request, refused = std::move(refused)]() mutable { request->Deliver(std::move(refused)); });
        request->_finished.store(true);
        return request;
    }
    // True only for a loopback host, since CheckAllowed refuses other http addresses; the transfer
    // then permits http instead of https for the first address.
    const bool plainHttp = allowed.value == "http";
    try {
        // Creating a thread can throw when the system has none left; the caller still gets a
        // request, which completes with the failure.
        _impl->Start(request, plainHttp);
    } catch (const std::exception& error) {
        HttpResponse failed;
        failed.error = HttpError::Other;
        failed.message = std::string("cannot start a request for ") + request->Url() + ": " + error.what();
        MainThreadQueue::Post(
            [request, failed = std::move(failed)]() mutable { request->Deliver(std::move(failed)); });
    }
    return request;
}

void HttpClient::CancelAll() {
    _impl->CancelAll();
}

int HttpClient::ActiveCount() const {
    return _impl->ActiveCount();
}

} // namespace Platform
