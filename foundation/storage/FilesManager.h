#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Result.h"

namespace Tovrik::FilesManager {

// Files under the persistent data folder (a relative path is taken below it, joined with "/"),
// and the encoding of game texts. Writes are atomic, so a failed write leaves the old file whole.
// A relative path that climbs out of the data folder ("../notes", "a/../../b") is refused by
// every operation (logged, and the operation's "nothing" result), so no call reaches outside it
// unless its caller gives an absolute path on purpose.
class FilesManager {
public:
    static inline bool IS_ENCYPT_GAME = true;
    // The key of EncodeData/DecodeData: configuration, set at start-up, never built in.
    static inline std::string ENCYPT_GAME_KEY;

    static std::filesystem::path GetWritableFolder();
    static std::string GetWritablePath(std::string_view relativeFilePath);

    // Makes the folder below the data folder; with `replace` an existing one is emptied first.
    // An empty path, the data folder itself and a path leaving it are refused and nothing is
    // deleted.
    static Platform::Result CreateDirectory(std::string_view folder, bool replace = false);

    // None for an empty path or a missing file.
    static std::optional<std::vector<std::uint8_t>> LoadFile(std::string_view filePath, bool isAbsolutePath = false);
    static std::optional<std::vector<std::string>> LoadTextFile(std::string_view filePath, bool isAbsolutePath = false);
    // The files directly in the folder; none for an empty path or a missing folder.
    static std::optional<std::vector<std::string>> GetFiles(std::string_view directoryPath, bool isAbsolutePath = false);
    // Makes the file's folder when missing, then tells whether the file exists.
    static bool IsFileExist(std::string_view filePath, bool isAbsolutePath = false);

    // The full path written, or none for an empty path or a failed write (logged).
    static std::optional<std::string> SaveFile(const std::vector<std::uint8_t>& bytes, std::string_view filePath,
                                               bool isAbsolutePath = false, bool isSaveResource = false);
    static std::optional<std::string> SaveTextFile(std::string_view text, std::string_view filePath,
                                                   bool isAbsolutePath = false, bool isSaveResource = false);
    // Writing into the project's shipped assets is an authoring step; nothing to do in the game.
    static void SaveFileToResource(std::string_view, std::string_view) {}
    // Touches no engine service, so it may run off the main thread.
    static std::optional<std::string> SaveFileOtherThread(const std::vector<std::uint8_t>& bytes,
                                                          std::string_view absolutePath);
    static bool DeleteFile(std::string_view filePath, bool isAbsolutePath = false);

    // Removes the temporary files that saves of processes killed mid-write left in the data folder
    // (those of running processes are kept), with one log line when there were any. Start-up
    // calls it before the first record is loaded. The number removed.
    static int RemoveLeftTemporaries();

    static std::string EncodeData(std::string_view rawText);
    // A text that does not decrypt is given back unchanged, so plain texts pass through.
    static std::string DecodeData(std::string_view encodeText);

private:
    // The full path; for a relative one, a failure when it is empty or leaves the data folder.
    static Platform::ValueResult<std::filesystem::path> Resolve(std::string_view filePath, bool isAbsolutePath);
    // The same, logging a refusal as the operation's error.
    static std::optional<std::filesystem::path> ResolveOrLog(std::string_view operation, std::string_view filePath,
                                                             bool isAbsolutePath);
    static std::optional<std::string> Write(std::string_view bytes, std::string_view filePath, bool isAbsolutePath);
};

} // namespace Tovrik::FilesManager
