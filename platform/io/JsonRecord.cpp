/*
 * Builds the summary line for a partly failed read: type T with errors a and b gives "T: 2
 * field(s) kept their values: a; b".
 */
#include "platform/io/JsonRecord.h"

namespace Platform {

std::string JsonRecord::SummariseFieldErrors(const std::string& typeName,
                                             const std::vector<std::string>& errors) {
    std::string message = typeName + ": " + std::to_string(errors.size()) + " field(s) kept their values: ";
    for (std::size_t i = 0; i < errors.size(); ++i) {
        message += (i == 0 ? "" : "; ") + errors[i];
    }
    return message;
}

} // namespace Platform
