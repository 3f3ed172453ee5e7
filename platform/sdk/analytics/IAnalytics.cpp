/*
 * Turns a dependency status into a fixed text. The switch names each enumerator, and the return
 * after it gives a value outside them the "UnavailableOther" text too.
 */
#include "platform/sdk/analytics/IAnalytics.h"

namespace Platform::Sdk {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnavailableOther";
}

} // namespace Platform::Sdk
