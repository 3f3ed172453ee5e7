#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/Result.h"

namespace Kirra3::ContentLoader {

// File work below the persistent data folder for the content cache. Every write is atomic (a
// temporary file renamed over the target), so a failed write leaves the previous copy whole.
class FileHelper {
public:
    static std::filesystem::path GetPersistentDataPath();
    static std::filesystem::path GetAbsolutePath(std::string_view fileName);
    static std::filesystem::path GetStorageZipPath();

    // Makes the folder when missing and replaces the file; a failure is logged and returned.
    static Platform::Result SaveData2Storage(std::string_view fileName, const std::vector<std::uint8_t>& data);
    // Writing into the project's shipped assets is an authoring step; nothing to do while the game runs.
    static void SaveData2Resource(std::string_view, const std::vector<std::uint8_t>&, std::string_view) {}

    static bool ExistsFile(std::string_view fileName);
    static bool ExistsDiretory(std::string_view dirName);

    // One described record as JSON at GetAbsolutePath(fileName), and back.
    template <Platform::DescribedRecord T>
    static Platform::Result SaveObjectToLocal(const T& data, std::string_view fileName) {
        return Write(fileName, Platform::JsonRecord::ToText(data));
    }
    template <Platform::DescribedRecord T>
    static std::optional<T> LoadObjectFromLocal(std::string_view fileName) {
        std::filesystem::path path = GetAbsolutePath(fileName);
        if (!Platform::Files::IsFile(path)) {
            Platform::Log::Error(std::string(fileName) + " can not be found: " + path.string());
            return std::nullopt;
        }
        auto text = Platform::Files::ReadText(path);
        T record{};
        if (!text.ok || !Platform::JsonRecord::Read(text.value, record).ok) {
            return std::nullopt;
        }
        return record;
    }

private:
    static Platform::Result Write(std::string_view fileName, std::string_view bytes);
};

} // namespace Kirra3::ContentLoader
