#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Platform::Sdk {

// One typed parameter of an event handed to an analytics kit.
using EventParameterValue = std::variant<bool, std::int64_t, double, std::string>;

struct EventParameter {
    std::string name;
    EventParameterValue value;

    friend bool operator==(const EventParameter&, const EventParameter&) = default;
};

// In the order they were given.
using EventParameters = std::vector<EventParameter>;

} // namespace Platform::Sdk
