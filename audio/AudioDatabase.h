#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "audio/AudioDatabaseByGroup.h"
#include "platform/io/Result.h"

namespace Tovrik::AudioManager {

// The whole sound catalogue: its groups in authoring order, and the index from id to entry that
// the running game looks sounds up in. The index is built once (DoInit, at the audio manager's
// start-up); until then every lookup finds nothing. When two entries carry one id, the first
// (groups in list order, entries in list order) is the one found; the others are passed over
// without a word. Ids compare exactly, letter case included.
//
// Shipped as content: "audio/audiodatabase.json" names the groups, their entries' names and ids
// and each entry's WAV file (scripts/audio/generate_clips.py writes it with the clips).
class AudioDatabase {
public:
    using Entry = std::shared_ptr<const AudioClipSettings>;
    using Group = std::shared_ptr<const AudioDatabaseByGroup>;
    // Group name to the ids of its entries.
    using GroupIDs = std::map<std::string, std::set<std::string>>;

    static constexpr const char* ContentPath = "audio/audiodatabase";
    static constexpr const char* DefaultName = "AudioDatabase";

    AudioDatabase() = default;
    explicit AudioDatabase(std::vector<Group> audioDatabaseByGroups, std::string name = DefaultName)
        : _name(std::move(name)), _audioDatabaseByGroups(std::move(audioDatabaseByGroups)) {}

    // The asset's name, for log lines.
    const std::string& name() const { return _name; }
    const std::vector<Group>& audioDatabaseByGroups() const { return _audioDatabaseByGroups; }
    bool isInitialized() const { return _isInitialized; }

    // Builds the id index; a second call changes nothing.
    void DoInit();
    // The entry with that id; none before DoInit or for an id the index does not hold.
    Entry GetAudioClipSettings(const std::string& ID) const;
    // The ids of every entry of every group, read from the groups themselves (no DoInit needed).
    std::set<std::string> GetAllIDs() const;
    // The first group (in list order) holding an entry with that id, read from the groups
    // themselves; none when no group holds it. The scene uses it to hand gameplay its groups.
    Group FindGroupHolding(std::string_view ID) const;

    // The authoring check: valid when the list has groups, every group is there with a name no
    // earlier group has in any letter case, and every entry is there with a name, an id and a
    // clip. Stops at the first fault; the map holds the ids accepted until then, by group name.
    // A valid catalogue logs "[<name>]|ValidateDatabase|COMPLETED|LOOK GOOD".
    std::pair<bool, GroupIDs> DoValidateDatabase() const;

    // Reads the shipped catalogue and its clips. A file that is not a catalogue fails the load
    // with a message naming the fault (also logged). An entry whose clip file is missing or
    // unreadable stays in the catalogue without a clip, and the fault is logged with the entry's
    // id and the file.
    static Platform::ValueResult<std::shared_ptr<AudioDatabase>> Load(std::string_view relativePath = ContentPath);
    static Platform::ValueResult<std::shared_ptr<AudioDatabase>> FromText(std::string_view text,
                                                                         std::string_view sourceName);

private:
    std::string _name = DefaultName;
    std::vector<Group> _audioDatabaseByGroups;
    bool _isInitialized = false;
    // Every entry of the groups of one name, groups of equal name sharing one list.
    std::map<std::string, std::vector<Entry>> _audioGroupDict;
    std::unordered_map<std::string, Entry> _audioDataByIDDict;
};

} // namespace Tovrik::AudioManager
