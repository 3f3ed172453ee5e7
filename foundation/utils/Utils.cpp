/*
 * Builds a sheet's CSV export address, inserting both ids unescaped and the document id twice, in
 * path and query.
 */
#include "foundation/utils/Utils.h"

namespace Velloc::Utils {

std::string Utils::GetGoogleSheetLink(std::string_view idsheet, std::string_view idgid) {
    const std::string sheet(idsheet);
    return std::string(SpreadsheetHost) + "/spreadsheets/d/" + sheet + "/export?format=csv&id=" + sheet +
           "&gid=" + std::string(idgid);
}

} // namespace Velloc::Utils
