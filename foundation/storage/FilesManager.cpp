/*
 * Loads, saves, lists and deletes files, and encodes game texts for storage. A path given by a
 * caller first passes Resolve, which keeps a relative one inside the data folder; ResolveOrLog
 * adds the log line for operations that can answer just "nothing", while CreateDirectory returns
 * the reason instead. The savers share Write, and LoadTextFile splits what LoadFile read.
 * EncodeData and DecodeData touch no file: a caller encodes before saving and decodes after
 * loading, with the same flag and key both times.
 */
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

// Joined as text rather than with the path operator "/", which would drop the data folder if the
// second part began with a slash.
std::string FilesManager::GetWritablePath(std::string_view relativeFilePath) {
    return GetWritableFolder().string() + "/" + std::string(relativeFilePath);
}

Platform::ValueResult<fs::path> FilesManager::Resolve(std::string_view filePath, bool isAbsolutePath) {
    using Resolved = Platform::ValueResult<fs::path>;
    // Without this check an empty relative path would resolve to the data folder itself.
    if (filePath.empty()) {
        return Resolved::Failure("no path given");
    }
    if (isAbsolutePath) {
        return Resolved::Success(fs::path(filePath));
    }
    // The check works on the path's text and asks nothing of the disk, so the target need not
    // exist yet. With the folder "/data", "a/../../b" becomes "/b", which is "../b" seen from the
    // folder, and is refused; "a/../b" becomes "/data/b", seen as "b", and is accepted.
    const fs::path folder = GetWritableFolder().lexically_normal();
    const fs::path full = fs::path(GetWritablePath(filePath)).lexically_normal();
    const fs::path inside = full.lexically_relative(folder);
    // The relative form is empty when the two paths have no common root, so that is tested before
    // its first part is read. Comparing a whole part, not leading characters, lets a name such as
    // "..notes" through.
    if (inside.empty() || *inside.begin() == "..") {
        return Resolved::Failure("\"" + std::string(filePath) + "\" leaves the data folder");
    }
    return Resolved::Success(full);
}

std::optional<fs::path> FilesManager::ResolveOrLog(std::string_view operation, std::string_view filePath,
                                                   bool isAbsolutePath) {
    auto resolved = Resolve(filePath, isAbsolutePath);
    if (!resolved.ok) {
        Log::Error("[FilesManager] " + std::string(operation) + ": " + resolved.message + "; refused");
        return std::nullopt;
    }
    return resolved.value;
}

Platform::Result FilesManager::CreateDirectory(std::string_view folder, bool replace) {
    auto resolved = Resolve(folder, false);
    if (!resolved.ok) {
        return Platform::Result::Failure("CreateDirectory: " + resolved.message + "; nothing was made or deleted");
    }
    const fs::path& path = resolved.value;
    // Resolve accepts "." and "a/..", since neither leaves the folder; both come out as "." here
    // and must be stopped before the removal below.
    if (path.lexically_relative(GetWritableFolder().lexically_normal()) == ".") {
        // Replacing it would delete every file of the player's.
        return Platform::Result::Failure("CreateDirectory: \"" + std::string(folder) +
                                         "\" is the data folder itself; nothing was made or deleted");
    }
    std::error_code error;
    if (replace && fs::exists(path, error)) {
        // The error_code overloads report a fault instead of throwing. A removal that fails midway
        // may already have deleted part of the old content, and the folder is then not made anew.
        fs::remove_all(path, error);
        if (error) {
            return Platform::Result::Failure("cannot remove \"" + path.string() + "\": " + error.message());
        }
    }
    return Files::EnsureFolder(path);
}

int FilesManager::RemoveLeftTemporaries() {
    const fs::path folder = GetWritableFolder();
    Files::LeftTemporaries left = Files::RemoveLeftTemporaries(folder);
    const int removed = static_cast<int>(left.removed.size());
    // Nothing removed and nothing failed is the ordinary start, so it leaves no log line.
    if (removed == 0 && left.faults.empty()) {
        return 0;
    }
    std::string line = "[FilesManager] removed " + std::to_string(removed) + " temporary file" +
                       (removed == 1 ? "" : "s") + " left by interrupted saves in \"" + folder.string() + "\"";
    if (left.faults.empty()) {
        Log::Info(line);
        return removed;
    }
    // Names the first fault and counts the rest: one file removed and three faults read "removed 1
    // temporary file left by ...; some could not be removed: <first fault> (and 2 more)".
    line += "; some could not be removed: " + left.faults.front();
    if (left.faults.size() > 1) {
        line += " (and " + std::to_string(left.faults.size() - 1) + " more)";
    }
    Log::Warning(line);
    return removed;
}

