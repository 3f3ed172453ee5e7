/*
 * Reads the shipped channel list and answers with it only if it loads, parses and is long enough;
 * each failure is logged and ends in a default-built object.
 */
#include "audio/AudioSceneSettings.h"

#include <string>

#include "audio/AudioChannels.h"
#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonRecord.h"

namespace Pennfold::AudioManager {

AudioSceneSettings AudioSceneSettings::Load() {
    const std::string where = std::string("[AudioManager] Audio settings ") + ContentPath;
    auto text = Platform::ContentFolder::LoadText(ContentPath);
    if (!text.ok) {
        Platform::Log::Error(where + " not found, using the defaults: " + text.message);
        return {};
    }
    AudioSceneSettings read;
    Platform::JsonReadResult result = Platform::JsonRecord::Read(text.value, read);
    if (!result.ok) {
        Platform::Log::Error(where + " are broken, using the defaults: " + result.message);
        // A fresh object is returned instead of read, which a failed parse may have left partly
        // filled.
        return {};
    }
    // Every channel index the game plays on must name a channel.
    constexpr std::size_t needed = Tovrik::AudioManager::AudioChannels::Channel_GamePlay + 1;
    // The highest index used sets the minimum size, since indices start at 0; a longer list is
    // accepted as it is.
    if (read.channels.size() < needed) {
        Platform::Log::Error(where + " list " + std::to_string(read.channels.size()) + " channels, the game plays on " +
                             std::to_string(needed) + "; using the defaults");
        return {};
    }
    return read;
}

} // namespace Pennfold::AudioManager
