#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/sdk/EventParameter.h"

namespace Velloc::Services {

// One parameter value of a game event as the caller gives it; std::monostate is an absent value.
using AnalyticValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

// A game event's parameters, in the order they were added (the order every sink sends them in).
using AnalyticEventMap = std::vector<std::pair<std::string, AnalyticValue>>;

// The value's text, the same on every device: decimal integers, the shortest text that reads back
// to a float or double with a point ("0.4", "1.1"), "True" or "False", empty for an absent value.
std::string AnalyticValueText(const AnalyticValue& value);

bool IsAbsent(const AnalyticValue& value);
bool IsNumber(const AnalyticValue& value);

// The value as a kit's typed parameter: integers as 64-bit integers, floats as the double with the
// same shortest text; nothing for an absent value.
std::optional<Platform::Sdk::EventParameterValue> ToEventParameterValue(const AnalyticValue& value);

} // namespace Velloc::Services
