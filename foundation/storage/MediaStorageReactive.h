#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/storage/MediaType.h"
#include "foundation/storage/StorageReactive.h"

namespace Kirra3::ContentLoader {

// A load whose content is audio, kept as its bytes with its media type for the player to decode.
// The embedded copy is the shipped file at the storage id. A streamed type reports progress only
// until the download passes 30 %, then waits for it quietly, and logs how the download ended.
class MediaStorageReactive : public StorageReactive {
public:
    static constexpr float StreamedProgressShown = 0.3f;

    MediaType mediaType = MediaType::MP3;

    explicit MediaStorageReactive(MediaType mediaType) : mediaType(mediaType) {}
    MediaStorageReactive(std::string prefix, MediaType mediaType)
        : StorageReactive(std::move(prefix)), mediaType(mediaType) {}

    // The loaded audio, or none.
    std::shared_ptr<const MediaData> clip() const;

protected:
    std::shared_ptr<const IStorageData> TryLoadEmbed(const std::string& storageId) const override;
    MadeData MakeData(std::vector<std::uint8_t> bytes) const override;
    bool ReportsProgress(float progress) const override;
    void OnRequestFinished(const std::string& url, const StorageResponse& response, float progress) override;
};

} // namespace Kirra3::ContentLoader
