/*
 * Turns an event value into text or into a kit's typed parameter. Both conversions visit the
 * variant and pick a branch at compile time from the held type, so a new alternative in
 * AnalyticValue must suit the final else of each or get its own branch.
 */
#include "services/analytics/AnalyticEventMap.h"

#include <type_traits>

#include "platform/io/TextValue.h"

namespace Velloc::Services {

std::string AnalyticValueText(const AnalyticValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using V = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                // An absent value and an empty string give the same text; IsAbsent tells them
                // apart.
                return {};
            } else if constexpr (std::is_same_v<V, bool>) {
                // Needs its own branch: std::to_string would turn true into "1".
                return held ? "True" : "False";
            } else if constexpr (std::is_same_v<V, float>) {
                // Formatted as a float, because widening 0.1f to double first would bring out
                // digits such as 0.10000000149.
                return Platform::TextValue::FormatFloat(held);
            } else if constexpr (std::is_same_v<V, double>) {
                return Platform::TextValue::FormatDouble(held);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return held;
            } else {
                // Only the two integer types reach this branch.
                return std::to_string(held);
            }
        },
        value);
}

bool IsAbsent(const AnalyticValue& value) { return std::holds_alternative<std::monostate>(value); }

bool IsNumber(const AnalyticValue& value) {
    // A bool is not counted as a number, nor is a string of digits.
    return std::holds_alternative<std::int32_t>(value) || std::holds_alternative<std::int64_t>(value) ||
           std::holds_alternative<float>(value) || std::holds_alternative<double>(value);
}

std::optional<Platform::Sdk::EventParameterValue> ToEventParameterValue(const AnalyticValue& value) {
    return std::visit(
        [](const auto& held) -> std::optional<Platform::Sdk::EventParameterValue> {
            using V = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) {
                return static_cast<std::int64_t>(held);
            } else if constexpr (std::is_same_v<V, float>) {
                // A plain cast would send 0.1f as about 0.10000000149; this gives 0.1, matching
                // the text form.
                return Platform::TextValue::ShortestDouble(held);
            } else {
                // Bool, double and string pass through unchanged.
                return held;
            }
        },
        value);
}

} // namespace Velloc::Services
