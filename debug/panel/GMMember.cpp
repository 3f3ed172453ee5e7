/*
 * Checks a bound method's argument count before calling it, and tells which field kinds count as
 * numbers.
 */
#include "debug/panel/GMMember.h"

namespace Tovrik::ModuleGMTool2 {

Platform::MethodResult GMMethod::Invoke(const std::vector<std::string>& arguments) const {
    // Field callbacks are invoked with no texts, so a callback whose method declares a parameter
    // fails here.
    if (arguments.size() != parameters.size()) {
        return Platform::MethodResult::Failure(name + " takes " + std::to_string(parameters.size()) +
                                               " argument(s), got " + std::to_string(arguments.size()));
    }
    return call(arguments);
}

bool IsNumericType(Platform::FieldKind kind) {
    using Platform::FieldKind;
    return kind == FieldKind::Int || kind == FieldKind::Int64 || kind == FieldKind::Float ||
           kind == FieldKind::Double;
}

} // namespace Tovrik::ModuleGMTool2
