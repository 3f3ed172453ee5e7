#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/storage/StorageReactive.h"

namespace Kirra3::ContentLoader {

// A load whose content is UTF-8 text (level maps); a leading byte-order mark is dropped.
class TextStorageReactive : public StorageReactive {
public:
    TextStorageReactive() = default;

    // The loaded text, or an empty text.
    std::string text() const;

    std::string GetResourceExtension() const override { return ".bytes"; }

protected:
    std::shared_ptr<const IStorageData> TryLoadEmbed(const std::string& storageId) const override;
    MadeData MakeData(std::vector<std::uint8_t> bytes) const override;
};

} // namespace Kirra3::ContentLoader
