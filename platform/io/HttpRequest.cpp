#include "platform/io/HttpRequest.h"

namespace Platform {

void HttpRequest::Cancel() {
    _cancelled.store(true);
    std::lock_guard lock(_wakeUpMutex);
    if (_wakeUp) {
        _wakeUp();
    }
}

void HttpRequest::SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(_wakeUpMutex);
    _wakeUp = std::move(wakeUp);
}

void HttpRequest::ReportProgress() {
    _progressPosted.store(false);
    if (_cancelled.load() || _done.load() || !_options.onProgress) {
        return;
    }
    const float progress = _progress.load();
    if (progress != _reportedProgress) {
        _reportedProgress = progress;
        _options.onProgress(progress);
    }
}

void HttpRequest::Deliver(HttpResponse response) {
    if (_cancelled.load()) {
        _options = {};
        return;
    }
    if (response.Succeeded()) {
        _progress.store(1.0f);
    }
    _response = std::move(response);
    _done.store(true);
    // Moved out first so that the callbacks (and what they hold) are released here, on the main
    // thread, even if a callback starts another request.
    HttpRequestOptions options = std::move(_options);
    _options = {};
    if (_response.Succeeded() && options.onProgress && _reportedProgress != 1.0f) {
        _reportedProgress = 1.0f;
        options.onProgress(1.0f);
    }
    if (options.onComplete && !_cancelled.load()) {
        options.onComplete(_response);
    }
}

} // namespace Platform
