#include "platform/sdk/EventUploadSettings.h"

#include "platform/io/ContentSettings.h"

namespace Platform::Sdk {

EventUploadSettings EventUploadSettings::Load() {
    const EventUploadSettings defaults;
    EventUploadSettings read = LoadContentSettings<EventUploadSettings>(ContentPath, "Analytics");
    KeepSettingAbove(read.uploadBatchSize, 0, defaults.uploadBatchSize, ContentPath, "Analytics", "uploadBatchSize");
    KeepSettingAbove(read.uploadIntervalSeconds, 0.0, defaults.uploadIntervalSeconds, ContentPath, "Analytics",
                     "uploadIntervalSeconds");
    KeepSettingAbove(read.uploadTimeoutSeconds, 0.0, defaults.uploadTimeoutSeconds, ContentPath, "Analytics",
                     "uploadTimeoutSeconds");
    return read;
}

} // namespace Platform::Sdk
