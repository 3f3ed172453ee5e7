#pragma once

#include <memory>

#include "platform/io/HttpClient.h"
#include "platform/sdk/DesktopEventLog.h"

namespace Platform::Sdk {

// Puts the desktop implementation of every kit in place, all writing one events log in the data
// folder, with the settings shipped in content/. The executable installs them at start and
// uninstalls them before it exits (which also ends their network requests); tests use fakes.
class DesktopKits {
public:
    // `http` replaces the system's certificate store for the kits' requests when given.
    static void Install(HttpClientSettings http = {});
    // The fallback fakes again.
    static void Uninstall();

    // The log the installed kits share; none when they are not installed.
    static const std::shared_ptr<DesktopEventLog>& EventLog() { return _eventLog; }

private:
    static inline std::shared_ptr<DesktopEventLog> _eventLog;
};

} // namespace Platform::Sdk
