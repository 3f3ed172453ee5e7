#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/storage/StorageReactive.h"
#include "platform/media/Texture2D.h"

namespace Kirra3::ContentLoader {

// A load whose content is a picture, decoded into a texture. The embedded copy is the shipped
// image at the storage id (with its own extension); a download or cached copy that does not
// decode fails like a failed request, so it is never cached and the next source is tried.
class TextureStorageReactive : public StorageReactive {
public:
    TextureStorageReactive() = default;
    explicit TextureStorageReactive(std::string prefix) : StorageReactive(std::move(prefix)) {}

    // The loaded texture, or none.
    Platform::Texture2DPtr texture2D() const;

protected:
    // A shipped picture that does not decode is logged as an error and counts as none.
    std::shared_ptr<const IStorageData> TryLoadEmbed(const std::string& storageId) const override;
    MadeData MakeData(std::vector<std::uint8_t> bytes) const override;
};

} // namespace Kirra3::ContentLoader
