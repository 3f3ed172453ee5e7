#pragma once

#include <string>

#include "platform/io/RecordType.h"

namespace Platform::Sdk {

// Where the desktop events log posts its batches, as shipped in "configs/analytics". An empty
// address (the default) keeps every event on this machine.
struct EventUploadSettings {
    static constexpr const char* ContentPath = "configs/analytics";

    // An https:// address that takes a POST of a JSON array of event records.
    std::string uploadAddress;
    // A batch goes when this many events wait, or with the first event after the interval.
    int uploadBatchSize = 20;
    double uploadIntervalSeconds = 30;
    // Seconds one post may take.
    double uploadTimeoutSeconds = 10;

    // The shipped settings; a missing or broken file, or a value out of range, is logged and the
    // defaults stand for it.
    static EventUploadSettings Load();
};

PLATFORM_RECORD(EventUploadSettings, "Platform.Sdk.EventUploadSettings", FIELD(uploadAddress),
                FIELD(uploadBatchSize), FIELD(uploadIntervalSeconds), FIELD(uploadTimeoutSeconds))

} // namespace Platform::Sdk
