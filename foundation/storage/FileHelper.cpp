/*
 * Turns names into paths below the data folder and writes or checks files there. GetAbsolutePath
 * does the joining for the writes and both existence checks. SaveData2Storage and the header's
 * SaveObjectToLocal meet in Write, which logs a failed write and still returns its result, so a
 * caller need not log it again.
 */
#include "foundation/storage/FileHelper.h"

#include "platform/io/DataFolder.h"

namespace Kirra3::ContentLoader {

namespace fs = std::filesystem;
using Platform::Files;

// Read each time rather than once: the data folder can be chosen after start (tests, --data-dir).
fs::path FileHelper::GetPersistentDataPath() { return Platform::DataFolder::Path(); }

fs::path FileHelper::GetAbsolutePath(std::string_view fileName) { return GetPersistentDataPath() / fs::path(fileName); }

fs::path FileHelper::GetStorageZipPath() { return GetPersistentDataPath() / "Zip"; }

Platform::Result FileHelper::SaveData2Storage(std::string_view fileName, const std::vector<std::uint8_t>& data) {
    // Views the bytes as characters without copying them; the explicit size keeps zero bytes from
    // ending the data early.
    return Write(fileName, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

Platform::Result FileHelper::Write(std::string_view fileName, std::string_view bytes) {
    fs::path path = GetAbsolutePath(fileName);
    Platform::Result written = Files::WriteAtomic(path, bytes);
    if (!written.ok) {
        Platform::Log::Error("[FileHelper] could not write \"" + path.string() + "\": " + written.message +
                             "; the previous copy is unchanged.");
    }
    return written;
}

bool FileHelper::ExistsFile(std::string_view fileName) { return Files::IsFile(GetAbsolutePath(fileName)); }

bool FileHelper::ExistsDiretory(std::string_view dirName) { return Files::IsFolder(GetAbsolutePath(dirName)); }

} // namespace Kirra3::ContentLoader
