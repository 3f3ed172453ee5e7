/*
 * Assembles small WAV files in memory, spoils some of them, and checks the samples or the fault
 * that DecodeWav reports. The Wav helper writes whatever header fields it is given, even
 * impossible ones, so the same code supplies good and bad input. The last test uses Load on
 * shipped files instead, and covers naming, sharing and a missing file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "audio/AudioClipLibrary.h"

namespace {

using Tovrik::AudioManager::AudioClipLibrary;

// A little WAV file: format chunk fields, then the data bytes.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                              const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
    };
    // WAV numbers are stored with the lowest byte first. Shifting the bytes out one at a time
    // gives that order on every machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    // The RIFF size leaves out its own tag and size field: 4 bytes for WAVE, 24 for the format
    // chunk and 8 for the data header make 36, plus the data.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    text("data");
    u32(static_cast<std::uint32_t>(data.size()));
    for (std::uint8_t byte : data) {
        out.push_back(byte);
    }
    return out;
}

TEST(AudioClipLibrary, DecodesPcmAndFloatAndNamesWhatIsWrongWithABadFile) {
    // 16-bit stereo: one frame of full negative left, half positive right.
    auto stereo = AudioClipLibrary::DecodeWav("s", Wav(1, 2, 8000, 16, {0x00, 0x80, 0x00, 0x40}));
    ASSERT_TRUE(stereo.ok) << stereo.message;
    ASSERT_EQ(stereo.value->Channels(), 2);
    EXPECT_EQ(stereo.value->SampleRate(), 8000);
    ASSERT_EQ(stereo.value->Samples().size(), 2u);
    // The bytes 00 80 read as -32768 and 00 40 as 16384; divided by 32768 they give -1 and 0.5.
    EXPECT_FLOAT_EQ(stereo.value->Samples()[0], -1.0f);
    EXPECT_FLOAT_EQ(stereo.value->Samples()[1], 0.5f);
    // 8-bit is unsigned around 128; 24-bit is signed.
    auto bytes8 = AudioClipLibrary::DecodeWav("b", Wav(1, 1, 8000, 8, {0, 128, 192}));
    ASSERT_TRUE(bytes8.ok) << bytes8.message;
    // Subtracting 128 and dividing by 128 turns 0, 128 and 192 into -1, 0 and 0.5.
    EXPECT_EQ(bytes8.value->Samples(), (std::vector<float>{-1.0f, 0.0f, 0.5f}));
    auto bytes24 = AudioClipLibrary::DecodeWav("c", Wav(1, 1, 8000, 24, {0x00, 0x00, 0xC0}));
    ASSERT_TRUE(bytes24.ok) << bytes24.message;
    // The top byte C0 carries the sign: the value is -4194304, and divided by 8388608 it is -0.5.
    EXPECT_FLOAT_EQ(bytes24.value->Samples()[0], -0.5f);
    std::vector<std::uint8_t> quarter(4);
    const float value = 0.25f;
    std::memcpy(quarter.data(), &value, 4);
    auto floats = AudioClipLibrary::DecodeWav("f", Wav(3, 1, 8000, 32, quarter));
    ASSERT_TRUE(floats.ok) << floats.message;
    EXPECT_FLOAT_EQ(floats.value->Samples()[0], 0.25f);

    std::vector<std::uint8_t> cut = Wav(1, 1, 8000, 16, {1, 2, 3, 4});
    cut.resize(cut.size() - 2); // the data chunk says 4 bytes; 2 arrived
    auto shortened = AudioClipLibrary::DecodeWav("t", cut);
    ASSERT_TRUE(shortened.ok) << shortened.message;
    // The two bytes that arrived make one 16-bit mono frame, so the decoder must go by the bytes
    // present, not by the size in the header.
    EXPECT_EQ(shortened.value->FrameCount(), 1);

    struct Bad {
        std::vector<std::uint8_t> bytes;
        const char* fault;
    };
    std::vector<std::uint8_t> noData = Wav(1, 1, 8000, 16, {});
    // With no samples, the last 8 bytes are the data tag and its size, so this leaves a complete
    // format chunk and nothing after it.
    noData.resize(noData.size() - 8);
    std::vector<std::uint8_t> headerOnly = Wav(1, 1, 8000, 16, {});
    // Twelve bytes keep just the RIFF tag, the size and WAVE, enough to pass the first check and
    // fail on the format chunk.
    headerOnly.resize(12);
    const Bad bad[] = {
        {{}, "not a RIFF/WAVE file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        {Wav(2, 1, 8000, 4, {0}), "unsupported sample format 2 with 4 bits"},
        {Wav(3, 1, 8000, 64, {0}), "unsupported sample format 3 with 64 bits"},
        {Wav(1, 0, 8000, 16, {0, 0}), "bad format: 0 channels"},
        {Wav(1, 1, 0, 16, {0, 0}), "at 0 Hz"},
        {noData, "no data chunk"},
        {headerOnly, "no format chunk"},
    };
    for (const Bad& c : bad) {
        auto decoded = AudioClipLibrary::DecodeWav("bad", c.bytes);
        EXPECT_FALSE(decoded.ok) << c.fault;
        EXPECT_NE(decoded.message.find(c.fault), std::string::npos) << decoded.message;
    }
}

TEST(AudioClipLibrary, AShippedClipIsNamedAfterItsFileAndAMissingOneSaysWhy) {
    auto tap = AudioClipLibrary::Load("audio/GENERAL_Tap.wav");
    ASSERT_TRUE(tap.ok) << tap.message;
    EXPECT_EQ(tap.value->Name(), "GENERAL_Tap");
    EXPECT_TRUE(tap.value->HasSamples());
    // The clips are compared as pointers, so an equal but separately decoded copy would fail.
    EXPECT_EQ(AudioClipLibrary::Load("audio/GENERAL_Tap.wav").value, tap.value) << "decoded once, then shared";
    auto missing = AudioClipLibrary::Load("audio/NO_SUCH_SOUND.wav");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("NO_SUCH_SOUND"), std::string::npos) << missing.message;
}

} // namespace
