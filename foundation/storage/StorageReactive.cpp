/*
 * Loads one piece of content from a shipped copy, a cached copy or an https download, in the order
 * the storage option sets, and reports the end through OnCompletedLoadData. A start abandons the
 * previous run, derives a storage id from the URL and picks the first source. StartRequest then
 * hands a request to DriveRequest, which polls it frame by frame and passes the answer to
 * OnRequestEnded, where the load completes or moves on to another source. Loader and routine share
 * a Run; clearing its self pointer is how either side learns that the run is over.
 */
#include "foundation/storage/StorageReactive.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "foundation/storage/FileHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tasks.h"
#include "platform/io/Files.h"

namespace Kirra3::ContentLoader {
namespace {

namespace fs = std::filesystem;
using Platform::ValueResult;

constexpr const char* UrlIsEmpty = "URL is Empty";
constexpr const char* CannotDownload = "Can't Download the file";
constexpr const char* Done = "DONE";
constexpr const char* LocalScheme = "file://";

// The ranges are tested directly, so the answer does not depend on the locale and bytes above 0x7F
// match nothing.
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Keeps only what naming and the scheme check need: the host and port are checked but not kept,
// and the fragment is dropped. Path and query are still percent-encoded.
struct ParsedUrl {
    std::string scheme; // lower case
    std::string path;
    std::string query;  // without "?"
};

// An absolute URL: scheme "://" authority, then path, query and fragment. Anything else -
// relative paths, white space or control characters inside, a missing host - is refused.
ValueResult<ParsedUrl> ParseAbsoluteUrl(std::string_view raw) {
    using Result = ValueResult<ParsedUrl>;
    std::string_view url = Trim(raw);
    for (char c : url) {
        // Without the cast, a byte above 0x7F would be negative where char is signed and would be
        // refused as a control character.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '\\') {
            return Result::Failure("it holds a blank, a control character or a backslash");
        }
    }
    std::size_t colon = url.find(':');
    // The order of the tests matters: an empty text has no colon, so url[0] is not read for it.
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiAlpha(url[0])) {
        return Result::Failure("it is not absolute (no scheme)");
    }
    ParsedUrl parsed;
    for (char c : url.substr(0, colon)) {
        if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') {
            return Result::Failure("its scheme is malformed");
        }
        parsed.scheme += ToLower(c);
    }
    // Passing this test also proves that colon + 3 lies within the text, which the next substr
    // needs.
    if (url.substr(colon + 1, 2) != "//") {
        return Result::Failure("it is not absolute (no \"//\" after the scheme)");
    }
    std::string_view rest = url.substr(colon + 3);
    // Of "host:8443/a/b.json?v=3#top" the authority is "host:8443" and the rest
    // "/a/b.json?v=3#top", which later splits into path "/a/b.json" and query "v=3".
    std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    // The last "@" counts, so user information that itself holds an "@" is removed whole.
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    // A bracketed host contains colons of its own, so the port is looked for only after the "]":
    // "[::1]:8080" gives host "[::1]" and port "8080".
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return Result::Failure("its host is malformed");
        }
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            return Result::Failure("its host is malformed");
        }
        port = after.empty() ? after : after.substr(1);
    } else if (auto portColon = authority.find(':'); portColon != std::string_view::npos) {
        host = authority.substr(0, portColon);
        port = authority.substr(portColon + 1);
    }
    // Only digits are checked, not the range; an empty port, as in "host:", passes.
    for (char c : port) {
        if (!IsAsciiDigit(c)) {
            return Result::Failure("its port is not a number");
        }
    }
    // A file URL normally has nothing between "//" and its path, so only that scheme may lack a
    // host.
    if (host.empty() && parsed.scheme != "file") {
        return Result::Failure("it has no host");
    }
    // The fragment is cut before the query is sought, so a "?" after the "#" does not start a
    // query. When there is no "#", npos makes substr keep everything.
    std::size_t fragment = rest.find('#');
    rest = rest.substr(0, fragment);
    std::size_t question = rest.find('?');
    parsed.path = std::string(rest.substr(0, question));
    if (question != std::string_view::npos) {
        parsed.query = std::string(rest.substr(question + 1));
    }
    return Result::Success(std::move(parsed));
}

