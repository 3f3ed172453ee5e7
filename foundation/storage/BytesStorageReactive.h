#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/storage/StorageReactive.h"

namespace Kirra3::ContentLoader {

// A load whose content is raw bytes (configuration tables).
class BytesStorageReactive : public StorageReactive {
public:
    BytesStorageReactive() = default;
    explicit BytesStorageReactive(std::string prefix) : StorageReactive(std::move(prefix)) {}

    // The loaded bytes, or none.
    const std::vector<std::uint8_t>* bytes() const;

    std::string GetResourceExtension() const override { return ".bytes"; }

protected:
    std::shared_ptr<const IStorageData> TryLoadEmbed(const std::string& storageId) const override;
    MadeData MakeData(std::vector<std::uint8_t> bytes) const override;
};

} // namespace Kirra3::ContentLoader
