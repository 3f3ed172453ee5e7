#pragma once

namespace Platform {

// Audio file formats by their engine codes (the codes are what download descriptions carry).
enum class AudioType { Unknown = 0, Mpeg = 13, OggVorbis = 14, Wav = 20 };

} // namespace Platform
