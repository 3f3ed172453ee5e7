/*
 * Appends events to a local file as JSON lines and, when uploading is on, posts the same records
 * in batches. Append writes the line, then queues the record under a rising sequence number
 * whether or not the write worked. PostIfDue decides when to send, Flush posts the oldest batch,
 * and OnPosted removes what was delivered and checks again. One post runs at a time, and records
 * stay in _pending until a post succeeds or the backlog limit drops them.
 */
#include "platform/sdk/DesktopEventLog.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/DateTimeFormat.h"
#include "platform/io/Files.h"
#include "platform/io/HttpAddress.h"

namespace Platform::Sdk {
namespace {

// The quoted T and Z are literal text, so the time passed in must already be UTC; nothing here
// converts it.
constexpr const char* TimePattern = "yyyy-MM-dd'T'HH:mm:ss.fff'Z'";
// The backlog kept for posting, in batches; older records then stay only in the file.
constexpr std::size_t BacklogBatches = 10;

// Each alternative converts to JSON by its own type, so an integer is not turned into a floating
// value on the way.
JsonValue ParameterJson(const EventParameterValue& value) {
    return std::visit([](const auto& held) -> JsonValue { return held; }, value);
}

} // namespace

// The file is not opened here but on the first write. A missing or refused address leaves _client
// null, and that alone switches uploading off: Append then queues nothing.
DesktopEventLog::DesktopEventLog(std::filesystem::path file, EventUploadSettings upload, HttpClientSettings http)
    : _file(std::move(file)), _upload(std::move(upload)) {
    if (_upload.uploadAddress.empty()) {
        return;
    }
    ValueResult<std::string> allowed = HttpAddress::CheckAllowed(_upload.uploadAddress);
    if (!allowed) {
        Log::Error("[Analytics] Events are not posted: the upload address is refused: " + allowed.message);
        return;
    }
    _client = std::make_unique<HttpClient>(std::move(http));
    // Counting starts now, so the first post by time waits a full interval.
    _lastPostAt = Time::RealtimeSinceStartup();
}

DesktopEventLog::~DesktopEventLog() {
    // The client goes first: no post completes into a half-destroyed log.
    _client.reset();
    if (_fd >= 0) {
        close(_fd);
    }
}

JsonValue DesktopEventLog::Record(std::string_view destination, std::string_view name,
                                  const EventParameters& parameters, const DateTime& utc) {
    JsonValue record = JsonValue::object();
    record["time"] = DateTimeFormat::Format(utc, TimePattern);
    record["destination"] = std::string(destination);
    record["name"] = std::string(name);
    // Made an object up front, so an event without parameters gets {} and not null. Of two
    // parameters with the same name, the later value stays.
    JsonValue values = JsonValue::object();
    for (const EventParameter& parameter : parameters) {
        values[parameter.name] = ParameterJson(parameter.value);
    }
    record["parameters"] = std::move(values);
    return record;
}

Result DesktopEventLog::Append(std::string_view destination, std::string_view name,
                               const EventParameters& parameters) {
    JsonValue record = Record(destination, name, parameters, DateTime::UtcNow());
    Result written = Write(JsonText::Write(record) + "\n");
    if (_client) {
        _pending.push_back({_nextSequence++, std::move(record)});
        // With a batch size of 20 the limit is 200, so the 201st record pushes out the oldest one.
        // That record may belong to the post under way, which is why OnPosted does not remove by
        // count.
        const std::size_t limit = BacklogBatches * static_cast<std::size_t>(_upload.uploadBatchSize);
        if (_pending.size() > limit) {
            const std::size_t dropped = _pending.size() - limit;
            _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(dropped));
            Log::Warning("[Analytics] The upload backlog is full: " + std::to_string(dropped) +
                         " older event(s) will not be posted (they stay in " + _file.string() + ")");
        }
        // No timer runs here: the interval is checked when an event is appended or a post
        // succeeds.
        PostIfDue();
    }
    return written;
}

