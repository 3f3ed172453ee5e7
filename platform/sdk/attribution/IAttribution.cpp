/*
 * Gives the mediation network's name for revenue reports; anything other than IronSource yields
 * "ApplovinMax".
 */
#include "platform/sdk/attribution/IAttribution.h"

namespace Platform::Sdk {

const char* AdRevenueMediationNetworkName(AdRevenueMediationNetwork network) {
    return network == AdRevenueMediationNetwork::IronSource ? "IronSource" : "ApplovinMax";
}

} // namespace Platform::Sdk
