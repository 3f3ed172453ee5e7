#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Result.h"
#include "platform/media/AudioClip.h"

namespace Tovrik::AudioManager {

// The shipped sounds: one WAV file per audio id under content/audio/ ("audio/<ID>.wav"),
// decoded on first use and shared from then on.
class AudioClipLibrary {
public:
    static constexpr const char* Folder = "audio";

    // "audio/<ID>.wav".
    static std::string PathOf(std::string_view audioID);
    // The id's clip with its samples; null when there is no such file or it cannot be read
    // (logged once per id, so a missing sound does not flood the log).
    static Platform::AudioClipPtr Clip(const std::string& audioID);
    // Forgets the decoded clips (tests, a changed content folder).
    static void Clear();

    // A RIFF/WAVE file of 8-, 16-, 24- or 32-bit integer PCM or 32-bit float samples, any
    // channel count, as a clip called name. The failure names the fault.
    static Platform::ValueResult<Platform::AudioClipPtr> DecodeWav(std::string name,
                                                                   const std::vector<std::uint8_t>& bytes);
};

} // namespace Tovrik::AudioManager
