#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/Result.h"
#include "platform/media/AudioClip.h"

namespace Tovrik::AudioManager {

// The shipped sound files: WAV clips read from the content folder by relative path ("audio/X.wav"),
// decoded on first use and shared from then on. A clip is named after its file, without the
// folder and extension.
class AudioClipLibrary {
public:
    // The clip with its samples, or the reason there is none (no such file, or not a WAV it can
    // read); a failure is remembered too, so a broken file is read once.
    static Platform::ValueResult<Platform::AudioClipPtr> Load(const std::string& relativePath);
    // Forgets the decoded clips (tests, a changed content folder).
    static void Clear();

    // A RIFF/WAVE file of 8-, 16-, 24- or 32-bit integer PCM or 32-bit float samples, any
    // channel count, as a clip called name. The failure names the fault.
    static Platform::ValueResult<Platform::AudioClipPtr> DecodeWav(std::string name,
                                                                   const std::vector<std::uint8_t>& bytes);
};

} // namespace Tovrik::AudioManager
