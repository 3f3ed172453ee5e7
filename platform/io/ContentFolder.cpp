/*
 * Finds the content folder and turns relative paths into files below it. A request passes through
 * CheckPath, which judges the text alone, then Root, then a look at the disk, and last Inside,
 * which follows links. The loaders and Exists go through Resolve, while ListFiles takes the same
 * steps for a folder. The chosen and the located root are shared by all callers under rootMutex,
 * and Root hands out a copy, so the file work runs without the lock.
 */
#include "platform/io/ContentFolder.h"

#include "platform/io/Files.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace Platform {
namespace {

namespace fs = std::filesystem;

std::mutex rootMutex;
// Empty means no folder was chosen and Root searches for one. Guarded by rootMutex, as locatedRoot
// is.
fs::path chosenRoot;                 // from SetRoot
std::optional<fs::path> locatedRoot; // found once, kept until SetRoot

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The link names the running program whatever the working folder is. An error gives an empty path,
// and SearchedFolders then leaves out both places near the executable.
fs::path ExecutableFolder() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

// Where the folder is looked for, first match wins: an installed or copied game's content beside
// its executable's folder or inside it, then the source tree the build was made from.
std::vector<fs::path> SearchedFolders() {
    std::vector<fs::path> folders;
    if (fs::path folder = ExecutableFolder(); !folder.empty()) {
        // For /opt/game/bin/app this adds /opt/game/content, and the next line
        // /opt/game/bin/content.
        folders.push_back((folder.parent_path() / "content").lexically_normal());
        folders.push_back((folder / "content").lexically_normal());
    }
#ifdef PENNFOLD_CONTENT_DIR
    folders.emplace_back(PENNFOLD_CONTENT_DIR);
#endif
    return folders;
}

std::optional<fs::path> Locate() {
    for (const fs::path& candidate : SearchedFolders()) {
        if (Files::IsFolder(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Whether `path`, with links followed, is still inside `root`.
bool Inside(const fs::path& path, const fs::path& root) {
    std::error_code error;
    // Follows links in the part of the path that exists and accepts a tail that does not, which
    // ListFiles relies on. A path that cannot be resolved counts as outside.
    fs::path real = fs::weakly_canonical(path, error);
    if (error) {
        return false;
    }
    fs::path realRoot = fs::weakly_canonical(root, error);
    if (error) {
        return false;
    }
    // Compares whole segments, not text: under the root /content, /content/a gives "a", while
    // /content2/a gives "../content2/a" and is turned down.
    fs::path relative = real.lexically_relative(realRoot);
    return !relative.empty() && *relative.begin() != "..";
}

// Looks at the text only and never at the disk. An empty path is allowed just for ListFiles, where
// it means the whole content folder.
Result CheckPath(std::string_view relativePath, bool allowEmpty) {
    auto refuse = [&](const std::string& why) {
        return Result::Failure("Content path " + Quoted(relativePath) + " refused: " + why);
    };
    if (relativePath.empty()) {
        return allowEmpty ? Result::Success() : refuse("the path is empty");
    }
    // System calls end a path at the first NUL, so the file opened would differ from the text
    // checked here.
    if (relativePath.find('\0') != std::string_view::npos) {
        return refuse("it contains a NUL character");
    }
    if (relativePath.find('\\') != std::string_view::npos) {
        return refuse("it contains a backslash; folders are separated by '/'");
    }
    if (relativePath.front() == '/') {
        return refuse("it is absolute; give a path relative to the content folder");
    }
    std::size_t start = 0;
    // Compares whole segments, so "a..b" passes and "a/../b" does not. After a trailing '/' start
    // equals the size, which substr accepts and answers with an empty segment.
    while (start <= relativePath.size()) {
        std::size_t slash = relativePath.find('/', start);
        std::size_t end = slash == std::string_view::npos ? relativePath.size() : slash;
        if (relativePath.substr(start, end - start) == "..") {
            return refuse("a \"..\" segment would leave the content folder");
        }
        start = end + 1;
    }
    return Result::Success();
}

} // namespace

// Does not check the folder; Root does that on each call. Dropping the located root makes an empty
// path start a new search.
void ContentFolder::SetRoot(const fs::path& root) {
    std::lock_guard lock(rootMutex);
    chosenRoot = root;
    locatedRoot.reset();
}

ValueResult<fs::path> ContentFolder::Root() {
    std::lock_guard lock(rootMutex);
    if (!chosenRoot.empty()) {
        // A chosen folder that is missing is a failure; the search below is not used in its place.
        if (!Files::IsFolder(chosenRoot)) {
            return ValueResult<fs::path>::Failure("Content folder " + Quoted(chosenRoot.string()) +
                                                  " does not exist");
        }
        return ValueResult<fs::path>::Success(chosenRoot);
    }
    // Only a successful search is kept. After a failed one the next call searches again, so a
    // folder that appears later is found.
    if (!locatedRoot) {
        locatedRoot = Locate();
    }
    if (!locatedRoot) {
        std::string places;
        for (const fs::path& folder : SearchedFolders()) {
            places += (places.empty() ? "" : ", ") + Quoted(folder.string());
        }
        return ValueResult<fs::path>::Failure("No content folder found (looked for " + places +
                                              "); give one with --content-dir DIR");
    }
    return ValueResult<fs::path>::Success(*locatedRoot);
}

Result ContentFolder::CheckRelativePath(std::string_view relativePath) {
    return CheckPath(relativePath, false);
}

ValueResult<fs::path> ContentFolder::Resolve(std::string_view relativePath) {
    if (Result checked = CheckPath(relativePath, false); !checked.ok) {
        return ValueResult<fs::path>::Failure(checked.message);
    }
    auto root = Root();
    if (!root.ok) {
        return root;
    }
    // An absolute right-hand side would replace the root here, so CheckPath has to come first.
    fs::path full = root.value / fs::path(relativePath);
    // The link check is applied to the one file picked. If that file links outside, the call fails
    // and no other candidate is tried.
    auto found = [&](const fs::path& path) -> ValueResult<fs::path> {
        if (!Inside(path, root.value)) {
            return ValueResult<fs::path>::Failure("Content path " + Quoted(relativePath) +
                                                  " refused: it links outside the content folder");
        }
        return ValueResult<fs::path>::Success(path);
    };
    if (Files::IsFile(full)) {
        return found(full);
    }
    // Without an extension: the file of that name with any extension (the first by name when
    // several are shipped, so the choice never depends on the folder's order).
    std::vector<fs::path> candidates;
    std::error_code error;
    // Empty when the path ends in '/', and then no search is made.
    std::string wanted = full.filename().string();
    if (!wanted.empty() && Files::IsFolder(full.parent_path())) {
        for (fs::directory_iterator it(full.parent_path(), error), end; !error && it != end;
             it.increment(error)) {
            std::error_code typeError;
            // stem() takes off the last extension only: "table" finds table.json but not
            // table.en.json, which "table.en" would find. An entry whose type cannot be read is
            // passed over without ending the loop.
            if (it->is_regular_file(typeError) && it->path().stem().string() == wanted &&
                it->path().has_extension()) {
                candidates.push_back(it->path());
            }
        }
    }
    if (candidates.empty()) {
        return ValueResult<fs::path>::Failure("No shipped file " + Quoted(relativePath) +
                                              " in the content folder " + Quoted(root.value.string()));
    }
    return found(*std::min_element(candidates.begin(), candidates.end()));
}

bool ContentFolder::Exists(std::string_view relativePath) {
    // False for a refused path or a missing content folder too, not just for a missing file.
    return Resolve(relativePath).ok;
}

ValueResult<std::string> ContentFolder::LoadText(std::string_view relativePath) {
    auto path = Resolve(relativePath);
    if (!path.ok) {
        return ValueResult<std::string>::Failure(path.message);
    }
    return Files::ReadText(path.value);
}

ValueResult<std::vector<std::uint8_t>> ContentFolder::LoadBytes(std::string_view relativePath) {
    auto path = Resolve(relativePath);
    if (!path.ok) {
        return ValueResult<std::vector<std::uint8_t>>::Failure(path.message);
    }
    return Files::ReadBytes(path.value);
}

ValueResult<std::vector<std::string>> ContentFolder::ListFiles(std::string_view relativeFolder,
                                                               bool recursive) {
    using Listing = ValueResult<std::vector<std::string>>;
    if (Result checked = CheckPath(relativeFolder, true); !checked.ok) {
        return Listing::Failure(checked.message);
    }
    auto root = Root();
    if (!root.ok) {
        return Listing::Failure(root.message);
    }
    fs::path folder = relativeFolder.empty() ? root.value : root.value / fs::path(relativeFolder);
    // The made-up name "x" asks whether entries of this folder would lie inside the root once
    // links are followed; no such file has to exist.
    if (!Files::IsFolder(folder) || !Inside(folder / "x", root.value)) {
        return Listing::Failure("No content folder " + Quoted(relativeFolder) + " in " +
                                Quoted(root.value.string()));
    }
    std::vector<std::string> files;
    std::error_code error;
    auto add = [&](const fs::directory_entry& entry) {
        std::error_code typeError;
        // Hidden files (.gitkeep and the like) are not assets.
        if (entry.is_regular_file(typeError) && entry.path().filename().string().front() != '.') {
            // Paths are relative to the root, not to the listed folder, so they can be handed back
            // to LoadText: listing "configs" gives "configs/a.json".
            files.push_back(entry.path().lexically_relative(root.value).generic_string());
        }
    };
    if (recursive) {
        // Sub-folders that may not be read are left out instead of failing the listing. Other
        // errors end the loop and are reported below, so a partial list is not returned.
        for (fs::recursive_directory_iterator
                 it(folder, fs::directory_options::skip_permission_denied, error),
             end;
             !error && it != end; it.increment(error)) {
            add(*it);
        }
    } else {
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            add(*it);
        }
    }
    if (error) {
        return Listing::Failure("Could not list the content folder " + Quoted(relativeFolder) + ": " +
                                error.message());
    }
    // Directory order is unspecified; sorting gives the same list for the same files.
    std::sort(files.begin(), files.end());
    return Listing::Success(std::move(files));
}

} // namespace Platform
