#include "foundation/storage/FilesManager.h"

#include <system_error>

#include "foundation/storage/Encryption.h"
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"

namespace Tovrik::FilesManager {

namespace fs = std::filesystem;
using Platform::Files;
using Platform::Log;

fs::path FilesManager::GetWritableFolder() { return Platform::DataFolder::Path(); }

std::string FilesManager::GetWritablePath(std::string_view relativeFilePath) {
    return GetWritableFolder().string() + "/" + std::string(relativeFilePath);
}

fs::path FilesManager::Resolve(std::string_view filePath, bool isAbsolutePath) {
    return isAbsolutePath ? fs::path(filePath) : fs::path(GetWritablePath(filePath));
}

Platform::Result FilesManager::CreateDirectory(std::string_view folder, bool replace) {
    fs::path path = Resolve(folder, false);
    std::error_code error;
    if (replace && fs::exists(path, error)) {
        fs::remove_all(path, error);
        if (error) {
            return Platform::Result::Failure("cannot remove \"" + path.string() + "\": " + error.message());
        }
    }
    return Files::EnsureFolder(path);
}

std::optional<std::vector<std::uint8_t>> FilesManager::LoadFile(std::string_view filePath, bool isAbsolutePath) {
    if (filePath.empty()) {
        return std::nullopt;
    }
    fs::path path = Resolve(filePath, isAbsolutePath);
    if (!Files::IsFile(path)) {
        return std::nullopt;
    }
    auto bytes = Files::ReadBytes(path);
    if (!bytes.ok) {
        Log::Error("[FilesManager] LoadFile: " + bytes.message);
        return std::nullopt;
    }
    return std::move(bytes.value);
}

std::optional<std::vector<std::string>> FilesManager::LoadTextFile(std::string_view filePath, bool isAbsolutePath) {
    auto bytes = LoadFile(filePath, isAbsolutePath);
    if (!bytes) {
        return std::nullopt;
    }
    // Lines end at "\r\n", "\n" or "\r"; a final line break starts no further line.
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        char c = static_cast<char>((*bytes)[i]);
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < bytes->size() && (*bytes)[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
        }
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<std::vector<std::string>> FilesManager::GetFiles(std::string_view directoryPath, bool isAbsolutePath) {
    if (directoryPath.empty()) {
        return std::nullopt;
    }
    fs::path folder = Resolve(directoryPath, isAbsolutePath);
    if (!Files::IsFolder(folder)) {
        return std::nullopt;
    }
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            files.push_back(it->path().string());
        }
    }
    return files;
}

bool FilesManager::IsFileExist(std::string_view filePath, bool isAbsolutePath) {
    if (filePath.empty()) {
        return false;
    }
    fs::path path = Resolve(filePath, isAbsolutePath);
    if (path.has_parent_path()) {
        (void)Files::EnsureFolder(path.parent_path());
    }
    return Files::IsFile(path);
}

std::optional<std::string> FilesManager::Write(std::string_view bytes, std::string_view filePath, bool isAbsolutePath) {
    if (filePath.empty()) {
        return std::nullopt;
    }
    fs::path path = Resolve(filePath, isAbsolutePath);
    auto written = Files::WriteAtomic(path, bytes);
    if (!written.ok) {
        Log::Error("[FilesManager] could not write \"" + path.string() + "\": " + written.message);
        return std::nullopt;
    }
    return path.string();
}

std::optional<std::string> FilesManager::SaveFile(const std::vector<std::uint8_t>& bytes, std::string_view filePath,
                                                  bool isAbsolutePath, bool) {
    return Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), filePath, isAbsolutePath);
}

std::optional<std::string> FilesManager::SaveTextFile(std::string_view text, std::string_view filePath,
                                                      bool isAbsolutePath, bool isSaveResource) {
    if (isSaveResource) {
        SaveFileToResource(text, filePath);
    }
    return Write(text, filePath, isAbsolutePath);
}

std::optional<std::string> FilesManager::SaveFileOtherThread(const std::vector<std::uint8_t>& bytes,
                                                             std::string_view absolutePath) {
    return Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), absolutePath, true);
}

bool FilesManager::DeleteFile(std::string_view filePath, bool isAbsolutePath) {
    if (filePath.empty()) {
        return false;
    }
    fs::path path = Resolve(filePath, isAbsolutePath);
    if (!Files::IsFile(path)) {
        return false;
    }
    std::error_code error;
    return fs::remove(path, error);
}

std::string FilesManager::EncodeData(std::string_view rawText) {
    return IS_ENCYPT_GAME ? Encryption::Encrypt(rawText, ENCYPT_GAME_KEY) : std::string(rawText);
}

std::string FilesManager::DecodeData(std::string_view encodeText) {
    if (!IS_ENCYPT_GAME) {
        return std::string(encodeText);
    }
    bool decoded = true;
    std::string plain = Encryption::Decrypt(encodeText, ENCYPT_GAME_KEY, [&](bool ok) { decoded = decoded && ok; });
    return decoded ? plain : std::string(encodeText);
}

} // namespace Tovrik::FilesManager
