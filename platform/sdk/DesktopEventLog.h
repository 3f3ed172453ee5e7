#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/DateTime.h"
#include "platform/io/HttpClient.h"
#include "platform/io/JsonText.h"
#include "platform/io/Result.h"
#include "platform/sdk/EventParameter.h"
#include "platform/sdk/EventUploadSettings.h"

namespace Platform::Sdk {

// What the desktop kits send, kept on this machine: every event is appended as one JSON line to
// a file in the player's data folder,
//   {"time":"2026-03-04T05:06:07.089Z","destination":"analytics","name":"level_start",
//    "parameters":{"level_ID":"1-1","day":0}}
// (parameters keep their JSON types: integers without a point, floating values with one). Each
// line is written whole with one write, and a line cut off by a crash is closed off before the
// next one, so a crash loses at most the line being written.
//
// When the settings name an upload address, the same records are also posted there in batches
// (a JSON array per post). A failed post keeps its records for the next batch; the backlog is
// bounded, and what falls off it is still in the file.
//
// Main thread only.
class DesktopEventLog {
public:
    static constexpr const char* FileName = "events.jsonl";

    explicit DesktopEventLog(std::filesystem::path file, EventUploadSettings upload = {},
                             HttpClientSettings http = {});
    ~DesktopEventLog();
    DesktopEventLog(const DesktopEventLog&) = delete;
    DesktopEventLog& operator=(const DesktopEventLog&) = delete;

    // One record, stamped with the current UTC time. A file that cannot be written gives a
    // failure naming it and why; the record still joins the upload batch.
    Result Append(std::string_view destination, std::string_view name, const EventParameters& parameters);

    // The record Append writes, for the given time.
    static JsonValue Record(std::string_view destination, std::string_view name, const EventParameters& parameters,
                            const DateTime& utc);

    const std::filesystem::path& File() const { return _file; }
    bool IsUploadEnabled() const { return _client != nullptr; }
    // Records waiting for a post, and whether one is under way.
    int PendingUploadCount() const { return static_cast<int>(_pending.size()); }
    bool IsUploading() const { return _inFlight != nullptr; }
    // Posts what waits now, unless a post is under way or nothing waits.
    void Flush();

private:
    Result Write(const std::string& line);
    Result Open();
    void PostIfDue();
    void OnPosted(std::size_t count, std::uint64_t lastSequence, const HttpResponse& response);

    struct PendingRecord {
        std::uint64_t sequence;
        JsonValue record;
    };

    std::filesystem::path _file;
    int _fd = -1;
    std::string _openError;

    EventUploadSettings _upload;
    std::unique_ptr<HttpClient> _client;
    std::vector<PendingRecord> _pending;
    std::uint64_t _nextSequence = 1;
    std::shared_ptr<HttpRequest> _inFlight;
    double _lastPostAt = 0;
};

} // namespace Platform::Sdk
