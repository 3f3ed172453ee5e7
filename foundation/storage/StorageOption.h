#pragma once

namespace Kirra3::ContentLoader {

// Which sources a load tries, in which order, and whether a download is cached:
//   Normal                    shipped copy; else the cached copy (a broken one leads to a fresh
//                             download); else the download, then the shipped copy. Cached.
//   CloudPrioritized(AndEmbed) the download; on failure the cached copy, then the shipped copy.
//   CloudOnly                 the download only, never cached.
//   NeedEmBed                 the download only, cached.
// autoEmbedOnEditor is an authoring switch with no effect in the running game.
struct StorageOption {
    bool cloudOnly = false;
    bool forceCloud = false;
    bool autoEmbedOnEditor = false;
    bool needSaveLocal = true;

    constexpr StorageOption() = default;
    constexpr StorageOption(bool cloudOnly, bool forceCloud, bool autoEmbedOnEditor, bool needSaveLocal)
        : cloudOnly(cloudOnly), forceCloud(forceCloud), autoEmbedOnEditor(autoEmbedOnEditor),
          needSaveLocal(needSaveLocal) {}

    constexpr bool operator==(const StorageOption&) const = default;

    static const StorageOption Normal;
    static const StorageOption CloudPrioritized;
    static const StorageOption CloudOnly;
    static const StorageOption CloudPrioritizedAndEmbed;
    static const StorageOption NeedEmBed;
};

inline constexpr StorageOption StorageOption::Normal{false, false, false, true};
inline constexpr StorageOption StorageOption::CloudPrioritized{false, true, false, true};
inline constexpr StorageOption StorageOption::CloudOnly{true, true, false, false};
inline constexpr StorageOption StorageOption::CloudPrioritizedAndEmbed{false, true, true, true};
inline constexpr StorageOption StorageOption::NeedEmBed{true, true, true, true};

} // namespace Kirra3::ContentLoader
