#pragma once

#include "platform/io/RecordType.h"

// How long start-up waits for the outside services, as shipped in "configs/startup".
struct StartupSettings {
    static constexpr const char* ContentPath = "configs/startup";

    // Real-time seconds start-up waits for the analytics and remote-configuration service to
    // report ready before it goes on without it.
    double serviceReadyTimeoutSeconds = 5;

    // The shipped settings; a missing or broken file is logged and the defaults stand.
    static StartupSettings Load();
};

PLATFORM_RECORD(StartupSettings, "StartupSettings", FIELD(serviceReadyTimeoutSeconds))
