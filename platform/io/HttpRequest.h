#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/io/HttpResponse.h"

namespace Platform {

struct HttpRequestOptions {
    // What a request takes when its caller sets no limit of its own.
    static constexpr std::int64_t DefaultMaxBodyBytes = 16 * 1024 * 1024;

    // Limit on the whole request; zero waits as long as the connection lives.
    std::chrono::milliseconds timeout{0};
    // The longest body taken, in bytes as delivered (after content decoding). A server that
    // announces a longer one, or sends more, ends the transfer at once with HttpError::Other, so
    // a hostile or broken server cannot fill the memory. Callers set what their answers need.
    std::int64_t maxBodyBytes = DefaultMaxBodyBytes;
    // Both run on the main thread (from MainThreadQueue::RunPending). Progress goes from 0 to 1
    // and ends with 1 before a successful completion; a size the server does not announce reads 0
    // until then.
    std::function<void(float)> onProgress;
    std::function<void(const HttpResponse&)> onComplete;
};

// One request of an HttpClient, shared between the caller and the client's worker. Game code
// polls it from the main thread or waits for the completion callback.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : _url(std::move(url)) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return _url; }
    // A POST's body and content type; both empty for a GET.
    const std::string& Body() const { return _body; }
    const std::string& ContentType() const { return _contentType; }
    bool IsPost() const { return _isPost; }
    float Progress() const { return _progress.load(); }
    // True once the response has been delivered on the main thread.
    bool IsDone() const { return _done.load(); }
    // The delivered response; meaningful once IsDone().
    const HttpResponse& Response() const { return _response; }

    // Stops the transfer soon; no callback runs after this, and the request never becomes done.
    void Cancel();
    bool IsCancelled() const { return _cancelled.load(); }

private:
    friend class HttpClient;
    friend class HttpTransfer;

    void SetWakeUp(std::function<void()> wakeUp);
    void Deliver(HttpResponse response); // main thread
    void ReportProgress();               // main thread

    const std::string _url;
    bool _isPost = false;
    std::string _body;
    std::string _contentType;
    HttpRequestOptions _options;
    std::atomic<float> _progress{0.0f};
    std::atomic<bool> _progressPosted{false};
    std::atomic<bool> _cancelled{false};
    std::atomic<bool> _done{false};
    std::atomic<bool> _finished{false}; // the worker is past its last use of the request
    HttpResponse _response;
    float _reportedProgress = -1.0f; // main thread

    std::mutex _wakeUpMutex;
    std::function<void()> _wakeUp; // interrupts the worker's wait, set while the transfer runs
};

} // namespace Platform