// Gives 0 to 15, or -1 for a character that is not a hexadecimal digit.
int HexValue(char c) {
    if (IsAsciiDigit(c)) {
        return c - '0';
    }
    c = ToLower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "%XX" becomes its byte; a "%" not followed by two hexadecimal digits stays as it is.
std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two more characters must follow the "%". In "a%20" index 1 gives 3 < 4, and the digits
        // give 2 * 16 + 0 = 32, a blank.
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                // The loop's own step adds the third character. Decoded bytes are not scanned
                // again, so "%2541" becomes "%41" and not "A".
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

// The path's last segment as the URL's own segment list gives it: "/a/b.json" gives "b.json",
// "/a/b/" gives "b/".
std::string_view LastSegment(std::string_view path) {
    if (path.empty()) {
        return "/";
    }
    // A closing slash is left out of the search: "/a/b/" has size 5, so the search starts at index
    // 3, finds the slash at 2 and gives "b/".
    std::size_t searchEnd = path.back() == '/' ? path.size() - 1 : path.size();
    // The path is just "/". Returning here also keeps searchEnd - 1 from wrapping around.
    if (searchEnd == 0) {
        return path;
    }
    std::size_t slash = path.rfind('/', searchEnd - 1);
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A 32-bit integer in decimal, with white space around and an optional sign; nothing otherwise.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsAsciiDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // One more than INT32_MAX is let through because "-2147483648" needs it; the check after
        // the loop refuses that value without its minus. Testing at each digit also keeps a long
        // number from overflowing the 64-bit value.
        if (value > static_cast<std::int64_t>(INT32_MAX) + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > INT32_MAX || value < INT32_MIN) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Characters outside this set are dropped from a storage name, not replaced. Blanks stay, so a
// decoded "%20" survives.
bool IsStorageNameCharacter(char c) {
    return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '_' || c == '.' || c == '-' || IsAsciiSpace(c);
}

// A local copy read as a request that is over at once.
std::unique_ptr<StorageRequest> ReadLocalCopy(const fs::path& path) {
    // The whole file is read here, at once; DriveRequest only delays the answer. A failed read
    // becomes a failed request, so it takes the same way through OnRequestEnded as a failed
    // download.
    auto bytes = Platform::Files::ReadBytes(path);
    if (!bytes.ok) {
        return std::make_unique<FailedStorageRequest>(bytes.message);
    }
    class LocalRead : public StorageRequest {
    public:
        explicit LocalRead(std::vector<std::uint8_t> bytes) {
            _response.ok = true;
            _response.bytes = std::move(bytes);
        }
        bool IsDone() const override { return true; }
        float Progress() const override { return 1.0f; }
        const StorageResponse& Response() const override { return _response; }
        void Cancel() override {}

    private:
        StorageResponse _response;
    };
    return std::make_unique<LocalRead>(std::move(bytes.value));
}

} // namespace

// Shared by the loader and its routine. The routine owns the run and the loader holds only a weak
// pointer, so the run ends with the routine, and its destructor cancels a request still under way.
// The routine must test self again after each wait or callback, since either may have ended the
// run.
struct StorageReactive::Run {
    StorageReactive* self = nullptr; // none once the run is over or abandoned
    // Keeps a loader held by shared_ptr alive while its request runs, even if the caller lets go
    // of it; empty for a loader not held that way.
    std::shared_ptr<StorageReactive> keepAlive;
    std::unique_ptr<StorageRequest> request;
    Phase phase = Phase::Request;
    bool localRead = false;
    std::string url;

    ~Run() {
        if (request && !request->IsDone()) {
            request->Cancel();
        }
    }
};

StorageReactive::StorageReactive() : StorageReactive(DefaultPrefix) {}

StorageReactive::StorageReactive(std::string prefix) : _prefix(std::move(prefix)) {}

StorageReactive::~StorageReactive() { AbandonRun(); }

// Uses the decoded last segment of the path, so a query does not end up in the extension:
// "/a/b.json?v=3" gives ".json". Without a URL the answer is ".bytes"; a malformed URL or a
// segment without an extension gives an empty text.
std::string StorageReactive::GetResourceExtension() const {
    if (_cloudUrl.empty()) {
        return ".bytes";
    }
    auto parsed = ParseAbsoluteUrl(_cloudUrl);
    std::string segment = parsed.ok ? PercentDecode(LastSegment(parsed.value.path)) : std::string();
    std::string extension = fs::path(segment).extension().string();
    return extension;
}

// Splits the query at "&" or ";" and each piece at "=". The query "v=3&a=1=2&v=4" gives v as "3,4"
// and a as "1=2". Only the last segment is percent-decoded; keys and values stay as written.
ValueResult<StorageReactive::DecodedUrl> StorageReactive::DecodeQueryParameters(std::string_view url) {
    auto parsed = ParseAbsoluteUrl(url);
    if (!parsed.ok) {
        return ValueResult<DecodedUrl>::Failure(parsed.message);
    }
    DecodedUrl decoded;
    decoded.lastSegment = PercentDecode(LastSegment(parsed.value.path));
    std::string_view query = parsed.value.query;
    while (!query.empty()) {
        std::size_t end = query.find_first_of("&;");
        std::string_view piece = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        std::vector<std::string_view> parts;
        while (!piece.empty()) {
            std::size_t equals = piece.find('=');
            // Empty parts are skipped: "a==b" gives a the value "b", and "=x" makes x a key with
            // an empty value.
            if (equals != 0) {
                parts.push_back(piece.substr(0, equals));
            }
            piece = equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
        }
        if (parts.empty()) {
            continue;
        }
        std::string key(parts.front());
        std::string value;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            value += (i == 1 ? "" : "=") + std::string(parts[i]);
        }
        auto [found, added] = decoded.parameters.try_emplace(key, value);
        // try_emplace leaves an existing entry alone, so a repeated key is appended here, in order
        // of appearance.
        if (!added) {
            found->second += "," + value;
        }
    }
    return ValueResult<DecodedUrl>::Success(std::move(decoded));
}

