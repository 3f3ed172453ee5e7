#include "platform/io/HttpTransfer.h"

#include <algorithm>
#include <cstring>

#include <curl/curl.h>

#include "platform/core/MainThreadQueue.h"

namespace Platform {
namespace {

struct TransferState {
    std::shared_ptr<HttpRequest> request;
    std::uint64_t maxBodyBytes = 0;
    std::vector<std::uint8_t> body;
    bool bodyLost = false;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    if (bytes > state->maxBodyBytes - state->body.size()) {
        state->tooLarge = true;
        return 0; // aborts the transfer
    }
    try {
        state->body.insert(state->body.end(), data, data + bytes);
    } catch (...) { // nothing may unwind through libcurl
        state->bodyLost = true;
        return 0; // aborts the transfer
    }
    return bytes;
}

HttpError Classify(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
    case CURLE_QUIC_CONNECT_ERROR:
        return HttpError::Connection;
    default:
        return HttpError::Other;
    }
}

HttpResponse Failure(HttpError error, std::string message) {
    HttpResponse response;
    response.error = error;
    response.message = std::move(message);
    return response;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

HttpResponse HttpTransfer::Run(const std::shared_ptr<HttpRequest>& request,
                               const HttpClientSettings& settings, bool allowPlainHttp) {
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        return Failure(HttpError::Other, "cannot start a request for " + request->Url() + ": out of memory");
    }
    const std::int64_t limit = std::max<std::int64_t>(request->_options.maxBodyBytes, 0);
    TransferState state{request, static_cast<std::uint64_t>(limit), {}, false, false};
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, request->Url().c_str());
    // The address was checked before; the protocol list holds curl to what was checked.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, allowPlainHttp ? "http" : "https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, settings.maxRedirects);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Local addresses never go through a proxy from the environment.
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    if (!settings.caBundlePath.empty() || !settings.caBundlePem.empty()) {
        // A bundle of our own replaces the system's store, the certificate folder included.
        curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
    }
    if (!settings.caBundlePath.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, settings.caBundlePath.c_str());
    }
    curl_blob caBlob{};
    if (!settings.caBundlePem.empty()) {
        caBlob.data = const_cast<char*>(settings.caBundlePem.data());
        caBlob.len = settings.caBundlePem.size();
        caBlob.flags = CURL_BLOB_NOCOPY;
        curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &caBlob);
    }
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A cancelled request does not wait for a name lookup that hangs; the lookup thread is left
    // to end by itself.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    // A body announced longer than the limit is refused before any of it arrives; one that is
    // not announced, or lies, is cut off in WriteBody.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    if (request->_options.timeout.count() > 0) {
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request->_options.timeout.count()));
    }
    std::unique_ptr<curl_slist, HeaderListDeleter> headers;
    if (request->IsPost()) {
        // The body stays with the request, which outlives the transfer.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->Body().size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request->Body().data());
        const std::string contentType = "Content-Type: " + request->ContentType();
        headers.reset(curl_slist_append(nullptr, contentType.c_str()));
        // A body is sent at once, without waiting for a "100 Continue" the server may never send.
        // (Appending to a list keeps its head; a failed append leaves the list as it was.)
        if (headers) {
            curl_slist_append(headers.get(), "Expect:");
        }
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    }
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(
        handle, CURLOPT_XFERINFOFUNCTION,
        +[](void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) -> int {
            auto* transfer = static_cast<TransferState*>(user);
            HttpRequest& owner = *transfer->request;
            if (owner._cancelled.load()) {
                return 1; // aborts
            }
            if (total > 0) {
                float progress = static_cast<float>(static_cast<double>(now) / static_cast<double>(total));
                // 1 is kept for the delivered success.
                progress = progress < 0.0f ? 0.0f : (progress > 0.999f ? 0.999f : progress);
                if (progress != owner._progress.exchange(progress) && !owner._progressPosted.exchange(true)) {
                    // One report in the queue at a time; it reads the latest value when it runs.
                    try {
                        MainThreadQueue::Post([request = transfer->request] { request->ReportProgress(); });
                    } catch (...) {
                        owner._progressPosted.store(false); // nothing may unwind through libcurl
                    }
                }
            }
            return 0;
        });
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &state);

    if (curl_multi_add_handle(multi.get(), handle) != CURLM_OK) {
        return Failure(HttpError::Other, "cannot start a request for " + request->Url());
    }
    request->SetWakeUp([raw = multi.get()] { curl_multi_wakeup(raw); });

    CURLcode result = CURLE_OK;
    bool ended = false;
    while (!ended && !request->_cancelled.load()) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                ended = true;
            }
        }
        if (!ended) {
            curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        }
    }
    request->SetWakeUp(nullptr);

    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // A redirect to a scheme other than https stops the transfer with "unsupported protocol"; the
    // effective address is then the refused target.
    long redirects = 0;
    curl_easy_getinfo(handle, CURLINFO_REDIRECT_COUNT, &redirects);
    char* target = nullptr;
    curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &target);
    const std::string refusedRedirect =
        result == CURLE_UNSUPPORTED_PROTOCOL && redirects > 0 && target != nullptr ? target : "";
    curl_multi_remove_handle(multi.get(), handle);

    if (request->_cancelled.load()) {
        return Failure(HttpError::Other, "the request for " + request->Url() + " was cancelled");
    }
    if (state.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        HttpResponse response = Failure(HttpError::Other, "the answer from " + request->Url() +
                                                              " is longer than the " + std::to_string(limit) +
                                                              " bytes this request takes");
        response.statusCode = status;
        return response;
    }
    if (state.bodyLost) {
        return Failure(HttpError::Other, "could not keep the downloaded data of " + request->Url());
    }
    if (!refusedRedirect.empty()) {
        HttpResponse response = Failure(
            HttpError::Other, "refused to follow the redirect from " + request->Url() + " to " +
                                  refusedRedirect + ": redirects are followed to https:// addresses only");
        response.statusCode = status;
        return response;
    }
    if (result != CURLE_OK) {
        const std::string detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        HttpResponse response = Failure(Classify(result), detail);
        response.statusCode = status;
        return response;
    }
    HttpResponse response;
    response.statusCode = status;
    response.body = std::move(state.body);
    if (status >= 400) {
        response.error = HttpError::Status;
        response.message = "HTTP error " + std::to_string(status) + " from " + request->Url();
    } else {
        response.error = HttpError::None;
    }
    return response;
}

} // namespace Platform
