#pragma once

#include <cstdint>
#include <string>

#include "platform/io/HttpClient.h"
#include "platform/io/RecordType.h"

// Where the time service lives and how long one request may take, as shipped in
// "configs/timeservice". The client settings are not part of the file: tests use them to trust
// their own local server.
struct TimeServiceSettings {
    static constexpr const char* ContentPath = "configs/timeservice";
    // Points at no real host, so a game without a settings file falls back to the device clock.
    static constexpr const char* DefaultAddress = "https://time.invalid:6014/epochTime";

    // An empty address means no service: game time follows the device clock and nothing is asked.
    std::string address = DefaultAddress;
    // A request still unanswered after this long fails as a connection error.
    double requestTimeoutSeconds = 20;
    // The answer is a small JSON object; a longer one is cut off as soon as it passes this and
    // counts as a failed answer.
    std::int64_t maxReplyBytes = 4096;
    Platform::HttpClientSettings client;

    // The shipped settings; a missing or broken file is logged and the defaults stand.
    static TimeServiceSettings Load();
};

PLATFORM_RECORD(TimeServiceSettings, "TimeServiceSettings", FIELD(address), FIELD(requestTimeoutSeconds),
                FIELD(maxReplyBytes))
