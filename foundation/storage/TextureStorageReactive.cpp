/*
 * Decodes image bytes into a texture, whether they come from the shipped copy or from a request,
 * and hands the texture out from the finished load's record.
 */
#include "foundation/storage/TextureStorageReactive.h"

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"

namespace Kirra3::ContentLoader {

Platform::Texture2DPtr TextureStorageReactive::texture2D() const {
    auto data = std::dynamic_pointer_cast<const TextureData>(ReceiveData().data);
    return data ? data->texture2D : nullptr;
}

std::shared_ptr<const IStorageData> TextureStorageReactive::TryLoadEmbed(const std::string& storageId) const {
    auto loaded = Platform::ContentFolder::LoadBytes(storageId);
    if (!loaded.ok) {
        return nullptr;
    }
    auto decoded = Platform::Texture2D::Decode(storageId, loaded.value);
    if (!decoded.ok) {
        // Logged here because the null result carries no reason; a shipped file that cannot be
        // loaded returns null silently above.
        Platform::Log::Error("[TextureStorageReactive] the shipped copy " + decoded.message);
        return nullptr;
    }
    return std::make_shared<TextureData>(std::move(decoded.value));
}

StorageReactive::MadeData TextureStorageReactive::MakeData(std::vector<std::uint8_t> bytes) const {
    // The first argument is the storage id, or the cloud URL when the start yielded no id.
    auto decoded = Platform::Texture2D::Decode(storageId().empty() ? cloudUrl() : storageId(), bytes);
    if (!decoded.ok) {
        return MadeData::Failure(decoded.message);
    }
    return MadeData::Success(std::make_shared<TextureData>(std::move(decoded.value)));
}

} // namespace Kirra3::ContentLoader
