#pragma once

#include "platform/io/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The assets shipped with the game (tables, level maps, configs, templates, sprites, sounds),
// read by paths relative to the content folder, with '/' between folders: "configs/firebaseconfig".
// A path may leave out the file's extension, as shipped-asset lookups do: "configs/firebaseconfig"
// finds configs/firebaseconfig.json when no file of the exact name exists.
//
// The folder is, first match wins: the one given to SetRoot (the app's --content-dir option);
// content/ beside the executable's folder (../content, as an installed game has it) or inside it
// (./content); the content/ of the source tree the build was made from (PENNFOLD_CONTENT_DIR, which
// the build defines), wherever the build tree is.
//
// Paths that could leave the folder - absolute ones, any ".." segment, backslashes - are refused.
class ContentFolder {
public:
    // Empty: locate the folder again as above.
    static void SetRoot(const std::filesystem::path& root);
    // The located folder, or a failure saying where it was looked for.
    static ValueResult<std::filesystem::path> Root();

    static Result CheckRelativePath(std::string_view relativePath);

    // The full path of an existing shipped file (extension optional), or the reason there is none.
    static ValueResult<std::filesystem::path> Resolve(std::string_view relativePath);
    static bool Exists(std::string_view relativePath);
    static ValueResult<std::string> LoadText(std::string_view relativePath);
    static ValueResult<std::vector<std::uint8_t>> LoadBytes(std::string_view relativePath);

    // Files under a folder ("" for the whole content folder), as sorted relative paths with '/',
    // including those in sub-folders when `recursive` is set.
    static ValueResult<std::vector<std::string>> ListFiles(std::string_view relativeFolder,
                                                           bool recursive = true);
};

} // namespace Platform
