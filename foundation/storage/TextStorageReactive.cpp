/*
 * Turns shipped or downloaded bytes into a TextData record and reads its text back, dropping a
 * leading byte-order mark on both paths.
 */
#include "foundation/storage/TextStorageReactive.h"

#include "platform/io/ContentFolder.h"

namespace Kirra3::ContentLoader {
namespace {

std::string WithoutByteOrderMark(std::string text) {
    // Searching backwards from position 0 tests only the start: EF BB BF 41 becomes "A", while a
    // later mark stays.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    return text;
}

} // namespace

std::string TextStorageReactive::text() const {
    auto data = std::dynamic_pointer_cast<const TextData>(ReceiveData().data);
    return data ? data->text : std::string();
}

std::shared_ptr<const IStorageData> TextStorageReactive::TryLoadEmbed(const std::string& storageId) const {
    auto loaded = Platform::ContentFolder::LoadText(storageId);
    if (!loaded.ok) {
        return nullptr;
    }
    return std::make_shared<TextData>(WithoutByteOrderMark(std::move(loaded.value)));
}

// Never fails: an empty body makes a successful, empty text.
StorageReactive::MadeData TextStorageReactive::MakeData(std::vector<std::uint8_t> bytes) const {
    return MadeData::Success(std::make_shared<TextData>(WithoutByteOrderMark(std::string(bytes.begin(), bytes.end()))));
}

} // namespace Kirra3::ContentLoader
