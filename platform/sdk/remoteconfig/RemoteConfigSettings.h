#pragma once

#include <string>

#include "platform/io/RecordType.h"

namespace Platform::Sdk {

// Where the desktop remote configuration comes from, as shipped in "configs/remoteconfig". An
// empty address (the default) makes every fetch fail at once, so the stored or shipped
// configuration stands.
struct RemoteConfigSettings {
    static constexpr const char* ContentPath = "configs/remoteconfig";

    // An https:// address answering a JSON object of key to text value.
    std::string address;
    // Seconds one fetch may take.
    double timeoutSeconds = 10;

    // The shipped settings; a missing or broken file, or a value out of range, is logged and the
    // defaults stand for it.
    static RemoteConfigSettings Load();
};

PLATFORM_RECORD(RemoteConfigSettings, "Platform.Sdk.RemoteConfigSettings", FIELD(address), FIELD(timeoutSeconds))

} // namespace Platform::Sdk
