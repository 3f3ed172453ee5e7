/*
 * Reads dotted version texts into lists of numbers and orders such lists part by part, so that
 * 1.10 ranks above 1.9, unlike in a text comparison. An empty list stands for an unreadable
 * version and ranks below every readable one.
 */
#include "services/firebase/ConfigByVersion.h"

#include <algorithm>
#include <cstdint>

#include "platform/io/TextValue.h"

namespace Velloc::Services {

std::vector<int> ParseDottedVersion(const std::string& text) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        // "1.10" yields "1" and then "10". After a closing dot, as in "1.", start equals the
        // length, substr gives an empty piece and the whole text is refused.
        const std::string piece = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        auto number = Platform::TextValue::ParseInteger(piece, 0, INT32_MAX, "int");
        // Digits only: no sign, no blanks.
        if (!number.ok || piece.empty() || piece.find_first_not_of("0123456789") != std::string::npos) {
            return {};
        }
        parts.push_back(static_cast<int>(number.value));
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    // A version has two to four parts, as "1.0" or "1.2.3.4".
    return parts.size() >= 2 && parts.size() <= 4 ? parts : std::vector<int>{};
}

int CompareDottedVersions(const std::vector<int>& a, const std::vector<int>& b) {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // A missing part counts as -1, below a written 0, so 1.0 ranks before 1.0.0 and the two
        // are not equal.
        const int left = i < a.size() ? a[i] : -1;
        const int right = i < b.size() ? b[i] : -1;
        if (left != right) {
            return left < right ? -1 : 1;
        }
    }
    return 0;
}

} // namespace Velloc::Services
