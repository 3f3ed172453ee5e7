/*
 * Describes an audio format together with the choice to stream it, and maps the format to a file
 * extension. The six constants pair three formats with streaming off and on. A streamed constant
 * gives the same extension as its plain twin, because the lookup reads audioType alone.
 */
#pragma once

#include <string>

#include "platform/media/AudioType.h"

namespace Kirra3::ContentLoader {

// What an audio download is: its format and whether it is played while it still downloads.
struct MediaType {
    bool isMediaType = false;
    Platform::AudioType audioType = Platform::AudioType::Unknown;
    bool streamAudio = false;

    // The default value describes no audio: its type is Unknown, so its extension is empty.
    constexpr MediaType() = default;
    constexpr MediaType(bool isMediaType, Platform::AudioType audioType, bool streamAudio = false)
        : isMediaType(isMediaType), audioType(audioType), streamAudio(streamAudio) {}

    // ".mp3", ".ogg" or ".wav"; nothing for any other format.
    std::string GetMediaExtension() const;

    // The class is still incomplete here and cannot hold constexpr objects of its own type, so
    // these are declared const and defined as inline constexpr after the class closes.
    static const MediaType MP3;
    static const MediaType OGG;
    static const MediaType WAV;
    static const MediaType MP3_STREAMMING;
    static const MediaType OGG_STREAMMING;
    static const MediaType WAV_STREAMMING;
};

inline constexpr MediaType MediaType::MP3{true, Platform::AudioType::Mpeg};
inline constexpr MediaType MediaType::OGG{true, Platform::AudioType::OggVorbis};
inline constexpr MediaType MediaType::WAV{true, Platform::AudioType::Wav};
inline constexpr MediaType MediaType::MP3_STREAMMING{true, Platform::AudioType::Mpeg, true};
inline constexpr MediaType MediaType::OGG_STREAMMING{true, Platform::AudioType::OggVorbis, true};
inline constexpr MediaType MediaType::WAV_STREAMMING{true, Platform::AudioType::Wav, true};

inline std::string MediaType::GetMediaExtension() const {
    switch (audioType) {
    case Platform::AudioType::Mpeg:
        return ".mp3";
    case Platform::AudioType::OggVorbis:
        return ".ogg";
    case Platform::AudioType::Wav:
        return ".wav";
    default:
        return {};
    }
}

} // namespace Kirra3::ContentLoader
