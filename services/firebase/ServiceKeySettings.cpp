/*
 * Reads the shipped service keys on the first call to Shipped() and hands out that same instance
 * from then on.
 */
#include "services/firebase/ServiceKeySettings.h"

#include "platform/io/ContentSettings.h"

namespace Velloc::Services {

const ServiceKeySettings& ServiceKeySettings::Shipped() {
    static const ServiceKeySettings shipped = Platform::LoadContentSettings<ServiceKeySettings>(
        ContentPath, "Services", Platform::ShippedSettings::Details::Withheld);
    return shipped;
}

} // namespace Velloc::Services
