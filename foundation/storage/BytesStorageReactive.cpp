/*
 * Supplies the byte-specific parts of a storage load: wrapping received or shipped bytes as
 * BytesData, and reading them back.
 */
#include "foundation/storage/BytesStorageReactive.h"

#include "platform/io/ContentFolder.h"

namespace Kirra3::ContentLoader {

const std::vector<std::uint8_t>* BytesStorageReactive::bytes() const {
    // Null when there is no data or it is of another kind. The returned pointer does not keep the
    // data alive.
    auto data = std::dynamic_pointer_cast<const BytesData>(ReceiveData().data);
    return data ? &data->bytes : nullptr;
}

std::shared_ptr<const IStorageData> BytesStorageReactive::TryLoadEmbed(const std::string& storageId) const {
    auto loaded = Platform::ContentFolder::LoadBytes(storageId);
    if (!loaded.ok) {
        return nullptr;
    }
    return std::make_shared<BytesData>(std::move(loaded.value));
}

// Accepts any content, even empty; nothing is parsed here.
StorageReactive::MadeData BytesStorageReactive::MakeData(std::vector<std::uint8_t> bytes) const {
    return MadeData::Success(std::make_shared<BytesData>(std::move(bytes)));
}

} // namespace Kirra3::ContentLoader
