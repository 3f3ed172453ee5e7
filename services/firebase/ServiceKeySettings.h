#pragma once

#include <string>

#include "platform/io/RecordType.h"

namespace Velloc::Services {

// The outside services' keys this build ships with, as shipped in "configs/servicekeys" (the code
// holds none): the defaults of the remote configuration's key blocks until the remote
// configuration replaces them.
struct ServiceKeySettings {
    static constexpr const char* ContentPath = "configs/servicekeys";

    // The advertising mediation's app key (nine hexadecimal digits).
    std::string mediationAppKey;
    // The attribution service's developer key (22 letters and digits).
    std::string attributionDevKey;

    // Read once per run; a missing or broken file is logged and the keys it lacks stay empty.
    static const ServiceKeySettings& Shipped();
};

PLATFORM_RECORD(ServiceKeySettings, "Velloc.Services.ServiceKeySettings", FIELD(mediationAppKey),
                FIELD(attributionDevKey))

} // namespace Velloc::Services
