#pragma once

#include "platform/io/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Whole-file reads and the one atomic write every writer of the project goes through (save
// record, preferences, caches). Failures come back as results naming the file and the cause.
class Files {
public:
    // Writes the bytes to a temporary file in the target's folder, flushes it to the disk and
    // renames it over the target, so a reader sees the old file or the new one, never a part.
    // Missing parent folders are made. On failure the old file is untouched and the temporary
    // file is removed.
    static Result WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
    static Result WriteAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

    // Whole-file reads; a write of the file still pending on the shared BackgroundFileWriter ends
    // first.
    static ValueResult<std::string> ReadText(const std::filesystem::path& path);
    static ValueResult<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);

    static bool IsFile(const std::filesystem::path& path);
    static bool IsFolder(const std::filesystem::path& path);
    // Makes the folder and its parents when missing.
    static Result EnsureFolder(const std::filesystem::path& path);
    // A free name beside the file for keeping an unreadable copy of it:
    // "NAME.unreadable-yyyyMMdd-HHmmss" (UTC), with "-2", "-3"... added while that is taken.
    static std::filesystem::path UnreadableCopyPath(const std::filesystem::path& path);

    // What RemoveLeftTemporaries did: the files it removed, and one text per file or folder it
    // could not remove or read.
    struct LeftTemporaries {
        std::vector<std::filesystem::path> removed;
        std::vector<std::string> faults;
    };
    // A process killed inside WriteAtomic leaves its temporary file (".NAME.tmp-PID-N") beside
    // the file it was to replace. Removes those of processes no longer running from the folder
    // and the folders below it (symbolic links are not followed); the temporary files of this
    // process and of every running one may be mid-write and are kept.
    static LeftTemporaries RemoveLeftTemporaries(const std::filesystem::path& folder);

    // Makes WriteAtomic fail at one step, so tests can show that nothing is half written.
    enum class WriteFault { None, CreateTemporary, Write, Flush, Rename };
    static void InjectWriteFaultForTests(WriteFault fault);
};

} // namespace Platform
