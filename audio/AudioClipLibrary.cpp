/*
 * Turns WAV files from the content folder into float clips and keeps each outcome, good or bad, in
 * one map shared by the whole process. Load looks there first; only on a miss does it read the
 * bytes and hand them to DecodeWav. That walks the file's chunks, checks the format once the walk
 * is over and converts the samples one by one through ReadSample. The map has no lock, so Load and
 * Clear must not overlap on different threads.
 */
#include "audio/AudioClipLibrary.h"

#include <cstring>
#include <map>

#include "platform/io/ContentFolder.h"

namespace Tovrik::AudioManager {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Put together lowest byte first, so neither the machine's byte order nor the alignment of p
// matters: 44 AC 00 00 gives 44100. Each byte is widened before its shift, as a high byte moved up
// by 24 would not fit an int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// One sample of the given width at p, as -1 .. 1.
float ReadSample(const std::uint8_t* p, int bytesPerSample, bool isFloat) {
    if (isFloat) {
        float value = 0;
        // Copied rather than cast, since p points into a byte buffer and need not be aligned for a
        // float.
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    switch (bytesPerSample) {
        case 1: return (static_cast<float>(p[0]) - 128.0f) / 128.0f; // 8-bit WAV is unsigned
        // Dividing by 32768 puts the lowest value, -32768, at exactly -1; the highest, 32767,
        // stays just below 1.
        case 2: return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
        case 3: {
            std::int32_t value = p[0] | p[1] << 8 | p[2] << 16;
            // Bit 23 is the sign: FF FF FF reads as 16777215, and taking off 16777216 leaves -1.
            if (value & 0x800000) {
                value -= 0x1000000; // sign of the 24-bit value
            }
            return static_cast<float>(value) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0f;
    }
}

using LoadedClip = Platform::ValueResult<Platform::AudioClipPtr>;

std::map<std::string, LoadedClip, std::less<>>& Cache() {
    // Built on the first call, so a Load made while other statics are still being set up finds a
    // working map.
    static std::map<std::string, LoadedClip, std::less<>> cache;
    return cache;
}

// "audio/GENERAL_Tap.wav" is called "GENERAL_Tap".
std::string ClipName(const std::string& relativePath) {
    const std::size_t slash = relativePath.find_last_of('/');
    std::string name = slash == std::string::npos ? relativePath : relativePath.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // Only the last extension goes ("a.b.wav" gives "a.b"), and a name that starts with its only
    // dot is kept whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

LoadedClip AudioClipLibrary::Load(const std::string& relativePath) {
    auto& cache = Cache();
    if (auto found = cache.find(relativePath); found != cache.end()) {
        return found->second;
    }
    // A path that would leave the content folder is refused by the folder's own check, not read.
    auto bytes = Platform::ContentFolder::LoadBytes(relativePath);
    LoadedClip loaded = bytes.ok ? DecodeWav(ClipName(relativePath), bytes.value) : LoadedClip::Failure(bytes.message);
    // The key is the path exactly as passed, so two spellings of one file are read and kept
    // separately.
    cache.emplace(relativePath, loaded);
    return loaded;
}

// Failures go too: this is the way to have a path that failed before tried again.
void AudioClipLibrary::Clear() { Cache().clear(); }

Platform::ValueResult<Platform::AudioClipPtr> AudioClipLibrary::DecodeWav(std::string name,
                                                                           const std::vector<std::uint8_t>& bytes) {
    using Failure = Platform::ValueResult<Platform::AudioClipPtr>;
    const std::uint8_t* data = bytes.data();
    // The length test comes first because the comparisons read up to byte 11.
    if (bytes.size() < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return Failure::Failure("not a RIFF/WAVE file");
    }
    std::uint16_t format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    bool haveFormat = false;
    const std::uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;
    std::size_t at = 12;
    // Eight bytes are a chunk's id and size; fewer left over end the walk, and the subtraction for
    // available cannot wrap. Chunks may come in any order, and of two with the same id the later
    // one counts.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = data + at;
        const std::size_t size = ReadU32(chunk + 4);
        const std::size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at chunk + 24, which is 8 bytes of header and 16 of body.
            if (size < 16 || size > available) {
                return Failure::Failure("the format chunk is cut short");
            }
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            sampleRate = static_cast<int>(ReadU32(chunk + 12));
            bitsPerSample = ReadU16(chunk + 22);
            // The sub-format code ends 26 bytes into the body. In a shorter chunk the format stays
            // extensible and is refused after the walk.
            if (format == FormatExtensible && size >= 26) {
                format = ReadU16(chunk + 32); // the sub-format's first two bytes are the format code
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = chunk + 8;
            sampleBytes = size <= available ? size : available; // a cut-off file keeps what arrived
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1); // chunks are padded to an even length
    }
    if (!haveFormat) {
        return Failure::Failure("no format chunk");
    }
    // A data chunk of size 0 still sets the pointer, so it makes an empty clip and not a failure.
    if (samples == nullptr) {
        return Failure::Failure("no data chunk");
    }
    const bool isFloat = format == FormatFloat;
    if (!(format == FormatPcm && (bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 ||
                                  bitsPerSample == 32)) &&
        !(isFloat && bitsPerSample == 32)) {
        return Failure::Failure("unsupported sample format " + std::to_string(format) + " with " +
                                std::to_string(bitsPerSample) + " bits (8/16/24/32-bit PCM or 32-bit float)");
    }
    if (channels < 1 || sampleRate < 1) {
        return Failure::Failure("bad format: " + std::to_string(channels) + " channels at " +
                                std::to_string(sampleRate) + " Hz");
    }
    // The format check has left only 8, 16, 24 or 32 bits, so width is 1 to 4 and the division
    // cannot be by zero.
    const int width = bitsPerSample / 8;
    // Counts the samples of all channels together, and drops an incomplete last one: 7 bytes of
    // 16-bit data give 3.
    const std::size_t count = sampleBytes / static_cast<std::size_t>(width);
    std::vector<float> decoded(count);
    for (std::size_t i = 0; i < count; ++i) {
        decoded[i] = ReadSample(samples + i * static_cast<std::size_t>(width), width, isFloat);
    }
    return Failure::Success(Platform::AudioClip::FromSamples(std::move(name), std::move(decoded), sampleRate, channels));
}

} // namespace Tovrik::AudioManager