// Builds the relative path under which a load is shipped and cached. A path ending in
// "/my%20pic.png" with the query "v=3" gives the name "my pic.png_v3" under the parent and prefix.
// Because the version is part of the name, a changed "v" leads to a different copy instead of the
// old one.
ValueResult<std::string> StorageReactive::GetStorageId(std::string_view prefix, std::string_view cloudUrl) {
    if (Trim(cloudUrl).empty()) {
        return ValueResult<std::string>::Failure(UrlIsEmpty);
    }
    auto decoded = DecodeQueryParameters(cloudUrl);
    if (!decoded.ok) {
        return ValueResult<std::string>::Failure("URL \"" + std::string(cloudUrl) + "\" is malformed: " +
                                                 decoded.message);
    }
    int version = 0;
    if (auto found = decoded.value.parameters.find("v"); found != decoded.value.parameters.end()) {
        // A version that is missing or not a 32-bit integer counts as 0; so does a repeated one,
        // which arrives as "3,4".
        version = ParseInt32(found->second).value_or(0);
    }
    std::string name;
    for (char c : decoded.value.lastSegment + "_v" + std::to_string(version)) {
        if (c != '/' && IsStorageNameCharacter(c)) {
            name += c;
        }
    }
    return ValueResult<std::string>::Success(std::string(STORAGE_PARENT) + "/" + std::string(prefix) + "/" + name);
}

// Can complete before it returns, for example on a malformed URL, a shipped copy or an inactive
// owner, so subscribers must be in place before the call.
void StorageReactive::OnStartLoadData(Platform::Component& owner, const std::string& cloudUrl, int timeout,
                                      StorageOption storageOption, bool clearCache, std::int64_t maxBytes) {
    // Comes first so that the earlier run's answer cannot land in the fields set below.
    AbandonRun();
    _cloudUrl = cloudUrl;
    // Without clearCache the previous outcome, data included, stays until this load writes over
    // it.
    if (clearCache) {
        _receiveData = Outcome{};
    }
    _owner = Platform::Ref<Platform::Component>(&owner);
    _timeout = timeout;
    _maxBytes = maxBytes;
    _option = storageOption;
    _storageId.clear();
    _localUrl.clear();
    _localExists = false;
    _absoluteUrl = cloudUrl;

    auto storageId = GetStorageId(_prefix, cloudUrl);
    if (!storageId.ok) {
        // A URL that names nothing ends here, like an empty one, instead of leaving the caller
        // waiting for a request that was never made.
        _receiveData.loadType = LoadType::Error;
        _receiveData.message = storageId.message;
        Complete();
        return;
    }
    _storageId = storageId.value;

    if (!_option.forceCloud && !_option.cloudOnly) {
        if (auto embedded = TryLoadEmbed(_storageId)) {
            _receiveData.data = std::move(embedded);
            _receiveData.loadType = LoadType::Embed;
            Complete();
            return;
        }
    }

    fs::path localPath = FileHelper::GetAbsolutePath(_storageId);
    std::error_code error;
    // Recorded even when the download goes first: OnRequestEnded needs it to choose between the
    // cached and the shipped copy after a failure.
    _localExists = fs::exists(localPath, error);
    _localUrl = LocalScheme + localPath.string();
    if (_localExists && !_option.forceCloud && !_option.cloudOnly) {
        // From here a local _absoluteUrl also tells OnRequestEnded that a success counts as Local
        // and a failure calls for a fresh download.
        _absoluteUrl = _localUrl;
    }
    StartRequest(Phase::Request, _absoluteUrl);
}

