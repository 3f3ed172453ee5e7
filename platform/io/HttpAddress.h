#pragma once

#include <string>
#include <string_view>

#include "platform/io/Result.h"

namespace Platform {

// Which addresses the HTTP client may fetch: any https:// address, and http:// only on the
// loopback interface (127.0.0.0/8, localhost, [::1]), where local test servers live. Everything
// else is refused before any name lookup or connection.
class HttpAddress {
public:
    // The address's scheme in lower case ("https" or "http") when it may be fetched; otherwise a
    // failure saying why not.
    static ValueResult<std::string> CheckAllowed(std::string_view url);
    // A host as it appears in an address: "localhost", "127.0.0.1", "[::1]".
    static bool IsLoopbackHost(std::string_view host);
};

} // namespace Platform
