/*
 * Reads the JSON catalogue into groups of shared entries and answers questions about them. Load
 * fetches the text and passes it to FromText, which fills plain record structs first, then builds
 * the runtime groups from them and loads each entry's clip through AudioClipLibrary. The id index
 * is not part of loading: DoInit builds it later, and only GetAudioClipSettings depends on it. The
 * other queries and the validation walk the groups directly.
 */
#include "audio/AudioDatabase.h"

#include <algorithm>
#include <cctype>

#include "audio/AudioClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/RecordType.h"

namespace Tovrik::AudioManager {
namespace {

// The catalogue file's records: the entries name their clip by file.
struct ClipSettingsFile {
    std::string _audioName;
    std::string _ID;
    // Handed to AudioClipLibrary::Load as it stands; when empty, nothing is loaded and nothing is
    // logged.
    std::string _audioClip;
};
PLATFORM_RECORD(ClipSettingsFile, "Tovrik.AudioManager.AudioClipSettings", FIELD(_audioName), FIELD(_ID),
                FIELD(_audioClip))

struct GroupFile {
    std::string _groupName;
    std::vector<ClipSettingsFile> _audioClipSettings;
};
PLATFORM_RECORD(GroupFile, "Tovrik.AudioManager.AudioDatabaseByGroup", FIELD(_groupName), FIELD(_audioClipSettings))

struct DatabaseFile {
    std::vector<GroupFile> _audioDatabaseByGroups;
};
PLATFORM_RECORD(DatabaseFile, "Tovrik.AudioManager.AudioDatabase", FIELD(_audioDatabaseByGroups))

using Loaded = Platform::ValueResult<std::shared_ptr<AudioDatabase>>;

// Logs the message and returns the same text in the failure, so a caller need not log it again.
Loaded Fail(std::string_view sourceName, const std::string& fault) {
    std::string message = "audio catalogue \"" + std::string(sourceName) + "\": " + fault;
    Platform::Log::Error("[AudioDatabase] Load | FAILED | " + message);
    return Loaded::Failure(std::move(message));
}

std::string Lowered(std::string text) {
    for (char& c : text) {
        // Goes through unsigned char because tolower is undefined for the negative values a plain
        // char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

void AudioDatabase::DoInit() {
    // Without this a second call would append every entry to the lists in _audioGroupDict again.
    if (_isInitialized) {
        return;
    }
    for (const Group& group : _audioDatabaseByGroups) {
        if (!group) {
            continue;
        }
        // Groups of equal name get the same list here, so a later one adds to what the earlier one
        // left.
        std::vector<Entry>& entries = _audioGroupDict[group->groupName()];
        for (const Entry& entry : group->audioClipSettings()) {
            if (entry) {
                entries.push_back(entry);
            }
        }
        for (const Entry& entry : entries) {
            // try_emplace leaves an id that is already present alone, which is what makes the
            // first entry win. It also makes it harmless that the loop meets an earlier group's
            // entries again when two groups share a name.
            _audioDataByIDDict.try_emplace(entry->ID(), entry);
        }
    }
    _isInitialized = true;
}

AudioDatabase::Entry AudioDatabase::GetAudioClipSettings(const std::string& ID) const {
    auto found = _audioDataByIDDict.find(ID);
    return found == _audioDataByIDDict.end() ? nullptr : found->second;
}

std::set<std::string> AudioDatabase::GetAllIDs() const {
    // A set, so an id carried by two entries appears once and the result can be smaller than the
    // number of entries.
    std::set<std::string> ids;
    for (const Group& group : _audioDatabaseByGroups) {
        if (!group) {
            continue;
        }
        for (const Entry& entry : group->audioClipSettings()) {
            if (entry) {
                ids.insert(entry->ID());
            }
        }
    }
    return ids;
}

AudioDatabase::Group AudioDatabase::FindGroupHolding(std::string_view ID) const {
    for (const Group& group : _audioDatabaseByGroups) {
        if (group && std::any_of(group->audioClipSettings().begin(), group->audioClipSettings().end(),
                                 [ID](const Entry& entry) { return entry && entry->ID() == ID; })) {
            return group;
        }
    }
    return nullptr;
}

std::pair<bool, AudioDatabase::GroupIDs> AudioDatabase::DoValidateDatabase() const {
    GroupIDs ids;
    if (_audioDatabaseByGroups.empty()) {
        return {false, {}};
    }
    std::set<std::string> seenNames;
    for (const Group& group : _audioDatabaseByGroups) {
        // The name is inserted only once the group is known to exist and have one; a refused
        // insert means it was seen before. "Music" and then "MUSIC" both become "music", so the
        // second fails.
        if (!group || group->groupName().empty() || !seenNames.insert(Lowered(group->groupName())).second) {
            return {false, ids};
        }
        for (const Entry& entry : group->audioClipSettings()) {
            if (!entry || entry->audioName().empty() || entry->ID().empty() || !entry->audioClip()) {
                return {false, ids};
            }
            // The key is made by the first accepted entry, so a group without entries passes the
            // check but is missing from the map.
            ids[group->groupName()].insert(entry->ID());
        }
    }
    Platform::Log::Info("[" + _name + "]|ValidateDatabase|COMPLETED|LOOK GOOD");
    return {true, ids};
}

Loaded AudioDatabase::Load(std::string_view relativePath) {
    Platform::ValueResult<std::string> text = Platform::ContentFolder::LoadText(relativePath);
    if (!text.ok) {
        return Fail(relativePath, text.message);
    }
    return FromText(text.value, relativePath);
}

Loaded AudioDatabase::FromText(std::string_view text, std::string_view sourceName) {
    DatabaseFile file;
    Platform::JsonReadResult read = Platform::JsonRecord::Read(text, file);
    if (!read.ok) {
        // The parsed flag tells text that is not a JSON object from an object holding a value that
        // does not fit the records.
        return Fail(sourceName, (read.parsed ? "unreadable value: " : "not a JSON object: ") + read.message);
    }
    std::vector<Group> groups;
    for (const GroupFile& groupFile : file._audioDatabaseByGroups) {
        std::vector<Entry> entries;
        for (const ClipSettingsFile& entryFile : groupFile._audioClipSettings) {
            // Stays null for an empty path or a failed load. The entry is added all the same, so
            // its id can be looked up while audioClip() is null; DoValidateDatabase refuses such
            // an entry.
            Platform::AudioClipPtr clip;
            if (!entryFile._audioClip.empty()) {
                Platform::ValueResult<Platform::AudioClipPtr> loaded = AudioClipLibrary::Load(entryFile._audioClip);
                if (loaded.ok) {
                    clip = loaded.value;
                } else {
                    Platform::Log::Error("[AudioDatabase] " + std::string(sourceName) + ": " + entryFile._ID +
                                         " plays nothing, its clip " + entryFile._audioClip +
                                         " cannot be read: " + loaded.message);
                }
            }
            entries.push_back(std::make_shared<const AudioClipSettings>(entryFile._audioName, entryFile._ID, clip));
        }
        // File order is kept, and it decides which of two entries with one id DoInit puts in the
        // index.
        groups.push_back(std::make_shared<const AudioDatabaseByGroup>(groupFile._groupName, std::move(entries)));
    }
    // The new catalogue has the default name and no index yet; DoInit must run before ids can be
    // looked up.
    return Loaded::Success(std::make_shared<AudioDatabase>(std::move(groups)));
}

} // namespace Tovrik::AudioManager