// Turns a missing owner into a load completed with an error, so subscribers are told of an end in
// this case too.
void StorageReactive::OnStartLoadData(Platform::Component* owner, const std::string& cloudUrl, int timeout,
                                      StorageOption storageOption, bool clearCache, std::int64_t maxBytes) {
    if (owner != nullptr) {
        OnStartLoadData(*owner, cloudUrl, timeout, storageOption, clearCache, maxBytes);
        return;
    }
    AbandonRun();
    _cloudUrl = cloudUrl;
    _absoluteUrl = cloudUrl;
    _owner.Reset();
    if (clearCache) {
        _receiveData = Outcome{};
    }
    _receiveData.loadType = LoadType::Error;
    _receiveData.message = "the loader has no owner to run its request";
    Complete();
}

// Takes the run by value, so the routine's own state keeps it alive, and reaches the loader only
// through self.
Platform::Routine StorageReactive::DriveRequest(std::shared_ptr<Run> run) {
    if (run->localRead) {
        // A file read answers in a later frame, as a download does.
        co_await Platform::Tasks::NextFrame();
    }
    // Once ReportsProgress turns a value down, it is not asked again and no further progress is
    // sent in this run, except the closing 1.
    bool reporting = true;
    while (run->self != nullptr && !run->request->IsDone()) {
        const float progress = run->request->Progress();
        reporting = reporting && run->self->ReportsProgress(progress);
        if (reporting) {
            run->self->OnProgressLoadData.Invoke(progress);
            // The progress callback may have restarted or dropped the loader, which clears self.
            if (run->self == nullptr) {
                co_return;
            }
        }
        co_await Platform::Tasks::NextFrame();
    }
    if (run->self == nullptr) {
        co_return;
    }
    std::shared_ptr<StorageReactive> keepAlive = run->keepAlive;
    StorageReactive* self = run->self;
    const StorageResponse& response = run->request->Response();
    if (response.ok) {
        // A success always reports 1, even when the request was done before the first poll; a
        // failure does not.
        self->OnProgressLoadData.Invoke(1.0f);
        if (run->self == nullptr) {
            co_return;
        }
    }
    // The run counts as over before its end is handled, since OnRequestEnded may start the next
    // one. The response and URL are passed by reference into this run, which the routine holds
    // until the call returns.
    run->self = nullptr;
    self->OnRequestEnded(run->phase, response, run->url, run->request->Progress());
}

void StorageReactive::StartRequest(Phase phase, const std::string& url) {
    Platform::Component* owner = _owner.Get();
    // Unlike a refused address further down, this completes at once and tries no other source.
    if (owner == nullptr || !owner->GetGameObject().ActiveInHierarchy()) {
        // Nothing could run the request: end now rather than never.
        _receiveData.loadType = LoadType::Error;
        _receiveData.message = "the loader's owner is gone or inactive; nothing was requested";
        Complete();
        return;
    }
    auto run = std::make_shared<Run>();
    run->self = this;
    run->keepAlive = weak_from_this().lock();
    run->phase = phase;
    run->url = url;
    run->localRead = IsLocalUrl(url);
    if (run->localRead) {
        // The file is found through the storage id, not by parsing the URL back into a path.
        run->request = ReadLocalCopy(FileHelper::GetAbsolutePath(_storageId));
    } else if (auto parsed = ParseAbsoluteUrl(url); !parsed.ok || parsed.value.scheme != "https") {
        run->request = std::make_unique<FailedStorageRequest>("only https addresses are downloaded: " + url);
    } else {
        run->request = StorageTransport::Current().Get(url, _timeout, _maxBytes);
        if (!run->request) {
            run->request = std::make_unique<FailedStorageRequest>("no transport for " + url);
        }
    }
    // Set before the routine starts, so a callback that restarts the load from inside StartRoutine
    // finds this run to abandon.
    _run = run;

    bool started = Platform::StartRoutine(*owner, DriveRequest(run)).IsValid();
    // If self is no longer this loader, the run has already ended or been replaced, and completing
    // here would report a second time.
    if (!started && run->self == this) {
        run->self = nullptr;
        run->request->Cancel();
        _receiveData.loadType = LoadType::Error;
        _receiveData.message = "the loader's owner is gone or inactive; nothing was requested";
        Complete();
    }
}

