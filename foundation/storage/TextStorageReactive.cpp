#include "foundation/storage/TextStorageReactive.h"

#include "platform/io/ContentFolder.h"
#include "platform/io/TextValue.h"

namespace Kirra3::ContentLoader {

std::string TextStorageReactive::text() const {
    auto data = std::dynamic_pointer_cast<const TextData>(ReceiveData().data);
    return data ? data->text : std::string();
}

std::shared_ptr<const IStorageData> TextStorageReactive::TryLoadEmbed(const std::string& storageId) const {
    auto loaded = Platform::ContentFolder::LoadText(storageId);
    if (!loaded.ok) {
        return nullptr;
    }
    return std::make_shared<TextData>(std::string(Platform::TextValue::WithoutByteOrderMark(loaded.value)));
}

StorageReactive::MadeData TextStorageReactive::MakeData(std::vector<std::uint8_t> bytes) const {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return MadeData::Success(
        std::make_shared<TextData>(std::string(Platform::TextValue::WithoutByteOrderMark(text))));
}

} // namespace Kirra3::ContentLoader