std::optional<std::vector<std::uint8_t>> FilesManager::LoadFile(std::string_view filePath, bool isAbsolutePath) {
    // Tested ahead of ResolveOrLog, which would log an empty path as an error. An empty path and a
    // missing file are quiet answers here; a refused path and a failed read are logged.
    if (filePath.empty()) {
        return std::nullopt;
    }
    auto path = ResolveOrLog("LoadFile", filePath, isAbsolutePath);
    if (!path || !Files::IsFile(*path)) {
        return std::nullopt;
    }
    auto bytes = Files::ReadBytes(*path);
    if (!bytes.ok) {
        Log::Error("[FilesManager] LoadFile: " + bytes.message);
        return std::nullopt;
    }
    // The value is a member of a local, which a plain return would copy; the move hands the buffer
    // over instead.
    return std::move(bytes.value);
}

std::optional<std::vector<std::string>> FilesManager::LoadTextFile(std::string_view filePath, bool isAbsolutePath) {
    auto bytes = LoadFile(filePath, isAbsolutePath);
    if (!bytes) {
        return std::nullopt;
    }
    // Lines end at "\r\n", "\n" or "\r"; a final line break starts no further line.
    std::vector<std::string> lines;
    // Collects the bytes of the current line as they are, with no decoding. "a\r\n\nb" gives "a",
    // "" and "b": the pair counts as one break and the second "\n" ends an empty line. An empty
    // file gives an empty list, not none.
    std::string line;
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        char c = static_cast<char>((*bytes)[i]);
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            // A string that was moved from has an unspecified value, so it is cleared before the
            // next line is gathered.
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
    auto folder = ResolveOrLog("GetFiles", directoryPath, isAbsolutePath);
    if (!folder || !Files::IsFolder(*folder)) {
        return std::nullopt;
    }
    std::vector<std::string> files;
    std::error_code error;
    // Lists one level, in whatever order the file system gives. A fault while stepping ends the
    // loop and the names found so far are returned; a fault in reading one entry's type goes to
    // its own code, so it skips that entry without ending the listing.
    for (fs::directory_iterator it(*folder, error), end; !error && it != end; it.increment(error)) {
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
    auto path = ResolveOrLog("IsFileExist", filePath, isAbsolutePath);
    if (!path) {
        return false;
    }
    // The outcome of making the folder is ignored, as the answer rests on the file check below.
    if (path->has_parent_path()) {
        (void)Files::EnsureFolder(path->parent_path());
    }
    return Files::IsFile(*path);
}

// The common end of SaveFile, SaveTextFile and SaveFileOtherThread, so a refused path is logged as
// "SaveFile" whichever of them was called.
std::optional<std::string> FilesManager::Write(std::string_view bytes, std::string_view filePath, bool isAbsolutePath) {
    if (filePath.empty()) {
        return std::nullopt;
    }
    auto path = ResolveOrLog("SaveFile", filePath, isAbsolutePath);
    if (!path) {
        return std::nullopt;
    }
    auto written = Files::WriteAtomic(*path, bytes);
    if (!written.ok) {
        Log::Error("[FilesManager] could not write \"" + path->string() + "\": " + written.message);
        return std::nullopt;
    }
    return path->string();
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

// Passing true makes Resolve take the path as given, so the data folder is neither looked up nor
// used as a limit.
std::optional<std::string> FilesManager::SaveFileOtherThread(const std::vector<std::uint8_t>& bytes,
                                                             std::string_view absolutePath) {
    return Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), absolutePath, true);
}

bool FilesManager::DeleteFile(std::string_view filePath, bool isAbsolutePath) {
    if (filePath.empty()) {
        return false;
    }
    auto path = ResolveOrLog("DeleteFile", filePath, isAbsolutePath);
    // The file check matters because the standard remove would also delete an empty folder.
    if (!path || !Files::IsFile(*path)) {
        return false;
    }
    std::error_code error;
    return fs::remove(*path, error);
}

// With the flag off the text is stored as it is. With it on, an empty result can mean that the
// cipher failed.
std::string FilesManager::EncodeData(std::string_view rawText) {
    return IS_ENCYPT_GAME ? Encryption::Encrypt(rawText, ENCYPT_GAME_KEY) : std::string(rawText);
}

std::string FilesManager::DecodeData(std::string_view encodeText) {
    if (!IS_ENCYPT_GAME) {
        return std::string(encodeText);
    }
    bool decoded = false;
    // Decrypt calls back before it returns, so the flag is settled by the next line. The flag is
    // needed because a failure and an encrypted empty text both give an empty string; only the
    // failure may fall back to the input.
    std::string plain = Encryption::Decrypt(encodeText, ENCYPT_GAME_KEY, [&](bool ok) { decoded = ok; });
    return decoded ? plain : std::string(encodeText);
}

} // namespace Tovrik::FilesManager