// Decides where a finished request leads. The first request ends in success, in an error under
// cloudOnly, in a fresh download after a broken cached copy, or in the cached copy and then the
// shipped one after a failed download. A LocalFallback request has only the shipped copy left.
void StorageReactive::OnRequestEnded(Phase phase, const StorageResponse& received, const std::string& url,
                                     float progress) {
    OnRequestFinished(url, received, progress);
    // A response whose bytes make no record of this kind fails like a request that failed.
    StorageResponse failed;
    MadeData made;
    if (received.ok) {
        made = MakeData(received.bytes);
        if (!made.ok) {
            failed.error = made.message;
        }
    }
    const StorageResponse& response = received.ok && !made.ok ? failed : received;

    // Judged by the address of the first request; during LocalFallback that still names the
    // download, so that branch does not use it.
    bool fromCloud = !IsLocalUrl(_absoluteUrl);
    if (phase == Phase::LocalFallback) {
        if (response.ok) {
            _receiveData.loadType = LoadType::Local;
            _receiveData.data = std::move(made.value);
            Complete();
        } else {
            FallBackToEmbed();
        }
        return;
    }
    if (response.ok) {
        _receiveData.loadType = fromCloud ? LoadType::Cloud : LoadType::Local;
        _receiveData.message = Done;
        _receiveData.data = std::move(made.value);
        // Only a download is cached, as bytes read from the cache are already there. The received
        // bytes are stored, not the record, because a later local read goes through MakeData
        // again.
        bool cache = _option.needSaveLocal && fromCloud;
        std::string storageId = _storageId;
        // The completion may drop or restart this load; the cache write needs nothing of it.
        std::vector<std::uint8_t> raw = cache ? response.bytes : std::vector<std::uint8_t>();
        Complete();
        if (cache) {
            FileHelper::SaveData2Storage(storageId, raw);
        }
        return;
    }
    // Tested before the fallbacks, so a cloudOnly load ends with the request's own error.
    if (_option.cloudOnly) {
        _receiveData.loadType = LoadType::Error;
        _receiveData.message = response.error;
        Complete();
        return;
    }
    if (!fromCloud) {
        // A broken local copy: download afresh, which replaces it.
        StorageOption option = _option;
        // With both flags set, the new start passes over the shipped and cached copies. It also
        // ends the chain: if the download fails too, cloudOnly completes with an error instead of
        // reading the broken file again. needSaveLocal is carried over.
        option.cloudOnly = true;
        option.forceCloud = true;
        Platform::Component* owner = _owner.Get();
        if (owner == nullptr) {
            _receiveData.loadType = LoadType::Error;
            _receiveData.message = response.error;
            Complete();
            return;
        }
        // _cloudUrl is passed as a reference to the member itself, so its assignment inside the
        // call changes nothing.
        OnStartLoadData(*owner, _cloudUrl, _timeout, option, true, _maxBytes);
        return;
    }
    if (!_localExists) {
        FallBackToEmbed();
        return;
    }
    StartRequest(Phase::LocalFallback, _localUrl);
}

// The last source. The message stays CannotDownload even when a shipped copy is found, so
// loadType, not the message, tells whether there is data.
void StorageReactive::FallBackToEmbed() {
    _receiveData.data = TryLoadEmbed(_storageId);
    _receiveData.loadType = _receiveData.data ? LoadType::Embed : LoadType::Error;
    _receiveData.message = CannotDownload;
    Complete();
}

// Callers read no member after this call, because a callback may restart the load or let go of it;
// code added after it must keep to that.
void StorageReactive::Complete() {
    // Callbacks may release the last owner of this load; keep it for the length of the call.
    std::shared_ptr<StorageReactive> keepAlive = weak_from_this().lock();
    OnCompletedLoadData.Invoke(*this);
}

// Clearing self before Cancel makes the routine end silently: an abandoned load does not raise
// OnCompletedLoadData. When no run is alive the lock fails and nothing is cancelled.
void StorageReactive::AbandonRun() {
    if (auto run = _run.lock()) {
        run->self = nullptr;
        if (run->request) {
            run->request->Cancel();
        }
    }
    _run.reset();
}

} // namespace Kirra3::ContentLoader
