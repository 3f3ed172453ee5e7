#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/io/Result.h"

namespace Platform {

// Positional text formatting: Format("{0}-{1}", level, subLevel) gives "3-2". Arguments are
// written in the invariant form (point as decimal separator, shortest text for floats). A literal
// pattern is checked when the program is compiled, so a wrong one never reaches a player.
template <class... Args> std::string Format(fmt::format_string<Args...> pattern, Args&&... args) {
    return fmt::format(pattern, std::forward<Args>(args)...);
}

// The same for a pattern known only at run time (read from data): a pattern that does not fit the
// arguments gives a failure naming the fault instead of throwing.
template <class... Args>
ValueResult<std::string> FormatRuntime(std::string_view pattern, const Args&... args) {
    try {
        return ValueResult<std::string>::Success(fmt::vformat(pattern, fmt::make_format_args(args...)));
    } catch (const std::exception& error) {
        return ValueResult<std::string>::Failure("bad format pattern \"" + std::string(pattern) +
                                                 "\": " + error.what());
    }
}

} // namespace Platform
