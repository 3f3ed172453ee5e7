/*
 * Reads the upload settings from the shipped content and puts the built-in default back, field by
 * field, where a number is not above zero.
 */
#include "platform/sdk/EventUploadSettings.h"

#include "platform/io/ContentSettings.h"

namespace Platform::Sdk {

EventUploadSettings EventUploadSettings::Load() {
    // A default-constructed copy supplies the fallbacks, so the header's initialisers stay the one
    // place they are written.
    const EventUploadSettings defaults;
    EventUploadSettings read = LoadContentSettings<EventUploadSettings>(ContentPath, "Analytics");
    ShippedSettings::KeepAbove(read.uploadBatchSize, 0, defaults.uploadBatchSize, ContentPath, "[Analytics]", "settings", "uploadBatchSize");
    ShippedSettings::KeepAbove(read.uploadIntervalSeconds, 0.0, defaults.uploadIntervalSeconds, ContentPath, "[Analytics]", "settings", "uploadIntervalSeconds");
    ShippedSettings::KeepAbove(read.uploadTimeoutSeconds, 0.0, defaults.uploadTimeoutSeconds, ContentPath, "[Analytics]", "settings", "uploadTimeoutSeconds");
    return read;
}

} // namespace Platform::Sdk
