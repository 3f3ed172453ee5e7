/*
 * Supplies the audio side of a StorageReactive load. TryLoadEmbed and MakeData both wrap raw bytes
 * in a MediaData tagged with mediaType, and clip reads that object back from the received data.
 * The streaming flag of mediaType decides how progress and the end of a request are treated.
 */
#include "foundation/storage/MediaStorageReactive.h"

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/TextValue.h"

namespace Kirra3::ContentLoader {

// The cast gives null both when no data is held and when the data is not a MediaData.
std::shared_ptr<const MediaData> MediaStorageReactive::clip() const {
    return std::dynamic_pointer_cast<const MediaData>(ReceiveData().data);
}

std::shared_ptr<const IStorageData> MediaStorageReactive::TryLoadEmbed(const std::string& storageId) const {
    auto loaded = Platform::ContentFolder::LoadBytes(storageId);
    if (!loaded.ok) {
        return nullptr;
    }
    return std::make_shared<MediaData>(std::move(loaded.value), mediaType);
}

StorageReactive::MadeData MediaStorageReactive::MakeData(std::vector<std::uint8_t> bytes) const {
    return MadeData::Success(std::make_shared<MediaData>(std::move(bytes), mediaType));
}

bool MediaStorageReactive::ReportsProgress(float progress) const {
    // For a streamed type 0.29 is reported and 0.3 is not; other types report all progress.
    return !mediaType.streamAudio || progress < StreamedProgressShown;
}

void MediaStorageReactive::OnRequestFinished(const std::string& url, const StorageResponse& response, float progress) {
    if (!mediaType.streamAudio) {
        return;
    }
    if (response.ok) {
        Platform::Log::Info("Streamming file on DONE : " + Platform::TextValue::FormatFloat(progress));
    } else {
        Platform::Log::Error("Streamming file on : " + url + " ERROR :: " + response.error);
    }
}

} // namespace Kirra3::ContentLoader
