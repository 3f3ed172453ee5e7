#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/storage/StorageData.h"
#include "foundation/storage/StorageOption.h"
#include "foundation/storage/StorageTransport.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/io/HttpRequest.h"
#include "platform/io/Result.h"

namespace Kirra3::ContentLoader {

// One load of one piece of content named by a URL, from the copy shipped with the game (the
// embedded copy), the cached copy under "storages/<prefix>/<name>_v<version>" in the data folder
// (the local copy) or the download, in the order the StorageOption gives.
//
//   auto load = std::make_shared<BytesStorageReactive>("configs");
//   load->OnCompletedLoadData.Add([](StorageReactive& done) { ... done.ReceiveData() ... });
//   load->OnStartLoadData(service, url, 20, StorageOption::CloudPrioritizedAndEmbed);
//
// Every start ends in exactly one completion callback with the outcome in ReceiveData(), unless
// the owner that runs the request is destroyed first or the load is started again. A blank,
// relative or malformed URL, and an embedded copy, complete before OnStartLoadData returns, so
// attach callbacks (and joins) first. Downloads are made over https only. A load made with
// std::make_shared stays alive until its request has ended.
class StorageReactive : public std::enable_shared_from_this<StorageReactive> {
public:
    static constexpr const char* STORAGE_PARENT = "storages";
    static constexpr const char* DefaultPrefix = "default";

    using Outcome = ::Kirra3::ContentLoader::ReceiveData;

    Platform::Event<StorageReactive&> OnCompletedLoadData;
    Platform::Event<float> OnProgressLoadData;

    StorageReactive();
    explicit StorageReactive(std::string prefix);
    virtual ~StorageReactive();
    StorageReactive(const StorageReactive&) = delete;
    StorageReactive& operator=(const StorageReactive&) = delete;

    // What a download may bring when its caller sets no limit of its own.
    static constexpr std::int64_t DefaultMaxBytes = Platform::HttpRequestOptions::DefaultMaxBodyBytes;

    // `owner` runs the request, one step per frame; `timeout` is the request's limit in whole
    // seconds (0: none). With clearCache the previous outcome is dropped first. A download longer
    // than maxBytes fails as soon as it passes the limit (and falls back like any failure).
    void OnStartLoadData(Platform::Component& owner, const std::string& cloudUrl, int timeout,
                         StorageOption storageOption, bool clearCache = true,
                         std::int64_t maxBytes = DefaultMaxBytes);
    // The same; with no owner the load ends at once as an Error.
    void OnStartLoadData(Platform::Component* owner, const std::string& cloudUrl, int timeout,
                         StorageOption storageOption, bool clearCache = true,
                         std::int64_t maxBytes = DefaultMaxBytes);

    const std::string& cloudUrl() const { return _cloudUrl; }
    const Outcome& ReceiveData() const { return _receiveData; }
    // The URL actually requested: the cloud URL, or "file://" and the local copy's path.
    const std::string& absoluteUrl() const { return _absoluteUrl; }
    const std::string& prefix() const { return _prefix; }
    // The storage id of the last start; empty when its URL gave none.
    const std::string& storageId() const { return _storageId; }

    // The file extension an embedded copy carries.
    virtual std::string GetResourceExtension() const;

    struct DecodedUrl {
        std::string lastSegment;                       // percent-decoded
        std::map<std::string, std::string> parameters; // keys and values as written
    };
    // The last segment of the URL's path and its query parameters (split at "&" and ";", the
    // values of a repeated key joined with ","). Fails for a URL that is not absolute.
    static Platform::ValueResult<DecodedUrl> DecodeQueryParameters(std::string_view url);
    // "storages/<prefix>/<segment>_v<version>", the segment stripped of every character but ASCII
    // letters, digits, "_", ".", "-" and white space; the version is the "v" parameter read as a
    // 32-bit integer, 0 when missing or unreadable. Fails for a blank, relative or malformed URL.
    static Platform::ValueResult<std::string> GetStorageId(std::string_view prefix, std::string_view cloudUrl);

protected:
    using MadeData = Platform::ValueResult<std::shared_ptr<const IStorageData>>;

    // The embedded copy at the storage id, or nothing.
    virtual std::shared_ptr<const IStorageData> TryLoadEmbed(const std::string& storageId) const = 0;
    // The kind's record made from a response's bytes, or why they do not make one (a picture that
    // does not decode). Bytes that make no record count as a failed request: they are not cached,
    // and the next source in the option's order is tried.
    virtual MadeData MakeData(std::vector<std::uint8_t> bytes) const = 0;

    // Whether a running request reports this progress. Once it reports no more, it stays silent
    // until it ends (streamed audio reports only its first part).
    virtual bool ReportsProgress(float) const { return true; }
    // Told of every request's end, before the outcome is worked out: the URL asked for, the
    // response and the request's last progress.
    virtual void OnRequestFinished(const std::string&, const StorageResponse&, float) {}

private:
    struct Run;
    enum class Phase { Request, LocalFallback };

    static Platform::Routine DriveRequest(std::shared_ptr<Run> run);
    void StartRequest(Phase phase, const std::string& url);
    void OnRequestEnded(Phase phase, const StorageResponse& response, const std::string& url, float progress);
    void Complete();
    void FallBackToEmbed();
    void AbandonRun();
    bool IsLocalUrl(const std::string& url) const { return url == _localUrl && !_localUrl.empty(); }

    std::string _cloudUrl;
    std::string _absoluteUrl;
    std::string _prefix;
    Outcome _receiveData;

    // The running start.
    Platform::Ref<Platform::Component> _owner;
    int _timeout = 0;
    std::int64_t _maxBytes = DefaultMaxBytes;
    StorageOption _option;
    std::string _storageId;
    std::string _localUrl;
    bool _localExists = false;
    std::weak_ptr<Run> _run;
};

} // namespace Kirra3::ContentLoader