Result DesktopEventLog::Open() {
    if (_fd >= 0) {
        return Result::Success();
    }
    if (Result folder = Files::EnsureFolder(_file.parent_path()); !folder) {
        return folder;
    }
    // O_APPEND puts each write at the file's current end, and O_CLOEXEC keeps the descriptor from
    // programs started later.
    _fd = open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (_fd < 0) {
        return Result::Failure("cannot open the events file " + _file.string() + ": " + std::strerror(errno));
    }
    // A line cut off by a crash is closed off, so the next record starts a line of its own.
    struct stat info {};
    // Starts as a newline, so an empty file or a failed check adds nothing.
    char last = '\n';
    if (fstat(_fd, &info) == 0 && info.st_size > 0) {
        // _fd is write-only, so reading the last byte needs a second descriptor. In a 120-byte
        // file that byte is at offset 119.
        const int reader = open(_file.c_str(), O_RDONLY | O_CLOEXEC);
        if (reader >= 0) {
            if (pread(reader, &last, 1, info.st_size - 1) != 1) {
                last = '\n';
            }
            close(reader);
        }
    }
    if (last != '\n') {
        // Write calls Open again, but _fd is set by now, so that call returns at once.
        return Write("\n");
    }
    return Result::Success();
}

Result DesktopEventLog::Write(const std::string& line) {
    if (Result opened = Open(); !opened) {
        // Said once: a folder that cannot be written stays so for the run.
        if (_openError != opened.message) {
            _openError = opened.message;
            Log::Error("[Analytics] " + opened.message);
        }
        return opened;
    }
    std::size_t written = 0;
    while (written < line.size()) {
        // A write may take part of the line: if 100 of 300 bytes go out, the next round sends the
        // other 200 from offset 100. An interrupted call is repeated, and zero counts as failure
        // so the loop cannot spin.
        const ssize_t now = write(_fd, line.data() + written, line.size() - written);
        if (now < 0 && errno == EINTR) {
            continue;
        }
        if (now <= 0) {
            return Result::Failure("cannot write the events file " + _file.string() + ": " + std::strerror(errno));
        }
        written += static_cast<std::size_t>(now);
    }
    return Result::Success();
}

void DesktopEventLog::PostIfDue() {
    const bool full = _pending.size() >= static_cast<std::size_t>(_upload.uploadBatchSize);
    const bool late = Time::RealtimeSinceStartup() - _lastPostAt >= _upload.uploadIntervalSeconds;
    if (full || late) {
        Flush();
    }
}

void DesktopEventLog::Flush() {
    // The empty check also protects count - 1 below, which would wrap around at zero.
    if (!_client || _inFlight || _pending.empty()) {
        return;
    }
    const std::size_t count = std::min(_pending.size(), static_cast<std::size_t>(_upload.uploadBatchSize));
    JsonValue batch = JsonValue::array();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, not moved, because a failed post needs the record again.
        batch.push_back(_pending[i].record);
    }
    const std::uint64_t lastSequence = _pending[count - 1].sequence;
    // Set at the attempt, not on success, so a failed post that left less than a full batch waits
    // another interval.
    _lastPostAt = Time::RealtimeSinceStartup();
    HttpRequestOptions options;
    options.timeout = std::chrono::milliseconds(static_cast<long long>(_upload.uploadTimeoutSeconds * 1000));
    // The log owns the client, and the client's end cancels every callback, so `this` outlives them.
    options.onComplete = [this, count, lastSequence](const HttpResponse& response) {
        OnPosted(count, lastSequence, response);
    };
    _inFlight = _client->Post(_upload.uploadAddress, JsonText::Write(batch), "application/json", std::move(options));
}

void DesktopEventLog::OnPosted(std::size_t count, std::uint64_t lastSequence, const HttpResponse& response) {
    // Cleared first, since Flush refuses to start while a post is set, and PostIfDue below may
    // call it.
    _inFlight = nullptr;
    if (!response.Succeeded()) {
        // The address is not repeated here: it may carry a token.
        const std::string why = response.error == HttpError::Status
                                    ? "the server answered HTTP " + std::to_string(response.statusCode)
                                    : response.message;
        Log::Warning("[Analytics] Posting " + std::to_string(count) +
                     " event(s) failed, they wait for the next batch: " + why);
        // Returning without PostIfDue avoids an endless chain of retries against a failing server;
        // the next Append tries again.
        return;
    }
    // By sequence: the backlog may have dropped some of the posted records meanwhile.
    auto firstLeft = std::find_if(_pending.begin(), _pending.end(),
                                  [lastSequence](const PendingRecord& pending) { return pending.sequence > lastSequence; });
    // Say 1 to 20 were posted and 1 to 5 dropped meanwhile: this erases 6 to 20, where erasing 20
    // by count would also lose 21 to 25. It relies on _pending being in rising sequence order.
    _pending.erase(_pending.begin(), firstLeft);
    // Enough records for another batch may have gathered during the post.
    PostIfDue();
}

} // namespace Platform::Sdk
