/*
 * Makes an entry's id from its group's name in capitals and the entry's own name, letter case
 * untouched.
 */
#include "audio/AudioDatabaseByGroup.h"

#include <cctype>

namespace Tovrik::AudioManager {

std::string AudioDatabaseByGroup::GetCombinedID(const AudioClipSettings& entry) const {
    std::string id = _groupName;
    for (char& c : id) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return id + "_" + entry.audioName();
}

} // namespace Tovrik::AudioManager
