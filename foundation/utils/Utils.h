#pragma once

#include <string>
#include <string_view>

namespace Velloc::Utils {

class Utils {
public:
    // Where the online spreadsheet documents of the game's tables live.
    static constexpr std::string_view SpreadsheetHost = "https://docs.google.com";

    // The address of the comma-separated export of one sheet (idgid) of a spreadsheet document
    // (idsheet), both ids as the service shows them.
    static std::string GetGoogleSheetLink(std::string_view idsheet, std::string_view idgid);
};

} // namespace Velloc::Utils
