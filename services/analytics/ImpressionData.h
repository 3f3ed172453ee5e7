#pragma once

#include <string>

namespace Velloc::Services {

// One advertising impression, as the mediation wrapper reports it.
struct ImpressionData {
    std::string CountryCode;
    std::string AdPlatform; // "Ironsource" from the mediation wrapper
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0; // US dollars
    std::string AdFormat;
};

} // namespace Velloc::Services
